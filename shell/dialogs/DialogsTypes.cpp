/*
 * Adds ResourceConfirmationPanel to the shared type registry under its class name.
 */
#include "shell/dialogs/DialogsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "shell/dialogs/ResourceConfirmationPanel.h"

void RegisterDialogsTypes() {
    engine::TypeRegistry::Instance().Add<ResourceConfirmationPanel>("ResourceConfirmationPanel");
}
