#pragma once
// Runs actions later: at DelayedAction's next per-frame step, or after a
// delay of scaled game time.
#include <deque>
#include <functional>

#include "core/services/Singleton.h"

class DelayedAction : public Singleton<DelayedAction> {
public:
    static constexpr const char* ERROR_FORMAT = "Exception was thrown while executing action, Exception: {0}";

    // Runs at the next per-frame step, which may still come in this frame;
    // actions queued while the queue runs go in the same pass.
    static void ExecuteOnNextUpdate(std::function<void()> action);
    static void ExecuteInSeconds(float delay, std::function<void()> action);

    void Update() override;

    static void Reflect(engine::TypeBuilder<DelayedAction>& t) { t.Base<Singleton<DelayedAction>>("Singleton<DelayedAction>"); }

private:
    engine::Routine RunAfter(float delay, std::function<void()> action);
    std::deque<std::function<void()>> _nextUpdateActions;
};

namespace DelayedInvokeExtensions {
// Runs the action after `delay` seconds of scaled time, hosted by the
// behaviour: deactivating or destroying it first drops the action.
void InvokeDelayed(engine::Behaviour& host, std::function<void()> action, float delay);
}  // namespace DelayedInvokeExtensions

// Runs an action each time more than an interval of scaled time has passed
// while a condition holds; its owner ticks it once per frame.
class RepeatingInvoker {
public:
    RepeatingInvoker(std::function<float()> intervalGetter, std::function<bool()> condition,
                     std::function<void()> action)
        : _intervalGetter(std::move(intervalGetter)), _condition(std::move(condition)), _action(std::move(action)) {}

    void Tick();
    void Tick(float deltaTime);

private:
    float _timer = 0;
    std::function<float()> _intervalGetter;
    std::function<bool()> _condition;
    std::function<void()> _action;
};
