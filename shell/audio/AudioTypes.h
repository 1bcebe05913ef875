#pragma once
// Registers the sound and haptics classes.
void RegisterShellAudioTypes();
