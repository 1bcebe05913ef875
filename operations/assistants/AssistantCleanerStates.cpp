/*
 * Drives a cleaner through searching, cleaning and unloading. Searching claims a job from the
 * board, cleaning walks to the claimed spot and waits for its event, and unloading goes through
 * the kinds in the pile. The claimed spot, kept in the cleaner, links the first two steps. The
 * states only change the claim, the subscription and the destination; they do not switch states
 * themselves.
 */
#include "operations/assistants/AssistantCleanerStates.h"

#include "operations/assistants/AssistantCleaner.h"
#include "operations/jobs/JobBoards.h"
#include "operations/jobs/SupplyRegistries.h"

// ---- Searching --------------------------------------------------------------

void AssistantCleaner_SearchingState::OnEnter() {
    if (Staff_Assistant* staff = _assistantCleaner.Staff()) staff->ClearSpecifications();
    _assistantCleaner.ReleaseClaim();
}

void AssistantCleaner_SearchingState::Update() {
    _assistantCleaner.GoBack();
    // A claim it could not act on would only keep the job from other cleaners.
    if (!_assistantCleaner.HasSpace()) return;
    DirtySpotsManager* board = DirtySpotsManager::Board(false);
    DirtySpotJob* job = nullptr;
    if (board && board->TryGetJob(job))
        _assistantCleaner.Claim(*job);
    else
        _assistantCleaner.SetDirtySpot(nullptr);
}

// ---- Cleaning ---------------------------------------------------------------

void AssistantCleaner_CleaningState::OnEnter() {
    if (!_assistantCleaner.ClaimIsLive()) {
        _assistantCleaner.ReleaseClaim();
        // No subscription has been made at this point, so OnExit has nothing to undo.
        return;
    }
    SupplyProvidingSpot* spot = _assistantCleaner.DirtySpot();
    _assistantCleaner.SetDestination(spot->transform().position());
    // Kept apart from the cleaner's own reference, which can be cleared before OnExit needs the
    // spot to unsubscribe.
    _subscribedSpot.Reset(spot);
    _providedHandle = spot->OnProvided().Subscribe([this] { HandleCleaning(); });
}

void AssistantCleaner_CleaningState::HandleCleaning() {
    Unsubscribe();
    _assistantCleaner.SetDirtySpot(nullptr);
}

void AssistantCleaner_CleaningState::Unsubscribe() {
    if (SupplyProvidingSpot* spot = _subscribedSpot.get()) spot->OnProvided().Unsubscribe(_providedHandle);
    _subscribedSpot.Reset();
    _providedHandle = {};
}

// ---- TransformingSupply -----------------------------------------------------

void AssistantCleaner_TransformingSupplyState::OnEnter() {
    // With the old target forgotten, the same-target check in ChooseTransformator cannot match, so
    // the destination is set anew on entry.
    _transformator.Reset();
    _unloadedKind.reset();
    ChooseTransformator();
}

void AssistantCleaner_TransformingSupplyState::Update() {
    if (_transformator && _unloadedKind && _assistantCleaner.HasObject(*_unloadedKind)) return;
    ChooseTransformator();
}

void AssistantCleaner_TransformingSupplyState::ChooseTransformator() {
    TransformatorManager* board = TransformatorManager::Board(false);
    Staff_Assistant* staff = _assistantCleaner.Staff();
    if (!board || !staff || !staff->Stack()) return;
    // The bottom item's kind first, then the others from the bottom up; a
    // kind with no transformator stays in the pile.
    SupplyTransformator* found = nullptr;
    OptionalSupply kind;
    for (SupplyObject* item : staff->Stack()->GetObjectList()) {
        kind = item->SupplySpecification();
        if (kind && board->TryGetTransformator(*kind, found)) break;
        // Clears whatever a failed lookup left, so a non-null result after the loop means the
        // break was taken. For a pile of A below B with a transformator for B alone, A is passed
        // over and the loop ends with B.
        found = nullptr;
    }
    if (!found) {
        // Stays where it stands until a transformator for what it carries appears.
        _transformator.Reset();
        _unloadedKind.reset();
        return;
    }
    if (found == _transformator.get() && kind == _unloadedKind) return;
    _transformator.Reset(found);
    _unloadedKind = kind;
    _assistantCleaner.SetDestination(found->RequestSpotPosition().position());
}
