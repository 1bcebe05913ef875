/*
 * Rotates a component about the vertical axis toward another, limited by the frame's time step.
 */
#include "core/extensions/ComponentExtensions.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/loop/Time.h"

void ComponentExtensions::SmoothLookAt(engine::Component& component, const engine::Component& other, float angularSpeed) {
    engine::Transform& transform = component.transform();
    glm::vec3 direction = other.transform().position() - transform.position();
    direction.y = 0;
    if (direction.x * direction.x + direction.z * direction.z < 1e-12f) return;  // straight above or below
    const glm::quat target = glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0));
    const glm::quat current = transform.rotation();

    // A quaternion and its negative are the same rotation, hence fabs; fmin keeps rounding above 1
    // from making acos return NaN.
    const float cosHalf = std::fabs(glm::dot(current, target));
    const float remaining = glm::degrees(2.0f * std::acos(std::fmin(cosHalf, 1.0f)));
    const float step = angularSpeed * engine::Time::deltaTime();
    if (remaining <= step) {
        transform.SetRotation(target);
        return;
    }
    // With 45 degrees remaining and a step of 9, this covers a fifth of the turn.
    transform.SetRotation(glm::slerp(current, target, step / remaining));
}
