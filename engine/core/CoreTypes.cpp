/*
 * Registers GameObject, with SetActive callable by name, and Transform.
 */
#include "engine/core/CoreTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterCoreTypes() {
    auto& registry = TypeRegistry::Instance();
    TypeInfo& go = registry.Add<GameObject>("GameObject");
    // On a repeated call the method is already there and is not added twice.
    if (go.methods.empty()) {
        TypeBuilder<GameObject> t(go);
        t.Method("SetActive", &GameObject::SetActive);
    }
    registry.Add<Transform>("Transform");
}

}  // namespace engine
