/*
 * Runs a particle simulation on the CPU: Update or Simulate passes a time slice to Advance, which
 * first ages and moves the living particles, then emits new ones by rate and by burst through
 * EmitOne. Play, Pause and Stop steer it through _state and _emitting, so particles can go on
 * living after emission has ended. Random draws share one generator seeded in Awake, so their
 * order shapes the result.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderScene.h"

namespace engine {

void Serde<ParticleRange>::Read(const Json& j, ParticleRange& out, ReadContext& ctx) {
    if (j.is_number()) {
        out = ParticleRange(j.get<float>());
        return;
    }
    float v[2];
    ReadFloats(j, v, 2, ctx, "a number or [min, max]");
    // Accepts the ends in either order, [5, 2] becoming 2 to 5, because the distribution in Pick
    // requires min <= max.
    out = ParticleRange(std::min(v[0], v[1]), std::max(v[0], v[1]));
}

Json Serde<ParticleRange>::Write(const ParticleRange& r, WriteContext&) {
    if (r.min == r.max) return FloatToJson(r.min);
    return WriteFloats(&r.min, 2);
}

void ParticleSystem::Awake() {
    // Each system draws its own sequence, the same on every run.
    _random.seed(static_cast<std::uint32_t>(0x5eed + GetInstanceID()));
}

void ParticleSystem::OnEnable() {
    if (auto* scene = RenderScene::Current()) RenderScene::Add(scene->_particles, this);
    // Re-enabling a paused, playing or still populated system leaves it as it was instead of
    // starting over.
    if (_playOnAwake && _state == State::Stopped && _particles.empty()) Play();
}

void ParticleSystem::OnDisable() {
    if (auto* scene = RenderScene::Find()) RenderScene::Remove(scene->_particles, this);
}

ParticleSystem::~ParticleSystem() {
    if (auto* scene = RenderScene::Find()) RenderScene::Remove(scene->_particles, this);
}

void ParticleSystem::RestartCycle() {
    _time = 0;
    _burstCyclesDone.assign(_bursts.size(), 0);
}

void ParticleSystem::Play() {
    if (_state == State::Paused) {
        _state = State::Playing;
        return;
    }
    // A one-shot system that is only waiting for its last particles is not caught here; it starts
    // a new cycle while the old particles live on.
    if (_state == State::Playing && _emitting) return;
    _state = State::Playing;
    _emitting = true;
    _emitAccumulator = 0;
    RestartCycle();
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    _state = State::Stopped;
    _emitting = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) _particles.clear();
}

void ParticleSystem::Pause() {
    if (_state == State::Playing) _state = State::Paused;
}

void ParticleSystem::Clear() { _particles.clear(); }

ParticleBurst ParticleSystem::GetBurst(int index) const {
    if (index < 0 || index >= burstCount()) {
        Log::Warning("Particle burst " + std::to_string(index) + " does not exist on '" + gameObject().name() + "'", this);
        return {};
    }
    return _bursts[index];
}

void ParticleSystem::SetBurst(int index, const ParticleBurst& burst) {
    if (index < 0 || index >= burstCount()) {
        Log::Warning("Particle burst " + std::to_string(index) + " does not exist on '" + gameObject().name() + "'", this);
        return;
    }
    _bursts[index] = burst;
}

void ParticleSystem::SetBurstCount(int index, int count) {
    ParticleBurst burst = GetBurst(index);
    if (index >= 0 && index < burstCount()) {
        burst.count = count < 0 ? 0 : count;
        _bursts[index] = burst;
    }
}

float ParticleSystem::Pick(const ParticleRange& r) {
    if (r.min == r.max) return r.min;
    return std::uniform_real_distribution<float>(r.min, r.max)(_random);
}

void ParticleSystem::EmitOne() {
    // At the cap the request is dropped, not queued: with room for 3, Emit(10) adds 3.
    if (static_cast<int>(_particles.size()) >= _maxParticles) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float pi = glm::pi<float>();
    glm::vec3 offset(0), direction(0, 1, 0);
    auto randomUnit = [&] {
        // Uniform height and angle give directions spread evenly over the sphere; z is the height
        // and lands on Y. The max guards the square root against rounding below zero.
        const float z = unit(_random) * 2 - 1, a = unit(_random) * 2 * pi, r = std::sqrt(std::max(0.0f, 1 - z * z));
        return glm::vec3(r * std::cos(a), z, r * std::sin(a));
    };
    switch (_shape) {
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            direction = randomUnit();
            if (_shape == ParticleShape::Hemisphere) direction.y = std::abs(direction.y);
            // The cube root evens out density by volume: a draw of 0.125 gives half the radius,
            // which encloses an eighth of the sphere.
            offset = direction * (_radius * std::cbrt(unit(_random)));
            break;
        }
        case ParticleShape::Cone: {
            // The square root spreads points evenly over the disc's area. r also sets the tilt, so
            // a particle from the centre goes straight up and one from the rim leans by the full
            // angle.
            const float a = unit(_random) * 2 * pi, r = std::sqrt(unit(_random));
            // Capped at 89 degrees because the tangent grows without bound toward 90.
            const float spread = std::tan(glm::radians(std::clamp(_angle, 0.0f, 89.0f)));
            offset = glm::vec3(std::cos(a), 0, std::sin(a)) * (r * _radius);
            direction = glm::normalize(glm::vec3(std::cos(a) * r * spread, 1, std::sin(a) * r * spread));
            break;
        }
        case ParticleShape::Box:
            offset = (glm::vec3(unit(_random), unit(_random), unit(_random)) - 0.5f) * (2 * _radius);
            break;
        case ParticleShape::Circle: {
            const float a = unit(_random) * 2 * pi;
            direction = glm::vec3(std::cos(a), 0, std::sin(a));
            offset = direction * (_radius * std::sqrt(unit(_random)));
            break;
        }
    }
    Particle p;
    // The floor keeps the division by startLifetime in ColorOf and SizeOf valid.
    p.startLifetime = p.remainingLifetime = std::max(Pick(_startLifetime), 1e-3f);
    p.startSize = Pick(_startSize);
    p.startColor = _startColor;
    const float speed = Pick(_startSpeed);
    // World particles take the transform once, at birth, so moving the emitter later leaves them
    // behind; local ones stay in the object's space.
    if (_simulationSpace == ParticleSimulationSpace::World) {
        const Transform& t = transform();
        p.position = t.TransformPoint(offset);
        p.velocity = t.TransformDirection(direction) * speed;
    } else {
        p.position = offset;
        p.velocity = direction * speed;
    }
    _particles.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Advance(float dt) {
    if (dt <= 0) return;
    // Age and move the living particles first, so newborn ones start fresh.
    const glm::vec3 gravity(0, -9.81f * _gravityModifier, 0);
    glm::vec3 localGravity = gravity;
    // Local velocities need gravity in local axes, converted on each call so that it still pulls
    // down in the world when the object turns.
    if (_simulationSpace == ParticleSimulationSpace::Local) localGravity = transform().InverseTransformDirection(gravity);
    // Survivors are packed to the front in place and in order; alive never passes the particle
    // being read.
    size_t alive = 0;
    for (Particle& p : _particles) {
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0) continue;
        p.velocity += localGravity * dt;
        p.position += p.velocity * dt;
        _particles[alive++] = p;
    }
    _particles.resize(alive);

    if (_state == State::Playing && !_emitting && _particles.empty()) _state = State::Stopped;
    if (_state != State::Playing || !_emitting) return;
    float remaining = dt;
    while (remaining > 0) {
        // Cuts the slice at the end of the cycle: with duration 5, time 4.9 and dt 0.3, a step of
        // 0.1 finishes the cycle and, if looping, one of 0.2 opens the next.
        const float step = std::min(remaining, _duration - _time);
        const float to = _time + step;
        if (_emissionEnabled) {
            // Fractions carry over between frames: at rate 10 and steps of 0.016 the sum gains
            // 0.16, so the seventh step reaches 1.12, emits one and keeps 0.12.
            _emitAccumulator += _rateOverTime * step;
            const int n = static_cast<int>(_emitAccumulator);
            _emitAccumulator -= static_cast<float>(n);
            Emit(n);
            for (size_t b = 0; b < _bursts.size(); ++b) {
                const ParticleBurst& burst = _bursts[b];
                if (_burstCyclesDone.size() < _bursts.size()) _burstCyclesDone.resize(_bursts.size(), 0);
                int& done = _burstCyclesDone[b];
                const float interval = std::max(burst.repeatInterval, 1e-3f);
                // Occurrences fire in order, in the first step that reaches them.
                while (burst.cycleCount <= 0 || done < burst.cycleCount) {
                    const float at = burst.time + static_cast<float>(done) * interval;
                    // Later occurrences wait for a coming step. The duration test also ends the
                    // loop for bursts that repeat without limit, and the floor on the interval
                    // makes sure it is reached.
                    if (at > to || at >= _duration) break;
                    // Counted before the probability roll, so a failed roll still uses up the
                    // occurrence.
                    ++done;
                    if (burst.probability >= 1 || std::uniform_real_distribution<float>(0, 1)(_random) < burst.probability)
                        Emit(burst.count);
                }
            }
        }
        _time = to;
        remaining -= step;
        if (_time >= _duration - 1e-6f) {
            if (_looping) {
                // _emitAccumulator is left alone here, so the rate stays even across the cycle
                // boundary.
                RestartCycle();
            } else {
                // The last particles live out; the system counts as playing until they are gone.
                _emitting = false;
                break;
            }
        }
        if (step <= 0) break;
    }
}

void ParticleSystem::Simulate(float seconds) {
    // A paused system is not resumed: its particles age and move, but Advance emits nothing.
    if (_state == State::Stopped && _particles.empty()) Play();
    Advance(seconds);
}

void ParticleSystem::Update() {
    if (_state == State::Paused) return;
    if (_state == State::Stopped && _particles.empty()) return;
    Advance(_useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    const float t = std::clamp(p.age() / p.startLifetime, 0.0f, 1.0f);
    const Color fade = Color::Lerp(Color::White(), _endColor, t);
    return {p.startColor.r * fade.r, p.startColor.g * fade.g, p.startColor.b * fade.b, p.startColor.a * fade.a};
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = std::clamp(p.age() / p.startLifetime, 0.0f, 1.0f);
    // With start size 2, _endSize 0.5 and half the life gone: 2 * (1 - 0.5 * 0.5) = 1.5.
    return p.startSize * (1 + (_endSize - 1) * t);
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Field("_duration", &ParticleSystem::_duration)
        .Field("_looping", &ParticleSystem::_looping)
        .Field("_startLifetime", &ParticleSystem::_startLifetime)
        .Field("_startSpeed", &ParticleSystem::_startSpeed)
        .Field("_startSize", &ParticleSystem::_startSize)
        .Field("_startColor", &ParticleSystem::_startColor)
        .Field("_maxParticles", &ParticleSystem::_maxParticles)
        .Field("_playOnAwake", &ParticleSystem::_playOnAwake)
        .Field("_simulationSpace", &ParticleSystem::_simulationSpace)
        .Field("_gravityModifier", &ParticleSystem::_gravityModifier)
        .Field("_useUnscaledTime", &ParticleSystem::_useUnscaledTime)
        .Field("_emissionEnabled", &ParticleSystem::_emissionEnabled)
        .Field("_rateOverTime", &ParticleSystem::_rateOverTime)
        .Field("_bursts", &ParticleSystem::_bursts)
        .Field("_shape", &ParticleSystem::_shape)
        .Field("_radius", &ParticleSystem::_radius)
        .Field("_angle", &ParticleSystem::_angle)
        .Field("_endColor", &ParticleSystem::_endColor)
        .Field("_endSize", &ParticleSystem::_endSize)
        .Field("_material", &ParticleSystem::_material)
        .Method("Play", &ParticleSystem::Play)
        .Method("Clear", &ParticleSystem::Clear)
        .Method("Emit", &ParticleSystem::Emit);
}

}  // namespace engine
