#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (Transform* t : _roots) out.push_back(&t->gameObject());
    return out;
}

}  // namespace engine
