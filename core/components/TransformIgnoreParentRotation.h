#pragma once
// Follows the parent's world rotation except on the flagged axes, which keep
// the local angles the object started with (a label that turns with its
// parent's heading but not its tilt).
#include <glm/vec3.hpp>

#include "engine/core/Axis.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

class TransformIgnoreParentRotation : public engine::Behaviour {
public:
    void Start() override;
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<TransformIgnoreParentRotation>& t) {
        t.Field("_ignoredRotationAxis", &TransformIgnoreParentRotation::_ignoredRotationAxis);
    }

private:
    engine::Axis _ignoredRotationAxis = engine::Axis::None;
    glm::vec3 _originalEulerAngles{0};
    engine::Ref<engine::Transform> _parentTransform;
};
