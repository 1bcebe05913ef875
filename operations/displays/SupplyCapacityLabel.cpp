/*
 * Finds a holder of counts in Awake, listens for its changes and turns each pair of counts into
 * text. Start draws the first text, since the event reports only later changes.
 */
#include "operations/displays/SupplyCapacityLabel.h"

#include <fmt/format.h>

#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"

void SupplyCapacityLabel::Awake() {
    auto* holder = GetComponentInParent<ISupplyAmountHolder>(true);
    if (!holder) {
        ZanthLogger::LogWarning("Capacity label " + gameObject().name() + " has no counted spot above it", this);
        return;
    }
    // The reference is kept as a component, so Start and OnDestroy cast it back to the interface
    // before use.
    _holder.Reset(dynamic_cast<engine::Component*>(holder));
    _handle = holder->OnStatsChanged().Subscribe([this](int current, int capacity) { Show(current, capacity); });
}

void SupplyCapacityLabel::Start() {
    if (auto* holder = dynamic_cast<ISupplyAmountHolder*>(_holder.get())) Show(holder->CurrentAmount(), holder->Capacity());
}

void SupplyCapacityLabel::OnDestroy() {
    if (auto* holder = dynamic_cast<ISupplyAmountHolder*>(_holder.get())) holder->OnStatsChanged().Unsubscribe(_handle);
}

void SupplyCapacityLabel::Show(int current, int capacity) {
    try {
        // With the default format, 3 and 10 give "3/10". The format is an editable field, so it is
        // parsed at run time and a bad one throws; the catch falls back to the plain form.
        _shown = fmt::format(fmt::runtime(_format), current, capacity);
    } catch (const fmt::format_error& error) {
        ZanthLogger::LogError("Capacity label " + gameObject().name() + " has a bad format '" + _format + "': " + error.what(),
                              this);
        _shown = std::to_string(current) + "/" + std::to_string(capacity);
    }
    if (_text) _text->SetText(_shown);
}
