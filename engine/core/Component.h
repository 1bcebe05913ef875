#pragma once
// A part of a game object. Components without a lifecycle (Transform) derive
// from this directly; everything with callbacks derives from Behaviour.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    // Creation sequence: the scene order of components, used to break ties
    // between equal execution orders.
    std::uint64_t sequence() const { return _sequence; }
    // Execution order of this component's registered class (0 when unregistered).
    int executionOrder() const;

protected:
    Component();

private:
    friend class GameObject;
    friend class World;
    GameObject* _gameObject = nullptr;
    std::uint64_t _sequence = 0;
};

}  // namespace engine
