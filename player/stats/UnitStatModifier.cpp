/*
 * Does the arithmetic of a modifier on a running value and converts modifiers to and from JSON.
 * Reading picks the concrete class from the "type" string and lets the reflected fields fill a new
 * object. Writing finds the class by dynamic cast and puts the same string back, so the two sides
 * must agree on these names.
 */
#include "player/stats/UnitStatModifier.h"

#include "engine/core/TypeRegistry.h"

namespace ZanthGames::CombatSystem {

namespace {
// Changes the value in place, so the order of calls matters: base 10 with +5 and then *2 gives 30,
// while *2 and then +5 gives 25.
template <class T> void Apply(UnitStatModifierType type, T modifier, T& value) {
    if (type == UnitStatModifierType::Additive) value += modifier;
    else if (type == UnitStatModifierType::Multiplicative) value *= modifier;
}
}  // namespace

void UnitStatModifierInt::ModifyValue(int& value) const { Apply(ModifierType, ModifierValue, value); }
void UnitStatModifierFloat::ModifyValue(float& value) const { Apply(ModifierType, ModifierValue, value); }

}  // namespace ZanthGames::CombatSystem

using ZanthGames::CombatSystem::IUnitStatModifier;

namespace {
template <class T>
std::shared_ptr<T> ReadRecord(const engine::Json& j, engine::ReadContext& ctx) {
    auto out = std::make_shared<T>();
    engine::Json fields = j;
    // The lower-case tag only names the class and is taken out of a copy before the fields are
    // read; the reflected "Type" field, additive or multiplicative, stays.
    fields.erase("type");
    engine::Serde<T>::Read(fields, *out, ctx);
    return out;
}
}  // namespace

void engine::Serde<std::shared_ptr<IUnitStatModifier>>::Read(const Json& j, std::shared_ptr<IUnitStatModifier>& out,
                                                             ReadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        ctx.Fail("expected a modifier {\"type\": \"UnitStatModifierInt\" or \"UnitStatModifierFloat\", ...}");
    const std::string& type = j["type"].get_ref<const std::string&>();
    if (type == "UnitStatModifierInt") out = ReadRecord<ZanthGames::CombatSystem::UnitStatModifierInt>(j, ctx);
    else if (type == "UnitStatModifierFloat") out = ReadRecord<ZanthGames::CombatSystem::UnitStatModifierFloat>(j, ctx);
    else ctx.Fail("unknown modifier type '" + type + "'");
}

engine::Json engine::Serde<std::shared_ptr<IUnitStatModifier>>::Write(const std::shared_ptr<IUnitStatModifier>& m,
                                                                      WriteContext& ctx) {
    using namespace ZanthGames::CombatSystem;
    // An empty pointer becomes JSON null, which Read turns back into an empty pointer.
    if (!m) return nullptr;
    Json out;
    if (auto* i = dynamic_cast<UnitStatModifierInt*>(m.get())) {
        out = Serde<UnitStatModifierInt>::Write(*i, ctx);
        out["type"] = "UnitStatModifierInt";
    } else if (auto* f = dynamic_cast<UnitStatModifierFloat*>(m.get())) {
        out = Serde<UnitStatModifierFloat>::Write(*f, ctx);
        out["type"] = "UnitStatModifierFloat";
    }
    return out;
}
