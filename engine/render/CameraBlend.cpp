#include "engine/render/CameraBlend.h"

#include <algorithm>

#include "engine/render/VirtualCamera.h"

namespace engine {

float EvaluateBlendCurve(BlendStyle style, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Cubic Hermite segments from 0 to 1; the styles differ only in their end slopes.
    switch (style) {
        case BlendStyle::Cut: return 1;
        case BlendStyle::Linear: return t;
        case BlendStyle::EaseInOut: return t * t * (3 - 2 * t);  // flat at both ends
        case BlendStyle::EaseIn: return t * t * (2 - t);         // flat start, slope 1 at the end
        case BlendStyle::EaseOut: return t * (1 + t - t * t);    // slope 1 at the start, flat end
    }
    return t;
}

CameraBlend::CameraBlend(const CameraState& from, VirtualCamera* fromCamera, VirtualCamera* toCamera,
                         BlendDefinition definition)
    : _from(from), _fromCamera(fromCamera), _toCamera(toCamera), _definition(definition),
      _fromActivation(fromCamera ? fromCamera->activationSequence() : 0) {}

float CameraBlend::progress() const {
    if (_definition.IsCut()) return 1;
    // The tolerance absorbs the rounding of many small frame steps.
    const double p = _elapsed / _definition.time;
    return p >= 1 - 1e-6 ? 1.0f : static_cast<float>(std::max(p, 0.0));
}

void CameraBlend::Advance(float dt) {
    if (dt > 0) _elapsed += dt;
}

void CameraBlend::RefreshFrom() {
    if (_fromFrozen) return;
    // A camera enabled again since the blend began starts over elsewhere: it is no longer the one being left.
    VirtualCamera* camera = _fromCamera.get();
    if (camera && camera->isActiveAndEnabled() && camera->activationSequence() == _fromActivation)
        _from = camera->state();
    else
        _fromFrozen = true;
}

}  // namespace engine
