/*
 * Makes the audio types known by name to the type registry and ties the two sound file extensions
 * to their decoders.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes() {
    auto& registry = TypeRegistry::Instance();
    registry.Add<AudioClip>("AudioClip");
    registry.Add<AudioMixerGroupSettings>("AudioMixerGroupSettings");
    registry.Add<AudioMixer>("AudioMixer");
    registry.Add<AudioSource>("AudioSource");
    registry.Add<AudioListener>("AudioListener");
    // Both loaders pass through here to give the clip its type info before it is handed on as a
    // plain DataAsset. The lookup depends on AudioClip having been added above.
    auto typed = [](std::unique_ptr<AudioClip> clip) -> std::unique_ptr<DataAsset> {
        clip->SetTypeInfo(TypeRegistry::Instance().Of<AudioClip>());
        return clip;
    };
    AssetDatabase::SetFileLoader(".wav", [typed](const std::filesystem::path& f, const std::string& p) {
        return typed(AudioClip::LoadWav(f, p));
    });
    AssetDatabase::SetFileLoader(".ogg", [typed](const std::filesystem::path& f, const std::string& p) {
        return typed(AudioClip::LoadOgg(f, p));
    });
}

}  // namespace engine
