/*
 * Adds the combat components to the shared type registry, each under a text name, in a single
 * call.
 */
#include "player/combat/CombatTypes.h"

#include "engine/core/TypeRegistry.h"
#include "player/combat/UI_UnitHealthTextEffects.h"
#include "player/combat/UI_UnitHealthbar.h"
#include "player/combat/UnitDamageEffect.h"
#include "player/combat/UnitDamageResourceDropper.h"
#include "player/combat/UnitDeath.h"
#include "player/combat/UnitHealth.h"
#include "player/combat/UnitHealthMeshActivator.h"
#include "player/combat/UnitHealthRegenHandler.h"
#include "player/combat/UnitHealthWorldBar.h"
#include "player/combat/UnitWeaponVisionManager.h"

// The using directive stays inside the function so that the combat names do not spread through the
// rest of the file. Each text name must be unique to its class, and renaming a class does not
// change the text.
void RegisterCombatTypes() {
    using namespace ZanthGames::CombatSystem;
    auto& registry = engine::TypeRegistry::Instance();
    registry.Add<UnitHealth>("UnitHealth");
    registry.Add<UnitHealthRegenHandler_ConstantPassive>("UnitHealthRegenHandler_ConstantPassive");
    registry.Add<UnitHealthMeshActivator>("UnitHealthMeshActivator");
    registry.Add<UnitHealthWorldBar>("UnitHealthWorldBar");
    registry.Add<UnitDamageEffect>("UnitDamageEffect");
    registry.Add<UnitDamageResourceDropper>("UnitDamageResourceDropper");
    registry.Add<UnitDeath>("UnitDeath");
    registry.Add<UnitWeaponVision_SimpleAnimated>("UnitWeaponVision_SimpleAnimated");
    registry.Add<UnitWeaponVisionManager>("UnitWeaponVisionManager");
    // The UI classes live in a nested namespace and need the UI prefix here, but their registered
    // names leave it out, like the others.
    registry.Add<UI::UI_UnitHealthbar>("UI_UnitHealthbar");
    registry.Add<UI::UI_UnitHealthTextEffects>("UI_UnitHealthTextEffects");
}
