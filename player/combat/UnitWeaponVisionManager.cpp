/*
 * Picks at most one current weapon vision per physics step and switches between them. Every change
 * goes through SetCurrentVision, which pairs each Enable with a Disable. The unit's death and the
 * object's destruction both clear the choice.
 */
#include "player/combat/UnitWeaponVisionManager.h"

namespace ZanthGames::CombatSystem {

void UnitWeaponVisionManager::Configure(CharacterMoveIntensityTracker* tracker,
                                        std::vector<std::shared_ptr<IUnitWeaponVision>> visions) {
    _moveIntensityTracker = tracker;
    _weaponVisions = std::move(visions);
}

void UnitWeaponVisionManager::Awake() {
    _unit = GetComponent<ZanthGames::CombatSystem::Unit>();
    if (_unit) _died = _unit->Died.Subscribe([this] { SetCurrentVision(nullptr); });
}

void UnitWeaponVisionManager::Start() {
    for (auto& vision : _weaponVisions)
        if (vision) vision->Initialize(*this);
}

void UnitWeaponVisionManager::OnDestroy() {
    if (_unit) _unit->Died.Unsubscribe(_died);
    // The vision listens to the unit's stats only while it is current; let it
    // go now, while the unit and its stats still exist.
    SetCurrentVision(nullptr);
}

void UnitWeaponVisionManager::SetCurrentVision(IUnitWeaponVision* vision) {
    if (vision == _currentVision) return;
    // The old vision lets go before the new one is enabled, so the attack handler that the new one
    // installs is the last one set.
    if (_currentVision) _currentVision->Disable();
    _currentVision = vision;
    if (_currentVision) _currentVision->Enable();
}

void UnitWeaponVisionManager::FixedUpdate() {
    // Keeps a dead unit from choosing a vision again after Died has cleared it.
    if (!_unit || !_unit->IsAlive()) return;
    IUnitWeaponVision* chosen = nullptr;
    for (auto& vision : _weaponVisions) {
        if (!vision) continue;
        // Every vision searches, even after one is chosen, so that none answers from an old
        // target.
        vision->PhysicsTick();
        if (!chosen && vision->HasTargetInRange()) chosen = vision.get();
    }
    SetCurrentVision(chosen);
}

void UnitWeaponVisionManager::AttackNearbyEnemyUnits() {
    // The call may come when no vision has set a handler yet.
    if (_attackHandler) _attackHandler();
}

}  // namespace ZanthGames::CombatSystem
