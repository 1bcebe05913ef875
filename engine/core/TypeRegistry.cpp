/*
 * Answers lookups about registered types and uses them to move records between JSON and objects.
 * Field and method searches start at the type itself and climb its bases, so a derived entry hides
 * a base's entry of the same name. For records held by base pointer, the "type" key links both
 * directions: WriteTaggedRecord stores the registered name there, and CreateTaggedRecord looks it
 * up to choose the class. It returns the new object with no fields read, plus its TypeInfo, which
 * is what ReadRecordFields needs to fill it.
 */
#include "engine/core/TypeRegistry.h"

namespace engine {

int TypeInfo::ExecutionOrder() const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t->order) return *t->order;
    return 0;
}

bool TypeInfo::IsA(std::string_view typeName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        if (t->name == typeName) return true;
        for (const std::string& i : t->interfaces)
            if (i == typeName) return true;
    }
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == methodName) return &m;
    return nullptr;
}

// Collects the chain from derived to base, then walks it backwards. Unlike FindField, it lists
// both fields when a base and a derived type share a name.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const FieldInfo& f : (*it)->fields) out.push_back(&f);
    return out;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Insert(std::string name, std::type_index type) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->cppType = type;
    // Each entry has its own heap allocation, so this pointer and the base links to it stay valid
    // when _types grows.
    TypeInfo* raw = info.get();
    _types.push_back(std::move(info));
    _byName[raw->name] = raw;
    _byType[type] = raw;
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = _byName.find(std::string(name));
    return it == _byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (const auto& t : _types) out.push_back(t.get());
    return out;
}

namespace detail {

// Driven by the keys present in the JSON, so fields it doesn't mention keep their current values.
void ReadRecordFields(const TypeInfo& info, void* self, const Json& j, ReadContext& ctx, std::string_view skip) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!skip.empty() && it.key() == skip) continue;
        const FieldInfo* field = info.FindField(it.key());
        if (!field && ctx.ignoreUnknownFields()) continue;
        ReadContext::Scope scope(ctx, it.key());
        // Fail must not return, since field is dereferenced next. The scope is opened first so
        // that the key is part of the context when it reports.
        if (!field) ctx.Fail("'" + info.name + "' has no field '" + it.key() + "'");
        field->read(self, it.value(), ctx);
    }
}

std::unique_ptr<PolymorphicRecord> CreateTaggedRecord(const Json& j, const TypeInfo* expected, ReadContext& ctx,
                                                      const TypeInfo*& created) {
    if (!j.is_object()) ctx.Fail(std::string("expected a record {\"type\": ...}, got ") + JsonTypeName(j));
    auto type = j.find("type");
    if (type == j.end() || !type->is_string()) ctx.Fail("a record here needs a \"type\" naming its class");
    ReadContext::Scope scope(ctx, "type");
    const std::string& name = type->get_ref<const std::string&>();
    const TypeInfo* info = TypeRegistry::Instance().Find(name);
    // Having fromRecord is what marks a type as a record, so the name of a registered component is
    // reported as unknown here too.
    if (!info || !info->fromRecord) ctx.Fail("unknown record type '" + name + "'");
    if (expected && !info->IsA(expected->name)) ctx.Fail("'" + name + "' is not a '" + expected->name + "'");
    if (!info->createRecord) ctx.Fail("record type '" + name + "' can't be created");
    created = info;
    return info->createRecord();
}

Json WriteTaggedRecord(const PolymorphicRecord& record, WriteContext& ctx) {
    // typeid on the reference gives the object's dynamic class, so a record passed as its base is
    // written with its full set of fields.
    const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(typeid(record)));
    if (!info || !info->fromRecord)
        throw std::logic_error(std::string("record class ") + typeid(record).name() + " is not registered");
    Json out{{"type", info->name}};
    const void* self = info->fromRecord(const_cast<PolymorphicRecord*>(&record));
    // Bases come first, so a derived field with the same name overwrites the base's value in the
    // output.
    for (const FieldInfo* field : info->AllFields()) out[field->name] = field->write(self, ctx);
    return out;
}

}  // namespace detail

}  // namespace engine
