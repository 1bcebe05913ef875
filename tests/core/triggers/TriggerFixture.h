#pragma once
// A world for trigger tests: trigger and physics types registered, scenes
// built from JSON, templates made in code, bodies that count as movers for
// trigger events, and a component whose wired methods write to a journal.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/triggers/TriggerTypes.h"
#include "engine/core/AssetProvider.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/loop/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestWorld.h"

namespace triggers_test {

using Journal = std::vector<std::string>;

// Designer-wired callbacks land here.
class Recorder : public engine::Behaviour {
public:
    Journal* journal = nullptr;
    void Note(const char* what) {
        if (journal) journal->push_back(what);
    }
    void EditorEnter() { Note("editor enter"); }
    void EditorExit() { Note("editor exit"); }
    void FirstEnter() { Note("first enter"); }
    void LastExit() { Note("last exit"); }
    void Completed() { Note("completed callback"); }
    void Changed() { Note("changed callback"); }
    static void Reflect(engine::TypeBuilder<Recorder>& t) {
        t.Method("EditorEnter", &Recorder::EditorEnter)
            .Method("EditorExit", &Recorder::EditorExit)
            .Method("FirstEnter", &Recorder::FirstEnter)
            .Method("LastExit", &Recorder::LastExit)
            .Method("Completed", &Recorder::Completed)
            .Method("Changed", &Recorder::Changed);
    }
};

// A component kind for the type filters, with an interface of its own.
class Carryable : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<Carryable>& t) { t.Implements("ICarryable"); }
};

// Templates made in code, by path.
class TemplateShelf : public engine::AssetProvider {
public:
    void Put(const std::string& path, engine::Json root) {
        _templates[path] = std::make_unique<engine::Template>(path, std::move(root));
    }
    engine::DataAsset& LoadAsset(std::string_view path) override {
        throw engine::ContentError(std::string(path) + ": no such asset in this test");
    }
    const engine::Template& LoadTemplate(std::string_view path) override {
        auto it = _templates.find(std::string(path));
        if (it == _templates.end()) throw engine::ContentError(std::string(path) + ": no such template in this test");
        return *it->second;
    }

private:
    std::map<std::string, std::unique_ptr<engine::Template>> _templates;
};

enum class BodyKind { CharacterController, KinematicRigidbody, PlainCollider };

inline const char* Name(BodyKind kind) {
    switch (kind) {
        case BodyKind::CharacterController: return "character controller";
        case BodyKind::KinematicRigidbody: return "kinematic rigidbody";
        case BodyKind::PlainCollider: return "plain collider";
    }
    return "?";
}

// One engine with its world; table tests make one per case.
struct TriggerScene {
    // One fixed step per frame, in steps that add up exactly.
    static constexpr float kFrame = 0.125f;

    TriggerScene() {
        engine::RegisterPhysicsTypes();
        RegisterTriggerTypes();
        auto& registry = engine::TypeRegistry::Instance();
        registry.Add<Recorder>("Recorder");
        registry.Add<Carryable>("Carryable");
        tw.world().SetAssetProvider(&shelf);
        engine::Time::SetFixedDeltaTime(kFrame);
    }

    std::vector<engine::GameObject*> Build(const engine::Json& objects) {
        engine::BuildOptions options;
        options.file = "test scene";
        return engine::BuildObjects(objects, options);
    }
    engine::GameObject& Object(const std::string& name) {
        engine::GameObject* go = tw.world().FindGameObject(name);
        if (!go) throw std::runtime_error("no live object named " + name);
        return *go;
    }
    template <class T> T& Get(const std::string& name) { return *Object(name).GetComponent<T>(); }

    // A body of radius 0.5 that can set off triggers (unless it is a plain collider).
    engine::GameObject& Body(const std::string& name, const glm::vec3& position,
                             BodyKind kind = BodyKind::KinematicRigidbody) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.transform().SetPosition(position);
        if (kind == BodyKind::CharacterController) {
            auto& controller = go.AddComponent<engine::CharacterController>();
            controller.SetHeight(1.0f);
        } else {
            if (kind == BodyKind::KinematicRigidbody) go.AddComponent<engine::Rigidbody>();
            go.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        }
        return go;
    }
    static void MoveBy(engine::GameObject& body, const glm::vec3& delta) {
        if (auto* controller = body.GetComponent<engine::CharacterController>()) controller->Move(delta);
        else body.transform().SetPosition(body.transform().position() + delta);
    }

    void Step(int frames = 1) { tw.Step(frames, kFrame); }

    // Journals the trigger's code events with the frame they came in.
    template <class Trigger> void Listen(Trigger& trigger) {
        trigger.OnEnter().Subscribe([this](engine::GameObject& o) { journal.push_back(Frame() + " enter " + o.name()); });
        trigger.OnExit().Subscribe([this](engine::GameObject& o) { journal.push_back(Frame() + " exit " + o.name()); });
    }
    static std::string Frame() { return std::to_string(engine::Time::frameCount()); }

    // Declared before the world: its shutdown still raises exits and cancels into them.
    Journal journal;
    TemplateShelf shelf;
    testing_support::TestWorld tw;
};

struct TriggerWorld : testing::Test, TriggerScene {};

// A 2x2x2 trigger box at the origin with the given trigger component.
inline engine::Json Zone(const std::string& name, engine::Json trigger, engine::Json extra = engine::Json::array()) {
    engine::Json components = engine::Json::array(
        {engine::Json{{"type", "BoxCollider"}, {"fields", {{"size", {2, 2, 2}}, {"isTrigger", true}}}},
         std::move(trigger)});
    for (auto& c : extra) components.push_back(c);
    return engine::Json{{"id", name}, {"name", name}, {"components", std::move(components)}};
}

}  // namespace triggers_test
