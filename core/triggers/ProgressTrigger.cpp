/*
 * Turns standing in a trigger into a progress value and its events. Enter and exit handlers set
 * the triggered flag and rearm the delay; Update counts the delay down and then feeds growing
 * values to SetProgress, which decides what to raise.
 */
#include "core/triggers/ProgressTrigger.h"

#include <algorithm>

#include "core/services/ZanthLogger.h"
#include "engine/loop/Time.h"

void ProgressTrigger::Awake() {
    _trigger.Reset(GetComponent<SimpleTrigger>());
    if (!_trigger)
        ZanthLogger::LogError("ProgressTrigger on '" + gameObject().name() + "' needs a SimpleTrigger on its object",
                              this);
    BaseEventListener::Awake();
}

void ProgressTrigger::OnEnable() {
    BaseEventListener::OnEnable();
    ResetOnExitOrDisable();
}

void ProgressTrigger::OnDisable() {
    BaseEventListener::OnDisable();
    ResetOnExitOrDisable();
}

void ProgressTrigger::SubscribeToEvents() {
    // Keeps a repeated call from subscribing the handlers twice.
    if (_subscription.subscribed()) return;
    _subscription.Subscribe(
        _trigger.get(), [this](engine::GameObject& o) { HandleTriggerEnter(o); },
        [this](engine::GameObject& o) { HandleTriggerExit(o); });
}

void ProgressTrigger::UnsubscribeToEvents() { _subscription.Unsubscribe(); }

void ProgressTrigger::HandleTriggerEnter(engine::GameObject&) {
    _isTriggered = true;
    _remainingDelay = _delay;
}

void ProgressTrigger::HandleTriggerExit(engine::GameObject&) {
    SetProgress(0);
    _isTriggered = false;
    _remainingDelay = _delay;
}

void ProgressTrigger::ResetOnExitOrDisable() {
    SetProgress(_resetOnExit ? 0.0f : Progress());
    _progressCancelled.Raise(Progress());
    _isTriggered = false;
    _remainingDelay = _delay;
}

void ProgressTrigger::Update() {
    if (!_isTriggered) return;
    const float dt = engine::Time::deltaTime();
    if (_remainingDelay > 0) {
        // With a delay of 0.5 and frames of 0.2, the remainder goes 0.3, 0.1, -0.1; the third
        // frame falls through and adds progress for its full 0.2.
        _remainingDelay -= dt;
        if (_remainingDelay > 0) return;
    }
    SetProgress(Progress() + _progressPerSecond * dt);
}

void ProgressTrigger::SetProgress(float value) {
    const float previous = _progress;
    if (value <= 0) {
        if (previous > 0) _progressCancelled.Raise(previous);
    } else {
        if (previous <= 0) _progressBegan.Raise();
        if (value >= 1) {
            // Already complete, so holding at 1 raises nothing more.
            if (previous >= 1) return;
            // Listeners run before the new value is stored: going from 0.9 to 1.1, Progress()
            // still gives 0.9 here.
            _progressCompleted.Raise();
            _onProgressCompleted.Invoke();
            if (_resetOnComplete) {
                // The stored value is still the one from before completion, so a run at 0.9 raises
                // cancelled with 0.9, then changed with 0. The next growth raises began again.
                SetProgress(0);
                return;
            }
        }
    }
    _progress = std::clamp(value, 0.0f, 1.0f);
    _progressChanged.Raise(_progress);
    _onProgressChanged.Invoke();
}
