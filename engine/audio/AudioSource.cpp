/*
 * Holds the playback state of a source and its clock, without calling the sound device. Playing,
 * stopping and seeking change fields here and leave notes for the device: ids of voices to end in
 * _toStop, and a flag when the main voice must start again. At the end of the frame AudioSystem
 * calls Advance to move the clocks, then carries the notes out if a device is attached. A device
 * id of 0 means the voice isn't on the device. The listener half keeps its settings in
 * AudioSystem, so they are shared by all listeners.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

namespace engine {

// Setting the clip already in place changes nothing, so it goes on playing. One-shots carry their
// own clip and sound on through a change.
void AudioSource::SetClip(AudioClip* clip) {
    if (clip == _clip) return;
    // A new clip ends the old one's playback, as on any engine.
    if (_playing) {
        if (_mainDevice) _toStop.push_back(_mainDevice);
        _mainDevice = 0;
        _playing = false;
    }
    _clip = clip;
    _time = 0;
}

void AudioSource::SetVolume(float v) { _volume = std::clamp(v, 0.0f, 1.0f); }
void AudioSource::SetPitch(float p) { _pitch = std::clamp(p, 0.0f, 3.0f); }
void AudioSource::SetSpatialBlend(float b) { _spatialBlend = std::clamp(b, 0.0f, 1.0f); }

// Also lifts a pause, which one-shots share. _restart makes the next Sync replace the voice on the
// device, and _mainFresh keeps this frame's Advance from counting time that passed before the
// start.
void AudioSource::Play() {
    if (!_clip) return;
    _playing = true;
    _paused = false;
    _time = 0;
    _restart = true;
    _mainFresh = true;
}

void AudioSource::Stop() {
    if (_mainDevice) _toStop.push_back(_mainDevice);
    _mainDevice = 0;
    for (const Voice& v : _oneShots)
        if (v.device) _toStop.push_back(v.device);
    _oneShots.clear();
    _playing = false;
    _paused = false;
    _time = 0;
}

// Ignored when nothing sounds: PlayOneShot doesn't clear the flag, so a pause set on an idle
// source would hold back a later one-shot.
void AudioSource::Pause() {
    if (isPlaying()) _paused = true;
}

void AudioSource::UnPause() { _paused = false; }

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) return;
    Voice v;
    v.clip = clip;
    // Negative scales become 0; there is no upper limit, so a scale of 2 doubles the gain.
    v.volumeScale = std::max(volumeScale, 0.0f);
    // Rapid repeats (pickups in a row) would otherwise pile up voices on the device.
    if (static_cast<int>(_oneShots.size()) >= kMaxOneShots) {
        // New voices go to the back, so the front is the oldest: the 13th drops the first. Its
        // device id is still 0 if no Sync has started it.
        if (_oneShots.front().device) _toStop.push_back(_oneShots.front().device);
        _oneShots.erase(_oneShots.begin());
    }
    _oneShots.push_back(v);
}

bool AudioSource::isPlaying() const { return !_paused && (_playing || !_oneShots.empty()); }

// Without a clip the length is 0 and so is the time. While playing, _restart makes Sync start the
// voice anew at this offset; on a stopped source the value is lost at the next Play, which begins
// at 0.
void AudioSource::SetTime(float seconds) {
    const float length = _clip ? _clip->length() : 0;
    _time = std::clamp(seconds, 0.0f, length);
    if (_playing) _restart = true;
}

// The listener's master volume is not part of this, as it goes to the device as the listener's
// gain. Volume 0.5 into a group at -20 dB with scale 1 gives 0.5 * 0.1 = 0.05.
float AudioSource::Gain(float scale) const {
    if (_mute) return 0;
    const float group = _output ? _output->EffectiveGain() : 1.0f;
    return _volume * group * scale;
}

void AudioSource::Advance(float dt) {
    if (_paused) return;
    // The clock runs in clip seconds: at pitch 2, a frame of 0.02 s moves it by 0.04 s. At pitch 0
    // it stands still and the clip doesn't end.
    const float step = dt * _pitch;
    if (_playing) {
        const float length = _clip ? _clip->length() : 0;
        if (_mainFresh) {
            _mainFresh = false;
        } else {
            _time += step;
        }
        if (_time >= length) {
            // The length check keeps fmod from dividing by zero on an empty clip, which ends at
            // once instead.
            if (_loop && length > 0) {
                // Keeps the overshoot, so 2.3 s in a 2 s clip becomes 0.3 s. No restart is asked
                // for, as the device loops the voice by itself.
                _time = std::fmod(_time, length);
            } else {
                _playing = false;
                _time = 0;
                if (_mainDevice) _toStop.push_back(_mainDevice);
                _mainDevice = 0;
            }
        }
    }
    for (auto it = _oneShots.begin(); it != _oneShots.end();) {
        if (it->fresh) {
            it->fresh = false;
        } else {
            it->time += step;
        }
        if (it->time >= it->clip->length()) {
            if (it->device) _toStop.push_back(it->device);
            it = _oneShots.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioSource::Awake() {}

void AudioSource::OnEnable() {
    if (auto* system = AudioSystem::Current()) system->Register(*this);
    // A source told to play before it was enabled keeps that start.
    if (_playOnAwake && !_playing) Play();
}

void AudioSource::OnDisable() {
    // A disabled source falls silent and starts over when enabled again.
    Stop();
    // Must follow Stop, which queued the device ids: Unregister ends those voices now, as no later
    // Sync will visit this source.
    if (auto* system = AudioSystem::Find()) system->Unregister(*this);
}

AudioSource::~AudioSource() {
    if (auto* system = AudioSystem::Find()) system->Unregister(*this);
}

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    // The quoted names are the keys used in asset files, so renaming one breaks files that hold
    // it.
    t.Field("_clip", &AudioSource::_clip)
        .Field("_output", &AudioSource::_output)
        .Field("_mute", &AudioSource::_mute)
        .Field("_playOnAwake", &AudioSource::_playOnAwake)
        .Field("_loop", &AudioSource::_loop)
        .Field("_volume", &AudioSource::_volume)
        .Field("_pitch", &AudioSource::_pitch)
        .Field("_spatialBlend", &AudioSource::_spatialBlend)
        .Field("_minDistance", &AudioSource::_minDistance)
        .Field("_maxDistance", &AudioSource::_maxDistance)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

float AudioListener::volume() {
    auto* system = AudioSystem::Find();
    return system ? system->_masterVolume : 1.0f;
}
// Uses Current, which makes the system if needed, so a volume set before the first source exists
// is kept. The getters use Find and fall back on the defaults.
void AudioListener::SetVolume(float v) {
    if (auto* system = AudioSystem::Current()) system->_masterVolume = std::clamp(v, 0.0f, 1.0f);
}
bool AudioListener::pause() {
    auto* system = AudioSystem::Find();
    return system && system->_paused;
}
void AudioListener::SetPause(bool paused) {
    if (auto* system = AudioSystem::Current()) system->_paused = paused;
}
// When the newest listener is disabled, the one enabled before it takes over again.
AudioListener* AudioListener::current() {
    auto* system = AudioSystem::Find();
    return system && !system->_listeners.empty() ? system->_listeners.back() : nullptr;
}

void AudioListener::OnEnable() {
    if (auto* system = AudioSystem::Current()) system->_listeners.push_back(this);
}
void AudioListener::OnDisable() {
    if (auto* system = AudioSystem::Find())
        system->_listeners.erase(std::remove(system->_listeners.begin(), system->_listeners.end(), this),
                                 system->_listeners.end());
}
// Harmless after an earlier OnDisable, since removing an absent pointer changes nothing.
AudioListener::~AudioListener() { OnDisable(); }

}  // namespace engine
