/*
 * Adds the level map's panels and button to the engine's type registry under string names; the
 * enterable and openable panels have their own entries beside the plain level panel.
 */
#include "shell/levelmap/LevelMapTypes.h"

#include "engine/core/TypeRegistry.h"
#include "shell/levelmap/UI_MapLevelButton.h"
#include "shell/levelmap/UI_MapLevelPanel.h"
#include "shell/levelmap/UI_MapPanel.h"

void RegisterLevelMapTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Add<UI_MapLevelPanel>("UI_MapLevelPanel");
    registry.Add<UI_EnterableMapLevelPanel>("UI_EnterableMapLevelPanel");
    registry.Add<UI_OpenableMapLevelPanel>("UI_OpenableMapLevelPanel");
    registry.Add<UI_MapPanel>("UI_MapPanel");
    registry.Add<UI_MapLevelButton>("UI_MapLevelButton");
}
