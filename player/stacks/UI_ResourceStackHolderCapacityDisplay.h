#pragma once
// The bubble over a carrier whose stack is full: shown just above the top
// object while the stack is at capacity, following it as the stack changes.
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "player/stacks/ResourceStackHolder.h"
#include "shell/widgets/UI_NotificationDisplay.h"

class UI_ResourceStackHolderCapacityDisplay : public engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<UI_ResourceStackHolderCapacityDisplay>& t) {
        t.Field("_notificationDisplay", &UI_ResourceStackHolderCapacityDisplay::_notificationDisplay)
            .Field("_stackHolder", &UI_ResourceStackHolderCapacityDisplay::_stackHolder)
            .Field("_maxCapacityAlertLocalPositionOffset",
                   &UI_ResourceStackHolderCapacityDisplay::_maxCapacityAlertLocalPositionOffset);
    }

private:
    void HandleCapacityReachedChanged();
    void HandleObjectCountChanged();
    void PlaceAlert();

    engine::Ref<UI_NotificationDisplay> _notificationDisplay;
    engine::Ref<ResourceStackHolder> _stackHolder;
    glm::vec3 _maxCapacityAlertLocalPositionOffset{0};
    engine::EventHandle _capacityReachedHandle, _countHandle;
};
