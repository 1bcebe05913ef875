#pragma once
// A mixer: a tree of groups under "Master", each with a volume in decibels;
// a group's loudness multiplies down the tree. Some group volumes are
// exposed under a parameter name, which the game sets at run time
// ("SFX" and "BGM": 0 dB when on, -80 dB when off). Sources play into a group.
//
//   {"type": "AudioMixer", "fields": {"_groups": [
//      {"name": "SFX", "parent": "Master", "volume": 0, "exposedAs": "SFX"},
//      {"name": "BGM", "exposedAs": "BGM"}]}}
// In a source: "_output": {"asset": "audio/Mixer.json", "group": "SFX"}.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class AudioMixer;

class AudioMixerGroup final : public Object {
public:
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent);
    AudioMixer& audioMixer() const { return *_mixer; }
    AudioMixerGroup* parent() const { return _parent; }
    float volumeDb() const { return _volumeDb; }
    // The group's linear gain times its parents'.
    float EffectiveGain() const;

private:
    friend class AudioMixer;
    AudioMixer* _mixer;
    AudioMixerGroup* _parent;
    float _volumeDb = 0;
};

struct AudioMixerGroupSettings {
    std::string name;
    std::string parent = "Master";
    float volume = 0;       // dB
    std::string exposedAs;  // the parameter name, or empty
    static void Reflect(TypeBuilder<AudioMixerGroupSettings>& t) {
        t.Field("name", &AudioMixerGroupSettings::name)
            .Field("parent", &AudioMixerGroupSettings::parent)
            .Field("volume", &AudioMixerGroupSettings::volume)
            .Field("exposedAs", &AudioMixerGroupSettings::exposedAs);
    }
};

class AudioMixer final : public DataAsset {
public:
    static constexpr float kMinDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    // The group of that name ("Master" always exists); null when none.
    AudioMixerGroup* FindGroup(std::string_view name) const;
    AudioMixerGroup& master() const { return *_groups.front(); }

    // Exposed parameters, in decibels (clamped to -80..20). False for an
    // unknown name, which changes nothing.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;
    // Back to the authored volume.
    bool ClearFloat(std::string_view parameter);

    // Builds the groups from the settings: an unknown parent is an error
    // naming the mixer file.
    void OnEnable() override;

    static float DbToGain(float decibels);
    static void Reflect(TypeBuilder<AudioMixer>& t);

private:
    struct Exposed {
        std::string name;
        AudioMixerGroup* group;
        float authored;
    };
    void Build();
    std::vector<AudioMixerGroupSettings> _groupSettings;
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::vector<Exposed> _exposed;
};

// An output group in files: {"asset": "<mixer path>", "group": "<name>"}, or null.
template <> struct Serde<AudioMixerGroup*> {
    static void Read(const Json& j, AudioMixerGroup*& out, ReadContext& ctx);
    static Json Write(const AudioMixerGroup* group, WriteContext&);
};

}  // namespace engine
