#pragma once
// Plays a list of UI effects, all at once or one after another, when asked,
// when its object is enabled, or before its panel closes; then deactivates
// the panel (closing effects) and runs the designer-wired callbacks.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "shell/uifx/UIFXBase.h"

class UIFXController : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Plays the effects; a play still waiting is replaced by this one.
    void Animate();
    // For close buttons: plays the closing effects unless they are playing already.
    void AnimateBeforeDisable();

    bool IsAnimating() const { return _isAnimating; }
    std::vector<std::unique_ptr<UIFXBase>>& Effects() { return _effects; }
    engine::CallbackList<>& ActionOnDisable() { return _actionOnDisable; }

    static void Reflect(engine::TypeBuilder<UIFXController>& t) {
        t.Field("_simultaneous", &UIFXController::_simultaneous)
            .Field("_animateAfterEnable", &UIFXController::_animateAfterEnable)
            .Field("_animateBeforeDisable", &UIFXController::_animateBeforeDisable)
            .Field("_panel", &UIFXController::_panel)
            .Field("_actionOnDisable", &UIFXController::_actionOnDisable)
            .Field("_effects", &UIFXController::_effects)
            .Method("Animate", &UIFXController::Animate)
            .Method("AnimateBeforeDisable", &UIFXController::AnimateBeforeDisable);
    }

private:
    engine::Routine WaitForAll();
    engine::Routine PlayInTurn();
    bool AllDone();
    void Finish();

    bool _simultaneous = false;
    bool _animateAfterEnable = false;
    bool _animateBeforeDisable = false;
    engine::Ref<engine::GameObject> _panel;
    engine::CallbackList<> _actionOnDisable;
    std::vector<std::unique_ptr<UIFXBase>> _effects;
    bool _isAnimating = false;
    engine::RoutineHandle _playing;
};
