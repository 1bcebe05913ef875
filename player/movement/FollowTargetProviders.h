/*
 * Splits following into timing and aiming. The base class owns the target, the routine and the
 * wait between updates, while each subclass holds a mover and a speed curve and implements Provide
 * to issue one round of orders. Control runs from StartProviding into the private routine, which
 * calls Provide until StopProviding ends it.
 */
#pragma once
// Movers that follow a transform: on every frame, physics step or interval
// (a routine started by StartProviding, or before the first frame when
// playing on start) they aim a direction mover at the target, slowing by
// distance, or send a destination mover to the target's position.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "player/movement/CharacterControllerDestination.h"
#include "player/movement/CharacterControllerDirection.h"

class FollowTargetProviderBase : public engine::Behaviour {
public:
    enum class TargetUpdateMode { OnFrame = 0, OnPhysicsStep = 1, PerInterval = 2 };

    virtual engine::Transform* FollowTransform() const { return _followTransform.get(); }
    virtual void SetFollowTransform(engine::Transform* target) { _followTransform.Reset(target); }
    virtual TargetUpdateMode UpdateMode() const { return _updateMode; }
    virtual void SetUpdateMode(TargetUpdateMode mode);
    virtual float UpdateInterval() const { return _updateInterval; }
    virtual void SetUpdateInterval(float seconds);
    virtual void StartProviding();
    virtual void StopProviding();
    bool IsProviding() const { return _providing; }

    void Start() override;
    void OnDisable() override { _providing = false; }

    static void Reflect(engine::TypeBuilder<FollowTargetProviderBase>& t) {
        using P = FollowTargetProviderBase;
        t.Field("_followTransform", &P::_followTransform)
            .Field("_updateMode", &P::_updateMode)
            .Field("_updateInterval", &P::_updateInterval)
            .Field("_playOnStart", &P::_playOnStart);
    }

protected:
    // What to wait for between two Provide calls.
    struct Wait {
        TargetUpdateMode mode = TargetUpdateMode::OnFrame;
        float seconds = 0;
    };
    // Called once per round, with no check of the target beforehand, so an implementation must
    // cope with FollowTransform returning null.
    virtual void Provide() = 0;
    // Runs when the routine starts, on a mode change, and on an interval change in PerInterval
    // mode.
    virtual void UpdateYieldInstruction() { _wait = GetInitialUpdateYieldInstruction(); }
    // The place to customise timing in a subclass, since the stored wait itself is private.
    // Despite its name it is asked again on later changes, not just at the start.
    virtual Wait GetInitialUpdateYieldInstruction() const { return {_updateMode, _updateInterval}; }

private:
    engine::Routine ProvideRoutine();

    engine::Ref<engine::Transform> _followTransform;
    TargetUpdateMode _updateMode = TargetUpdateMode::OnFrame;
    // Seconds between rounds; it has an effect only in PerInterval mode.
    float _updateInterval = 0.5f;
    bool _playOnStart = false;
    // Kept so that StopProviding can end exactly the routine that StartProviding began.
    engine::RoutineHandle _routine;
    bool _providing = false;
    Wait _wait;
};

class FollowTargetDirectionProvider : public FollowTargetProviderBase {
public:
    void SetController(CharacterControllerDirection* controller) { _controller.Reset(controller); }

    static void Reflect(engine::TypeBuilder<FollowTargetDirectionProvider>& t) {
        using P = FollowTargetDirectionProvider;
        t.Base<FollowTargetProviderBase>("FollowTargetProviderBase")
            .Field("_controller", &P::_controller)
            .Field("_speedByRemainingDistance", &P::_speedByRemainingDistance)
            .Field("_stoppingDistance", &P::_stoppingDistance);
    }

protected:
    void Provide() override;

private:
    engine::Ref<CharacterControllerDirection> _controller;
    // Maps the distance left, after subtracting the stopping distance, to a move intensity. The
    // default line runs from 0 at distance 0 to 1 at distance 1, so half a unit left gives
    // intensity 0.5.
    engine::AnimationCurve _speedByRemainingDistance = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // Measured on the ground plane, as Provide drops the height difference.
    float _stoppingDistance = 0;
};

class FollowTargetDestinationProvider : public FollowTargetProviderBase {
public:
    void SetController(CharacterControllerDestinationBase* controller) { _controller.Reset(controller); }

    static void Reflect(engine::TypeBuilder<FollowTargetDestinationProvider>& t) {
        using P = FollowTargetDestinationProvider;
        t.Base<FollowTargetProviderBase>("FollowTargetProviderBase")
            .Field("_controller", &P::_controller)
            .Field("_speedByRemainingDistance", &P::_speedByRemainingDistance);
    }

protected:
    void Provide() override;

private:
    engine::Ref<CharacterControllerDestinationBase> _controller;
    // Fed with the agent's remaining distance less the agent's own stopping distance, which is why
    // this class has no stopping distance field.
    engine::AnimationCurve _speedByRemainingDistance = engine::AnimationCurve::Linear(0, 0, 1, 1);
};
