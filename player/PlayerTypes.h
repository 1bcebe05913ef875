#pragma once
// Registers the player subsystem's component and asset classes.
void RegisterPlayerTypes();
