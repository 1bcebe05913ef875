#pragma once
// An attacker's senses: each physics step its weapon visions look for a
// target, and the first one (in priority order) with a target in range
// becomes current. The attack animation's hit event calls
// AttackNearbyEnemyUnits, so the hit rate is the animation's speed.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "player/combat/UnitWeaponVisions.h"
#include "player/movement/MoveIntensitySource.h"
#include "player/stats/Unit.h"

namespace ZanthGames::CombatSystem {

class UnitWeaponVisionManager : public engine::Behaviour {
public:
    ZanthGames::CombatSystem::Unit* Unit() const { return _unit.get(); }
    bool IsMoving() const { return _moveIntensityTracker && _moveIntensityTracker->IsMoving(); }
    IUnitWeaponVision* CurrentVision() const { return _currentVision; }
    void SetCurrentVision(IUnitWeaponVision* vision);
    const std::vector<std::shared_ptr<IUnitWeaponVision>>& WeaponVisions() const { return _weaponVisions; }

    void AttackNearbyEnemyUnits();
    void SetAttackHandler(std::function<void()> handler) { _attackHandler = std::move(handler); }

    // Set up from code (tests, tools) before the object goes live.
    void Configure(CharacterMoveIntensityTracker* tracker, std::vector<std::shared_ptr<IUnitWeaponVision>> visions);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<UnitWeaponVisionManager>& t) {
        t.Field("_moveIntensityTracker", &UnitWeaponVisionManager::_moveIntensityTracker)
            .Field("_weaponVisions", &UnitWeaponVisionManager::_weaponVisions)
            .Method("AttackNearbyEnemyUnits", &UnitWeaponVisionManager::AttackNearbyEnemyUnits);
    }

private:
    engine::Ref<CharacterMoveIntensityTracker> _moveIntensityTracker;
    std::vector<std::shared_ptr<IUnitWeaponVision>> _weaponVisions;
    engine::Ref<ZanthGames::CombatSystem::Unit> _unit;
    std::function<void()> _attackHandler;
    IUnitWeaponVision* _currentVision = nullptr;
    engine::EventHandle _died;
};

}  // namespace ZanthGames::CombatSystem
