/*
 * Keeps the description of a modifier and its state on a unit in one class template, with final
 * classes for int and float. The reflected fields describe the change, while _original, _unit and
 * _time track an applied copy. A stat holding the modifier calls ModifyValue on every
 * recalculation and Tick from its own pass.
 */
#pragma once
// Timed adjustments of a stat. A modifier in a file or a field is a
// template; applying it to a unit adds a clone that ticks down and removes
// itself when its duration runs out.
#include <memory>
#include <string>

#include "engine/core/Serde.h"
#include "player/stats/UnitStats.h"

namespace ZanthGames::CombatSystem {

using Stats::UnitStat;


// shared_from_this needs an owning shared_ptr, so instances must be made as Clone and the JSON
// reader make them, with make_shared, and not on the stack.
template <class TValue>
class UnitStatModifier : public Stats::UnitStatModifierBase<TValue>,
                         public std::enable_shared_from_this<UnitStatModifier<TValue>> {
public:
    // A default-built modifier adds zero to MoveSpeed for 2 seconds. With Multiplicative, a value
    // left at zero would turn the stat into zero.
    UnitStatType TargetUnitStatType = UnitStatType::MoveSpeed;
    UnitStatModifierType ModifierType = UnitStatModifierType::Additive;
    TValue ModifierValue{};
    engine::Sprite ModifierIcon;
    bool ModifierHasDuration = true;
    float ModifierDuration = 2.0f;

    ZanthGames::CombatSystem::Unit* Unit() const override { return _unit; }
    const engine::Sprite& Icon() const override { return ModifierIcon; }
    bool HasDuration() const override { return ModifierHasDuration; }
    float Duration() const override { return ModifierDuration; }
    UnitStatModifierType Type() const override { return ModifierType; }
    const IUnitStatModifier* Original() const override { return _original; }
    bool IsOriginal() const { return _original == nullptr; }
    float RemainingTime() const { return _time; }

    virtual UnitStat<TValue>* GetTargetUnitStat(ZanthGames::CombatSystem::Unit& unit) const;
    IUnitStatModifier* AddTo(ZanthGames::CombatSystem::Unit& unit) override;
    // Binds the modifier to the unit and restarts the countdown from the full duration. It does
    // not put the modifier into a stat's list.
    virtual void ApplyTo(ZanthGames::CombatSystem::Unit& unit) {
        _unit = &unit;
        _time = ModifierDuration;
    }
    virtual void OnApplyToUnit(ZanthGames::CombatSystem::Unit& unit);
    virtual void OnRemoveFromUnit(ZanthGames::CombatSystem::Unit* unit);
    // The overrides use the copy constructor, so _original, _unit and _time are copied too. A
    // clone of a template therefore still counts as original until its _original is set.
    virtual std::shared_ptr<UnitStatModifier> Clone() const = 0;
    void Tick() override;

    // These strings are the field names in files, and some drop the "Modifier" prefix of the
    // member. Renaming a member leaves files readable; changing a string does not.
    template <class Derived> static void ReflectFields(engine::TypeBuilder<Derived>& t) {
        t.Field("TargetUnitStatType", &Derived::TargetUnitStatType)
            .Field("Type", &Derived::ModifierType)
            .Field("ModifierValue", &Derived::ModifierValue)
            .Field("Icon", &Derived::ModifierIcon)
            .Field("HasDuration", &Derived::ModifierHasDuration)
            .Field("Duration", &Derived::ModifierDuration);
    }

protected:
    // Not owned. It marks the origin by address, and AreOfSameOrigin compares this pointer between
    // two modifiers.
    const IUnitStatModifier* _original = nullptr;
    ZanthGames::CombatSystem::Unit* _unit = nullptr;
    float _time = 0;
};

// Defined beside Unit (they need it) and built once for int and float.
extern template class UnitStatModifier<int>;
extern template class UnitStatModifier<float>;

class UnitStatModifierInt final : public UnitStatModifier<int> {
public:
    void ModifyValue(int& value) const override;
    std::shared_ptr<UnitStatModifier<int>> Clone() const override { return std::make_shared<UnitStatModifierInt>(*this); }
    static void Reflect(engine::TypeBuilder<UnitStatModifierInt>& t) { ReflectFields(t); }
};

class UnitStatModifierFloat final : public UnitStatModifier<float> {
public:
    void ModifyValue(float& value) const override;
    std::shared_ptr<UnitStatModifier<float>> Clone() const override { return std::make_shared<UnitStatModifierFloat>(*this); }
    static void Reflect(engine::TypeBuilder<UnitStatModifierFloat>& t) { ReflectFields(t); }
};

}  // namespace ZanthGames::CombatSystem

// A modifier template in a file: {"type": "UnitStatModifierFloat", "TargetUnitStatType": 4, ...}.
template <> struct engine::Serde<std::shared_ptr<ZanthGames::CombatSystem::IUnitStatModifier>> {
    static void Read(const Json& j, std::shared_ptr<ZanthGames::CombatSystem::IUnitStatModifier>& out, ReadContext& ctx);
    static Json Write(const std::shared_ptr<ZanthGames::CombatSystem::IUnitStatModifier>& m, WriteContext& ctx);
};
