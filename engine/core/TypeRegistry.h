#pragma once
// Reflection: each component, data-asset and record class registers its
// name, base, interfaces, execution order, serialized fields and callable
// methods once, through member pointers:
//
//   void SaveManager::Reflect(engine::TypeBuilder<SaveManager>& t) {
//       t.Base<Singleton<SaveManager>>().Order(-210)
//        .Field("_autoSave", &SaveManager::_autoSave)
//        .Method("ForceSave", &SaveManager::ForceSave);
//   }
//   engine::TypeRegistry::Instance().Add<SaveManager>("SaveManager");
//
// Scene, template and asset files are read through it, designer-wired
// callbacks call its methods and the debug tools list its fields.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/PolymorphicRecord.h"
#include "engine/core/Serde.h"

namespace engine {

class Component;
class DataAsset;

enum class TypeKind { Component, Asset, Record, Other };

struct FieldInfo {
    std::string name;
    std::function<void(void* self, const Json& value, ReadContext& ctx)> read;
    std::function<Json(const void* self, WriteContext& ctx)> write;
};

struct MethodInfo {
    std::string name;
    const struct TypeInfo* owner = nullptr;
    std::vector<std::type_index> parameters;
    // Calls with one pointer per parameter, each to a value of that parameter's type.
    std::function<void(void* self, void* const* args)> invoke;
    // For one-parameter methods: reads the argument from JSON and returns a call that
    // passes it (designer-wired callbacks with a fixed argument).
    std::function<std::function<void(void* self)>(const Json& arg, ReadContext& ctx)> bindArgument;
};

struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    TypeKind kind = TypeKind::Other;
    const TypeInfo* base = nullptr;
    std::vector<std::string> interfaces;
    std::optional<int> order;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::unique_ptr<DataAsset>()> createAsset;
    // Adjusts an Object* of this type (or a subclass) to a pointer to this type.
    std::function<void*(Object*)> fromObject;
    // Records kept by base pointer (PolymorphicRecord): made by name, and
    // adjusted to this type the way fromObject is.
    std::function<std::unique_ptr<PolymorphicRecord>()> createRecord;
    std::function<void*(PolymorphicRecord*)> fromRecord;

    // The declared order, else the nearest base's, else 0.
    int ExecutionOrder() const;
    // True when this type, a base or an implemented interface has the name.
    bool IsA(std::string_view typeName) const;
    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    // Fields of the bases first, then this type's own.
    std::vector<const FieldInfo*> AllFields() const;
};

template <class T> class TypeBuilder;

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    // Registers T under a name, calling T::Reflect(TypeBuilder<T>&) when it exists.
    // Registering a type again returns the existing entry.
    template <class T> TypeInfo& Add(std::string name);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T> const TypeInfo* Of() const { return Find(std::type_index(typeid(T))); }
    std::vector<const TypeInfo*> All() const;

private:
    TypeInfo& Insert(std::string name, std::type_index type);
    std::vector<std::unique_ptr<TypeInfo>> _types;
    std::unordered_map<std::string, TypeInfo*> _byName;
    std::unordered_map<std::type_index, TypeInfo*> _byType;
};

namespace detail {
template <class Arg>
concept FixedArgument = std::is_default_constructible_v<Arg> &&
                        requires(const Json& j, Arg& value, ReadContext& ctx) { Serde<Arg>::Read(j, value, ctx); };
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    // The base must be registered already, or gets registered now under `name`.
    template <class B> TypeBuilder& Base(std::string name = {}) {
        static_assert(std::is_base_of_v<B, T>);
        const TypeInfo* base = TypeRegistry::Instance().Of<B>();
        if (!base) base = &TypeRegistry::Instance().Add<B>(name.empty() ? typeid(B).name() : std::move(name));
        _info.base = base;
        return *this;
    }
    TypeBuilder& Order(int order) {
        _info.order = order;
        return *this;
    }
    TypeBuilder& Implements(std::string_view interfaceName) {
        _info.interfaces.emplace_back(interfaceName);
        return *this;
    }
    // The member may be declared on a base of T.
    template <class F, class Owner> TypeBuilder& Field(std::string name, F Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        FieldInfo field;
        field.name = std::move(name);
        field.read = [member](void* self, const Json& value, ReadContext& ctx) {
            Serde<F>::Read(value, static_cast<T*>(self)->*member, ctx);
        };
        field.write = [member](const void* self, WriteContext& ctx) {
            return Serde<F>::Write(static_cast<const T*>(self)->*member, ctx);
        };
        _info.fields.push_back(std::move(field));
        return *this;
    }
    template <class R, class... P> TypeBuilder& Method(std::string name, R (T::*fn)(P...)) {
        AddMethod<P...>(std::move(name), [fn](T* self, P... args) { (self->*fn)(std::forward<P>(args)...); });
        return *this;
    }
    template <class R, class... P> TypeBuilder& Method(std::string name, R (T::*fn)(P...) const) {
        AddMethod<P...>(std::move(name), [fn](T* self, P... args) { (self->*fn)(std::forward<P>(args)...); });
        return *this;
    }

private:
    template <class... P, class Call> void AddMethod(std::string name, Call call) {
        MethodInfo m;
        m.name = std::move(name);
        m.owner = &_info;
        m.parameters = {std::type_index(typeid(std::decay_t<P>))...};
        m.invoke = [call](void* self, void* const* args) {
            Invoke<P...>(call, static_cast<T*>(self), args, std::index_sequence_for<P...>{});
        };
        // A fixed argument needs a value read from JSON; a method taking an
        // object (a trigger's other side) is only ever called with its own.
        if constexpr (sizeof...(P) == 1) {
            using Arg = std::decay_t<std::tuple_element_t<0, std::tuple<P...>>>;
            if constexpr (detail::FixedArgument<Arg>) {
                m.bindArgument = [call](const Json& json, ReadContext& ctx) -> std::function<void(void*)> {
                    auto value = std::make_shared<Arg>();
                    Serde<Arg>::Read(json, *value, ctx);
                    return [call, value](void* self) { call(static_cast<T*>(self), *value); };
                };
            }
        }
        _info.methods.push_back(std::move(m));
    }
    template <class... P, class Call, size_t... I>
    static void Invoke(const Call& call, T* self, void* const* args, std::index_sequence<I...>) {
        call(self, *static_cast<std::decay_t<P>*>(args[I])...);
    }

    TypeInfo& _info;
};

namespace detail {
template <class T, class = void> struct HasReflect : std::false_type {};
template <class T>
struct HasReflect<T, std::void_t<decltype(T::Reflect(std::declval<TypeBuilder<T>&>()))>> : std::true_type {};
}  // namespace detail

}  // namespace engine

#include "engine/core/TypeRegistry.inl"
