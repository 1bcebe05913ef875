#pragma once
// An assistant that fills supply requests: it claims a request, fetches
// items of its kind from that kind's dispenser and brings them to the
// request spot. It gives the claim up when it comes back without having
// fulfilled the request, when the request is fulfilled or withdrawn by
// someone else, and when it is disabled; items left over stay in its pile.
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "operations/assistants/AssistantBase.h"
#include "operations/spots/SupplyDispenser.h"
#include "operations/spots/SupplyRequestSpot.h"

class AssistantPreparer_SearchingState;
class AssistantPreparer_CollectingState;
class AssistantPreparer_PreparingState;

class AssistantPreparer : public AssistantBase {
public:
    ::SupplyDispenser* SupplyDispenser() const { return _supplyDispenser.get(); }
    void SetSupplyDispenser(::SupplyDispenser* dispenser) { _supplyDispenser.Reset(dispenser); }
    // The claimed request's spot; none without a claim.
    ::SupplyRequestSpot* SupplyRequestSpot() const { return _requestedSpot.get(); }
    bool RequestFullfilled() const { return _requestFullfilled; }
    void SetRequestFullfilled(bool fulfilled) { _requestFullfilled = fulfilled; }
    // The kind of the claimed request, kept while the claim is held.
    const std::optional<SupplySpecification>& RequestedKind() const { return _requestedKind; }
    bool HoldsRequestedKind() const { return _requestedKind && HasObject(*_requestedKind); }

    // It has room to fetch for the request, or already holds its kind.
    bool CanServe(const SupplyRequestJob& job) const;
    // Takes the job for this preparer and accepts only its kind from now on.
    void Claim(SupplyRequestJob& job);
    // The claimed spot's request is still on the board and still ours.
    bool ClaimIsLive() const;
    void ReleaseClaim() override;

    void Update() override;

    static void Reflect(engine::TypeBuilder<AssistantPreparer>& t) {
        t.Base<AssistantBase>("AssistantBase")
            .Field("_supplyDispenser", &AssistantPreparer::_supplyDispenser)
            .Field("_requestedSpot", &AssistantPreparer::_requestedSpot);
    }

protected:
    void InitializeStateMachine() override;
    const ZanthGames::StateMachine_V2::IState& FirstState() const override;

private:
    engine::Ref<::SupplyDispenser> _supplyDispenser;
    engine::Ref<::SupplyRequestSpot> _requestedSpot;
    bool _requestFullfilled = false;
    std::optional<SupplySpecification> _requestedKind;
    std::shared_ptr<AssistantPreparer_SearchingState> _searching;
    std::shared_ptr<AssistantPreparer_CollectingState> _collecting;
    std::shared_ptr<AssistantPreparer_PreparingState> _preparing;
};
