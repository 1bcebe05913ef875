/*
 * Defers actions in two ways: a queue that Update drains on its next run, and coroutines that wait
 * out a delay before calling. RepeatingInvoker instead adds up frame time on its owner's ticks and
 * fires once the interval is exceeded.
 */
#include "core/services/DelayedAction.h"

#include <exception>

#include <fmt/format.h>

#include "engine/loop/Time.h"

void DelayedAction::ExecuteOnNextUpdate(std::function<void()> action) { Live()._nextUpdateActions.push_back(std::move(action)); }

void DelayedAction::ExecuteInSeconds(float delay, std::function<void()> action) {
    DelayedAction& self = Live();
    self.StartRoutine(self.RunAfter(delay, std::move(action)));
}

engine::Routine DelayedAction::RunAfter(float delay, std::function<void()> action) {
    co_await engine::WaitSeconds(delay);
    if (action) action();
}

void DelayedAction::Update() {
    while (!_nextUpdateActions.empty()) {
        // Taken out of the queue before it runs, so the action may queue more without disturbing
        // its own storage, and one that throws is not run again.
        std::function<void()> action = std::move(_nextUpdateActions.front());
        _nextUpdateActions.pop_front();
        if (!action) continue;
        try {
            action();
        } catch (const std::exception& e) {
            ZanthLogger::LogError(fmt::format(fmt::runtime(ERROR_FORMAT), e.what()));
        } catch (...) {
            ZanthLogger::LogError(fmt::format(fmt::runtime(ERROR_FORMAT), "unknown exception"));
        }
    }
}

namespace DelayedInvokeExtensions {
namespace {
engine::Routine Invoke(std::function<void()> action, float delay) {
    co_await engine::WaitSeconds(delay);
    if (action) action();
}
}  // namespace

void InvokeDelayed(engine::Behaviour& host, std::function<void()> action, float delay) {
    host.StartRoutine(Invoke(std::move(action), delay));
}
}  // namespace DelayedInvokeExtensions

void RepeatingInvoker::Tick() { Tick(engine::Time::deltaTime()); }

void RepeatingInvoker::Tick(float deltaTime) {
    // With an interval of 1 and ticks of 0.4, the timer reads 0.4, 0.8, 1.2, fires and restarts
    // from 0; while the condition fails it keeps its value.
    if (!_condition || !_condition()) return;
    _timer += deltaTime;
    if (_timer > _intervalGetter()) {
        if (_action) _action();
        _timer = 0;
    }
}
