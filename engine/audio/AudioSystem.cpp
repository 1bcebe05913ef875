/*
 * Runs the clocks of the registered sources once a frame and brings the device's voices in line
 * with them. Sources and listeners are held as raw pointers that enter on enable and leave on
 * disable or destruction, so no entry may outlive its object. In a frame the clocks move first,
 * then the listener is placed, then the sources are synced, so a clip that just ended is stopped
 * on the device in the same frame. Without a backend the work stops after the clocks.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : _engine(engine) {}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? &engine->Module<AudioSystem>() : nullptr;
}

// Doesn't create the system, so getters and destructors can ask without bringing one into being.
AudioSystem* AudioSystem::Find() {
    Engine* engine = Engine::Current();
    return engine ? engine->FindModule<AudioSystem>() : nullptr;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Voices of the old device are forgotten; playing sources restart on the new one.
    for (AudioSource* s : _sources) {
        s->_mainDevice = 0;
        // Sync starts voices at their own clock, so a clip 3 s in goes on from 3 s on the new
        // device.
        s->_restart = s->_playing;
        for (auto& v : s->_oneShots) v.device = 0;
        // These ids belong to the old device; on the new one the same numbers could name other
        // voices.
        s->_toStop.clear();
    }
    _backend = std::move(backend);
}

void AudioSystem::Register(AudioSource& s) {
    // A source listed twice would have its clock advanced twice a frame and leave a stale pointer
    // behind after one Unregister.
    if (std::find(_sources.begin(), _sources.end(), &s) == _sources.end()) _sources.push_back(&s);
}

void AudioSystem::Unregister(AudioSource& s) {
    auto it = std::find(_sources.begin(), _sources.end(), &s);
    if (it == _sources.end()) return;
    // Its voices go with it; no transform is read, as its object may be going away.
    if (_backend) {
        for (int id : s._toStop) _backend->Stop(id);
        if (s._mainDevice) _backend->Stop(s._mainDevice);
        for (auto& v : s._oneShots)
            if (v.device) _backend->Stop(v.device);
    }
    s._toStop.clear();
    // Cleared so that a source enabled again gets new voices instead of updating ids that are
    // gone.
    s._mainDevice = 0;
    for (auto& v : s._oneShots) v.device = 0;
    _sources.erase(it);
}

// Needs a backend, which EndOfFrame checks before calling.
void AudioSystem::Sync(AudioSource& s) {
    for (int id : s._toStop) _backend->Stop(id);
    s._toStop.clear();
    VoiceParams p;
    p.pitch = s._pitch;
    p.spatial = s._spatialBlend > 0.5f;
    p.position = s.transform().position();
    p.minDistance = s._minDistance;
    p.maxDistance = s._maxDistance;
    p.paused = s._paused || _paused;
    if (s._playing && s._clip) {
        p.gain = s.Gain(1);
        p.loop = s._loop;
        // A missing id also leads here, so a voice the device refused (Start returned 0) is tried
        // again next frame, at wherever the clock is by then.
        if (s._restart || !s._mainDevice) {
            if (s._mainDevice) _backend->Stop(s._mainDevice);
            s._mainDevice = _backend->Start(*s._clip, s._time, p);
            s._restart = false;
        } else {
            _backend->Update(s._mainDevice, p);
        }
    }
    // The parameters are reused for the one-shots, which would otherwise loop on the device when
    // the source's main clip does.
    p.loop = false;
    for (auto& v : s._oneShots) {
        p.gain = s.Gain(v.volumeScale);
        if (!v.device) v.device = _backend->Start(*v.clip, v.time, p);
        else _backend->Update(v.device, p);
    }
}

void AudioSystem::EndOfFrame() {
    // Unscaled time, so slow motion or a stopped game clock doesn't slow the sound clocks.
    const float dt = _engine.time().unscaledDeltaTime;
    // A global pause freezes the clocks, but the sync below still runs, to pass the pause on to
    // the device.
    if (!_paused)
        for (AudioSource* s : _sources) s->Advance(dt);
    if (!_backend) return;
    AudioListener* listener = _listeners.empty() ? nullptr : _listeners.back();
    if (listener) {
        const Transform& t = listener->transform();
        _backend->SetListener(t.position(), t.forward(), t.up(), _masterVolume);
    } else {
        // Nobody listens: silence rather than sound from nowhere.
        _backend->SetListener(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0), 0);
    }
    for (AudioSource* s : _sources) Sync(*s);
}

}  // namespace engine
