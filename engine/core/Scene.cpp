/*
 * Owns the scene's game objects in an array and keeps each one's _sceneSlot equal to its index.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

// Defined here because destroying the unique_ptrs needs the complete GameObject type.
Scene::~Scene() = default;

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->_sceneSlot = _objects.size();
    _objects.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    const size_t slot = object._sceneSlot;
    // An object this scene doesn't hold yields null and changes nothing.
    if (slot >= _objects.size() || _objects[slot].get() != &object) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(_objects[slot]);
    // Releasing slot 1 of 4 moves the object in slot 3 to slot 1; the last object needs no move.
    if (slot + 1 != _objects.size()) {
        _objects[slot] = std::move(_objects.back());
        _objects[slot]->_sceneSlot = slot;
    }
    _objects.pop_back();
    return owned;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (Transform* t : _roots) out.push_back(&t->gameObject());
    return out;
}

}  // namespace engine
