#pragma once
// Scales a root canvas with the screen: a constant factor, or the screen
// against a reference resolution, matching width, height or in between.
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class CanvasScaler final : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode() const { return _uiScaleMode; }
    void SetUiScaleMode(ScaleMode m) { _uiScaleMode = m; }
    float constantScaleFactor() const { return _scaleFactor; }
    void SetConstantScaleFactor(float f) { _scaleFactor = f; }
    const glm::vec2& referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(const glm::vec2& r) { _referenceResolution = r; }
    ScreenMatchMode screenMatchMode() const { return _screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode m) { _screenMatchMode = m; }
    // 0 matches the width, 1 the height, in between blends them logarithmically.
    float matchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float m) { _matchWidthOrHeight = m; }

    // The factor for a screen of this size; never below a tiny positive value.
    float ScaleFactorFor(glm::vec2 screenSize) const;

    static void Reflect(TypeBuilder<CanvasScaler>& t);

private:
    ScaleMode _uiScaleMode = ScaleMode::ConstantPixelSize;
    float _scaleFactor = 1;
    glm::vec2 _referenceResolution{800, 600};
    ScreenMatchMode _screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0;
};

}  // namespace engine
