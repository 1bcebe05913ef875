#pragma once
// A bezier path laid out in a scene (a queue's line, a walking route). Its
// points are in world space or, with space 1, in this object's space, so the
// path moves with its object; path() is always in world space.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nav/BezierPath.h"

namespace engine {

class SplinePath final : public Behaviour {
public:
    // The path in world space, carried by the transform when it is local.
    const BezierPath& path() const;
    // The path as authored.
    const BezierPath& localPath() const { return _path; }
    void SetPath(BezierPath path);

    static void Reflect(TypeBuilder<SplinePath>& t);

private:
    BezierPath _path;
    mutable BezierPath _world;
    mutable std::uint64_t _worldVersion = 0;
    mutable bool _worldValid = false;
};

}  // namespace engine
