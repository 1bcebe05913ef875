/*
 * Adds the widget types to the shared type registry, each under a string spelled like its C++
 * class. The call has to come before one of these names is looked up there. The strings are
 * written apart from the types, so renaming a class leaves its registered name as it was.
 */
#include "shell/widgets/WidgetTypes.h"

#include "engine/core/TypeRegistry.h"
#include "shell/widgets/CanvasCameraFinder.h"
#include "shell/widgets/PointerClickerActivator.h"
#include "shell/widgets/UI_AutoScroll_Helper.h"
#include "shell/widgets/UI_DotProgressDisplay.h"
#include "shell/widgets/UI_HUD_Clear.h"
#include "shell/widgets/UI_NotificationDisplay.h"
#include "shell/widgets/UI_PopupMenu.h"
#include "shell/widgets/UI_SafeAreaController.h"
#include "shell/widgets/UI_Tabs.h"

void RegisterWidgetTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Add<UI_TabView>("UI_TabView");
    registry.Add<UI_TabButton>("UI_TabButton");
    registry.Add<UI_TabController>("UI_TabController");
    registry.Add<UI_NotificationDisplay>("UI_NotificationDisplay");
    // A nested type: its registered name has a dot where C++ writes the scope operator.
    registry.Add<UI_NotificationDisplayHandler::NamedDisplayEntry>("UI_NotificationDisplayHandler.NamedDisplayEntry");
    registry.Add<UI_NotificationDisplayHandler>("UI_NotificationDisplayHandler");
    registry.Add<UI_PopupMenu>("UI_PopupMenu");
    registry.Add<UI_DotProgressDisplay>("UI_DotProgressDisplay");
    registry.Add<UI_AutoScroll_Helper>("UI_AutoScroll_Helper");
    registry.Add<UI_SafeAreaController>("UI_SafeAreaController");
    registry.Add<UI_HUD_Clear>("UI_HUD_Clear");
    registry.Add<CanvasCameraFinder>("CanvasCameraFinder");
    registry.Add<PointerClickerActivator>("PointerClickerActivator");
}
