#pragma once
// Registers the dialogs that sit above the player's wallet.
void RegisterDialogsTypes();
