/*
 * Converts stats to and from JSON records made of a type tag and a base value. Modifiers and the
 * cached result are not written, so a stat that has just been read needs Initialize before Value
 * can return its computed number.
 */
#include "player/stats/UnitStats.h"

using ZanthGames::CombatSystem::Stats::IUnitStat;
using ZanthGames::CombatSystem::Stats::UnitStatFloat;
using ZanthGames::CombatSystem::Stats::UnitStatInt;

namespace {
// Walks the keys by hand instead of using reflection, so that an unknown key is reported by its
// name. A record without BaseValue leaves the reference at its default.
template <class Stat>
std::shared_ptr<IUnitStat> ReadStat(const engine::Json& j, engine::ReadContext& ctx) {
    auto stat = std::make_shared<Stat>();
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "type") continue;
        engine::ReadContext::Scope scope(ctx, it.key());
        if (it.key() != "BaseValue") ctx.Fail("a unit stat has no field '" + it.key() + "'");
        // decltype selects the reader for IntReference or FloatReference, so one template serves
        // both stat classes.
        engine::Serde<decltype(stat->BaseValue)>::Read(it.value(), stat->BaseValue, ctx);
    }
    return stat;
}
}  // namespace

void engine::Serde<std::shared_ptr<IUnitStat>>::Read(const Json& j, std::shared_ptr<IUnitStat>& out, ReadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        ctx.Fail("expected a stat {\"type\": \"UnitStatInt\" or \"UnitStatFloat\", \"BaseValue\": ...}");
    const std::string& type = j["type"].get_ref<const std::string&>();
    if (type == "UnitStatInt") out = ReadStat<UnitStatInt>(j, ctx);
    else if (type == "UnitStatFloat") out = ReadStat<UnitStatFloat>(j, ctx);
    else ctx.Fail("unknown stat type '" + type + "'");
}

engine::Json engine::Serde<std::shared_ptr<IUnitStat>>::Write(const std::shared_ptr<IUnitStat>& stat, WriteContext& ctx) {
    if (!stat) return nullptr;
    // ClassName supplies the tag, so its strings must match the ones Read compares against.
    Json out{{"type", stat->ClassName()}};
    if (auto* i = dynamic_cast<UnitStatInt*>(stat.get())) out["BaseValue"] = Serde<IntReference>::Write(i->BaseValue, ctx);
    if (auto* f = dynamic_cast<UnitStatFloat*>(stat.get()))
        out["BaseValue"] = Serde<FloatReference>::Write(f->BaseValue, ctx);
    return out;
}
