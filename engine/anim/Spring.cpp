/*
 * Advances a spring with the closed-form solution for its present offset and velocity, using
 * separate formulas for damping below, at and above 1. TransformSpring keeps only the velocity
 * between frames and measures the offset from the transform in each LateUpdate, so movement from
 * outside becomes new displacement.
 */
#include "engine/anim/Spring.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/loop/Time.h"

namespace engine {

void StepSpring(float& offset, float& velocity, float dt, float frequency, float dampingRatio) {
    if (dt <= 0) return;
    const float omega = 2 * 3.14159265358979f * std::max(frequency, 0.0f);
    // Without a frequency nothing pulls back and the offset drifts at constant speed. Returning
    // here also keeps zero out of the divisors below.
    if (omega == 0) {
        offset += velocity * dt;
        return;
    }
    const float zeta = std::max(dampingRatio, 0.0f);
    const float x0 = offset;
    const float v0 = velocity;
    if (zeta < 1) {
        const float omegaD = omega * std::sqrt(1 - zeta * zeta);
        const float decay = std::exp(-zeta * omega * dt);
        const float c = std::cos(omegaD * dt);
        const float s = std::sin(omegaD * dt);
        // Chosen so that the curve starts with velocity v0: its slope at time 0 is b * omegaD -
        // zeta * omega * x0.
        const float b = (v0 + zeta * omega * x0) / omegaD;
        offset = decay * (x0 * c + b * s);
        velocity = decay * (v0 * c - (x0 * omegaD + zeta * omega * b) * s);
    } else if (zeta == 1) {
        const float decay = std::exp(-omega * dt);
        const float k = v0 + omega * x0;
        offset = decay * (x0 + k * dt);
        velocity = decay * (v0 - omega * dt * k);
    } else {
        const float root = std::sqrt(zeta * zeta - 1);
        // Two decay rates, r1 the slower: omega 4 and zeta 1.25 give root 0.75, r1 = -2 and r2 =
        // -8.
        const float r1 = -omega * (zeta - root);
        const float r2 = -omega * (zeta + root);
        const float c1 = (v0 - r2 * x0) / (r1 - r2);
        const float c2 = x0 - c1;
        const float e1 = std::exp(r1 * dt);
        const float e2 = std::exp(r2 * dt);
        offset = c1 * e1 + c2 * e2;
        velocity = c1 * r1 * e1 + c2 * r2 * e2;
    }
}

void TransformSpring::LateUpdate() {
    const float dt = Time::deltaTime();
    glm::vec3 offset = transform().localPosition() - _restLocalPosition;
    // Comparing exactly is enough, as settling below sets both to zero.
    if (offset == glm::vec3(0) && _velocity == glm::vec3(0)) return;
    for (int axis = 0; axis < 3; ++axis) StepSpring(offset[axis], _velocity[axis], dt, _frequency, _dampingRatio);
    // Settled: stop writing the transform every frame.
    if (glm::length(offset) < 1e-4f && glm::length(_velocity) < 1e-3f) {
        offset = glm::vec3(0);
        _velocity = glm::vec3(0);
    }
    transform().SetLocalPosition(_restLocalPosition + offset);
}

}  // namespace engine
