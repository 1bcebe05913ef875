#pragma once
// Typed stats of a unit: a base value (local or a shared value asset)
// adjusted by modifiers, additive ones first, then multiplicative ones.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/values/ValueReference.h"
#include "core/services/ZanthLogger.h"
#include "engine/core/Event.h"
#include "engine/loop/Time.h"
#include "engine/ui/Sprite.h"

namespace ZanthGames::CombatSystem {

class Unit;

enum class UnitStatType : std::int32_t { MaxHealth = 0, HealthRegen = 1, AttackDamage = 2, AttackSpeed = 3, MoveSpeed = 4, StackCapacity = 5 };
enum class UnitStatModifierType : std::int32_t { Additive = 0, Multiplicative = 1 };

class IUnitStatModifier {
public:
    virtual ~IUnitStatModifier() = default;
    virtual ZanthGames::CombatSystem::Unit* Unit() const = 0;
    virtual const engine::Sprite& Icon() const = 0;
    virtual bool HasDuration() const = 0;
    virtual float Duration() const = 0;
    virtual UnitStatModifierType Type() const = 0;
    virtual const IUnitStatModifier* Original() const = 0;
    // Applies a clone of this template to the unit and returns the clone.
    virtual IUnitStatModifier* AddTo(ZanthGames::CombatSystem::Unit& unit) = 0;
    virtual void Tick() = 0;

    static bool AreOfSameOrigin(const IUnitStatModifier& x, const IUnitStatModifier& y) {
        return x.Original() == y.Original();
    }
};

}  // namespace ZanthGames::CombatSystem

namespace ZanthGames::CombatSystem::Stats {

using ZanthGames::CombatSystem::UnitStatType;

class IUnitStat {
public:
    virtual ~IUnitStat() = default;
    virtual void Initialize() = 0;
    virtual void Tick() = 0;
    virtual void Dispose() = 0;
    // The class name as files and messages give it ("UnitStatFloat").
    virtual const char* ClassName() const = 0;
};

// The part of a modifier a stat needs; UnitStatModifier<TValue> is the whole.
template <class TValue>
class UnitStatModifierBase : public IUnitStatModifier {
public:
    virtual void ModifyValue(TValue& value) const = 0;
};

// UnitStat<TValue> is a stat of one value type; UnitStat<TValue, TValueReference>
// the stat computed from a base value reference and modifiers.
template <class TValue, class TValueReference = void> class UnitStat;

template <class TValue>
class UnitStat<TValue, void> : public IUnitStat {
public:
    virtual TValue Value() const { return _value; }
    virtual void SetValue(TValue value) { _value = value; }
    operator TValue() const { return Value(); }

    engine::Event<TValue> ValueChanged;
    void InvokeValueChanged(TValue value) { ValueChanged.Raise(value); }

    virtual void AddModifier(std::shared_ptr<UnitStatModifierBase<TValue>> modifier) = 0;
    virtual void RemoveModifier(const UnitStatModifierBase<TValue>* modifier) = 0;
    virtual std::optional<TValue> GetCachedValue() const { return std::nullopt; }
    virtual TValue GetBaseValue() const { return TValue{}; }

protected:
    TValue _value{};
};

template <class TValue, class TValueReference>
class UnitStat : public UnitStat<TValue, void> {
public:
    using Modifier = UnitStatModifierBase<TValue>;

    TValueReference BaseValue;
    engine::Event<> ModifierAdded;
    engine::Event<> ModifierRemoved;

    // Before Initialize there is no value to read: logged, and zero.
    TValue Value() const override {
        if (!_cachedValue) {
            ZanthLogger::LogError("You are trying to access value of uninitialized unit stat");
            return TValue{};
        }
        return *_cachedValue;
    }
    std::optional<TValue> GetCachedValue() const override { return _cachedValue; }
    TValue GetBaseValue() const override { return BaseValue.Value(); }
    TValueReference& GetValueReference() { return BaseValue; }
    const std::vector<std::shared_ptr<Modifier>>& Modifiers() const { return _modifiers; }

    static bool ModifierTypeComparison(const std::shared_ptr<Modifier>& a, const std::shared_ptr<Modifier>& b) {
        return static_cast<int>(a->Type()) < static_cast<int>(b->Type());
    }

    void AddModifier(std::shared_ptr<Modifier> modifier) override {
        _modifiers.push_back(std::move(modifier));
        ModifierAdded.Raise();
        std::stable_sort(_modifiers.begin(), _modifiers.end(), &ModifierTypeComparison);
        Recalculate(false);
    }
    void RemoveModifier(const Modifier* modifier) override {
        auto it = std::find_if(_modifiers.begin(), _modifiers.end(),
                               [modifier](const std::shared_ptr<Modifier>& m) { return m.get() == modifier; });
        if (it != _modifiers.end()) _modifiers.erase(it);
        ModifierRemoved.Raise();
        Recalculate(false);
    }

    void Initialize() override {
        Dispose();
        _baseChanged = BaseValue.AddValueChanged([this](TValue) { Recalculate(false); });
        Recalculate(true);
    }
    // Last to first, so a modifier may remove itself during the pass.
    void Tick() override {
        for (size_t i = _modifiers.size(); i-- > 0;) {
            if (i >= _modifiers.size()) continue;
            std::shared_ptr<Modifier> keep = _modifiers[i];
            keep->Tick();
        }
    }
    void Dispose() override {
        if (_baseChanged) BaseValue.RemoveValueChanged(_baseChanged);
    }

private:
    void Recalculate(bool silent) {
        TValue value = BaseValue.Value();
        for (const auto& m : _modifiers) m->ModifyValue(value);
        _cachedValue = value;
        if (!silent) this->ValueChanged.Raise(value);
    }

    std::optional<TValue> _cachedValue;
    std::vector<std::shared_ptr<Modifier>> _modifiers;
    engine::EventHandle _baseChanged;
};

class UnitStatInt final : public UnitStat<int, IntReference> {
public:
    const char* ClassName() const override { return "UnitStatInt"; }
};
class UnitStatFloat final : public UnitStat<float, FloatReference> {
public:
    const char* ClassName() const override { return "UnitStatFloat"; }
};

}  // namespace ZanthGames::CombatSystem::Stats

// A stat in a file: {"type": "UnitStatFloat", "BaseValue": {"_useValue": true, "_value": 4.5}}.
template <> struct engine::Serde<std::shared_ptr<ZanthGames::CombatSystem::Stats::IUnitStat>> {
    static void Read(const Json& j, std::shared_ptr<ZanthGames::CombatSystem::Stats::IUnitStat>& out, ReadContext& ctx);
    static Json Write(const std::shared_ptr<ZanthGames::CombatSystem::Stats::IUnitStat>& stat, WriteContext& ctx);
};
