#pragma once
// Template bodies of EventSystem.h.
#include <vector>

#include "engine/core/SafeInvoke.h"

namespace engine {

namespace detail {
template <class H> bool IsLiveHandler(const Component& c) {
    if (!dynamic_cast<const H*>(&c)) return false;
    if (auto* b = dynamic_cast<const Behaviour*>(&c)) return b->isActiveAndEnabled();
    return c.gameObject().activeInHierarchy();
}
}  // namespace detail

template <class H> GameObject* FindEventHandler(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        GameObject& go = t->gameObject();
        for (const auto& c : go.components())
            if (detail::IsLiveHandler<H>(*c)) return &go;
    }
    return nullptr;
}

template <class H, class F> bool ExecuteEvent(GameObject* target, F&& call) {
    if (!target) return false;
    // Handlers may add or remove components; collect first, then call.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->components())
        if (detail::IsLiveHandler<H>(*c)) handlers.emplace_back(c.get());
    bool any = false;
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.get();
        if (!c || !detail::IsLiveHandler<H>(*c)) continue;
        any = true;
        SafeInvoke("pointer event", c, [&] { call(*dynamic_cast<H*>(c)); });
    }
    return any;
}

}  // namespace engine
