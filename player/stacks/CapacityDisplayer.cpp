/*
 * Finds a capacity holder in Awake, writes its numbers once in Start and again on each stats
 * change, until OnDestroy ends the subscription. Without a holder the label logs an error and
 * keeps its text.
 */
#include "player/stacks/CapacityDisplayer.h"

#include <fmt/format.h>

#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"

void CapacityDisplayer::Awake() {
    _capacityHolder.Reset(GetComponentInParent<ICapacityHolder>());
    if (!_capacityHolder) {
        ZanthLogger::LogError("Capacity label on " + gameObject().name() + " finds no capacity holder on its object or parents",
                              this);
        return;
    }
    _statsChanged = _capacityHolder->OnStatsChanged().Subscribe(
        [this](int currentAmount, int capacity) { UpdateText(currentAmount, capacity); });
}

void CapacityDisplayer::Start() {
    // The event reports only changes, so the opening numbers are read here.
    if (_capacityHolder) UpdateText(_capacityHolder->CurrentAmount(), _capacityHolder->Capacity());
}

void CapacityDisplayer::OnDestroy() {
    // There is nothing to unsubscribe when Awake found no holder.
    if (ICapacityHolder* holder = _capacityHolder.get()) holder->OnStatsChanged().Unsubscribe(_statsChanged);
}

void CapacityDisplayer::UpdateText(int currentAmount, int capacity) {
    std::string text;
    // For 3 of 10, Both gives "3/10", OnlyCapacity "10" and OnlyCurrentAmount "3"; Hide leaves the
    // text empty.
    switch (_displayType) {
        case CapacityDisplayType::Both: text = fmt::format("{0}/{1}", currentAmount, capacity); break;
        case CapacityDisplayType::OnlyCapacity: text = fmt::format("{0}", capacity); break;
        case CapacityDisplayType::OnlyCurrentAmount: text = fmt::format("{0}", currentAmount); break;
        case CapacityDisplayType::Hide: gameObject().SetActive(false); break;
    }
    if (_textReference) _textReference->SetText(std::move(text));
}
