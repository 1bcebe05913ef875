#pragma once
// Keeps a screen-space UI element over a point of the level (a spot's icon
// and count), and hides its content while the point is behind the camera.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

class WorldPointFollower : public engine::Behaviour {
public:
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<WorldPointFollower>& t) {
        t.Field("_target", &WorldPointFollower::_target).Field("_content", &WorldPointFollower::_content);
    }

private:
    // The nearest ancestor outside the UI when none is set (the point a display template sits at).
    engine::Ref<engine::Transform> _target;
    engine::Ref<engine::GameObject> _content;
};
