#pragma once
// Builds game objects from their JSON description (scene files, templates,
// clones). An object description:
//
//   {"id": "door", "name": "Door", "active": true, "tag": "Untagged", "layer": 0,
//    "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "Door", "enabled": true, "fields": {"_speed": 2.0}}],
//    "children": [ ... ]}
//
// or an instance of a template, whose own keys override the template root's:
//   {"id": "tree1", "template": "templates/tree.json", "position": [3, 0, 1]}
//
// Every object and component exists, with its fields read, before the first
// Awake of the batch. References inside one file name objects by id
// ({"ref": "door"} or {"ref": "door/Door"}).
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/platform/Json.h"

namespace engine {

class Scene;

struct BuildOptions {
    std::string file;                   // for error messages
    std::vector<std::string> pointer;   // JSON pointer of the array in the file (["objects"])
    Scene* scene = nullptr;             // null: the parent's scene, else the active one
    Transform* parent = nullptr;
    bool byExecutionOrder = false;      // scene activation sorts Awake by class order
    std::optional<glm::vec3> position;  // world pose of a single built root
    std::optional<glm::quat> rotation;
};

// Builds the objects of a JSON array and wakes them; returns the roots.
// Throws ContentError (and builds nothing) on a malformed description.
std::vector<GameObject*> BuildObjects(const Json& objects, const BuildOptions& options);

// The JSON description of a live object tree. References inside the tree
// become ids; references outside it name the object's instance id.
Json DescribeTree(const GameObject& root);

GameObject& Instantiate(const Template& original, Transform* parent = nullptr);
GameObject& Instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
// Clones a live object with its children and the serialized fields of its components.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

// Clones the component's object and returns the clone's matching component.
template <class T> T& Instantiate(const T& component, Transform* parent = nullptr) {
    const GameObject& source = component.gameObject();
    size_t index = 0;
    for (; index < source.components().size(); ++index)
        if (source.components()[index].get() == &component) break;
    GameObject& clone = Instantiate(source, parent);
    return dynamic_cast<T&>(*clone.components()[index]);
}
template <class T> T& Instantiate(const T& component, const glm::vec3& position, const glm::quat& rotation,
                                  Transform* parent = nullptr) {
    const GameObject& source = component.gameObject();
    size_t index = 0;
    for (; index < source.components().size(); ++index)
        if (source.components()[index].get() == &component) break;
    GameObject& clone = Instantiate(source, position, rotation, parent);
    return dynamic_cast<T&>(*clone.components()[index]);
}

}  // namespace engine
