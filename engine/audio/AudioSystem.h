#pragma once
// Keeps every enabled audio source's clock and, when a sound device is
// attached, mirrors the voices onto it once a frame (end of frame): gains
// from volume, mute, mixer groups and the listener's master volume;
// positions from the sources' objects, heard from the listener's.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/loop/Engine.h"

namespace engine {

class AudioSource;

class AudioSystem final : public EngineModule {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    // The audio system of the current engine (made on first use); null without an engine.
    static AudioSystem* Current();
    static AudioSystem* Find();

    // Null: no device (headless); sources keep their state all the same.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* backend() const { return _backend.get(); }

    void EndOfFrame() override;
    const std::vector<AudioSource*>& sources() const { return _sources; }

private:
    friend class AudioSource;
    friend class AudioListener;
    void Register(AudioSource& s);
    void Unregister(AudioSource& s);
    void Sync(AudioSource& s);

    Engine& _engine;
    std::unique_ptr<AudioBackend> _backend;
    std::vector<AudioSource*> _sources;
    std::vector<class AudioListener*> _listeners;
    float _masterVolume = 1;
    bool _paused = false;
};

}  // namespace engine
