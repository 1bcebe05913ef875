#pragma once
// A hired helper: a character walking the nav mesh with a carrier, driven
// by its own transition-table machine that it builds at creation and
// updates every frame. Subclasses declare the states and their transitions.
// Its object needs a nav agent for the mover, and a collider with a
// Rigidbody so that the hand-over zones see it come and go.
#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "core/statemachines/table/StateMachine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "operations/staff/Staff_Assistant.h"
#include "player/movement/CharacterControllerDestination.h"

class AssistantBase : public engine::Behaviour {
public:
    Staff_Assistant* Staff() const { return _staff.get(); }
    CharacterControllerDestination* CharacterController() const { return _characterController.get(); }
    const ZanthGames::StateMachine_V2::StateMachine& StateMachine() const { return _stateMachine; }
    const glm::vec3& StartingPosition() const { return _startingPosition; }

    bool HasSpace() const { return _staff && _staff->HasSpaceOnStack(); }
    bool IsStackEmpty() const { return !_staff || !_staff->HasObject(); }
    bool HasObject(const SupplySpecification& kind) const { return _staff && _staff->HasObject(kind); }

    void SetDestination(const glm::vec3& position, std::function<void()> onReach = {});
    // Home, with no arrival callback. Searching calls it every frame, so it
    // leaves the mover alone while it is already heading home or standing there.
    void GoBack();

    void Awake() override;
    void Update() override;
    // A disabled assistant gives up its job and starts over by searching.
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<AssistantBase>& t) {
        t.Field("_characterController", &AssistantBase::_characterController).Field("_staff", &AssistantBase::_staff);
    }

protected:
    virtual void InitializeStateMachine() = 0;
    // Lets go of the claimed job, if any, so another assistant can take it.
    virtual void ReleaseClaim() = 0;
    // The state a fresh or re-enabled assistant is in.
    virtual const ZanthGames::StateMachine_V2::IState& FirstState() const = 0;

    // A claim holds while the job is still its spot's listed job and still names this assistant.
    template <class TBoard, class TJob>
    bool HoldsJob(const engine::Component* spot, TJob* job, engine::Ref<engine::Component> TJob::*claimant) const {
        TBoard* board = TBoard::Board(false);
        return spot && job && board && board->Find(spot) == job && (job->*claimant).get() == this;
    }
    template <class TBoard, class TJob>
    void LetGoOfJob(const engine::Component* spot, TJob* job, engine::Ref<engine::Component> TJob::*claimant) {
        if (HoldsJob<TBoard>(spot, job, claimant)) (job->*claimant).Reset();
    }

    ZanthGames::StateMachine_V2::StateMachine _stateMachine;

private:
    engine::Ref<CharacterControllerDestination> _characterController;
    engine::Ref<Staff_Assistant> _staff;
    glm::vec3 _startingPosition{0.0f};
    // The goal the agent took for home when GoBack last sent it there.
    bool _headingHome = false;
    glm::vec3 _homeGoal{0.0f};
};
