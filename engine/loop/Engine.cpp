#include "engine/loop/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CoreTypes.h"
#include "engine/core/SafeInvoke.h"

namespace engine {

Engine* Engine::s_current = nullptr;

Engine::Engine() : _previous(s_current) {
    s_current = this;
    RegisterCoreTypes();
}

Engine::~Engine() {
    // Objects go first, with their callbacks, while the modules they talk to still exist.
    _world.Shutdown();
    for (auto it = _creationOrder.rbegin(); it != _creationOrder.rend(); ++it) _modules.erase(*it);
    s_current = _previous;
}

void Engine::AddModule(std::type_index type, std::unique_ptr<EngineModule> module) {
    _ordered.push_back(module.get());
    // A module made inside a phase (a component enabled by a scene load asks
    // for one) joins at the end of the phase, so the loop over them stays valid.
    if (_runningModules == 0) SortModules();
    _creationOrder.push_back(type);
    _modules.emplace(type, std::move(module));
}

void Engine::SortModules() {
    std::stable_sort(_ordered.begin(), _ordered.end(),
                     [](const EngineModule* a, const EngineModule* b) { return a->Priority() < b->Priority(); });
}

template <class F> void Engine::RunModules(const char* what, F&& step) {
    ++_runningModules;
    const size_t count = _ordered.size();
    for (size_t i = 0; i < count; ++i) {
        EngineModule* m = _ordered[i];
        if (_timings.enabled) _timings.Measure(_timings.modules[m], [&] { SafeInvoke(what, nullptr, [&] { step(*m); }); });
        else SafeInvoke(what, nullptr, [&] { step(*m); });
    }
    if (--_runningModules == 0 && _ordered.size() != count) SortModules();
}

void Engine::Step(float dt) {
    if (!(dt >= 0)) dt = 0;
    TimeState& t = _time;
    t.unscaledDeltaTime = dt;
    t.deltaTime = std::min(dt, t.maximumDeltaTime) * t.timeScale;
    t.frameDeltaTime = t.deltaTime;
    t.time += t.deltaTime;
    t.unscaledTime += dt;
    t.realtimeSinceStartup += dt;
    // Frames count from 1 for the scheduler: 0 is "before the first frame".
    _world.routines().SetClock(t.time, t.unscaledTime, t.frameCount + 1);
    frameStarted.Raise();

    // Fixed steps catch scaled time up in whole steps of fixedDeltaTime.
    _fixedAccumulator += t.deltaTime;
    const double fixedDt = t.fixedDeltaTime;
    int steps = 0;
    while (_fixedAccumulator + 1e-9 >= fixedDt) {
        if (steps == kMaxFixedStepsPerFrame) {
            // Falling further behind than this would spiral: the backlog is dropped.
            _fixedAccumulator = 0;
            break;
        }
        ++steps;
        _fixedAccumulator -= fixedDt;
        t.inFixedStep = true;
        t.deltaTime = t.fixedDeltaTime;
        t.fixedTime += fixedDt;
        _timings.Measure(_timings.fixedUpdate, [&] {
            _world.RunPendingStarts();
            _world.RunFixedUpdate();
        });
        RunModules("fixed step", [&](EngineModule& m) { m.FixedStep(t.fixedDeltaTime); });
        t.inFixedStep = false;
        t.deltaTime = t.frameDeltaTime;
    }

    _timings.Measure(_timings.update, [&] {
        _world.RunPendingStarts();
        _world.RunUpdate();
    });
    _timings.Measure(_timings.routines, [&] { _world.routines().Step(); });
    RunModules("tween step", [&](EngineModule& m) { m.AfterUpdate(t.deltaTime, t.unscaledDeltaTime); });
    _timings.Measure(_timings.lateUpdate, [&] { _world.RunLateUpdate(); });
    RunModules("scene step", [](EngineModule& m) { m.AfterLateUpdate(); });
    RunModules("draw", [](EngineModule& m) { m.Draw(); });
    _timings.Measure(_timings.destroy, [&] { _world.ProcessDestroyQueue(); });
    RunModules("end of frame", [](EngineModule& m) { m.EndOfFrame(); });
    if (_timings.enabled) ++_timings.frames;
    ++t.frameCount;
}

void Engine::RunFor(double seconds, float fps) {
    const float dt = 1.0f / fps;
    const auto frames = static_cast<long long>(std::llround(seconds * fps));
    for (long long i = 0; i < frames && !_quitRequested; ++i) Step(dt);
}

void Engine::SetApplicationPaused(bool paused) {
    if (_paused == paused) return;
    _paused = paused;
    _world.BroadcastApplicationPause(paused);
}

}  // namespace engine
