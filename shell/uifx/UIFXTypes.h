#pragma once
// Registers the UI effect controller and every effect kind.
void RegisterUIFXTypes();
