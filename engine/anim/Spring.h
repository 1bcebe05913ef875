#pragma once
// A damped spring: StepSpring advances an offset from rest and its velocity
// by the exact solution of a damped oscillator, so any frame length is
// stable. TransformSpring pulls its transform's local position back to a
// rest point; whoever moves the transform meanwhile sets how far it swings.
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// `frequency` in oscillations per second; a damping ratio below 1 overshoots,
// 1 returns fastest without overshooting, above 1 creeps back.
void StepSpring(float& offset, float& velocity, float dt, float frequency, float dampingRatio);

class TransformSpring final : public Behaviour {
public:
    const glm::vec3& Velocity() const { return _velocity; }
    void SetRestLocalPosition(const glm::vec3& rest) { _restLocalPosition = rest; }

    void LateUpdate() override;

    static void Reflect(TypeBuilder<TransformSpring>& t) {
        t.Field("_restLocalPosition", &TransformSpring::_restLocalPosition)
            .Field("_frequency", &TransformSpring::_frequency)
            .Field("_dampingRatio", &TransformSpring::_dampingRatio);
    }

private:
    glm::vec3 _restLocalPosition{0};
    float _frequency = 1.5f;
    float _dampingRatio = 0.3f;
    glm::vec3 _velocity{0};
};

}  // namespace engine
