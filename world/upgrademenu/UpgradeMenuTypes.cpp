/*
 * Adds five behaviours to the shared type registry, each under a string spelled like its C++
 * class. Each of these classes lists its serialized fields in a static Reflect function, and a
 * renamed class needs its string here considered too.
 */
#include "world/upgrademenu/UpgradeMenuTypes.h"

#include "engine/core/TypeRegistry.h"
#include "world/upgrademenu/UI_StatUpgradeItem.h"
#include "world/upgrademenu/UI_StatUpgradeMenu.h"
#include "world/upgrademenu/UI_UpgradeMenuOpenCloseAnimation.h"
#include "world/upgrademenu/UpgradeBuildingPlayerAnimation.h"
#include "world/upgrademenu/UpgradeSystemParticlePlayerOnUpgrade.h"

void RegisterUpgradeMenuTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Add<UI_StatUpgradeItem>("UI_StatUpgradeItem");
    registry.Add<UI_StatUpgradeMenu>("UI_StatUpgradeMenu");
    registry.Add<UI_UpgradeMenuOpenCloseAnimation>("UI_UpgradeMenuOpenCloseAnimation");
    registry.Add<UpgradeSystemParticlePlayerOnUpgrade>("UpgradeSystemParticlePlayerOnUpgrade");
    registry.Add<UpgradeBuildingPlayerAnimation>("UpgradeBuildingPlayerAnimation");
}
