/*
 * Serves the path in world space, keeping a transformed copy that is rebuilt when the transform's
 * version moves on or SetPath replaces the source.
 */
#include "engine/nav/SplinePath.h"

#include "engine/core/GameObject.h"

namespace engine {

const BezierPath& SplinePath::path() const {
    if (_path.space() == PathSpace::World) return _path;
    const std::uint64_t version = transform().version();
    // The flag covers the first call, when the stored version means nothing yet.
    if (!_worldValid || version != _worldVersion) {
        _world = _path.Transformed(transform().localToWorldMatrix());
        _worldVersion = version;
        _worldValid = true;
    }
    return _world;
}

void SplinePath::SetPath(BezierPath path) {
    _path = std::move(path);
    _worldValid = false;
}

void SplinePath::Reflect(TypeBuilder<SplinePath>& t) { t.Field("path", &SplinePath::_path); }

}  // namespace engine
