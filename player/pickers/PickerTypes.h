#pragma once
// Registers the pile and loose-drop pickers.
void RegisterPickerTypes();
