#pragma once
// Registers the panel queue, the direct panels, the toasts and the button alert.
void RegisterPanelsTypes();
