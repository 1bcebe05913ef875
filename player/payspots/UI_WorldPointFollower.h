#pragma once
// Keeps a piece of screen-space UI over a point of the level, the way the
// floating numbers over trees stand: each frame it goes to the pixel where
// the point shows through the main camera (UI world space is screen
// pixels), upright whatever its level parents do. Behind the camera it is
// moved off the screen.
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

class UI_WorldPointFollower : public engine::Behaviour {
public:
    void LateUpdate() override { Follow(); }
    void Follow();

    static void Reflect(engine::TypeBuilder<UI_WorldPointFollower>& t) {
        t.Field("_target", &UI_WorldPointFollower::_target).Field("_worldOffset", &UI_WorldPointFollower::_worldOffset);
    }

private:
    engine::Ref<engine::Transform> _target;
    glm::vec3 _worldOffset{0.0f};
};
