#pragma once
// What a virtual camera asks of the real one: a pose and a lens. The camera
// rig computes one per virtual camera, blends two of them, and writes the
// result into the main camera.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/TypeRegistry.h"

namespace engine {

struct LensSettings {
    float fieldOfView = 60;       // vertical, degrees
    float orthographicSize = 5;   // half the view's height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    bool operator==(const LensSettings&) const = default;
    static void Reflect(TypeBuilder<LensSettings>& t) {
        t.Field("fieldOfView", &LensSettings::fieldOfView)
            .Field("orthographicSize", &LensSettings::orthographicSize)
            .Field("nearClipPlane", &LensSettings::nearClipPlane)
            .Field("farClipPlane", &LensSettings::farClipPlane);
    }
};

struct CameraState {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    LensSettings lens;
};

inline LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    return {mix(a.fieldOfView, b.fieldOfView), mix(a.orthographicSize, b.orthographicSize),
            mix(a.nearClipPlane, b.nearClipPlane), mix(a.farClipPlane, b.farClipPlane)};
}

// t = 0 gives a, t = 1 gives b exactly.
inline CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
    if (t <= 0) return a;
    if (t >= 1) return b;
    return {a.position + (b.position - a.position) * t, glm::slerp(a.rotation, b.rotation, t), Lerp(a.lens, b.lens, t)};
}

}  // namespace engine
