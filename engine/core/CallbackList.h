/*
 * Holds a callback's wired entries and its code listeners, and converts the entries to and from
 * JSON. The checks are done once, on reading: ReadEntry resolves the target, looks the method up
 * by name in the target's registered type, checks the arguments and stores a closure in the entry.
 * Invoke then runs these closures on the targets that still exist and raises the listeners with
 * the same arguments. Write needs just the target, method name and fixed argument, as reading
 * rebuilds the closure.
 */
#pragma once
// Designer-wired callbacks: a list stored in scene files, each entry a
// target (object or component) and one of its registered methods, with an
// optional fixed argument; code may add runtime listeners beside them.
//
//   "_onCompleted": [{"target": "door/Door", "method": "Open"},
//                    {"target": "label", "method": "SetActive", "arg": true},
//                    {"target": {"asset": "assets/ui/Shop.json"}, "method": "RaiseOnOpen"}]
#include <functional>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SafeInvoke.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

template <class... Args>
class CallbackList {
public:
    // ReadEntry sets call for an entry from a file. An entry given to AddEntry must bring its own,
    // because an empty std::function throws when it is called.
    struct Entry {
        Ref<Object> target;
        std::string method;
        Json argument;  // null: the callback's own arguments are passed on
        std::function<void(Object*, Args...)> call;
    };

    // Persistent entries first, in list order, then runtime listeners. A
    // destroyed target is skipped; what a callback throws is logged.
    void Invoke(Args... args) const {
        for (const Entry& entry : _entries) {
            Object* target = entry.target.get();
            if (!target) continue;
            SafeInvoke("callback '" + entry.method + "'", target, [&] { entry.call(target, args...); });
        }
        _listeners.Raise(args...);
    }

    EventHandle AddListener(std::function<void(Args...)> listener) { return _listeners.Subscribe(std::move(listener)); }
    void RemoveListener(EventHandle& handle) { _listeners.Unsubscribe(handle); }
    void RemoveAllListeners() { _listeners.Clear(); }

    const std::vector<Entry>& entries() const { return _entries; }
    size_t GetPersistentEventCount() const { return _entries.size(); }
    void AddEntry(Entry entry) { _entries.push_back(std::move(entry)); }
    void ClearEntries() { _entries.clear(); }

private:
    std::vector<Entry> _entries;
    Event<Args...> _listeners;
};

template <class... Args> struct Serde<CallbackList<Args...>> {
    using List = CallbackList<Args...>;

    static void Read(const Json& j, List& out, ReadContext& ctx) {
        if (!j.is_array()) ctx.Fail(std::string("expected an array of callbacks, got ") + JsonTypeName(j));
        // The old entries go first, so reading replaces the list; runtime listeners stay.
        out.ClearEntries();
        for (size_t i = 0; i < j.size(); ++i) {
            ReadContext::Scope scope(ctx, i);
            out.AddEntry(ReadEntry(j[i], ctx));
        }
    }

    static Json Write(const List& list, WriteContext& ctx) {
        Json out = Json::array();
        for (const auto& e : list.entries()) {
            const Object* target = e.target.get();
            // A data asset is written by its path, so the entry does not depend on an instance id
            // of this run.
            auto* asset = dynamic_cast<const DataAsset*>(target);
            Json entry{{"target", asset ? Json{{"asset", asset->assetPath()}} : ctx.Reference(target)}, {"method", e.method}};
            if (!e.argument.is_null()) entry["arg"] = e.argument;
            out.push_back(std::move(entry));
        }
        return out;
    }

private:
    // The checks rely on Fail not returning: the code after them uses the values without testing
    // them again.
    static typename List::Entry ReadEntry(const Json& j, ReadContext& ctx) {
        if (!j.is_object() || !j.contains("target") || !j.contains("method") || !j["method"].is_string())
            ctx.Fail("expected {\"target\": ..., \"method\": \"...\"}");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "target" && it.key() != "method" && it.key() != "arg")
                ctx.Fail("unknown callback key '" + it.key() + "'");
        typename List::Entry entry;
        entry.method = j["method"].get<std::string>();
        const Json& targetJson = j["target"];
        Object* target = nullptr;
        if (targetJson.is_object() && targetJson.contains("asset")) {
            // A data asset (a panel's open/close event raised by a button).
            ReadContext::Scope scope(ctx, "target");
            target = ctx.LoadAsset(ExpectTaggedString(targetJson, "asset", ctx));
        } else {
            std::string targetText = targetJson.is_string() ? targetJson.get<std::string>()
                                                            : std::string(ExpectTaggedString(targetJson, "ref", ctx));
            target = ctx.ResolveReference(targetText);
            if (!target) ctx.Fail("no object with id '" + targetText + "'");
        }
        const TypeInfo* type = target->typeInfo();
        const MethodInfo* method = type ? type->FindMethod(entry.method) : nullptr;
        if (!method)
            ctx.Fail("'" + (type ? type->name : std::string("object")) + "' has no callable method '" + entry.method + "'");
        entry.target.Reset(target);
        // The closures convert the target through the type that owns the method, which need not be
        // the target's own type.
        const TypeInfo* owner = method->owner;
        if (j.contains("arg")) {
            if (!method->bindArgument) ctx.Fail("method '" + entry.method + "' takes no single argument");
            entry.argument = j["arg"];
            ReadContext::Scope scope(ctx, "arg");
            // The fixed argument is converted here, once; the closure then ignores whatever the
            // callback is raised with.
            auto bound = method->bindArgument(entry.argument, ctx);
            entry.call = [bound, owner](Object* t, Args...) { bound(owner->fromObject(t)); };
        } else if (method->parameters.empty()) {
            auto invoke = method->invoke;
            entry.call = [invoke, owner](Object* t, Args...) { invoke(owner->fromObject(t), nullptr); };
        } else {
            // Types must match exactly once const and references are dropped: a const std::string&
            // argument fits a std::string parameter, but an int does not fit a float.
            const std::vector<std::type_index> expected = {std::type_index(typeid(std::decay_t<Args>))...};
            if (method->parameters != expected)
                ctx.Fail("method '" + entry.method + "' does not take the callback's arguments");
            auto invoke = method->invoke;
            entry.call = [invoke, owner](Object* t, Args... args) {
                // One pointer per argument, in order: for (int, float) the array holds the address
                // of the int, that of the float, then nullptr. The closing nullptr keeps the array
                // from having zero length when Args is empty. The pointers refer to this call's
                // parameters, so they are valid only until it returns.
                void* pointers[] = {const_cast<void*>(static_cast<const void*>(&args))..., nullptr};
                invoke(owner->fromObject(t), pointers);
            };
        }
        return entry;
    }
};

}  // namespace engine
