/*
 * Builds game objects, attaches their components and keeps the live flag in step with the object's
 * own active flag, its parent, its construction state and its destruction mark. A change of the
 * live flag is passed on to the World, which a repeated SetActive with the same value never
 * reaches.
 */
#include "engine/core/GameObject.h"

#include <typeindex>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : _scene(scene) {
    SetName(std::move(name));
    auto transform = std::unique_ptr<Transform>(new Transform());
    _transform = transform.get();
    transform->_gameObject = this;
    transform->SetName(this->name());
    // Added by hand rather than through Attach, so the transform is component 0 from the start.
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return World::Current()->CreateGameObject(std::move(name), parent);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A game object's layer must be 0..31, not " + std::to_string(layer), this);
        return;
    }
    _layer = layer;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform->parent();
    const bool parentLive = parent ? parent->gameObject()._live : true;
    // Reading the parent's live flag is enough, as it already depends on the parent's own parent:
    // an active child under a parent that is not live is not live either.
    const bool live = _constructed && _activeSelf && parentLive && !IsMarkedForDestroy();
    if (live == _live) return;
    _live = live;
    _transform->NoteTreeChanged();
    if (World* world = World::Current()) world->OnLiveChanged(*this);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.createComponent) return nullptr;
    std::unique_ptr<Component> component = type.createComponent();
    Component* raw = component.get();
    Attach(std::move(component), &type);
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component, const TypeInfo* type) {
    Component& c = *component;
    c._gameObject = this;
    c.SetName(name());
    // Without a given type, the component's dynamic class is looked up in the registry.
    c.SetTypeInfo(type ? type : TypeRegistry::Instance().Find(std::type_index(typeid(c))));
    World* world = World::Current();
    if (world) {
        c._sequence = world->NextSequence();
        world->_byId[c.GetInstanceID()] = &c;
    }
    _components.push_back(std::move(component));
    _transform->NoteTreeChanged();
    // An object under construction is not live, so its components are not activated here.
    if (world && _live)
        if (auto* b = dynamic_cast<Behaviour*>(&c)) world->ActivateComponent(*b);
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    for (const auto& c : _components)
        if (c->typeInfo() && c->typeInfo()->IsA(typeName)) return c.get();
    return nullptr;
}

}  // namespace engine
