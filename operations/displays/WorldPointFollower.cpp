/*
 * After the frame's updates, projects a level point to the screen and moves this element there.
 */
#include "operations/displays/WorldPointFollower.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace {
// Starts at the parent and skips UI elements; null when every ancestor is one, and the follower
// then does nothing.
engine::Transform* LevelAncestor(engine::Transform& from) {
    for (engine::Transform* t = from.parent(); t; t = t->parent())
        if (!t->gameObject().GetComponent<engine::RectTransform>()) return t;
    return nullptr;
}
}  // namespace

void WorldPointFollower::LateUpdate() {
    engine::Transform* target = _target ? _target.get() : LevelAncestor(transform());
    const engine::Camera* camera = engine::Camera::main();
    if (!target || !camera) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(target->position());
    if (_content) _content->SetActive(screen.z > 0);
    // Written only when it moved: a write marks the whole display dirty.
    const glm::vec3 onScreen(screen.x, screen.y, 0);
    // Depth is flattened to 0 first, so a change in depth alone causes no write.
    if (transform().position() != onScreen) transform().SetPosition(onScreen);
}
