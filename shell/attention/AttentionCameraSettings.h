#pragma once
// One request to turn the camera to a point of interest for a while.
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

struct AttentionCameraSettings {
    engine::Ref<engine::Transform> TargetTransform;  // looked at and followed
    glm::vec3 FollowOffset{0, 10, -10};              // the camera's place relative to the target
    glm::vec3 TrackedObjectOffset{0};                // the aim point relative to the target
    float AttentionTime = 2;                         // seconds of game time

    static void Reflect(engine::TypeBuilder<AttentionCameraSettings>& t) {
        t.Field("TargetTransform", &AttentionCameraSettings::TargetTransform)
            .Field("FollowOffset", &AttentionCameraSettings::FollowOffset)
            .Field("TrackedObjectOffset", &AttentionCameraSettings::TrackedObjectOffset)
            .Field("AttentionTime", &AttentionCameraSettings::AttentionTime);
    }
};
