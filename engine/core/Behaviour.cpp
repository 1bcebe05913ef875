/*
 * Lets a behaviour drop out of the passes it does not use, reports changes of its enabled flag to
 * the World, and starts and stops routines with itself as their owner.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {

// Reached when a class does not override the callback, or when an override calls the base, which
// clears the flag too.
void Behaviour::Update() { _wants[kUpdate] = false; }
void Behaviour::LateUpdate() { _wants[kLate] = false; }
void Behaviour::FixedUpdate() { _wants[kFixed] = false; }

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (World* world = World::Current()) world->OnEnabledChanged(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!gameObject().activeInHierarchy()) {
        Log::Error("Routine couldn't be started because the game object '" + gameObject().name() + "' is inactive",
                   this);
        return {};
    }
    return World::Current()->routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
    if (auto state = handle.state().lock()) {
        // A handle to another owner's routine stops nothing, but it is still emptied below.
        if (state->owner == this) World::Current()->routines().Stop(state);
    }
    handle = {};
}

void Behaviour::StopAllRoutines() { World::Current()->routines().StopAll(this); }

}  // namespace engine
