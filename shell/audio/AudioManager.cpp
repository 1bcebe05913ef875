/*
 * Plays clips by id: a static call finds the instance and the id's player, which sets volume and
 * pitch on a shared source, fires the clip as a one-shot and then asks for its haptic. Awake fills
 * the player table from the clip database, so a play before it finds nothing. Start subscribes to
 * the three settings and applies their current values; OnDestroy drops the subscriptions. Muting
 * works through the mixer, not by skipping plays.
 */
#include "shell/audio/AudioManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "shell/settings/SettingValueText.h"
#include "shell/settings/SettingsDatabase.h"

namespace {

// Both are decibels: 0 leaves the level as it is, and -80 scales the amplitude by 10^(-80/20) =
// 0.0001, which is close to silence.
constexpr float kOnDb = 0.0f;
constexpr float kOffDb = -80.0f;

}  // namespace

void AudioManager::AudioClipPlayer::Play(std::optional<float> volume, std::optional<float> pitch) {
    engine::AudioSource* source = _source.get();
    // Without a source the whole play is dropped, haptic and pitch climb included.
    if (!source) {
        engine::Log::Warning("Audio clip " + _clipData->Key + " has no audio source to play on");
        return;
    }
    source->SetVolume(volume.value_or(DefaultVolume()));
    source->SetPitch(pitch.value_or(DefaultPitch()));

    // A pause long enough starts the climb over. An explicitly given pitch is
    // the caller's: the reset clears the climb only and leaves that pitch alone.
    const auto reset = [&] {
        _currentPitch = DefaultPitch();
        if (!pitch) source->SetPitch(DefaultPitch());
    };
    const float now = engine::Time::time();
    // _timeSinceLastPlay holds a point in time, not a span: with a reset time of 2, plays at 10
    // and 11.5 continue the climb and one at 13.5 restarts it.
    if (now - _timeSinceLastPlay >= PitchResetTime()) reset();
    _timeSinceLastPlay = now;

    if (ModifyPitchOnPlay()) {
        // The step comes before the play. With default 1, step 0.25 and range 1 to 2, quick plays
        // sound at 1.25 and 1.5; the third reaches 1.75, and as 1.75 + 0.25 meets the maximum, the
        // climb falls back and that play sounds at 1.
        const float p = std::clamp(_currentPitch + PitchStep(), MinPitchValue(), MaxPitchValue());
        _currentPitch = p;
        if (MaxPitchValue() <= p + PitchStep()) reset();
        // A play with a given pitch still advances the climb; the step just isn't heard on it.
        if (!pitch) source->SetPitch(_currentPitch);
    }

    source->PlayOneShot(Clip());
    HapticsManager::Haptic(HapticType());
}

AudioManager::AudioClipPlayer* AudioManager::PlayerToPlay(std::string_view audioId) {
    AudioManager* manager = Instance();
    if (!manager) {
        ZanthLogger::LogWarning("AudioManager has not yet been initialized");
        return nullptr;
    }
    AudioClipPlayer* player = manager->MutablePlayer(audioId);
    if (!player) ZanthLogger::LogWarning("Audio clip with id: " + std::string(audioId) + " was not found!", manager);
    return player;
}

AudioManager::AudioClipPlayer* AudioManager::MutablePlayer(std::string_view audioId) {
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // std::string.
    auto it = _audioPlayers.find(audioId);
    return it == _audioPlayers.end() ? nullptr : &it->second;
}

const AudioManager::AudioClipPlayer* AudioManager::FindPlayer(std::string_view audioId) const {
    auto it = _audioPlayers.find(audioId);
    return it == _audioPlayers.end() ? nullptr : &it->second;
}

void AudioManager::Play(std::string_view audioId, std::optional<float> volume, std::optional<float> pitch) {
    AudioClipPlayer* player = PlayerToPlay(audioId);
    if (!player) return;
    player->Play(volume, pitch);
}

void AudioManager::PlayAtPosition(std::string_view audioId, const glm::vec3& position, std::optional<float> volume,
                                  std::optional<float> pitch) {
    AudioClipPlayer* player = PlayerToPlay(audioId);
    if (!player) return;
    // The source is shared: whatever still sounds on it moves along.
    if (engine::AudioSource* source = player->Source()) source->transform().SetPosition(position);
    player->Play(volume, pitch);
}

void AudioManager::Awake() {
    Singleton::Awake();
    if (Instance() != this) return;
    _audioPlayers.clear();
    if (!_database) {
        ZanthLogger::LogError("AudioManager on " + gameObject().name() + " has no clip database; no sound will play", this);
        return;
    }
    // try_emplace keeps the first of two entries with the same key. The player stores a pointer to
    // its entry, so the database's entries must stay in place as long as the table is used.
    for (const AudioClipData& entry : _database->Entries())
        _audioPlayers.try_emplace(entry.Key, entry, entry.IsSpatial ? _audioSource3D.get() : _audioSource2D.get());
}

void AudioManager::Start() {
    if (Instance() != this) return;
    // The handlers capture this, so OnDestroy has to remove them.
    _sfxListener = SettingsDatabase::AddChangeListener(_sfxDatabaseKey, [this](const std::string& v) { ApplySfx(v); });
    _musicListener = SettingsDatabase::AddChangeListener(_musicDatabaseKey, [this](const std::string& v) { ApplyMusic(v); });
    _vibrationListener =
        SettingsDatabase::AddChangeListener(_vibrationDatabaseKey, [this](const std::string& v) { ApplyVibration(v); });
    ApplySfx(SettingsDatabase::Get(_sfxDatabaseKey));
    ApplyMusic(SettingsDatabase::Get(_musicDatabaseKey));
    ApplyVibration(SettingsDatabase::Get(_vibrationDatabaseKey));
}

void AudioManager::OnDestroy() {
    SettingsDatabase::RemoveChangeListener(_sfxDatabaseKey, _sfxListener);
    SettingsDatabase::RemoveChangeListener(_musicDatabaseKey, _musicListener);
    SettingsDatabase::RemoveChangeListener(_vibrationDatabaseKey, _vibrationListener);
}

void AudioManager::SetMixerVolume(const char* parameter, bool on) {
    if (!_audioMixer) return;
    if (!_audioMixer->SetFloat(parameter, on ? kOnDb : kOffDb))
        ZanthLogger::LogError(std::string("Audio mixer ") + _audioMixer->assetPath() + " exposes no parameter " + parameter,
                              this);
}

void AudioManager::ApplySfx(const std::string& value) {
    // The flag is set even when there is no mixer. Play doesn't read it, so a muted clip still
    // runs its pitch climb and its haptic.
    SFXEnabled = SettingValueText::ReadOnOff(value);
    SetMixerVolume("SFX", SFXEnabled);
}

void AudioManager::ApplyMusic(const std::string& value) {
    MusicEnabled = SettingValueText::ReadOnOff(value);
    SetMixerVolume("BGM", MusicEnabled);
}

void AudioManager::ApplyVibration(const std::string& value) {
    VibrationEnabled = SettingValueText::ReadOnOff(value);
    HapticsManager::SetHapticsEnabled(VibrationEnabled);
}
