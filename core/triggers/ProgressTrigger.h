/*
 * Declares a progress source driven by a neighbouring trigger, offering its state both as code
 * events and as callback lists set through reflection. Settings such as the delay and rate are
 * kept apart from the running state, which is the progress, the remaining delay and the triggered
 * flag. Subclasses can replace the enter and exit handling as well as how progress is read and
 * stored.
 */
#pragma once
// Progress from 0 to 1 while a filtered object stands in the SimpleTrigger
// on the same object: after a delay it grows at a set rate; leaving ends the
// run, and completing can start a new one.
#include "core/events/BaseEventListener.h"
#include "core/events/IProgressEvents.h"
#include "core/triggers/SimpleTrigger.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"

class ProgressTrigger : public BaseEventListener, public IProgressEvents {
public:
    engine::Event<>& ProgressBegan() override { return _progressBegan; }
    engine::Event<>& ProgressCompleted() override { return _progressCompleted; }
    engine::Event<float>& ProgressChanged() override { return _progressChanged; }
    engine::Event<float>& ProgressCancelled() override { return _progressCancelled; }

    bool ResetOnComplete() const { return _resetOnComplete; }
    void SetResetOnComplete(bool reset) { _resetOnComplete = reset; }
    float Delay() const { return _delay; }
    // Does not touch a countdown under way; the new delay is used the next time the countdown is
    // rearmed, as on an enter.
    void SetDelay(float seconds) { _delay = seconds; }
    float ProgressPerSecond() const { return _progressPerSecond; }
    // Read on every update, so a change takes effect at once, even in the middle of a run.
    void SetProgressPerSecond(float rate) { _progressPerSecond = rate; }

    virtual float Progress() const { return _progress; }
    // Raises began, completed, cancelled and changed as the value crosses 0 and 1.
    virtual void SetProgress(float value);
    // Sets only the flag: unlike an enter event, it leaves the remaining delay and the progress as
    // they are.
    void SetTriggerState(bool triggered) { _isTriggered = triggered; }
    bool IsTriggered() const { return _isTriggered; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void SubscribeToEvents() override;
    void UnsubscribeToEvents() override;

    static void Reflect(engine::TypeBuilder<ProgressTrigger>& t) {
        t.Base<BaseEventListener>("BaseEventListener")
            .Implements("IProgressEvents")
            .Field("_resetOnComplete", &ProgressTrigger::_resetOnComplete)
            .Field("_resetOnExit", &ProgressTrigger::_resetOnExit)
            .Field("_delay", &ProgressTrigger::_delay)
            .Field("_progressPerSecond", &ProgressTrigger::_progressPerSecond)
            .Field("_onProgressCompleted", &ProgressTrigger::_onProgressCompleted)
            .Field("_onProgressChanged", &ProgressTrigger::_onProgressChanged);
    }

protected:
    virtual void HandleTriggerEnter(engine::GameObject& object);
    virtual void HandleTriggerExit(engine::GameObject& object);

private:
    // Runs on both enable and disable, so each starts from an untriggered state with a full delay.
    void ResetOnExitOrDisable();

    engine::Ref<SimpleTrigger> _trigger;
    bool _resetOnComplete = false;
    bool _resetOnExit = false;
    float _delay = 0;
    // Share of the whole gained per second: 0.5 fills the range in 2 seconds. At the default of 0,
    // standing in the trigger adds nothing.
    float _progressPerSecond = 0;
    engine::CallbackList<> _onProgressCompleted;
    engine::CallbackList<> _onProgressChanged;
    // Stays within 0 to 1, because SetProgress clamps before storing.
    float _progress = 0;
    // Counts down from _delay while triggered; zero or less means progress may grow.
    float _remainingDelay = 0;
    bool _isTriggered = false;

    engine::Event<> _progressBegan;
    engine::Event<> _progressCompleted;
    engine::Event<float> _progressChanged;
    engine::Event<float> _progressCancelled;
    SimpleTriggerSubscription _subscription;
};
