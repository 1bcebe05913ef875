/*
 * Clears leftovers when the activity above this object raises its garbage event. Awake looks up
 * that activity and subscribes, and CleanResidual does the clearing over everything below this
 * object. MakeActivityDirty is the sending side: it raises the event, then resets the dirty spots.
 */
#include "operations/spots/SupplyRequestCleaner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "operations/spots/SupplyProvidingSpot.h"
#include "operations/spots/SupplyRequestSpot.h"

void MakeActivityDirty(engine::Event<>& onGarbageShouldClear, const std::vector<SupplyProvidingSpot*>& dirtySpots) {
    onGarbageShouldClear.Raise();
    for (SupplyProvidingSpot* spot : dirtySpots)
        if (spot) spot->ResetSpot();
}

void SupplyRequestCleaner::Awake() {
    auto* activity = GetComponentInParent<IActivityGarbageHolder>(true);
    if (!activity) return;
    // Held as a component reference and cast back in OnDestroy, where a null reference gives a
    // null cast and the unsubscribe is skipped.
    _activity.Reset(dynamic_cast<engine::Component*>(activity));
    _handle = activity->OnGarbageShouldClear().Subscribe([this] { CleanResidual(); });
}

void SupplyRequestCleaner::OnDestroy() {
    if (auto* activity = dynamic_cast<IActivityGarbageHolder*>(_activity.get()))
        activity->OnGarbageShouldClear().Unsubscribe(_handle);
}

void SupplyRequestCleaner::CleanResidual() {
    engine::GameObject& root = gameObject();
    for (SupplyRequestSpot* spot : root.GetComponentsInChildren<SupplyRequestSpot>(true))
        if (SupplyResourceStack_Single* pile = spot->Pile()) pile->ClearStack();

    // Gathers what the piles still hold once the request piles are emptied. With two items listed
    // by a dirty spot's pile and one loose item, only the loose one is destroyed below.
    std::vector<const SupplyObject*> listed;
    for (auto* pile : root.GetComponentsInChildren<SingleColumnStack<SupplyObject>>(true))
        listed.insert(listed.end(), pile->GetObjectList().begin(), pile->GetObjectList().end());

    std::vector<SupplyObject*> items = root.GetComponentsInChildren<SupplyObject>();
    // Last found first, as the items were laid down.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        SupplyObject* item = *it;
        if (std::find(listed.begin(), listed.end(), item) != listed.end()) continue;
        engine::Destroy(item->gameObject());
    }
}
