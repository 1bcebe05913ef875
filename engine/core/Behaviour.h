#pragma once
// A component with an enabled flag, the lifecycle callbacks and routines.
// The World calls the callbacks; the rules are written down in the
// engine's architecture notes and proven by tests/engine/core.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;

class Behaviour : public Component {
public:
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on a live object, and OnEnable has run.
    bool isActiveAndEnabled() const { return _enabledLive; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The default Update, LateUpdate and FixedUpdate take the behaviour out of
    // their pass, so only classes that override them cost anything per frame.
    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // Refused with an error when the object is not active in the hierarchy.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    bool hasAwoken() const { return _awoken; }
    bool hasStarted() const { return _started; }

private:
    friend class World;
    friend class BehaviourList;

    enum Phase : std::uint8_t { kFixed = 0, kUpdate = 1, kLate = 2 };
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledLive = false;
    bool _startQueued = false;
    bool _wants[3] = {true, true, true};
    int _slot[3] = {-1, -1, -1};
    int _order = 0;
};

}  // namespace engine
