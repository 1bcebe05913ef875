#pragma once
// An assistant that empties dirty spots (used towels, empty plates) and
// carries what it picked up to the transformator of each kind. It holds at
// most one claimed job at a time, and gives it up when the job goes (the
// spot emptied by someone else, withdrawn or reposted) or it is disabled.
#include <memory>

#include "engine/core/Ref.h"
#include "operations/assistants/AssistantBase.h"
#include "operations/spots/SupplyProvidingSpot.h"

class AssistantCleaner_SearchingState;
class AssistantCleaner_CleaningState;
class AssistantCleaner_TransformingSupplyState;

class AssistantCleaner : public AssistantBase {
public:
    // The claimed dirty spot; none without a claim.
    SupplyProvidingSpot* DirtySpot() const { return _dirtySpot.get(); }
    void SetDirtySpot(SupplyProvidingSpot* spot) { _dirtySpot.Reset(spot); }
    // The kind of the bottom item of the carried pile; none when it is empty.
    OptionalSupply FirstResourceSpecification() const;

    // Takes the job for this cleaner (giving up any other) and accepts its kind.
    void Claim(DirtySpotJob& job);
    // The claimed spot's job is still on the board and still ours.
    bool ClaimIsLive() const;
    void ReleaseClaim() override;

    void Update() override;

    static void Reflect(engine::TypeBuilder<AssistantCleaner>& t) {
        t.Base<AssistantBase>("AssistantBase").Field("_dirtySpot", &AssistantCleaner::_dirtySpot);
    }

protected:
    void InitializeStateMachine() override;
    const ZanthGames::StateMachine_V2::IState& FirstState() const override;

private:
    engine::Ref<SupplyProvidingSpot> _dirtySpot;
    std::shared_ptr<AssistantCleaner_SearchingState> _searching;
    std::shared_ptr<AssistantCleaner_CleaningState> _cleaning;
    std::shared_ptr<AssistantCleaner_TransformingSupplyState> _transformingSupply;
};
