/*
 * Builds physics scene objects in a call or two and records trigger callbacks as text that a test
 * can compare. The builders return references to what they made, so a test can go on configuring
 * it, and Ball is put together from Spawn and AddSphere.
 */
#pragma once
// Builders for physics test scenes and a behaviour that writes the trigger
// callbacks it gets into a journal.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"

namespace test_physics {

using Journal = std::vector<std::string>;

// Journals "label.Enter:other" and keeps the count of colliders inside.
class TriggerLog : public engine::Behaviour {
public:
    // The journal is held by reference and must outlive this behaviour. Several logs may share
    // one, which then shows the order of callbacks between them.
    TriggerLog(Journal& journal, std::string label) : _journal(journal), _label(std::move(label)) {}
    // Rises on Enter and falls on Exit; Stay leaves it alone.
    int inside = 0;
    std::function<void(engine::Collider&)> onEnter;

    void OnTriggerEnter(engine::Collider& other) override {
        // The count and the journal are brought up to date before onEnter runs, so the hook sees
        // this entry included.
        ++inside;
        Write("Enter", other);
        // The hook is optional, and calling an empty std::function would throw.
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(engine::Collider& other) override { Write("Stay", other); }
    void OnTriggerExit(engine::Collider& other) override {
        --inside;
        Write("Exit", other);
    }

private:
    void Write(const char* what, engine::Collider& other) {
        _journal.push_back(_label + "." + what + ":" + other.gameObject().name());
    }
    Journal& _journal;
    std::string _label;
};

inline engine::GameObject& Spawn(const std::string& name, const glm::vec3& position) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.transform().SetPosition(position);
    return go;
}

inline engine::BoxCollider& AddBox(engine::GameObject& go, const glm::vec3& size, bool trigger = false) {
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return box;
}

inline engine::SphereCollider& AddSphere(engine::GameObject& go, float radius, bool trigger = false) {
    auto& sphere = go.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(radius);
    sphere.SetIsTrigger(trigger);
    return sphere;
}

// A moving body: a Rigidbody and a sphere.
inline engine::GameObject& Ball(const std::string& name, const glm::vec3& position, float radius = 0.5f) {
    engine::GameObject& go = Spawn(name, position);
    go.AddComponent<engine::Rigidbody>();
    AddSphere(go, radius);
    return go;
}

}  // namespace test_physics
