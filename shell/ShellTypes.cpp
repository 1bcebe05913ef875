/*
 * Adds the shell's components and assets to the shared type registry, each under a string name.
 */
#include "shell/ShellTypes.h"

#include "engine/core/TypeRegistry.h"
#include "shell/GamePauser.h"
#include "shell/LevelManager.h"
#include "shell/PlayTimeCounter.h"
#include "shell/SceneLoader.h"
#include "shell/StartupComponents.h"
#include "shell/UI_LoadingScreen.h"

void RegisterShellTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    // The string is independent of the C++ class name: renaming the class alone keeps the
    // registered name, and whatever looks the type up by name depends on the string.
    registry.Add<LevelManager>("LevelManager");
    registry.Add<SceneLoader>("SceneLoader");
    registry.Add<GamePauser>("GamePauser");
    registry.Add<PlayTimeCounter>("PlayTimeCounter");
    registry.Add<GameplaySceneLoader>("GameplaySceneLoader");
    registry.Add<CultureInfoInitializer>("CultureInfoInitializer");
    registry.Add<GameSettings>("GameSettings");
    // AutoSpawnObject, the entry type of this asset, has its own Reflect but gets no name here.
    registry.Add<AutoSpawnCollectionSO>("AutoSpawnCollectionSO");
    registry.Add<AutoInstantiator>("AutoInstantiator");
    registry.Add<GameSettingsInitializer>("GameSettingsInitializer");
    registry.Add<UI_LoadingScreen>("UI_LoadingScreen");
}
