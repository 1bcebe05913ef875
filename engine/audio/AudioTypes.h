#pragma once
namespace engine {
// Registers the audio components and assets and the loaders of sound files
// (.wav, .ogg). Safe to call more than once.
void RegisterAudioTypes();
}  // namespace engine
