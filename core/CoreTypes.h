#pragma once
// Registers the toolkit's and the save system's component and asset classes.
void RegisterCoreToolkitTypes();
