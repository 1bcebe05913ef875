#pragma once
// How the camera brain moves from one virtual camera to the next: a curve
// and a duration (BlendDefinition), per-pair overrides (CustomBlend), and a
// running blend (CameraBlend) from a pose to a live virtual camera.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/CameraState.h"

namespace engine {

class VirtualCamera;

enum class BlendStyle { Cut = 0, EaseInOut = 1, EaseIn = 2, EaseOut = 3, Linear = 4 };

// The blend's weight at t in 0..1 (0 is all "from", 1 all "to"). A cut is 1 throughout.
float EvaluateBlendCurve(BlendStyle style, float t);

struct BlendDefinition {
    BlendStyle style = BlendStyle::EaseInOut;
    float time = 2;  // seconds

    bool IsCut() const { return style == BlendStyle::Cut || time <= 0; }
    static void Reflect(TypeBuilder<BlendDefinition>& t) {
        t.Field("style", &BlendDefinition::style).Field("time", &BlendDefinition::time);
    }
};

// A blend for one pair of cameras, named by their objects' names; an empty
// name matches any camera. Names rather than references, so an entry never
// turns into a wildcard when its camera is destroyed.
struct CustomBlend {
    std::string from;
    std::string to;
    BlendDefinition blend;

    static void Reflect(TypeBuilder<CustomBlend>& t) {
        t.Field("from", &CustomBlend::from).Field("to", &CustomBlend::to).Field("blend", &CustomBlend::blend);
    }
};

// A blend in progress. The start pose follows the outgoing camera while that
// camera still runs, and stays frozen once it is gone (deactivated, destroyed,
// or when this blend interrupted another one).
class CameraBlend {
public:
    CameraBlend(const CameraState& from, VirtualCamera* fromCamera, VirtualCamera* toCamera, BlendDefinition definition);

    VirtualCamera* fromCamera() const { return _fromCamera.get(); }
    VirtualCamera* toCamera() const { return _toCamera.get(); }
    const BlendDefinition& definition() const { return _definition; }
    float duration() const { return _definition.time; }
    float elapsed() const { return static_cast<float>(_elapsed); }
    // Elapsed over duration, 0..1.
    float progress() const;
    // The curve at progress(): how much of the incoming camera is seen.
    float weight() const { return EvaluateBlendCurve(_definition.style, progress()); }
    bool finished() const { return progress() >= 1; }

    void Advance(float dt);
    // Takes the outgoing camera's newest pose when it still runs.
    void RefreshFrom();
    CameraState Evaluate(const CameraState& to) const { return Lerp(_from, to, weight()); }

private:
    CameraState _from;
    Ref<VirtualCamera> _fromCamera;
    Ref<VirtualCamera> _toCamera;
    BlendDefinition _definition;
    double _elapsed = 0;
    std::uint64_t _fromActivation = 0;
    bool _fromFrozen = false;  // once the outgoing camera stopped, a later restart must not jump the pose
};

}  // namespace engine
