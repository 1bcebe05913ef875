#pragma once
// Simple particles: emitted over time and in bursts from a shape, each
// with a lifetime, speed, size and colour that may fade toward end values,
// drawn as camera-facing billboards with the system's material. The
// simulation runs in Update, headless too, so game logic and tests see
// the same particle counts as the window.
//
// The emission shape points along the system's +Y (a cone opens upward).
#include <cstdint>
#include <random>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"

namespace engine {

// A value picked uniformly from [min, max] per particle. Files write a
// number (a constant) or [min, max].
struct ParticleRange {
    float min = 0, max = 0;
    ParticleRange() = default;
    ParticleRange(float v) : min(v), max(v) {}  // NOLINT: a constant reads naturally
    ParticleRange(float lo, float hi) : min(lo), max(hi) {}
    bool operator==(const ParticleRange&) const = default;
};

template <> struct Serde<ParticleRange> {
    static void Read(const Json& j, ParticleRange& out, ReadContext& ctx);
    static Json Write(const ParticleRange& r, WriteContext&);
};

struct ParticleBurst {
    float time = 0;        // seconds into each cycle of the system
    int count = 30;
    int cycleCount = 1;    // 0: repeat for the whole cycle
    float repeatInterval = 0.01f;
    float probability = 1;
    bool operator==(const ParticleBurst&) const = default;
    static void Reflect(TypeBuilder<ParticleBurst>& t) {
        t.Field("time", &ParticleBurst::time)
            .Field("count", &ParticleBurst::count)
            .Field("cycleCount", &ParticleBurst::cycleCount)
            .Field("repeatInterval", &ParticleBurst::repeatInterval)
            .Field("probability", &ParticleBurst::probability);
    }
};

enum class ParticleShape { Sphere = 0, Hemisphere = 1, Cone = 2, Box = 3, Circle = 4 };
enum class ParticleSimulationSpace { Local = 0, World = 1 };
enum class ParticleStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

struct Particle {
    glm::vec3 position{0};  // in the simulation space
    glm::vec3 velocity{0};
    float startLifetime = 1;
    float remainingLifetime = 1;
    float startSize = 1;
    Color startColor;
    float age() const { return startLifetime - remainingLifetime; }
};

class ParticleSystem final : public Behaviour {
public:
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause();
    void Clear();
    // Emits now, whatever the state; respects maxParticles.
    void Emit(int count);
    // Advances by `seconds` as if that much time had passed.
    void Simulate(float seconds);

    // From Play until Stop, or until a one-shot system's last particle is gone.
    // Stopped particles live out their lifetimes unless cleared.
    bool isPlaying() const { return _state == State::Playing; }
    bool isEmitting() const { return _state == State::Playing && _emitting; }
    bool isPaused() const { return _state == State::Paused; }
    bool isStopped() const { return _state == State::Stopped && _particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }
    // Seconds into the current cycle.
    float time() const { return _time; }

    // Main settings.
    float duration() const { return _duration; }
    void SetDuration(float d) { _duration = d > 0.05f ? d : 0.05f; }
    bool loop() const { return _looping; }
    void SetLoop(bool l) { _looping = l; }
    ParticleRange startLifetime() const { return _startLifetime; }
    void SetStartLifetime(ParticleRange r) { _startLifetime = r; }
    ParticleRange startSpeed() const { return _startSpeed; }
    void SetStartSpeed(ParticleRange r) { _startSpeed = r; }
    ParticleRange startSize() const { return _startSize; }
    void SetStartSize(ParticleRange r) { _startSize = r; }
    const Color& startColor() const { return _startColor; }
    void SetStartColor(const Color& c) { _startColor = c; }
    int maxParticles() const { return _maxParticles; }
    void SetMaxParticles(int n) { _maxParticles = n < 0 ? 0 : n; }
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool p) { _playOnAwake = p; }
    ParticleSimulationSpace simulationSpace() const { return _simulationSpace; }
    void SetSimulationSpace(ParticleSimulationSpace s) { _simulationSpace = s; }
    float gravityModifier() const { return _gravityModifier; }
    void SetGravityModifier(float g) { _gravityModifier = g; }

    // Emission.
    bool emissionEnabled() const { return _emissionEnabled; }
    void SetEmissionEnabled(bool e) { _emissionEnabled = e; }
    float rateOverTime() const { return _rateOverTime; }
    void SetRateOverTime(float r) { _rateOverTime = r < 0 ? 0 : r; }
    int burstCount() const { return static_cast<int>(_bursts.size()); }
    // Out-of-range indices are logged and ignored (a default burst is returned).
    ParticleBurst GetBurst(int index) const;
    void SetBurst(int index, const ParticleBurst& burst);
    // Only the particle count of one burst; out-of-range indices as above.
    void SetBurstCount(int index, int count);
    const std::vector<ParticleBurst>& bursts() const { return _bursts; }
    void SetBursts(std::vector<ParticleBurst> bursts) { _bursts = std::move(bursts); }

    // Shape.
    ParticleShape shape() const { return _shape; }
    void SetShape(ParticleShape s) { _shape = s; }
    float shapeRadius() const { return _radius; }
    void SetShapeRadius(float r) { _radius = r; }
    float shapeAngle() const { return _angle; }
    void SetShapeAngle(float degrees) { _angle = degrees; }

    // Over the lifetime the start colour is multiplied by a fade from white
    // to endColor, and the start size by a fade from 1 to endSizeMultiplier.
    const Color& endColor() const { return _endColor; }
    void SetEndColor(const Color& c) { _endColor = c; }
    float endSizeMultiplier() const { return _endSize; }
    void SetEndSizeMultiplier(float m) { _endSize = m; }
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    Material* material() const { return _material; }
    void SetMaterial(Material* m) { _material = m; }

    // Set by a UIParticleSystem on the same object: the canvas draws these
    // particles, so the 3D pass leaves them out.
    bool drawnInCanvas() const { return _drawnInCanvas; }
    void SetDrawnInCanvas(bool inCanvas) { _drawnInCanvas = inCanvas; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    ~ParticleSystem() override;

    static void Reflect(TypeBuilder<ParticleSystem>& t);

private:
    enum class State { Stopped, Playing, Paused };
    void Advance(float dt);
    void EmitOne();
    float Pick(const ParticleRange& r);
    void RestartCycle();

    State _state = State::Stopped;
    bool _emitting = false;
    float _time = 0;
    float _emitAccumulator = 0;
    std::vector<int> _burstCyclesDone;
    std::vector<Particle> _particles;
    std::minstd_rand _random{0x5eed};

    float _duration = 5;
    bool _looping = true;
    ParticleRange _startLifetime{5};
    ParticleRange _startSpeed{5};
    ParticleRange _startSize{1};
    Color _startColor = Color::White();
    int _maxParticles = 1000;
    bool _playOnAwake = true;
    ParticleSimulationSpace _simulationSpace = ParticleSimulationSpace::Local;
    float _gravityModifier = 0;
    bool _useUnscaledTime = false;
    bool _emissionEnabled = true;
    float _rateOverTime = 10;
    std::vector<ParticleBurst> _bursts;
    ParticleShape _shape = ParticleShape::Cone;
    float _radius = 1;
    float _angle = 25;
    Color _endColor = Color::White();
    float _endSize = 1;
    Material* _material = nullptr;
    bool _drawnInCanvas = false;
};

}  // namespace engine
