#pragma once
// The engine: a world, its clocks and the frame loop. One Step(dt) runs a
// frame: time, fixed steps (FixedUpdate, physics, triggers), Start of new
// behaviours, Update, routines, tweens, LateUpdate, scene-load progress,
// drawing, then end-of-frame destruction. Tests and the headless game step
// with a fixed dt; the window steps with measured time.
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/loop/FrameTimings.h"
#include "engine/loop/Time.h"

namespace engine {

// A module that joins the frame (physics, tweens, scenes, renderer).
// Modules are owned by the engine and live as long as it does.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void FixedStep(float /*dt*/) {}
    virtual void AfterUpdate(float /*dt*/, float /*unscaledDt*/) {}  // tweens
    virtual void AfterLateUpdate() {}                                // scene loading
    virtual void Draw() {}
    virtual void EndOfFrame() {}
    // Lower runs first within each phase.
    virtual int Priority() const { return 0; }
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return s_current; }

    // Fixed steps one frame runs at most; time owed beyond them is dropped.
    static constexpr int kMaxFixedStepsPerFrame = 64;

    World& world() { return _world; }
    TimeState& time() { return _time; }

    // Runs one frame of `dt` real seconds.
    void Step(float dt);
    // Steps fixed frames of 1/fps until `seconds` of real time have passed.
    void RunFor(double seconds, float fps = 60.0f);

    // The app goes to the background (true) or comes back (false). Quitting
    // goes to the background first, so the game can save once.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return _paused; }
    void RequestQuit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }

    template <class T> T& Module() {
        auto it = _modules.find(std::type_index(typeid(T)));
        if (it != _modules.end()) return static_cast<T&>(*it->second);
        auto module = std::make_unique<T>(*this);
        T& ref = *module;
        AddModule(std::type_index(typeid(T)), std::move(module));
        return ref;
    }
    template <class T> T* FindModule() const {
        auto it = _modules.find(std::type_index(typeid(T)));
        return it == _modules.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Per-phase and per-module time, once enabled.
    FrameTimings& timings() { return _timings; }
    // Seconds module T spent in the frames timed since the last reset; 0 without it.
    template <class T> double ModuleSeconds() const {
        const T* module = FindModule<T>();
        auto it = module ? _timings.modules.find(module) : _timings.modules.end();
        return it == _timings.modules.end() ? 0.0 : it->second;
    }

    // Raised at the start of each frame, before any callback (input backends).
    Event<> frameStarted;

private:
    void AddModule(std::type_index type, std::unique_ptr<EngineModule> module);
    void SortModules();
    template <class F> void RunModules(const char* what, F&& step);

    static Engine* s_current;
    Engine* _previous = nullptr;
    TimeState _time;
    FrameTimings _timings;
    World _world;
    std::unordered_map<std::type_index, std::unique_ptr<EngineModule>> _modules;
    std::vector<EngineModule*> _ordered;
    std::vector<std::type_index> _creationOrder;
    double _fixedAccumulator = 0;
    bool _paused = false;
    bool _quitRequested = false;
    int _runningModules = 0;
};

}  // namespace engine
