#pragma once
// Template bodies of TypeRegistry.h.
#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"

namespace engine {

namespace detail {
template <class T>
constexpr bool IsRecord = std::is_class_v<T> && !std::is_base_of_v<Object, T> && HasReflect<T>::value;
// Reads the fields of `info` (and its bases) from `j` into `self`, every member but `skip`.
void ReadRecordFields(const TypeInfo& info, void* self, const Json& j, ReadContext& ctx, std::string_view skip);
// Creates the record that a {"type": ...} element names, checked to be an `expected` (when registered).
std::unique_ptr<PolymorphicRecord> CreateTaggedRecord(const Json& j, const TypeInfo* expected, ReadContext& ctx,
                                                      const TypeInfo*& created);
Json WriteTaggedRecord(const PolymorphicRecord& record, WriteContext& ctx);
}  // namespace detail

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
    if constexpr (std::is_base_of_v<PolymorphicRecord, T>) {
        info.fromRecord = [](PolymorphicRecord* r) -> void* { return dynamic_cast<T*>(r); };
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.createRecord = [] { return std::unique_ptr<PolymorphicRecord>(new T()); };
    }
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
        detail::ReadRecordFields(Info(), &out, j, ctx, {});
    }
    static Json Write(const T& value, WriteContext& ctx) {
        Json out = Json::object();
        for (const FieldInfo* field : Info().AllFields()) out[field->name] = field->write(&value, ctx);
        return out;
    }
};


// A record held by a pointer to its base: "type" names the class to create.
template <class T> struct Serde<std::unique_ptr<T>, std::enable_if_t<std::is_base_of_v<PolymorphicRecord, T>>> {
    static void Read(const Json& j, std::unique_ptr<T>& out, ReadContext& ctx) {
        out.reset();
        if (j.is_null()) return;
        const TypeInfo* info = nullptr;
        std::unique_ptr<PolymorphicRecord> record =
            detail::CreateTaggedRecord(j, TypeRegistry::Instance().Of<T>(), ctx, info);
        T* typed = dynamic_cast<T*>(record.get());
        if (!typed) {
            ReadContext::Scope scope(ctx, "type");
            ctx.Fail("'" + info->name + "' is not a record of the field's type");
        }
        detail::ReadRecordFields(*info, info->fromRecord(record.get()), j, ctx, "type");
        record.release();
        out.reset(typed);
    }
    static Json Write(const std::unique_ptr<T>& value, WriteContext& ctx) {
        if (!value) return nullptr;
        return detail::WriteTaggedRecord(*value, ctx);
    }
};

}  // namespace engine
