#pragma once
// Resumable routines: C++20 coroutines started on a Behaviour.
//
//   engine::Routine Blink() {
//       while (true) { co_await engine::WaitSeconds(0.5f); Toggle(); }
//   }
//   StartRoutine(Blink());
//
// A routine's first step runs inside StartRoutine. Deactivating or destroying
// the owner stops it. GCC 12 miscompiles a co_await that shares one expression
// with a capturing lambda, so build predicates in a statement of their own:
//   auto ready = [this] { return _done; };
//   co_await engine::WaitUntil(ready);
// A wait is a value that can be made once and awaited by any number of
// routines, as often as they like (a member `const WaitAwaiter _pause =
// WaitSeconds(0.1);`, then `co_await _pause;`): each await counts from its own start.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Behaviour;
struct RoutineState;
class RoutineScheduler;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(_handle); }
    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }

    // `co_await Child();` runs Child as its own routine on the same owner and
    // resumes when it ends.
    struct ChildAwaiter {
        Routine& child;
        std::shared_ptr<RoutineState> started;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{*this, nullptr}; }

private:
    Handle _handle;
};

enum class RoutineWait : std::uint8_t { None, NextFrame, Seconds, SecondsRealtime, Until, While, Routine };

struct RoutineState {
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    RoutineWait wait = RoutineWait::None;
    double until = 0;
    std::function<bool()> predicate;
    std::weak_ptr<RoutineState> child;
    std::uint64_t waitFrame = 0;
    bool running = false;
    bool stopped = false;
    bool done = false;

    bool Finished() const { return done || stopped; }
};

// A started routine; empty when the start was refused. Await it to wait for its end.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)) {}
    bool IsRunning() const {
        auto s = _state.lock();
        return s && !s->Finished();
    }
    explicit operator bool() const { return !_state.expired(); }
    const std::weak_ptr<RoutineState>& state() const { return _state; }

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle waiter);
    void await_resume() const noexcept {}

private:
    std::weak_ptr<RoutineState> _state;
};

struct WaitAwaiter {
    RoutineWait kind;
    double seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    // Leaves the wait as it was, so it can be awaited again.
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Waits the given seconds of scaled game time.
inline WaitAwaiter WaitSeconds(double seconds) { return {RoutineWait::Seconds, seconds, {}}; }
// Waits the given seconds of real time, whatever the time scale.
inline WaitAwaiter WaitSecondsRealtime(double seconds) { return {RoutineWait::SecondsRealtime, seconds, {}}; }
// Resumes in the next frame's routine pass.
inline WaitAwaiter NextFrame() { return {RoutineWait::NextFrame, 0, {}}; }
// Resumes in the first routine pass, from the next frame on, where the predicate holds.
inline WaitAwaiter WaitUntil(std::function<bool()> predicate) { return {RoutineWait::Until, 0, std::move(predicate)}; }
inline WaitAwaiter WaitWhile(std::function<bool()> predicate) { return {RoutineWait::While, 0, std::move(predicate)}; }

// Runs every routine of the world; the world's frame loop steps it after Update.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopAll(const Behaviour* owner);

    // Clock of the current frame; waits started in this frame measure from it.
    void SetClock(double time, double unscaledTime, std::uint64_t frame);
    double time() const { return _time; }
    double unscaledTime() const { return _unscaledTime; }
    std::uint64_t frame() const { return _frame; }

    // Resumes every routine whose wait is over.
    void Step();
    size_t RunningCount() const;

private:
    bool IsReady(RoutineState& state) const;
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(RoutineState& state);

    std::vector<std::shared_ptr<RoutineState>> _routines;
    double _time = 0;
    double _unscaledTime = 0;
    std::uint64_t _frame = 0;
};

}  // namespace engine
