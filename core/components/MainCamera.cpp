/*
 * Awake fills static references shared by the whole program, so the last instance to awake
 * replaces any earlier one.
 */
#include "core/components/MainCamera.h"

#include "engine/core/GameObject.h"

glm::vec3 MainCamera::Position() {
    const engine::Transform* transform = _transform.get();
    return transform ? transform->position() : glm::vec3(0);
}

void MainCamera::Awake() {
    _camera.Reset(gameObject().GetComponent("Camera"));
    _transform.Reset(&transform());
}
