#pragma once
// Registers the shell's UI widgets.
void RegisterWidgetTypes();
