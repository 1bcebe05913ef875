/*
 * Plays voices through OpenAL, one OpenAL source per voice, found again by the integer id that
 * Start hands out. A clip's samples are uploaded once into a buffer that its voices share. Open
 * must succeed before anything else, as the other calls act on the context it makes current. The z
 * axis is negated on the way in and back on the way out, because OpenAL's axes are right-handed
 * with forward along -z.
 */
#include "engine/audio/openal/OpenAlBackend.h"

#include <dlfcn.h>

#include <cstdlib>

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// Swallows ALSA's messages. The signature has to match Handler below, since dlsym returns an
// untyped address that the compiler can't check.
extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Opening the device probes back-ends, and OpenAL Soft and ALSA print every
// failed probe to stderr (a machine without a sound card gets a screenful).
// The player asked for none of it: both stay silent unless ALSOFT_LOGLEVEL
// says otherwise. OpenAL reads the level at its first call, ALSA keeps its
// handler while loaded, so this runs before the first device opens and
// keeps ALSA loaded.
void QuietBackendLogs() {
    // The initializer of a local static runs once, so later calls cost nothing and don't touch the
    // environment again.
    static const bool done = [] {
        if (const char* level = std::getenv("ALSOFT_LOGLEVEL"); level && *level) return true;
        setenv("ALSOFT_LOGLEVEL", "0", 1);
        // A machine without this library gives null here, and there is then no handler to set.
        if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
            using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
            using SetHandler = int (*)(Handler);
            if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(IgnoreAlsaError);
        }
        return true;
    }();
    (void)done;
}

}  // namespace

// On failure the half-built object is destroyed on return, and its destructor releases whatever
// had been opened.
std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(std::string& error) {
    QuietBackendLogs();
    std::unique_ptr<OpenAlBackend> b(new OpenAlBackend());
    b->_device = alcOpenDevice(nullptr);
    if (!b->_device) {
        error = "no audio device could be opened";
        return nullptr;
    }
    b->_context = alcCreateContext(b->_device, nullptr);
    if (!b->_context || !alcMakeContextCurrent(b->_context)) {
        error = "can't create an OpenAL context";
        return nullptr;
    }
    // Gain falls as minimum distance over distance: with a minimum of 1, a source 4 units away
    // plays at 1/4. Beyond the maximum distance it stops falling but doesn't go silent.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return b;
}

// The order matters: OpenAL won't delete a buffer still attached to a source, the context must not
// be current when destroyed, and the device closes after its context.
OpenAlBackend::~OpenAlBackend() {
    if (_context) {
        for (auto& [id, source] : _voices) {
            alSourceStop(source);
            alDeleteSources(1, &source);
        }
        for (auto& [clip, buffer] : _buffers) alDeleteBuffers(1, &buffer.id);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(_context);
    }
    if (_device) alcCloseDevice(_device);
}

std::string OpenAlBackend::deviceName() const {
    const ALCchar* name = alcGetString(_device, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

unsigned OpenAlBackend::BufferFor(const AudioClip& clip) {
    // Keyed by the clip's address, which a later clip can reuse; the stored life token tells the
    // two apart.
    Buffer& b = _buffers[&clip];
    if (b.id && b.owner.expired()) {  // a new clip where an old one lived
        alDeleteBuffers(1, &b.id);
        b = {};
    }
    if (!b.id) {
        alGenBuffers(1, &b.id);
        alBufferData(b.id, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.data().data(),
                     static_cast<ALsizei>(clip.data().size() * sizeof(std::int16_t)), clip.frequency());
        b.owner = clip.lifeToken();
    }
    return b.id;
}

void OpenAlBackend::Apply(unsigned source, const VoiceParams& p) {
    alSourcef(source, AL_GAIN, p.gain);
    // OpenAL wants a pitch above zero while a source's pitch may be 0, so the voice creeps at a
    // hundredth of its speed.
    alSourcef(source, AL_PITCH, p.pitch > 0.01f ? p.pitch : 0.01f);
    alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    if (p.spatial) {
        // Both branches set the mode, position and rolloff in full, as a source can cross between
        // flat and placed while it sounds.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(source, AL_POSITION, p.position.x, p.position.y, -p.position.z);
        alSourcef(source, AL_REFERENCE_DISTANCE, p.minDistance);
        alSourcef(source, AL_MAX_DISTANCE, p.maxDistance);
        alSourcef(source, AL_ROLLOFF_FACTOR, 1);
    } else {
        // Flat: at the listener, no falloff.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0, 0, 0);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    }
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // Acts just on a change of state: alSourcePlay on a playing source would start it over, and a
    // voice that has run to its end must stay stopped.
    if (p.paused && state == AL_PLAYING) alSourcePause(source);
    if (!p.paused && state == AL_PAUSED) alSourcePlay(source);
}

// Returns 0 when there is nothing to play or no OpenAL source could be made; callers take that as
// no voice.
int OpenAlBackend::Start(const AudioClip& clip, float offset, const VoiceParams& params) {
    if (clip.data().empty()) return 0;
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    Apply(source, params);
    // The offset is a position in the attached buffer, so the buffer has to be set first.
    alSourcef(source, AL_SEC_OFFSET, offset);
    if (params.paused) alSourcePause(source);
    else alSourcePlay(source);
    // Ids count up and aren't reused after Stop, so a late call with an old id can't reach a newer
    // voice.
    _voices[++_next] = source;
    return _next;
}

void OpenAlBackend::Update(int voice, const VoiceParams& params) {
    auto it = _voices.find(voice);
    // Unknown ids are ignored, here and in Stop, so callers needn't know whether the voice still
    // exists.
    if (it != _voices.end()) Apply(it->second, params);
}

void OpenAlBackend::Stop(int voice) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    _voices.erase(it);
}

void OpenAlBackend::SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up, float gain) {
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    // OpenAL takes facing and up as six floats in a row. Facing (0, 0, 1) becomes (0, 0, -1).
    const ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, gain);
}

bool OpenAlBackend::IsPlaying(int voice) const {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return false;
    ALint state = 0;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float OpenAlBackend::VoiceGain(int voice) const {
    auto it = _voices.find(voice);
    // -1 marks an unknown voice, as OpenAL gains are not negative.
    ALfloat g = -1;
    if (it != _voices.end()) alGetSourcef(it->second, AL_GAIN, &g);
    return g;
}

// Gives the pitch set on the device, so a source at pitch 0 reads about 0.01; -1 means no such
// voice.
float OpenAlBackend::VoicePitch(int voice) const {
    auto it = _voices.find(voice);
    ALfloat p = -1;
    if (it != _voices.end()) alGetSourcef(it->second, AL_PITCH, &p);
    return p;
}

glm::vec3 OpenAlBackend::VoicePosition(int voice) const {
    auto it = _voices.find(voice);
    ALfloat x = 0, y = 0, z = 0;
    if (it != _voices.end()) alGetSource3f(it->second, AL_POSITION, &x, &y, &z);
    // Back to the engine's axes. A flat voice reads as the origin, and so does an unknown one.
    return {x, y, -z};
}

}  // namespace engine
