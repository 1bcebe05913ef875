#pragma once
// A polymorphic record in a file: {"type": "ClassName", ...the class's fields}.
#include <memory>
#include <string>

#include "engine/core/Serde.h"
#include "engine/core/TypeRegistry.h"

namespace ZanthGames::CombatSystem::TypedRecordSerde {

// The fields of `j` other than "type", read into a new Concrete.
template <class Concrete> std::shared_ptr<Concrete> Read(const engine::Json& j, engine::ReadContext& ctx) {
    auto record = std::make_shared<Concrete>();
    engine::Json fields = j;
    fields.erase("type");
    engine::Serde<Concrete>::Read(fields, *record, ctx);
    return record;
}

// The type name of `j`, or a failure naming what was expected.
inline std::string TypeOf(const engine::Json& j, engine::ReadContext& ctx, const std::string& expected) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        ctx.Fail("expected {\"type\": \"" + expected + "\", ...}");
    return j["type"].get<std::string>();
}

template <class Concrete>
engine::Json Write(const Concrete& record, const char* className, engine::WriteContext& ctx) {
    engine::Json out{{"type", className}};
    const engine::Json fields = engine::Serde<Concrete>::Write(record, ctx);
    for (auto it = fields.begin(); it != fields.end(); ++it) out[it.key()] = it.value();
    return out;
}

// A field holding one of a base's kinds, when Concrete is the only kind there is.
template <class Concrete, class Base>
void ReadOnly(const engine::Json& j, std::shared_ptr<Base>& out, engine::ReadContext& ctx, const std::string& what) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    const std::string type = TypeOf(j, ctx, Concrete().ClassName());
    if (type != Concrete().ClassName()) ctx.Fail("unknown " + what + " type '" + type + "'");
    out = Read<Concrete>(j, ctx);
}

template <class Concrete, class Base>
engine::Json WriteOnly(const std::shared_ptr<Base>& value, engine::WriteContext& ctx) {
    if (!value) return nullptr;
    if (auto* concrete = dynamic_cast<const Concrete*>(value.get())) return Write(*concrete, value->ClassName(), ctx);
    return engine::Json{{"type", value->ClassName()}};
}

}  // namespace ZanthGames::CombatSystem::TypedRecordSerde
