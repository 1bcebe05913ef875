/*
 * Carries out a preparer's three steps: claim a random open request it can serve, walk to a
 * dispenser of that kind, then walk to the request spot and wait for its fulfilled event. The
 * steps share the claim, the dispenser and the fulfilled flag, all kept in the preparer. A step
 * that finds the claim lost releases it, and the transition table then leads back to searching.
 */
#include "operations/assistants/AssistantPreparerStates.h"

#include "core/extensions/CollectionExtensions.h"
#include "operations/assistants/AssistantPreparer.h"
#include "operations/jobs/JobBoards.h"
#include "operations/jobs/SupplyRegistries.h"

// ---- Searching --------------------------------------------------------------

void AssistantPreparer_SearchingState::OnEnter() {
    // Cleared before the next request; left set, it would end the next preparing step as soon as
    // it began.
    _assistantPreparer.SetRequestFullfilled(false);
    _assistantPreparer.ReleaseClaim();
}

void AssistantPreparer_SearchingState::Update() {
    _assistantPreparer.GoBack();
    if (_assistantPreparer.SupplyRequestSpot()) return;
    SupplyRequestManager* board = SupplyRequestManager::Board(false);
    if (!board) return;
    // A pile full of another kind could never fetch for the request; it is left to others.
    SupplyRequestJob* job = CollectionExtensions::RandomWhere(board->Registered(), [this](SupplyRequestJob* open) {
        return !open->IsClaimed() && _assistantPreparer.CanServe(*open);
    });
    if (job) _assistantPreparer.Claim(*job);
}

// ---- Collecting -------------------------------------------------------------

void AssistantPreparer_CollectingState::OnEnter() {
    // Update looks for a dispenser only while this is null, so one kept from an earlier request
    // would stop the search for the new kind.
    _assistantPreparer.SetSupplyDispenser(nullptr);
    if (!_assistantPreparer.ClaimIsLive()) {
        _assistantPreparer.ReleaseClaim();
        return;
    }
    // Left over from an earlier request: nothing to fetch.
    if (_assistantPreparer.HoldsRequestedKind()) return;
    GoToDispenser();
}

void AssistantPreparer_CollectingState::Update() {
    if (!_assistantPreparer.SupplyDispenser() && _assistantPreparer.SupplyRequestSpot() &&
        !_assistantPreparer.HoldsRequestedKind())
        GoToDispenser();
}

void AssistantPreparer_CollectingState::GoToDispenser() {
    DispenserManager* board = DispenserManager::Board(false);
    const auto& kind = _assistantPreparer.RequestedKind();
    SupplyDispenser* dispenser = nullptr;
    // On failure the dispenser stays null, which makes Update try again.
    if (!board || !kind || !board->TryGetDispenser(*kind, dispenser)) return;
    _assistantPreparer.SetSupplyDispenser(dispenser);
    _assistantPreparer.SetDestination(dispenser->ActionPoint().position());
}

// ---- Preparing --------------------------------------------------------------

void AssistantPreparer_PreparingState::OnEnter() {
    if (!_assistantPreparer.ClaimIsLive()) {
        _assistantPreparer.ReleaseClaim();
        return;
    }
    SupplyRequestSpot* spot = _assistantPreparer.SupplyRequestSpot();
    // The claim may be released before OnExit runs, so the state keeps its own reference for
    // unsubscribing.
    _subscribedSpot.Reset(spot);
    _fulfilledHandle = spot->OnRequestFullfiled().Subscribe([this] { HandleRequestFulfilled(); });
    _assistantPreparer.SetDestination(spot->transform().position());
}

void AssistantPreparer_PreparingState::OnExit() {
    if (SupplyRequestSpot* spot = _subscribedSpot.get()) spot->OnRequestFullfiled().Unsubscribe(_fulfilledHandle);
    _subscribedSpot.Reset();
    _fulfilledHandle = {};
}

void AssistantPreparer_PreparingState::HandleRequestFulfilled() { _assistantPreparer.SetRequestFullfilled(true); }
