#pragma once
// Registers the shell's component and asset classes.
void RegisterShellTypes();
