/*
 * Calls DontDestroyOnLoad as the component wakes, and registers the component type under its name.
 */
#include "engine/scene/PersistentRoot.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

void PersistentRoot::Awake() { DontDestroyOnLoad(gameObject()); }

void RegisterSceneTypes() { TypeRegistry::Instance().Add<PersistentRoot>("PersistentRoot"); }

}  // namespace engine
