/*
 * Each frame turns the stored stick direction into an intensity and a unit direction on the ground
 * plane, stick y becoming world z.
 */
#include "player/input/DirectionalMovementInputProvider.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/render/Camera.h"

void DirectionalMovementInputProvider::Update() {
    CharacterControllerDirectionBase* target = _target.get();
    if (!target || !_input) return;
    const float magnitude = glm::length(_input->Direction);
    if (magnitude < _inputThreshold) {
        target->SetMoveIntensity(0.0f);
        target->SetMoveDirection(glm::vec3(0.0f));
        return;
    }
    const glm::vec2 stick = _input->Direction / magnitude;
    glm::vec3 direction(stick.x, 0.0f, stick.y);
    // Only the camera's yaw is used, so its pitch cannot tilt the movement off the ground.
    if (_accountForCameraRotation)
        if (engine::Camera* camera = engine::Camera::main())
            direction = engine::EulerToQuat({0.0f, camera->transform().eulerAngles().y, 0.0f}) * direction;
    // With the default minimum of 1, a half-pushed stick still gives 1.
    target->SetMoveIntensity(std::max(magnitude, _minMoveIntensity));
    target->SetMoveDirection(direction);
}
