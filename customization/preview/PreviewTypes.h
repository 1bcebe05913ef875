#pragma once
// Registers the UI 3D preview's component classes.
void RegisterPreviewTypes();
