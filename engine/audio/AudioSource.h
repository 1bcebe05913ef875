#pragma once
// Plays clips: one clip with Play (looping or not) plus any number of
// overlapping one-shots. Flat (2D) or placed in the world (3D) by its
// spatial blend; volume, pitch, mute and an output mixer group. The source
// keeps its own state and clock (playing, time), so game logic and tests
// behave the same with or without a sound device.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class AudioSource final : public Behaviour {
public:
    AudioClip* clip() const { return _clip; }
    void SetClip(AudioClip* clip);
    AudioMixerGroup* outputAudioMixerGroup() const { return _output; }
    void SetOutputAudioMixerGroup(AudioMixerGroup* g) { _output = g; }

    float volume() const { return _volume; }
    void SetVolume(float v);  // clamped to 0..1
    float pitch() const { return _pitch; }
    void SetPitch(float p);   // clamped to 0..3
    bool loop() const { return _loop; }
    void SetLoop(bool l) { _loop = l; }
    bool mute() const { return _mute; }
    void SetMute(bool m) { _mute = m; }
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool p) { _playOnAwake = p; }
    // 0: flat, 1: placed at this object (the device treats above 0.5 as placed).
    float spatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float b);
    float minDistance() const { return _minDistance; }
    void SetMinDistance(float d) { _minDistance = d; }
    float maxDistance() const { return _maxDistance; }
    void SetMaxDistance(float d) { _maxDistance = d; }

    // Plays the clip from the start (restarting it when playing); nothing without a clip.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once over whatever is playing; the source's volume,
    // pitch and position apply to every one-shot voice while it sounds. At
    // most kMaxOneShots voices sound at once: a new one past that ends the
    // oldest. A null clip is ignored.
    static constexpr int kMaxOneShots = 12;
    void PlayOneShot(AudioClip* clip, float volumeScale = 1);

    // The clip or a one-shot sounds (paused ones count as not playing).
    bool isPlaying() const;
    bool isPaused() const { return _paused; }
    // Seconds into the clip played with Play; setting it seeks (clamped to the clip).
    float time() const { return _time; }
    void SetTime(float seconds);
    int oneShotCount() const { return static_cast<int>(_oneShots.size()); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~AudioSource() override;

    static void Reflect(TypeBuilder<AudioSource>& t);

private:
    friend class AudioSystem;
    struct Voice {
        AudioClip* clip = nullptr;
        float time = 0;
        float volumeScale = 1;
        int device = 0;
        bool fresh = true;  // started this frame: its clock starts next frame
    };
    void Advance(float dt);
    float Gain(float scale) const;

    AudioClip* _clip = nullptr;
    AudioMixerGroup* _output = nullptr;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = true;
    float _spatialBlend = 0;
    float _minDistance = 1;
    float _maxDistance = 500;

    bool _playing = false;
    bool _paused = false;
    bool _restart = false;  // the main voice must (re)start on the device
    bool _mainFresh = false;
    float _time = 0;
    int _mainDevice = 0;
    std::vector<Voice> _oneShots;
    std::vector<int> _toStop;
};

// Hears the sources, from its object's position and facing; usually on the
// main camera. The last one enabled is the one in use. Its static volume is
// the game's master volume.
class AudioListener final : public Behaviour {
public:
    static float volume();
    static void SetVolume(float v);
    static bool pause();
    static void SetPause(bool paused);
    // The listener in use; null when none is enabled.
    static AudioListener* current();

    void OnEnable() override;
    void OnDisable() override;
    ~AudioListener() override;

    static void Reflect(TypeBuilder<AudioListener>&) {}
};

}  // namespace engine
