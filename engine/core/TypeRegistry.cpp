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

}  // namespace engine
