#pragma once
// Fits a rectangle to the device's safe area (inside notches and rounded
// corners) by its anchors, at creation and whenever the screen changes.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

class UI_SafeAreaController : public engine::Behaviour {
public:
    void Awake() override;
    // A window resized or turned changes the safe area under the layout.
    void Update() override;
    void Apply();

    static void Reflect(engine::TypeBuilder<UI_SafeAreaController>& t) {
        t.Field("_canvas", &UI_SafeAreaController::_canvas)
            .Field("_safeAreaRectTransform", &UI_SafeAreaController::_safeAreaRectTransform);
    }

private:
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::RectTransform> _safeAreaRectTransform;
    std::uint64_t _appliedScreen = 0;
};
