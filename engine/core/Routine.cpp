/*
 * Drives coroutines from a frame loop: each started routine has a shared RoutineState that the
 * scheduler keeps in _routines. Start runs the body to its first suspension, where an awaiter
 * writes what to wait for into that state. Step then polls the states through IsReady, resumes the
 * ready ones and erases the finished ones. SetClock has to move the frame on before Step, or only
 * waits on other routines can end.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/SafeInvoke.h"

namespace engine {

// Swallows the exception after logging it, so the coroutine reaches its final suspend point and
// Resume sees it as done. A parent awaiting it carries on as after a normal end.
void Routine::promise_type::unhandled_exception() {
    LogCurrentException("routine", state ? state->owner : nullptr);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

// Start already runs the child's first step in here. If the child ends in that step, returning
// false lets the parent go on without suspending.
bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineState* parentState = parent.promise().state;
    started = parentState->scheduler->Start(parentState->owner, std::move(child)).state().lock();
    if (!started || started->Finished()) return false;
    parentState->wait = RoutineWait::Routine;
    parentState->child = started;
    parentState->waitFrame = parentState->scheduler->frame();
    return true;
}

void RoutineHandle::await_suspend(Routine::Handle waiter) {
    RoutineState* s = waiter.promise().state;
    s->wait = RoutineWait::Routine;
    s->child = _state;
    s->waitFrame = s->scheduler->frame();
}

void WaitAwaiter::await_suspend(Routine::Handle handle) const {
    RoutineState* s = handle.promise().state;
    s->wait = kind;
    s->waitFrame = s->scheduler->frame();
    // The deadline goes into the routine's state, not the awaiter: at time 10.0 a wait of 0.5
    // gives until = 10.5.
    if (kind == RoutineWait::Seconds) s->until = s->scheduler->time() + seconds;
    else if (kind == RoutineWait::SecondsRealtime) s->until = s->scheduler->unscaledTime() + seconds;
    // Copied: a predicate capturing a pointer or two fits the function's own buffer.
    s->predicate = predicate;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : _routines) {
        if (s->handle) s->handle.destroy();
        s->handle = {};
    }
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    if (!routine) return {};
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->owner = owner;
    state->scheduler = this;
    state->handle.promise().state = state.get();
    _routines.push_back(state);
    // The state must be listed and linked to its promise by now, because the body's first co_await
    // reads promise().state.
    Resume(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->Finished()) return;
    state->stopped = true;
    // A routine that stops itself is freed once it next suspends.
    if (!state->running) Finish(*state);
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    // Stopping destroys a frame, whose locals' destructors may start routines and grow the vector;
    // hence the index and the copied pointer.
    for (size_t i = 0; i < _routines.size(); ++i) {
        auto s = _routines[i];
        if (s->owner == owner) Stop(s);
    }
}

void RoutineScheduler::SetClock(double time, double unscaledTime, std::uint64_t frame) {
    _time = time;
    _unscaledTime = unscaledTime;
    _frame = frame;
}

bool RoutineScheduler::IsReady(RoutineState& s) const {
    // A child is listed after its parent, so when it ends during a pass the parent resumes in the
    // next one.
    if (s.wait == RoutineWait::Routine) {
        auto child = s.child.lock();
        return !child || child->Finished();
    }
    // Even a wait of 0 seconds begun in frame 7 is ready in frame 8 at the earliest.
    if (_frame <= s.waitFrame) return false;
    switch (s.wait) {
        case RoutineWait::None:
        case RoutineWait::NextFrame: return true;
        case RoutineWait::Seconds: return _time >= s.until;
        case RoutineWait::SecondsRealtime: return _unscaledTime >= s.until;
        case RoutineWait::Until: return s.predicate();
        case RoutineWait::While: return !s.predicate();
        default: return true;
    }
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    state->running = true;
    // Cleared before resuming, since the body writes its next wait into these same fields.
    state->wait = RoutineWait::None;
    state->predicate = nullptr;
    state->handle.resume();
    state->running = false;
    if (state->handle.done()) state->done = true;
    if (state->Finished()) Finish(*state);
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (state.handle) {
        // The handle is emptied first, so code run by the frame's destructors can't lead to a
        // second destroy.
        auto handle = state.handle;
        state.handle = {};
        handle.destroy();
    }
}

void RoutineScheduler::Step() {
    // Routines started during this pass have had their first step in Start and are polled from the
    // next pass on.
    const size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineState> s = _routines[i];
        if (s->Finished()) continue;
        bool ready = false;
        if (!SafeInvoke("a routine's wait condition", s->owner, [&] { ready = IsReady(*s); })) {
            // A condition that throws ends its routine, or it could throw again each frame.
            Stop(s);
            continue;
        }
        if (ready) Resume(s);
    }
    // Erasing waits until after the loop so that the indices stay valid.
    std::erase_if(_routines, [](const std::shared_ptr<RoutineState>& s) { return s->Finished(); });
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(_routines.begin(), _routines.end(),
                                             [](const auto& s) { return !s->Finished(); }));
}

}  // namespace engine
