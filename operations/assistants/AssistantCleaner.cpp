/*
 * Drives a helper that claims a dirty spot, fills its pile and empties it again before searching
 * anew. A claim has two sides, the spot remembered here and the cleaner named in the job, and
 * counts only while they agree and the job is still listed. Update drops a dead claim before the
 * machine runs, so the transitions can take a remembered spot as a live claim.
 */
#include "operations/assistants/AssistantCleaner.h"

#include "operations/assistants/AssistantCleanerStates.h"
#include "operations/jobs/JobBoards.h"

using ZanthGames::StateMachine_V2::IState;

OptionalSupply AssistantCleaner::FirstResourceSpecification() const {
    // Also covers a missing carrier, so Staff and front below have something to read.
    if (IsStackEmpty()) return std::nullopt;
    return Staff()->Stack()->GetObjectList().front()->SupplySpecification();
}

void AssistantCleaner::Claim(DirtySpotJob& job) {
    // The old job is let go first, so one cleaner never names itself in two. A job without a spot
    // therefore leaves it with no claim.
    ReleaseClaim();
    if (!job.SupplyProvidingSpot) return;
    if (Staff()) Staff()->RegisterSpecification(job.SupplyProvidingSpot->SupplySpecification().value_or(SupplySpecification{}));
    _dirtySpot = job.SupplyProvidingSpot;
    job.AssistantCleaner.Reset(this);
}

bool AssistantCleaner::ClaimIsLive() const {
    SupplyProvidingSpot* spot = DirtySpot();
    return HoldsJob<DirtySpotsManager>(spot, spot ? spot->Job() : nullptr, &DirtySpotJob::AssistantCleaner);
}

void AssistantCleaner::ReleaseClaim() {
    SupplyProvidingSpot* spot = DirtySpot();
    // A job that now names another cleaner is left untouched, while the spot remembered here is
    // forgotten either way.
    LetGoOfJob<DirtySpotsManager>(spot, spot ? spot->Job() : nullptr, &DirtySpotJob::AssistantCleaner);
    _dirtySpot.Reset();
}

void AssistantCleaner::Update() {
    // A job emptied, withdrawn or reposted meanwhile is no longer ours to finish.
    if (_dirtySpot && !ClaimIsLive()) ReleaseClaim();
    AssistantBase::Update();
}

// Valid only after InitializeStateMachine has made the state.
const IState& AssistantCleaner::FirstState() const { return *_searching; }

void AssistantCleaner::InitializeStateMachine() {
    // Reported here once; the guards below ask quietly every frame.
    DirtySpotsManager::Board();
    _searching = std::make_shared<AssistantCleaner_SearchingState>(*this);
    _cleaning = std::make_shared<AssistantCleaner_CleaningState>(*this);
    _transformingSupply = std::make_shared<AssistantCleaner_TransformingSupplyState>(*this);

    _stateMachine.AddTransition(_cleaning, _transformingSupply, [this] {
        DirtySpotsManager* board = DirtySpotsManager::Board(false);
        // A partly filled pile is kept while another unclaimed job could add to it; a full one
        // goes at once.
        return !IsStackEmpty() && (!HasSpace() || !board || !board->HasUnocupiedJob());
    });
    _stateMachine.AddTransition(_cleaning, _searching, [this] { return DirtySpot() == nullptr; });
    _stateMachine.AddTransition(_transformingSupply, _searching, [this] { return IsStackEmpty(); });
    // Evaluated first: a claim with room in the pile always brings it back to the spot.
    _stateMachine.AddAnyTransition(_cleaning, [this] { return HasSpace() && DirtySpot() != nullptr; });
    _stateMachine.SetState(*_searching);
}
