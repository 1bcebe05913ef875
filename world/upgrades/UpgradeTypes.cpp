/*
 * Fills the shared type registry, tying each class to the string name it is registered under.
 */
#include "world/upgrades/UpgradeTypes.h"

#include "engine/core/TypeRegistry.h"
#include "world/upgrades/SpeedCapacityUpgrades.h"
#include "world/upgrades/StatUpgradeGroup.h"
#include "world/upgrades/UpgradeIdsDropDown.h"

// Names are given without their namespace, so Generic::IntStatUpgradeData becomes plain
// "IntStatUpgradeData" and must not clash with another entry.
void RegisterUpgradeTypes() {
    using namespace StatSystem;
    auto& registry = engine::TypeRegistry::Instance();
    registry.Add<IntStatAsset>("IntStatAsset");
    registry.Add<FloatStatAsset>("FloatStatAsset");
    registry.Add<SpeedCapacityStatAsset>("SpeedCapacityStatAsset");
    // Add returns the new entry, which lets the interface name be attached here; only this base
    // entry gets one.
    registry.Add<BaseStatUpgradeData>("BaseStatUpgradeData").interfaces.emplace_back("IStatHolder");
    registry.Add<Generic::IntStatUpgradeData>("IntStatUpgradeData");
    registry.Add<Generic::FloatStatUpgradeData>("FloatStatUpgradeData");
    registry.Add<Generic::SpeedCapacityStatUpgradeData>("SpeedCapacityStatUpgradeData");
    registry.Add<StatUpgradeGroup>("StatUpgradeGroup");
    registry.Add<StatUpgradeEventsChannel>("StatUpgradeEventsChannel");
    registry.Add<UpgradeIdsDropDown>("UpgradeIdsDropDown");
}
