/*
 * Holds a preparer's claim on one supply request and the table that moves it between searching,
 * collecting and preparing. Claim records the spot and its kind and marks the job with this
 * preparer; ReleaseClaim undoes that. The transitions read the claim, the pile and the fulfilled
 * flag, so clearing the claim is enough to send the preparer back to searching.
 */
#include "operations/assistants/AssistantPreparer.h"

#include "operations/assistants/AssistantPreparerStates.h"
#include "operations/jobs/JobBoards.h"

using ZanthGames::StateMachine_V2::IState;

bool AssistantPreparer::CanServe(const SupplyRequestJob& job) const {
    if (!job.SupplyRequestSpot) return false;
    const OptionalSupply kind = job.SupplyRequestSpot->SupplySpecification();
    // A pile full of A can still serve a request for A, but not one for B. A request without a
    // kind needs free space.
    return HasSpace() || (kind && HasObject(*kind));
}

void AssistantPreparer::Claim(SupplyRequestJob& job) {
    // Comes before the null check, so a job without a spot leaves the preparer with no claim at
    // all.
    ReleaseClaim();
    if (!job.SupplyRequestSpot) return;
    _requestedSpot = job.SupplyRequestSpot;
    _requestedKind = _requestedSpot->SupplySpecification();
    job.AssistantPreparer.Reset(this);
    if (Staff_Assistant* staff = Staff()) {
        staff->ClearSpecifications();
        if (_requestedKind) staff->RegisterSpecification(*_requestedKind);
    }
}

bool AssistantPreparer::ClaimIsLive() const {
    ::SupplyRequestSpot* spot = SupplyRequestSpot();
    return HoldsJob<SupplyRequestManager>(spot, spot ? spot->RequestJob() : nullptr, &SupplyRequestJob::AssistantPreparer);
}

void AssistantPreparer::ReleaseClaim() {
    ::SupplyRequestSpot* spot = SupplyRequestSpot();
    // The spot leads to the job, so the job is let go before the reference to the spot is cleared.
    LetGoOfJob<SupplyRequestManager>(spot, spot ? spot->RequestJob() : nullptr, &SupplyRequestJob::AssistantPreparer);
    _requestedSpot.Reset();
    _requestedKind.reset();
}

void AssistantPreparer::Update() {
    // A request fulfilled or withdrawn by someone else is no longer ours to bring.
    if (_requestedSpot && !ClaimIsLive()) ReleaseClaim();
    AssistantBase::Update();
}

const IState& AssistantPreparer::FirstState() const { return *_searching; }

void AssistantPreparer::InitializeStateMachine() {
    // Reported here once; the states ask quietly every frame.
    SupplyRequestManager::Board();
    _searching = std::make_shared<AssistantPreparer_SearchingState>(*this);
    _collecting = std::make_shared<AssistantPreparer_CollectingState>(*this);
    _preparing = std::make_shared<AssistantPreparer_PreparingState>(*this);

    _stateMachine.AddTransition(_searching, _collecting, [this] { return SupplyRequestSpot() != nullptr; });
    _stateMachine.AddTransition(_collecting, _preparing,
                                [this] { return SupplyRequestSpot() != nullptr && HoldsRequestedKind(); });
    // Out of the requested kind (other kinds may be left over) is as good as empty here.
    _stateMachine.AddTransition(_preparing, _searching, [this] {
        return RequestFullfilled() || SupplyRequestSpot() == nullptr || !HoldsRequestedKind();
    });
    _stateMachine.AddTransition(_collecting, _searching, [this] { return SupplyRequestSpot() == nullptr; });
    // Set last, when the whole table is in place.
    _stateMachine.SetState(*_searching);
}
