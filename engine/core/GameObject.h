#pragma once
// An object in a scene: a name, tag, layer, active flag, one Transform and
// a list of components. Scenes own their objects; objects own their components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
struct TypeInfo;

class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new, empty, active object in the active scene (or under `parent`).
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);

    Transform& transform() { return *_transform; }
    const Transform& transform() const { return *_transform; }
    Scene* scene() const { return _scene; }

    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    // Layers are 0..31; anything else is logged and ignored.
    void SetLayer(int layer);

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _live; }
    void SetActive(bool active);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), nullptr);
        return ref;
    }
    // Adds a component of a registered type; null when the type is not a component.
    Component* AddComponent(const TypeInfo& type);

    template <class T> T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = As<T>(c.get())) return t;
        return nullptr;
    }
    // The component as a T, or null. A final class has no subclasses, so the
    // exact type decides: much cheaper than walking the hierarchy of every
    // component that is not one (RectTransform lookups in UI layout).
    template <class T> static T* As(Component* c) {
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else return dynamic_cast<T*>(c);
    }
    template <class T> bool TryGetComponent(T*& out) const { return (out = GetComponent<T>()) != nullptr; }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Searches this object, then its descendants depth first; inactive ones only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_live) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform->children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_live) return;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : _transform->children())
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = _transform; t; t = t->parent()) {
            const GameObject& go = t->gameObject();
            if (!includeInactive && !go._live) continue;
            if (T* found = go.GetComponent<T>()) return found;
        }
        return nullptr;
    }
    // By registered type or interface name, as scene files and tools name them.
    Component* GetComponent(std::string_view typeName) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    std::uint64_t sequence() const { return _sequence; }
    // False while a scene or template builds it: no callbacks reach it yet.
    bool constructed() const { return _constructed; }

private:
    friend class World;
    friend class Scene;
    friend class Transform;
    GameObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> component, const TypeInfo* type);
    void RefreshActiveInHierarchy();

    Transform* _transform = nullptr;
    Scene* _scene = nullptr;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _live = false;
    bool _constructed = true;
    std::uint64_t _sequence = 0;
    size_t _sceneSlot = 0;  // index in its scene's object list
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return _gameObject->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
