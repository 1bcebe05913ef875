#pragma once
// Sound effects by id: a table of clips played through two shared sources
// (one flat, one placed in the world) into the mixer's effect group, each
// play followed by the clip's haptic. Three settings switch the effect and
// music groups and haptics on or off.
//
//   AudioManager::Play("pickup");
//   AudioManager::PlayAtPosition("unlock", building.position());
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "core/services/Singleton.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "shell/audio/AudioClipDatabase.h"

class AudioManager : public Singleton<AudioManager> {
public:
    // The editor drop-down of clip ids; nothing to list at run time.
    static constexpr const char* AudioIdsQuery = "";

    // One clip entry's player on its shared source, with the entry's pitch climb.
    class AudioClipPlayer {
    public:
        AudioClipPlayer(const AudioClipData& clipData, engine::AudioSource* source)
            : _clipData(&clipData), _source(source), _currentPitch(clipData.DefaultPitch) {}

        // Sets the volume and pitch (the given ones, else the entry's), steps
        // the pitch and plays once over what the source is playing.
        void Play(std::optional<float> volume, std::optional<float> pitch);
        engine::AudioSource* Source() const { return _source.get(); }
        float CurrentPitch() const { return _currentPitch; }

        engine::AudioClip* Clip() const { return _clipData->Clip; }
        HapticsManager::HapticType HapticType() const { return _clipData->HapticType; }
        float DefaultPitch() const { return _clipData->DefaultPitch; }
        float DefaultVolume() const { return _clipData->DefaultVolume; }
        float PitchResetTime() const { return _clipData->PitchResetTime; }
        bool ModifyPitchOnPlay() const { return _clipData->ModifyPitchOnPlay; }
        float PitchStep() const { return _clipData->PitchStep; }
        float MinPitchValue() const { return _clipData->MinPitchValue; }
        float MaxPitchValue() const { return _clipData->MaxPitchValue; }

    private:
        const AudioClipData* _clipData;
        engine::Ref<engine::AudioSource> _source;
        float _currentPitch;
        float _timeSinceLastPlay = 0;  // game time of the previous play
    };

    static void Play(std::string_view audioId) { Play(audioId, std::nullopt, std::nullopt); }
    static void Play(std::string_view audioId, std::optional<float> volume, std::optional<float> pitch);
    static void PlayAtPosition(std::string_view audioId, const glm::vec3& position) {
        PlayAtPosition(audioId, position, std::nullopt, std::nullopt);
    }
    static void PlayAtPosition(std::string_view audioId, const glm::vec3& position, std::optional<float> volume,
                               std::optional<float> pitch);

    bool SFXEnabled = true;
    bool MusicEnabled = true;
    bool VibrationEnabled = true;

    // The player of an id, or null.
    const AudioClipPlayer* FindPlayer(std::string_view audioId) const;
    engine::AudioMixer* Mixer() const { return _audioMixer; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<AudioManager>& t) {
        t.Base<Singleton<AudioManager>>("Singleton<AudioManager>")
            .Field("_database", &AudioManager::_database)
            .Field("_audioSource2D", &AudioManager::_audioSource2D)
            .Field("_audioSource3D", &AudioManager::_audioSource3D)
            .Field("_audioMixer", &AudioManager::_audioMixer)
            .Field("_sfxDatabaseKey", &AudioManager::_sfxDatabaseKey)
            .Field("_musicDatabaseKey", &AudioManager::_musicDatabaseKey)
            .Field("_vibrationDatabaseKey", &AudioManager::_vibrationDatabaseKey)
            .Method("Play", &AudioManager::PlayMethod);
    }

private:
    // The player of an id, or null after the warning of a missing manager or id.
    static AudioClipPlayer* PlayerToPlay(std::string_view audioId);
    AudioClipPlayer* MutablePlayer(std::string_view audioId);
    void PlayMethod(std::string audioId) { Play(audioId); }
    void ApplySfx(const std::string& value);
    void ApplyMusic(const std::string& value);
    void ApplyVibration(const std::string& value);
    void SetMixerVolume(const char* parameter, bool on);

    AudioClipDatabase* _database = nullptr;
    engine::Ref<engine::AudioSource> _audioSource2D;
    engine::Ref<engine::AudioSource> _audioSource3D;
    engine::AudioMixer* _audioMixer = nullptr;
    std::string _sfxDatabaseKey;
    std::string _musicDatabaseKey;
    std::string _vibrationDatabaseKey;
    std::map<std::string, AudioClipPlayer, std::less<>> _audioPlayers;
    engine::EventHandle _sfxListener, _musicListener, _vibrationListener;
};
