#pragma once
// Registers every component and data-asset class of the engine and the game,
// so scene and asset files can name them.
void RegisterGameTypes();
