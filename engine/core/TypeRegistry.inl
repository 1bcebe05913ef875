#pragma once
// Template bodies of TypeRegistry.h.
#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"

namespace engine {

namespace detail {
template <class T>
constexpr bool IsRecord = std::is_class_v<T> && !std::is_base_of_v<Object, T> && HasReflect<T>::value;
}

template <class T> TypeInfo& TypeRegistry::Add(std::string name) {
    if (auto it = _byType.find(std::type_index(typeid(T))); it != _byType.end()) return *it->second;
    TypeInfo& info = Insert(std::move(name), std::type_index(typeid(T)));
    if constexpr (std::is_base_of_v<Component, T>) {
        info.kind = TypeKind::Component;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.createComponent = [] { return std::unique_ptr<Component>(new T()); };
    } else if constexpr (std::is_base_of_v<DataAsset, T>) {
        info.kind = TypeKind::Asset;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.createAsset = [] { return std::unique_ptr<DataAsset>(new T()); };
    } else if constexpr (std::is_class_v<T>) {
        info.kind = TypeKind::Record;
    }
    if constexpr (std::is_base_of_v<Object, T>)
        info.fromObject = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
    if constexpr (detail::HasReflect<T>::value) {
        TypeBuilder<T> builder(info);
        T::Reflect(builder);
    }
    return info;
}

// Records (plain structs with a Reflect) read and write their registered fields.
template <class T> struct Serde<T, std::enable_if_t<detail::IsRecord<T>>> {
    static const TypeInfo& Info() {
        const TypeInfo* info = TypeRegistry::Instance().Of<T>();
        return info ? *info : TypeRegistry::Instance().Add<T>(typeid(T).name());
    }
    static void Read(const Json& j, T& out, ReadContext& ctx) {
        if (!j.is_object()) ctx.Fail(std::string("expected an object, got ") + JsonTypeName(j));
        const TypeInfo& info = Info();
        for (auto it = j.begin(); it != j.end(); ++it) {
            const FieldInfo* field = info.FindField(it.key());
            if (!field && ctx.ignoreUnknownFields()) continue;
            ReadContext::Scope scope(ctx, it.key());
            if (!field) ctx.Fail("'" + info.name + "' has no field '" + it.key() + "'");
            field->read(&out, it.value(), ctx);
        }
    }
    static Json Write(const T& value, WriteContext& ctx) {
        Json out = Json::object();
        for (const FieldInfo* field : Info().AllFields()) out[field->name] = field->write(&value, ctx);
        return out;
    }
};

}  // namespace engine
