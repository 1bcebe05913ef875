/*
 * Turns lifecycle callbacks into "label.Callback" lines in one list shared by all recorders, so a
 * test can compare the order of calls across objects. The overrides go through one logging step,
 * which writes the line and then runs an optional hook. A JournalScope has to be alive for lines
 * to be kept; without one, hooks still run.
 */
#pragma once
// A behaviour that writes each callback it gets into a shared journal.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace test_core {

using Journal = std::vector<std::string>;

class Recorder : public engine::Behaviour {
public:
    static Journal* journal;
    explicit Recorder(std::string label_ = "r") : label(std::move(label_)) {}
    std::string label;
    std::function<void(Recorder&)> onAwake, onStart, onUpdate, onEnable, onDisable, onDestroy;

    void Awake() override { Log("Awake", onAwake); }
    void OnEnable() override { Log("OnEnable", onEnable); }
    void Start() override { Log("Start", onStart); }
    void Update() override { Log("Update", onUpdate); }
    void OnDisable() override { Log("OnDisable", onDisable); }
    void OnDestroy() override { Log("OnDestroy", onDestroy); }
    void OnApplicationPause(bool paused) override { Log(paused ? "Pause" : "Resume", nullptr); }

    static void Reflect(engine::TypeBuilder<Recorder>& t) { t.Field("label", &Recorder::label); }

private:
    void Log(const char* what, const std::function<void(Recorder&)>& hook) {
        // Written before the hook runs, so callbacks that the hook itself triggers appear after
        // this line, in call order.
        if (journal) journal->push_back(label + "." + what);
        if (hook) hook(*this);
    }
};

inline Journal* Recorder::journal = nullptr;

// Sets the journal for the test's lifetime.
struct JournalScope {
    Journal entries;
    JournalScope() { Recorder::journal = &entries; }
    // Sets null instead of the previous journal, so scopes must not nest: after an inner one ends,
    // the outer one receives nothing more.
    ~JournalScope() { Recorder::journal = nullptr; }
};

}  // namespace test_core
