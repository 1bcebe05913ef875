#pragma once
// Registers the pooled effects and the animation helpers.
void RegisterEffectsTypes();
