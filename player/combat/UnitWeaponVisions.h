/*
 * Splits a weapon vision into a contract, shared targeting and damage state, and one animated
 * variant. Initialize hands a vision its manager; Enable, PhysicsTick and Disable then form its
 * working cycle, with _enabled as the base's on/off flag. Range checks go through NearestEnemy, so
 * the inherited HasTargetInRange follows whatever target that method yields. Concrete visions are
 * loaded by class name through the Serde specialization, with ReflectBase supplying the shared
 * fields beside the derived class's own.
 */
#pragma once
// Weapon visions: how an attacker senses the nearest damageable health in
// reach and what one hit of its attack does. The simple animated vision also
// drives the attack animation, the tool in hand and the turn toward the target.
#include <memory>
#include <string>
#include <vector>

#include "core/values/ValueReference.h"
#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Serde.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/LayerMask.h"
#include "engine/tween/Tween.h"
#include "player/combat/UnitHealth.h"
#include "player/stats/UnitStats.h"

namespace ZanthGames::CombatSystem {

class Unit;
class UnitWeaponVisionManager;

class IUnitWeaponVision {
public:
    virtual ~IUnitWeaponVision() = default;
    virtual void Initialize(UnitWeaponVisionManager& manager) = 0;
    virtual bool HasTargetInRange() const = 0;
    virtual void Enable() = 0;
    virtual void PhysicsTick() = 0;
    virtual void Disable() = 0;
    // The class name as files give it.
    virtual const char* ClassName() const = 0;
};

class BaseUnitWeaponVision : public IUnitWeaponVision {
public:
    // Most visions a single hit reaches around its target.
    static constexpr int MaxTargetsPerHit = 64;

    void Initialize(UnitWeaponVisionManager& manager) override;
    // There is no separate range test: a target counts as in range exactly when NearestEnemy
    // returns one.
    bool HasTargetInRange() const override { return NearestEnemy() != nullptr; }
    void Enable() override;
    void PhysicsTick() override;
    // Drops the flag alone; the remembered target, the manager and the stat pointer keep their
    // values.
    void Disable() override { _enabled = false; }

    ZanthGames::CombatSystem::Unit* Unit() const;
    int AttackDamage() const;
    // Multiplier x attack damage, halves to even.
    int Damage() const;
    // Static with both inputs as arguments, so it needs no vision or stat. By the rounding stated
    // above, 0.5 x 5 = 2.5 gives 2, while 0.5 x 7 = 3.5 gives 4.
    static int Damage(float multiplier, int attackDamage);
    UnitHealth* NearestEnemy() const;
    bool IsEnabled() const { return _enabled; }
    // Every damageable health within the spread radius of the target loses Damage().
    void DamageNearbyEnemies();

    engine::LayerMask _attackLayer;
    FloatReference _attackDamageMultiplier{1.0f};
    float _attackRange = 5;
    float _attackSpreadRadius = 0.2f;
    float _lookAtSpeed = 720;

    // A template because TypeBuilder is typed by the class it describes; a derived Reflect calls
    // this with its own builder. The strings are registered separately from the C++ names, so
    // renaming a member does not rename its field.
    template <class T> static void ReflectBase(engine::TypeBuilder<T>& t) {
        t.Field("_attackLayer", &T::_attackLayer)
            .Field("_attackDamageMultiplier", &T::_attackDamageMultiplier)
            .Field("_attackRange", &T::_attackRange)
            .Field("_attackSpreadRadius", &T::_attackSpreadRadius)
            .Field("_lookAtSpeed", &T::_lookAtSpeed);
    }

protected:
    bool Accepts(UnitHealth& health) const;

    bool _enabled = false;
    UnitWeaponVisionManager* _manager = nullptr;
    engine::Ref<UnitHealth> _nearestEnemyUnit;
    // Starts null, and the implicit destructor deletes neither this nor _manager, so destroying a
    // vision leaves both objects alone.
    Stats::UnitStat<int>* _attackDamage = nullptr;
};

// Replaces the four lifecycle methods, while target lookup and damage are inherited unchanged.
class UnitWeaponVision_SimpleAnimated final : public BaseUnitWeaponVision {
public:
    void Initialize(UnitWeaponVisionManager& manager) override;
    void Enable() override;
    void PhysicsTick() override;
    // Hides the base step that clears _enabled, which IsEnabled reports, so that step has to be
    // kept when this override changes.
    void Disable() override;
    // Must match the "type" value in stored data, or files naming this class no longer resolve to
    // it.
    const char* ClassName() const override { return "UnitWeaponVision_SimpleAnimated"; }

    bool IsAttacking() const { return _isAttacking; }
    void SetIsAttacking(bool attacking);
    virtual void ActivateObjects(bool active);

    engine::Ref<engine::Animator> _animator;
    std::string _attackAnimationName = "Attack";
    std::string _attackSpeedAnimationName = "Attack Speed";
    int _attackAnimationLayer = 1;
    float _layerWeightTransitionDuration = 0.2f;
    std::vector<engine::Ref<engine::GameObject>> _objectsToActivate;

    static void Reflect(engine::TypeBuilder<UnitWeaponVision_SimpleAnimated>& t) {
        ReflectBase(t);
        t.Field("_animator", &UnitWeaponVision_SimpleAnimated::_animator)
            .Field("_attackAnimationName", &UnitWeaponVision_SimpleAnimated::_attackAnimationName)
            .Field("_attackSpeedAnimationName", &UnitWeaponVision_SimpleAnimated::_attackSpeedAnimationName)
            .Field("_attackAnimationLayer", &UnitWeaponVision_SimpleAnimated::_attackAnimationLayer)
            .Field("_layerWeightTransitionDuration", &UnitWeaponVision_SimpleAnimated::_layerWeightTransitionDuration)
            .Field("_objectsToActivate", &UnitWeaponVision_SimpleAnimated::_objectsToActivate);
    }

private:
    void WriteAttackSpeed(float speed);
    void TurnTowardTarget();

    int ANIMATOR_ATTACK = 0;
    int ANIMATOR_ATTACK_SPEED = 0;
    bool _isAttacking = false;
    Stats::UnitStat<float>* _attackSpeed = nullptr;
    // Kept because unsubscribing from an event takes the handle that subscribing returned.
    engine::EventHandle _attackSpeedChanged;
    engine::Tween _layerWeightTween;
};

}  // namespace ZanthGames::CombatSystem

// {"type": "UnitWeaponVision_SimpleAnimated", ...fields}.
template <> struct engine::Serde<std::shared_ptr<ZanthGames::CombatSystem::IUnitWeaponVision>> {
    // The pointer's static type is an abstract interface, so the "type" key has to decide which
    // class is built.
    static void Read(const Json& j, std::shared_ptr<ZanthGames::CombatSystem::IUnitWeaponVision>& out,
                     ReadContext& ctx);
    static Json Write(const std::shared_ptr<ZanthGames::CombatSystem::IUnitWeaponVision>& vision, WriteContext& ctx);
};
