/*
 * Finds targets for a weapon, plays its attack and deals its damage. Each physics step looks up
 * the nearest acceptable enemy; the enabled vision then decides whether to attack and turns toward
 * it. Damage is not dealt there but in the handler that Enable gives to the manager, which hits
 * everything near the target found last. Initialize must come first, since it supplies the manager
 * and the cached stats.
 */
#include "player/combat/UnitWeaponVisions.h"

#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/extensions/NumberExtensions.h"
#include "core/triggers/ZanthPhysicsUtility.h"
#include "core/tweens/ZanthTweenExtensions.h"
#include "engine/loop/Time.h"
#include "player/combat/TypedRecordSerde.h"
#include "player/combat/UnitHealth.h"
#include "player/combat/UnitWeaponVisionManager.h"

namespace ZanthGames::CombatSystem {

void BaseUnitWeaponVision::Initialize(UnitWeaponVisionManager& manager) {
    _manager = &manager;
    if (ZanthGames::CombatSystem::Unit* unit = manager.Unit())
        _attackDamage = unit->GetStat<int>(UnitStatType::AttackDamage);
}

ZanthGames::CombatSystem::Unit* BaseUnitWeaponVision::Unit() const { return _manager ? _manager->Unit() : nullptr; }

int BaseUnitWeaponVision::AttackDamage() const { return _attackDamage ? _attackDamage->Value() : 0; }

int BaseUnitWeaponVision::Damage(float multiplier, int attackDamage) {
    // Rounded to whole points: 1.2 times 7 is 8.4, which deals 8.
    return FloatExtensions::RoundToInt(multiplier * static_cast<float>(attackDamage));
}

int BaseUnitWeaponVision::Damage() const { return Damage(_attackDamageMultiplier.Value(), AttackDamage()); }

UnitHealth* BaseUnitWeaponVision::NearestEnemy() const { return _nearestEnemyUnit.get(); }

void BaseUnitWeaponVision::Enable() {
    _enabled = true;
    // The manager holds one handler, so this replaces the one set before. It captures this vision,
    // which must outlive its use.
    if (_manager) _manager->SetAttackHandler([this] { DamageNearbyEnemies(); });
}

bool BaseUnitWeaponVision::Accepts(UnitHealth& health) const {
    // An attacker that has a health of its own never targets itself.
    return health.IsDamageable() && (!_manager || &health.gameObject() != &_manager->gameObject());
}

void BaseUnitWeaponVision::PhysicsTick() {
    // Cleared first, so that a step without a manager leaves no old target behind.
    _nearestEnemyUnit = nullptr;
    if (!_manager) return;
    _nearestEnemyUnit = ZanthPhysicsUtility::ClosestInOverlapSphereNonAlloc<UnitHealth>(
        _manager->transform().position(), _attackRange, _attackLayer,
        [this](UnitHealth& health) { return Accepts(health); });
}

void BaseUnitWeaponVision::DamageNearbyEnemies() {
    // The target dates from the last physics step and may be missing by the time the hit arrives.
    UnitHealth* target = NearestEnemy();
    if (!target) return;
    // Damage raises events whose listeners may query again, which refills the
    // shared overlap buffer: take the victims out of it before hitting anyone.
    std::array<engine::Ref<UnitHealth>, MaxTargetsPerHit> victims;
    size_t count = 0;
    // Centred on the target and not on the attacker, so victims can stand farther away than
    // _attackRange. Accepts is applied again and keeps the attacker out of its own spread.
    for (UnitHealth* health : ZanthPhysicsUtility::InsideOverlapSphereNonAlloc<UnitHealth>(
             target->transform().position(), _attackSpreadRadius, _attackLayer,
             [this](UnitHealth& h) { return Accepts(h); })) {
        // Candidates beyond MaxTargetsPerHit are left out, in the order the query gives them.
        if (count == victims.size()) break;
        victims[count++] = health;
    }
    // Worked out once, so all victims of one hit take the same damage even if a listener changes
    // the stat meanwhile.
    const int damage = Damage();
    // An earlier hit may have destroyed a later victim; its Ref then gives null and is skipped.
    for (size_t i = 0; i < count; ++i)
        if (UnitHealth* victim = victims[i].get()) victim->Damage(damage);
}

void UnitWeaponVision_SimpleAnimated::Initialize(UnitWeaponVisionManager& manager) {
    BaseUnitWeaponVision::Initialize(manager);
    // Done directly, because SetIsAttacking returns early when the value is unchanged and would
    // leave the objects as they were placed.
    ActivateObjects(false);
    // The names are hashed once here; changing them later has no effect on the parameters used.
    ANIMATOR_ATTACK = engine::Animator::StringToHash(_attackAnimationName);
    ANIMATOR_ATTACK_SPEED = engine::Animator::StringToHash(_attackSpeedAnimationName);
    if (ZanthGames::CombatSystem::Unit* unit = manager.Unit())
        _attackSpeed = unit->GetStat<float>(UnitStatType::AttackSpeed);
}

void UnitWeaponVision_SimpleAnimated::WriteAttackSpeed(float speed) {
    if (_animator) _animator->SetFloat(ANIMATOR_ATTACK_SPEED, speed);
}

void UnitWeaponVision_SimpleAnimated::Enable() {
    BaseUnitWeaponVision::Enable();
    if (!_attackSpeed) return;
    // The event reports later changes only, so the present speed has to be written by hand.
    WriteAttackSpeed(_attackSpeed->Value());
    // Drops any earlier subscription, so enabling twice does not leave two listeners.
    _attackSpeed->ValueChanged.Unsubscribe(_attackSpeedChanged);
    _attackSpeedChanged = _attackSpeed->ValueChanged.Subscribe([this](float speed) { WriteAttackSpeed(speed); });
}

void UnitWeaponVision_SimpleAnimated::Disable() {
    BaseUnitWeaponVision::Disable();
    // Switches the attack objects and the animator state off as well, since PhysicsTick no longer
    // reaches them once the vision is disabled.
    SetIsAttacking(false);
    if (_attackSpeed) _attackSpeed->ValueChanged.Unsubscribe(_attackSpeedChanged);
}

void UnitWeaponVision_SimpleAnimated::PhysicsTick() {
    BaseUnitWeaponVision::PhysicsTick();
    // The search above runs for a disabled vision too, because the manager chooses by its result;
    // only the enabled one may drive the animator and the rotation.
    if (!_enabled) return;
    // A moving unit does not attack, even with a target in range.
    SetIsAttacking(NearestEnemy() != nullptr && _manager && !_manager->IsMoving());
    if (_isAttacking) TurnTowardTarget();
}

void UnitWeaponVision_SimpleAnimated::TurnTowardTarget() {
    // Relies on the caller: _isAttacking has just been set from a present target and manager, so
    // neither is tested again.
    engine::Transform& self = _manager->transform();
    glm::vec3 toTarget = NearestEnemy()->transform().position() - self.position();
    // Turns about the vertical axis only, without tilting toward higher or lower targets.
    toTarget.y = 0;
    // Compares the squared length, so the limit is a distance of 0.0001; normalizing a zero vector
    // would give NaN.
    if (glm::dot(toTarget, toTarget) < 1e-8f) return;
    const glm::quat wanted = glm::quatLookAtLH(glm::normalize(toTarget), glm::vec3(0, 1, 0));
    const glm::quat current = self.rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value. The cap keeps
    // rounding from pushing acos out of its domain.
    const float cosine = std::min(1.0f, std::abs(glm::dot(current, wanted)));
    // The dot product is the cosine of half the angle: 0.7071 gives 45 degrees, doubled to 90.
    const float angle = glm::degrees(2.0f * std::acos(cosine));
    const float step = _lookAtSpeed * engine::Time::deltaTime();
    // At 360 degrees per second and a step of 0.02 seconds, 7.2 of 90 degrees is a fraction of
    // 0.08. The last step lands exactly on the target, and an angle of 0 never reaches the
    // division.
    self.SetRotation(angle <= step || angle <= 0 ? wanted : glm::slerp(current, wanted, step / angle));
}

void UnitWeaponVision_SimpleAnimated::SetIsAttacking(bool attacking) {
    // Called on every physics step, so without this the layer blend would restart each time and
    // never finish.
    if (attacking == _isAttacking) return;
    _isAttacking = attacking;
    // Comes before the animator test, so the objects switch even without an animator.
    ActivateObjects(attacking);
    if (!_animator) return;
    _animator->SetBool(ANIMATOR_ATTACK, attacking);
    // Stops a blend still running the other way, which would compete for the same layer weight.
    _layerWeightTween.Kill();
    _layerWeightTween = ZanthGames::TweenExtensions::ZanthTweenExtensions::DOEnableLayer(
        *_animator, _attackAnimationLayer, attacking, _layerWeightTransitionDuration);
}

void UnitWeaponVision_SimpleAnimated::ActivateObjects(bool active) {
    for (auto& object : _objectsToActivate)
        if (object) object->SetActive(active);
}

}  // namespace ZanthGames::CombatSystem

using ZanthGames::CombatSystem::IUnitWeaponVision;
using ZanthGames::CombatSystem::UnitWeaponVision_SimpleAnimated;

// Reading and writing both name the one concrete vision type, so a new type has to be added to
// both.
void engine::Serde<std::shared_ptr<IUnitWeaponVision>>::Read(const Json& j, std::shared_ptr<IUnitWeaponVision>& out, ReadContext& ctx) {
    ZanthGames::CombatSystem::TypedRecordSerde::ReadOnly<UnitWeaponVision_SimpleAnimated>(j, out, ctx, "weapon vision");
}

engine::Json engine::Serde<std::shared_ptr<IUnitWeaponVision>>::Write(const std::shared_ptr<IUnitWeaponVision>& value, WriteContext& ctx) {
    return ZanthGames::CombatSystem::TypedRecordSerde::WriteOnly<UnitWeaponVision_SimpleAnimated>(value, ctx);
}
