/*
 * Computes a canvas scale factor, either the constant one or one taken from the ratios of the
 * screen to the reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactorFor(glm::vec2 screen) const {
    constexpr float kMin = 1e-4f;
    if (_uiScaleMode == ScaleMode::ConstantPixelSize) return std::max(kMin, _scaleFactor);
    const glm::vec2 ref = _referenceResolution;
    // A zero or negative size would break the divisions and logarithms below, so the scale falls
    // back to 1.
    if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    float factor = 1.0f;
    switch (_screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending in log space keeps a match of 0.5 fair between a doubled width and a halved height.
            const float match = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
            const float logWidth = std::log2(screen.x / ref.x);
            const float logHeight = std::log2(screen.y / ref.y);
            // For an 800 x 600 reference and a 1600 x 600 screen the logs are 1 and 0; a match of
            // 0.5 gives 2^0.5, about 1.41. Expand would give 1 and Shrink 2.
            factor = std::exp2(logWidth + (logHeight - logWidth) * match);
            break;
        }
        case ScreenMatchMode::Expand: factor = std::min(screen.x / ref.x, screen.y / ref.y); break;
        case ScreenMatchMode::Shrink: factor = std::max(screen.x / ref.x, screen.y / ref.y); break;
    }
    return std::max(kMin, factor);
}

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
    t.Field("_uiScaleMode", &CanvasScaler::_uiScaleMode)
        .Field("_scaleFactor", &CanvasScaler::_scaleFactor)
        .Field("_referenceResolution", &CanvasScaler::_referenceResolution)
        .Field("_screenMatchMode", &CanvasScaler::_screenMatchMode)
        .Field("_matchWidthOrHeight", &CanvasScaler::_matchWidthOrHeight);
}

}  // namespace engine
