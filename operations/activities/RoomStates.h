#pragma once
// The states of a room's machine: Unready (asking for supplies) -> Ready
// (free) -> Occupied -> Dirty (items to carry away) -> Unready.
#include "core/statemachines/table/BaseState.h"

class Room;

class RoomStateBase : public ZanthGames::StateMachine_V2::BaseState {
public:
    explicit RoomStateBase(Room& room) : _room(room) {}
    void OnEnter() override {}
    void Update() override {}
    void OnExit() override {}

protected:
    Room& _room;
};

class RoomUnreadyState : public RoomStateBase {
public:
    using RoomStateBase::RoomStateBase;
    void OnEnter() override;
    void OnExit() override;
};

class RoomReadyState : public RoomStateBase {
public:
    using RoomStateBase::RoomStateBase;
    void OnEnter() override;
};

// Entering takes the guest in, which ends the reservation made for them.
class RoomOccupiedState : public RoomStateBase {
public:
    using RoomStateBase::RoomStateBase;
    void OnEnter() override;
    void OnExit() override;
};

class RoomDirtyState : public RoomStateBase {
public:
    using RoomStateBase::RoomStateBase;
    void OnEnter() override;
    void OnExit() override;
};
