#pragma once
// The states of a seat's machine: Ready (free) -> Occupied -> Dirty -> Ready.
// An occupied seat is not ready, so a seat whose customer has just left is
// not free before its machine turns it dirty.
#include "core/statemachines/table/BaseState.h"

class TableSpot;

class TableSpotStateBase : public ZanthGames::StateMachine_V2::BaseState {
public:
    explicit TableSpotStateBase(TableSpot& tableSpot) : _tableSpot(tableSpot) {}
    void OnEnter() override {}
    void Update() override {}
    void OnExit() override {}

protected:
    TableSpot& _tableSpot;
};

class TableSpotReadyState : public TableSpotStateBase {
public:
    using TableSpotStateBase::TableSpotStateBase;
    void OnEnter() override;
};

class TableSpotOccupiedState : public TableSpotStateBase {
public:
    using TableSpotStateBase::TableSpotStateBase;
    void OnEnter() override;
    void OnExit() override;
};

class TableSpotDirtyState : public TableSpotStateBase {
public:
    using TableSpotStateBase::TableSpotStateBase;
    void OnEnter() override;
    void OnExit() override;
};
