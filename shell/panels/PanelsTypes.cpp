/*
 * Makes the panel, toast and alert classes known to the shared type registry, each under its class
 * name as text.
 */
#include "shell/panels/PanelsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "shell/panels/ToastMessageCanvas.h"
#include "shell/panels/ToastMessageManager.h"
#include "shell/panels/UIManager.h"
#include "shell/panels/UIPanel.h"
#include "shell/panels/UI_ButtonClickFailAlert.h"
#include "shell/panels/UI_PanelBase.h"

void RegisterPanelsTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    // UI_QueuedPanel names its base by this same text in its Reflect, so the two strings must stay
    // equal.
    registry.Add<UIPanel>("UIPanel");
    registry.Add<UI_QueuedPanel>("UI_QueuedPanel");
    registry.Add<UIManager>("UIManager");
    // Likewise the base name that UI_OfflineRewardPanel gives.
    registry.Add<UI_PanelBase>("UI_PanelBase");
    registry.Add<UI_OfflineRewardPanel>("UI_OfflineRewardPanel");
    registry.Add<ToastMessageManager>("ToastMessageManager");
    registry.Add<ToastMessageCanvas>("ToastMessageCanvas");
    registry.Add<UI_ButtonClickFailAlert>("UI_ButtonClickFailAlert");
}
