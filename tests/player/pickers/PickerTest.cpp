/*
 * Checks how objects lying in the world end up as amounts in the wallet. A pile is credited as a
 * whole on contact and its objects then fly only for show, while a loose drop is credited when its
 * flight ends. The fixture adds a player, a pile and loose logs to the shared world, and the tests
 * move the player and step time to trigger the pickups. The tree test runs the full path, from
 * damage through dropped logs to the wallet.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "player/combat/UnitHealth.h"
#include "player/pickers/CollectableResourceObjectPicker.h"
#include "player/pickers/CollectableResourceObjectStack.h"
#include "player/pickers/PickupableResourceObjectPicker.h"
#include "player/stacks/ObjectStackBase.h"
#include "tests/support/game/ResourceObjectWorld.h"

namespace {

// The plainest pile: every object at its foot.
class TestPile : public ObjectStackBase<ResourceObject> {
public:
    // Hands out nothing; the tests read the pile's objects through GetObjectList instead.
    ResourceObject* GetObject() override { return nullptr; }
    glm::vec3 GetObjectPosition(int) override { return glm::vec3(0.0f); }
    glm::vec3 GetObjectRotation(int) override { return glm::vec3(0.0f); }
    // Makes the base known to reflection, so a pile built from JSON counts as an
    // ObjectStackBase<ResourceObject>.
    static void Reflect(engine::TypeBuilder<TestPile>& t) {
        t.Base<ObjectStackBase<ResourceObject>>("ObjectStackBase<ResourceObject>");
    }
};

// Going back to the pool switches an object off, so hidden means landed. This holds only until the
// pool hands the same object out again.
bool Landed(const ResourceObject& object) { return !object.gameObject().activeSelf(); }

class Pickers : public resource_testing::ResourceObjectWorld {
protected:
    // Must run before Pile, whose JSON asks for the type by this name.
    Pickers() { engine::TypeRegistry::Instance().Add<TestPile>("PickerTestPile"); }

    // The player: a controller, the pile picker (0.05 s per object for the
    // first 20, flights of 0.3 s) and the loose-drop picker on layer 11.
    engine::GameObject& Player(float x = 0) {
        // Both tangents equal the slope 1 / 20, so the curve is a straight line and 12 objects get
        // 12 x 0.05 = 0.6 s. The layer field is a bit mask: 2048 is 1 << 11.
        engine::GameObject& go = Build(R"([{"id": "player", "name": "Player", "components": [
            {"type": "CharacterController", "fields": {"radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]}},
            {"type": "CollectableResourceObjectPicker", "fields": {"_pickedObjectsParent": {"ref": "pick"},
              "_totalPickTimeCurve": {"keys": [{"time": 0, "value": 0, "outTangent": 0.05}, {"time": 20, "value": 1, "inTangent": 0.05}]},
              "_jumpTweenSettings": {"Duration": 0.3}, "_scaleTweenSettings": {"Duration": 0.2, "EndScale": [0, 0, 0]},
              "_scaleStartDelay": 0.1}},
            {"type": "PickupableResourceObjectPicker", "fields": {"_resourcePickPoint": {"ref": "pick"},
              "_resourcesLayer": 2048, "_detectionRadius": 1.5, "_jumpSettings": {"Duration": 0.3}}}],
          "children": [{"id": "pick", "name": "Pick Point", "position": [0, 1, 0]}]}])");
        // Placed before the next step, so a player asked for at x = 10 is never seen at the pile.
        go.transform().SetPosition({x, 0, 0});
        return go;
    }
    TestPile& Pile(int count, int value, engine::GameObject** pileObject = nullptr) {
        engine::GameObject& go = Build(R"([{"id": "pile", "name": "Pile", "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2], "center": [0, 1, 0]}},
            {"type": "PickerTestPile"},
            {"type": "CollectableResourceObjectStack", "fields": {"_resourceStack": {"ref": "pile"},
              "_resource": {"asset": "assets/coins.json"}, "_autoPickCheckInterval": 0.5}}]}])");
        auto& pile = *go.GetComponent<TestPile>();
        // The objects go straight into the pile, each worth value, so the pile is worth count x
        // value.
        for (int i = 0; i < count; ++i) pile.ReceiveObject(ResourceObjectPool::Get(coins, value, {0, 0, 0}));
        if (pileObject) *pileObject = &go;
        return pile;
    }
    // A loose log lying at `x`, pickable or not.
    ResourceObject& Log(float x, bool pickupable = true) {
        ResourceObject* log = ResourceObjectPool::Get(wood, 1, {x, 0, 0});
        // A pooled object comes out not pickable, so a log that is meant to be found has to be
        // switched on here.
        log->SetPickupable(pickupable);
        return *log;
    }
};

TEST_F(Pickers, ReleasedCountSpreadsThePileOverItsTotalTimeOrReleasesAllAtOnceWithNone) {
    struct Case {
        float elapsed, total;
        int count, released;
    };
    // With 0.6 s for 12 objects the interval is 0.05 s, and a started interval releases its
    // object: 0.05 gives 1, 0.051 gives 2, and 0.56 / 0.05 = 11.2 gives 12. Later times stay at
    // the count, and an empty pile releases none.
    for (const Case& c : std::vector<Case>{{0, 0.6f, 12, 0},
                                           {0.01f, 0.6f, 12, 1},
                                           {0.05f, 0.6f, 12, 1},
                                           {0.051f, 0.6f, 12, 2},
                                           {0.56f, 0.6f, 12, 12},
                                           {5, 0.6f, 12, 12},
                                           {0, 0, 12, 12},  // no total time: all at once, no division by zero
                                           {0, -1, 3, 3},
                                           {1, 0.6f, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.elapsed << " of " << c.total << " for " << c.count);
        EXPECT_EQ(CollectableResourceObjectPicker::ReleasedCount(c.elapsed, c.total, c.count), c.released);
    }
    // The product of the first two arguments, held between the last two: 0.2 x 60 = 12 fits, 0.2 x
    // 1 is raised to 2, and 0.2 x 1000 = 200 is cut to 30.
    EXPECT_EQ(CollectableResourceObjectPicker::BurstCount(0.2f, 60, 2, 30), 12);
    EXPECT_EQ(CollectableResourceObjectPicker::BurstCount(0.2f, 1, 2, 30), 2);
    EXPECT_EQ(CollectableResourceObjectPicker::BurstCount(0.2f, 1000, 2, 30), 30);
}

TEST_F(Pickers, APileOfTwelveIsCreditedAtOnceThenFliesTopFirstTheLastLandingAfterTheTotalTime) {
    engine::GameObject* pileObject = nullptr;
    TestPile& pile = Pile(12, 5, &pileObject);
    // A copy made before the pickup, because the pile is already empty once it has been credited.
    std::vector<ResourceObject*> objects = pile.GetObjectList();
    engine::GameObject& player = Player(10);
    // The player spends these frames outside the 2 m trigger, so the move that follows is a real
    // entry.
    Step(2);
    player.transform().SetPosition({0, 0, 0});
    Step();  // enters: credited in this very frame
    EXPECT_EQ(coins->Amount(), 60);
    EXPECT_FALSE(pile.HasObject());

    // 12 objects over 0.6 s: one every 0.05 s, top of the pile first, each flying 0.3 s.
    StepSeconds(0.36);  // the top one left a frame after the credit
    EXPECT_TRUE(Landed(*objects.back()));
    EXPECT_FALSE(Landed(*objects.front()));
    StepSeconds(0.44);  // 0.8 s: the bottom one left after 0.55 s
    EXPECT_FALSE(Landed(*objects.front()));
    // This makes 0.92 s. The bottom object left after 11 x 0.05 = 0.55 s and flies 0.3 s, so it is
    // down at about 0.85 s.
    StepSeconds(0.12);
    for (ResourceObject* o : objects) EXPECT_TRUE(Landed(*o));
    // The landings add nothing, or the pile would be paid for twice.
    EXPECT_EQ(coins->Amount(), 60);

    // Staying on: the pile is checked again, and an empty pile gives nothing.
    pile.ReceiveObject(ResourceObjectPool::Get(coins, 7, {0, 0, 0}));
    // Longer than the 0.5 s check interval, so at least one new check falls within it: 60 + 7 =
    // 67.
    StepSeconds(0.6);
    EXPECT_EQ(coins->Amount(), 67);
    player.transform().SetPosition({10, 0, 0});
    Step();
    // Refilled only after the player has left. The full second below covers two check intervals,
    // and neither may pick it up.
    pile.ReceiveObject(ResourceObjectPool::Get(coins, 7, {0, 0, 0}));
    StepSeconds(1);
    EXPECT_EQ(coins->Amount(), 67);
    // Leaving also clears the stack's link to its picker.
    EXPECT_EQ(pileObject->GetComponent<CollectableResourceObjectStack>()->Picker(), nullptr);
}

TEST_F(Pickers, ALooseDropIsCreditedOnceWhenItLandsAndNeverPickedTwice) {
    Player(0);
    // With a detection radius of 1.5, this log is in reach, the one at 0.5 is in reach but not
    // pickable, and the one at 5 is too far away.
    ResourceObject& near = Log(1);
    ResourceObject& flying = Log(0.5f, false);  // still in the air
    ResourceObject& far = Log(5);
    Step();
    // The flag is cleared as soon as the flight starts, which keeps later frames from picking the
    // same log again while it is still active.
    EXPECT_FALSE(near.IsPickupable());
    EXPECT_EQ(wood->Amount(), 0);  // not before it lands
    EXPECT_TRUE(flying.gameObject().activeSelf());
    StepSeconds(0.2);
    EXPECT_EQ(wood->Amount(), 0);
    // 0.4 s in total, past the 0.3 s flight; the check at 0.2 s fell inside it.
    StepSeconds(0.2);
    EXPECT_EQ(wood->Amount(), 1);
    EXPECT_TRUE(Landed(near));
    StepSeconds(1);
    EXPECT_EQ(wood->Amount(), 1);
    EXPECT_TRUE(far.IsPickupable());
    EXPECT_TRUE(flying.gameObject().activeSelf());
}

TEST_F(Pickers, AChoppedTreeDropsWoodThatBecomesPickableOnLandingAndReachesTheWallet) {
    engine::GameObject& tree = Build(R"([{"id": "tree", "name": "Tree", "position": [1, 0, 0], "components": [
        {"type": "Unit", "fields": {"_statsByType": [
          {"Type": 0, "Stat": {"type": "UnitStatInt", "BaseValue": {"_useValue": true, "_value": 10}}}]}},
        {"type": "UnitHealth", "fields": {"_isMortal": false, "_attackableHealthPercentage": 0.5, "Unit": {"ref": "tree"}}},
        {"type": "UnitDamageResourceDropper", "fields": {"_resource": {"asset": "assets/wood.json"},
          "_resourceValue": {"_useValue": true, "_value": 2},
          "_resourceAmountPerHitPoint": {"_useValue": true, "_value": 0.5}, "_resourceDropRadius": 0.5,
          "_jumpTweenSettings": {"Duration": 0.4}, "_downScaleTweenSettings": {"Duration": 0.4, "EndScale": [1, 1, 1]},
          "_unitHealth": {"ref": "tree"}}}]}])");
    Step();
    auto& health = *tree.GetComponent<ZanthGames::CombatSystem::UnitHealth>();
    health.Damage(3);  // ceil(0.5 x 3) = 2 logs worth 2 each
    // The player arrives after the logs were thrown. The tree stands 1 away and scatters them up
    // to 0.5, so they come down within the detection radius of 1.5.
    Player(0);
    // Shorter than the 0.4 s jump of the drop, so the logs are close by but still locked against
    // pickup.
    StepSeconds(0.3);
    EXPECT_EQ(wood->Amount(), 0);  // in the air: not pickable yet
    StepSeconds(0.8);  // landed, picked, flown to the player
    // By 1.1 s the 0.4 s fall and the 0.3 s flight to the player are both over: 2 logs x 2 = 4.
    EXPECT_EQ(wood->Amount(), 4);
    StepSeconds(1);
    EXPECT_EQ(wood->Amount(), 4);
}

}  // namespace
