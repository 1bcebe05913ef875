#pragma once
// A label showing the current amount and/or capacity of the capacity holder
// on its object or the nearest parent, kept up to date by its changes.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "player/stacks/ICapacityHolder.h"

class CapacityDisplayer : public engine::Behaviour {
public:
    enum class CapacityDisplayType : std::int32_t { Hide = -1, Both = 0, OnlyCapacity = 1, OnlyCurrentAmount = 2 };

    // Hide also deactivates the label's object.
    void UpdateText(int currentAmount, int capacity);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<CapacityDisplayer>& t) {
        t.Field("_displayType", &CapacityDisplayer::_displayType)
            .Field("_textReference", &CapacityDisplayer::_textReference);
    }

private:
    CapacityDisplayType _displayType = CapacityDisplayType::Both;
    engine::Ref<engine::Text> _textReference;
    engine::Ref<ICapacityHolder> _capacityHolder;
    engine::EventHandle _statsChanged;
};
