/*
 * Starts the effects together or in turn, and a routine waits for them before Finish closes the
 * panel and runs the callbacks. _playing holds that routine so a new play can stop the old one,
 * and _isAnimating makes AnimateBeforeDisable ignore repeated calls.
 */
#include "shell/uifx/UIFXController.h"

#include "engine/core/GameObject.h"
#include "core/services/ZanthLogger.h"

void UIFXController::OnEnable() {
    _isAnimating = false;
    if (_animateAfterEnable && !_animateBeforeDisable) Animate();
}

void UIFXController::OnDisable() { _isAnimating = false; }

void UIFXController::AnimateBeforeDisable() {
    if (_isAnimating) return;
    _isAnimating = true;
    Animate();
}

void UIFXController::Animate() {
    // Two plays finishing would deactivate the panel and run the callbacks twice.
    if (_playing.IsRunning()) StopRoutine(_playing);
    if (_simultaneous) {
        for (auto& effect : _effects)
            if (effect) effect->Animate();
        if (gameObject().activeInHierarchy()) _playing = StartRoutine(WaitForAll());
        return;
    }
    if (!gameObject().activeInHierarchy()) {
        ZanthLogger::LogWarning("UIFXController on '" + gameObject().name() +
                             "' can't play its effects in turn while its object is inactive");
        return;
    }
    _playing = StartRoutine(PlayInTurn());
}

// Polled by WaitForAll, and also clears the animating flag once the last effect is done, before
// Finish runs.
bool UIFXController::AllDone() {
    for (auto& effect : _effects)
        if (effect && !effect->IsDone()) return false;
    _isAnimating = false;
    return true;
}

engine::Routine UIFXController::WaitForAll() {
    auto done = [this] { return AllDone(); };
    co_await engine::WaitUntil(done);
    Finish();
}

engine::Routine UIFXController::PlayInTurn() {
    _isAnimating = true;
    for (size_t i = 0; i < _effects.size(); ++i) {
        UIFXBase* effect = _effects[i].get();
        if (!effect) continue;
        effect->Animate();
        // An effect with nothing to animate is already done here, so the next one starts without a
        // wait.
        if (effect->IsDone()) continue;
        // Captures the raw pointer, so the effect must stay in _effects until the wait ends.
        auto done = [effect] { return effect->IsDone(); };
        co_await engine::WaitUntil(done);
    }
    Finish();
    _isAnimating = false;
}

void UIFXController::Finish() {
    // The panel closes only for a purely closing controller; with both flags set, or neither, it
    // stays active. The callbacks run in either case.
    if (_animateBeforeDisable && !_animateAfterEnable && _panel) _panel->SetActive(false);
    _actionOnDisable.Invoke();
}
