/*
 * The constructor registers the types, stores a lock asset in memory, builds one pool object and
 * zeroes both resources, so a test body starts with a ready pool and nothing to spend. Tests then
 * ask for a payer, steer its mover directly and read the amounts through the asset lookups. The
 * pool and the payers both go through the same JSON builder, which finds components by registered
 * type name.
 */
#pragma once
// The repository's resources and resource-object template with a pool over
// coins and wood, and helpers that build payers and objects by JSON.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/values/LockSO.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/tween/Tween.h"
#include "game/GameTypes.h"
#include "player/movement/MovementInterfaces.h"
#include "player/resourceobjects/ResourceObject.h"
#include "player/resourceobjects/ResourceObjectSource.h"
#include "tests/support/TestWorld.h"

namespace resourceobjects_test {

// A mover whose intensity the test sets.
class FakeMover : public engine::Behaviour, public IMovingObject {
public:
    // Feeds both the intensity and the current speed. With the base speed fixed at 1, an intensity
    // of 0.5 also reads as half the base speed.
    float intensity = 0;
    float MoveIntensity() const override { return intensity; }
    float CurrentMoveSpeed() const override { return intensity; }
    float BaseMoveSpeed() const override { return 1; }
    static void Reflect(engine::TypeBuilder<FakeMover>&) {}
};

struct ResourceObjectWorld : testing::Test {
    ResourceObjectWorld() {
        RegisterGameTypes();
        // The name used here is the one Payer writes into its JSON, not the class name, so the two
        // strings must stay equal.
        engine::TypeRegistry::Instance().Add<FakeMover>("ResourceObjectTestMover");
        // With a linear ease a tween is halfway in value at half its time, which keeps expected
        // positions easy to compute.
        engine::Tween::SetDefaultEase(engine::Ease::Linear);
        auto lock = std::make_unique<LockSO>();
        lock->SetName("PaymentLock");
        tw.scenes().assets().Add("assets/test/PaymentLock.json", std::move(lock));
        Build(R"([{"name": "ResourceObjectPool", "position": [0, -50, 0], "components": [{"type": "ResourceObjectPool",
            "fields": {"_pooledObject": {"template": "templates/resources/ResourceObject.json"},
              "_keys": [{"asset": "assets/resources/Coins.json"}, {"asset": "assets/resources/Wood.json"}]}}]}])");
        // The amounts are reset after loading, so tests count from zero whatever the asset files
        // hold.
        Coins().SetAmount(0);
        Wood().SetAmount(0);
    }

    Resource& Coins() { return tw.scenes().assets().Load<Resource>("assets/resources/Coins.json"); }
    Resource& Wood() { return tw.scenes().assets().Load<Resource>("assets/resources/Wood.json"); }
    LockSO& Lock() { return tw.scenes().assets().Load<LockSO>("assets/test/PaymentLock.json"); }

    std::vector<engine::GameObject*> Build(const std::string& json) {
        engine::BuildOptions options;
        options.file = "resource object test";
        return engine::BuildObjects(engine::Json::parse(json), options);
    }
    // A payer at `at` with a mover and a source; `fields` go to the source.
    BasicResourceObjectSource& Payer(const std::string& name, const std::string& at = "[0, 0, 0]",
                                     const std::string& fields = "{}") {
        // The position and the fields are pasted in unquoted, so they must be valid JSON
        // themselves: an array such as [0, 0, 0] and an object.
        engine::GameObject& go = *Build(R"([{"name": ")" + name + R"(", "position": )" + at + R"(, "components": [
            {"type": "ResourceObjectTestMover"}, {"type": "BasicResourceObjectSource", "fields": )" + fields + "}]}]")
                                      .front();
        return *go.GetComponent<BasicResourceObjectSource>();
    }
    // Dereferences the lookup unchecked, so the source must come from Payer, which puts a mover on
    // the same object.
    static FakeMover& MoverOf(BasicResourceObjectSource& source) { return *source.GetComponent<FakeMover>(); }

    testing_support::TestWorld tw;
};

}  // namespace resourceobjects_test
