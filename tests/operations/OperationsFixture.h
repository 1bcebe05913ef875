/*
 * Sets up a small world for operations tests without reading level files: the constructor
 * registers the types, hooks up in-memory assets, adds the supply template and builds one Managers
 * object. Tests then add objects as JSON text, put together by Spec, PileComponent and CarrierJson
 * and turned into live objects by Build. Object and Get find them again by name and throw when one
 * is missing, so a misspelt name ends the test with a message. Give puts items on a carrier, and
 * IdleItems tells how many lie in the pool.
 */
#pragma once
// A world with the game's types, an in-memory supply item with a visual per
// kind, the item pool and the job boards, and builders of carriers and
// spots wired the way level files wire them.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/GameTypes.h"
#include "operations/staff/StaffBase.h"
#include "operations/supplies/SupplyObjectPool.h"
#include "tests/support/MemoryAssets.h"
#include "tests/support/TestWorld.h"

namespace operations_test {

inline const SupplySpecification kTowel{SupplyState::Unused, SupplyType::Towel};
inline const SupplySpecification kUsedTowel{SupplyState::Used, SupplyType::Towel};
inline const SupplySpecification kFoodPlate{SupplyState::Unused, SupplyType::FoodPlate};
inline const SupplySpecification kEmptyPlate{SupplyState::Used, SupplyType::EmptyPlate};

// {"State": 1, "Type": 1}
inline std::string Spec(const SupplySpecification& spec) {
    return R"({"State": )" + std::to_string(static_cast<int>(spec.State)) + R"(, "Type": )" +
           std::to_string(static_cast<int>(spec.Type)) + "}";
}

// A pile whose arrivals fly for `flight` seconds.
inline std::string PileComponent(float flight = 0.2f) {
    // One value sets both travel and turning, so the two end together: 0.2 is written as 0.200000
    // for Duration and RotationDuration alike.
    return R"({"type": "SupplyResourceStack_Single", "fields": {"_receiveAnimationSettings": {"TravelType": 1, "Duration": )" +
           std::to_string(flight) + R"(, "RotationDuration": )" + std::to_string(flight) + "}}}";
}

struct OperationsWorld : testing::Test {
    // The order matters: types are registered before JSON names them, and the asset provider and
    // the supply template are in place before Build creates the pool that refers to that template.
    OperationsWorld() {
        RegisterGameTypes();
        // With linear easing a tween is halfway after half its time, which keeps positions in
        // mid-flight easy to work out. The setting is global, not part of this world.
        engine::Tween::SetDefaultEase(engine::Ease::Linear);
        tw.world().SetAssetProvider(&assets);
        // Each visual's ref is the id of a child listed below, so a new supply kind needs an entry
        // in _visualData and a child with the matching id.
        AddTemplate("templates/supply.json", R"({"name": "Supply", "components": [{"type": "SupplyObject", "fields": {
            "_visualData": [
              {"SupplySpecification": )" + Spec(kTowel) + R"(, "Visual": {"ref": "towel"}},
              {"SupplySpecification": )" + Spec(kUsedTowel) + R"(, "Visual": {"ref": "usedTowel"}},
              {"SupplySpecification": )" + Spec(kFoodPlate) + R"(, "Visual": {"ref": "plate"}},
              {"SupplySpecification": )" + Spec(kEmptyPlate) + R"(, "Visual": {"ref": "emptyPlate"}}]}}],
            "children": [{"id": "towel", "name": "Towel"}, {"id": "usedTowel", "name": "Used Towel"},
                         {"id": "plate", "name": "Plate"}, {"id": "emptyPlate", "name": "Empty Plate"}]})");
        Build(R"([{"name": "Managers", "components": [
            {"type": "SupplyObjectPool", "fields": {"_pooledObject": {"template": "templates/supply.json"}}},
            {"type": "DirtySpotsManager"}, {"type": "SupplyRequestManager"},
            {"type": "DispenserManager"}, {"type": "TransformatorManager"}]}])");
    }

    // Adding a path a second time replaces the earlier template and destroys it. Malformed JSON
    // throws from parse.
    void AddTemplate(const std::string& path, const std::string& json) {
        assets.templates[path] = std::make_unique<engine::Template>(path, engine::Json::parse(json));
    }
    // Builds the objects of a JSON array (references resolve inside it); returns the first root.
    engine::GameObject& Build(const std::string& json) {
        engine::BuildOptions options;
        options.file = "test scene";
        // front() needs at least one root, so the array must not be empty.
        return *engine::BuildObjects(engine::Json::parse(json), options).front();
    }
    engine::GameObject& Object(const std::string& name) {
        engine::GameObject* go = tw.world().FindGameObject(name);
        if (!go) throw std::runtime_error("no object " + name);
        return *go;
    }
    template <class T> T& Get(const std::string& name) {
        T* component = Object(name).GetComponent<T>();
        if (!component) throw std::runtime_error("no component on " + name);
        return *component;
    }

    // A carrier object: `staffType` with its unit (stack capacity `capacity`) and its pile.
    static std::string CarrierJson(const std::string& name, const std::string& staffType, int capacity, int priority = 0,
                                   const std::string& extraFields = "") {
        // The name doubles as the id that _unit refers to, and the pile's id adds _pile: "Maid"
        // gives the ids Maid and Maid_pile and a child object called "Maid Pile". extraFields is
        // pasted straight after the priority number, so it must be empty or begin with a comma, as
        // in `, "_field": 1`.
        return R"({"id": ")" + name + R"(", "name": ")" + name + R"(", "components": [
            {"type": "Unit", "fields": {"_statsByType": [{"Type": 5, "Stat": {"type": "UnitStatInt",
              "BaseValue": {"_useValue": true, "_value": )" + std::to_string(capacity) + R"(}}}]}},
            {"type": ")" + staffType + R"(", "fields": {"_unit": {"ref": ")" + name + R"("}, "_stack": {"ref": ")" + name +
               R"(_pile"}, "_priority": )" + std::to_string(priority) + extraFields + R"(}}],
            "children": [{"id": ")" + name + R"(_pile", "name": ")" + name + R"( Pile", "position": [0, 1, 0], "components": [)" +
               PileComponent() + "]}]}";
    }
    // staffType picks the component that is built and TStaff the type it is fetched as; if they
    // don't fit, Get throws. The lookup goes by name, so give each carrier in a test its own.
    template <class TStaff = StaffBase>
    TStaff& Carrier(const std::string& name, const std::string& staffType, int capacity, int priority = 0,
                    const std::string& extraFields = "") {
        Build("[" + CarrierJson(name, staffType, capacity, priority, extraFields) + "]");
        return Get<TStaff>(name);
    }

    // A new item of `spec`, already in the carrier's pile (its flight runs).
    SupplyObject* Give(StaffBase& staff, const SupplySpecification& spec) {
        // Starts at height 3, away from the pile, so the item has a distance to fly.
        SupplyObject* item = SupplyFactory::Create(spec, {0, 3, 0});
        staff.ReceiveObject(item);
        return item;
    }

    // Counts the direct children of the pool's transform, so an item parented elsewhere, such as
    // under a pile, is not included.
    int IdleItems() { return static_cast<int>(GlobalObjectPool<SupplyObject>::GetPool().transform().children().size()); }

    // Declared before tw and so destroyed after it: the world holds a pointer to these assets and
    // must go first.
    testing_support::MemoryAssets assets;
    testing_support::TestWorld tw;
};

}  // namespace operations_test
