#include "operations/supplies/SupplyStacks.h"

void ReturnSuppliesToPool(const std::vector<SupplyObject*>& items) {
    for (SupplyObject* item : items) {
        if (!item || item->gameObject().IsMarkedForDestroy()) continue;
        // A flight still running would land the item on the pile it left.
        item->AnimationHandler().CancelAnimation(false);
        item->Transform().SetParent(nullptr, true);
        item->ReturnToPool();
    }
}
