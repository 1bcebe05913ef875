/*
 * Projects the target's position plus a world offset through the main camera on each call; with no
 * camera or no target the element stays where it was.
 */
#include "player/payspots/UI_WorldPointFollower.h"

#include "engine/render/Camera.h"

void UI_WorldPointFollower::Follow() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !_target) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(_target->position() + _worldOffset);
    const bool inFront = screen.z > 0;
    transform().SetPosition(inFront ? glm::vec3(screen.x, screen.y, 0) : glm::vec3(-100000, -100000, 0));
    transform().SetRotation(glm::quat(1, 0, 0, 0));
}
