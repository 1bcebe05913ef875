#pragma once
// The game's table of sound effects: one entry per id, with its clip, the
// volume and pitch of a plain play, whether it sounds in space, the haptic
// that comes with it and how its pitch climbs on quick repeats.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/DataAsset.h"
#include "engine/core/TypeRegistry.h"
#include "shell/audio/HapticsManager.h"

struct AudioClipData {
    std::string Key;
    engine::AudioClip* Clip = nullptr;
    float DefaultVolume = 0;
    float DefaultPitch = 0;
    bool IsSpatial = false;
    HapticsManager::HapticType HapticType = HapticsManager::HapticType::Selection;
    bool ModifyPitchOnPlay = false;
    float PitchStep = 0.1f;
    float PitchResetTime = 1;  // seconds of game time without a play
    float MinPitchValue = 1;
    float MaxPitchValue = 6;

    static void Reflect(engine::TypeBuilder<AudioClipData>& t) {
        t.Field("Key", &AudioClipData::Key)
            .Field("Clip", &AudioClipData::Clip)
            .Field("DefaultVolume", &AudioClipData::DefaultVolume)
            .Field("DefaultPitch", &AudioClipData::DefaultPitch)
            .Field("IsSpatial", &AudioClipData::IsSpatial)
            .Field("HapticType", &AudioClipData::HapticType)
            .Field("ModifyPitchOnPlay", &AudioClipData::ModifyPitchOnPlay)
            .Field("PitchStep", &AudioClipData::PitchStep)
            .Field("PitchResetTime", &AudioClipData::PitchResetTime)
            .Field("MinPitchValue", &AudioClipData::MinPitchValue)
            .Field("MaxPitchValue", &AudioClipData::MaxPitchValue);
    }
};

class AudioClipDatabase : public engine::DataAsset {
public:
    const std::vector<AudioClipData>& Entries() const { return _entries; }
    void SetEntries(std::vector<AudioClipData> entries) { _entries = std::move(entries); }

    // Two entries under one id are an error naming the file and the id.
    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<AudioClipDatabase>& t) { t.Field("_entries", &AudioClipDatabase::_entries); }

private:
    std::vector<AudioClipData> _entries;
};
