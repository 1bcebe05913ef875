#pragma once
// The sound device through OpenAL Soft: one buffer per clip, one source per
// voice, the listener from the engine's listener. Positions cross from this
// engine's left-handed frame into OpenAL's right-handed one by flipping Z.
// ALSOFT_DRIVERS=null gives a silent device for tests.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Object.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace engine {

class OpenAlBackend final : public AudioBackend {
public:
    // Null, with `error` filled, when no device opens.
    static std::unique_ptr<OpenAlBackend> Open(std::string& error);
    ~OpenAlBackend() override;

    int Start(const AudioClip& clip, float offset, const VoiceParams& params) override;
    void Update(int voice, const VoiceParams& params) override;
    void Stop(int voice) override;
    void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up, float gain) override;
    bool IsPlaying(int voice) const override;

    // For tests: the device's view of a voice.
    float VoiceGain(int voice) const;
    float VoicePitch(int voice) const;
    glm::vec3 VoicePosition(int voice) const;
    int voiceCount() const { return static_cast<int>(_voices.size()); }
    std::string deviceName() const;

private:
    OpenAlBackend() = default;
    unsigned BufferFor(const AudioClip& clip);
    void Apply(unsigned source, const VoiceParams& params);

    ALCdevice_struct* _device = nullptr;
    ALCcontext_struct* _context = nullptr;
    struct Buffer {
        unsigned id = 0;
        std::weak_ptr<LifeToken> owner;
    };
    std::map<const AudioClip*, Buffer> _buffers;
    std::map<int, unsigned> _voices;
    int _next = 0;
};

}  // namespace engine
