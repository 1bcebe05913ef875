#pragma once
// What the audio system asks of a sound device. The OpenAL backend plays
// voices for real; without a backend (headless) voices only keep time.
#include <glm/vec3.hpp>

namespace engine {

class AudioClip;

struct VoiceParams {
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    bool spatial = false;        // positioned in the world, else heard flat
    glm::vec3 position{0};
    float minDistance = 1;       // full volume within
    float maxDistance = 500;     // no further falloff beyond
    bool paused = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // A voice playing `clip` from `offset` seconds; returns its id (0: none).
    virtual int Start(const AudioClip& clip, float offset, const VoiceParams& params) = 0;
    virtual void Update(int voice, const VoiceParams& params) = 0;
    virtual void Stop(int voice) = 0;
    // Where the listener is: position, facing, up (this engine's frame) and master gain.
    virtual void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up, float gain) = 0;
    // The device's idea of whether the voice still sounds.
    virtual bool IsPlaying(int voice) const = 0;
};

}  // namespace engine
