#include "operations/displays/WorldPointFollower.h"

#include "engine/render/Camera.h"

void WorldPointFollower::LateUpdate() {
    engine::Transform* target = _target ? _target.get() : transform().parent();
    const engine::Camera* camera = engine::Camera::main();
    if (!target || !camera) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(target->position());
    if (_content) _content->SetActive(screen.z > 0);
    transform().SetPosition({screen.x, screen.y, 0});
}
