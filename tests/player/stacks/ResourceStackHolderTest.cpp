/*
 * Checks the holder that puts a capacity and a rule on resource types in front of a stack, and the
 * two displays that show capacity. Carrier writes the JSON for a unit, its column and the holder,
 * BuildLevel turns it into objects, and one step lets them start before the tests use them. The
 * capacity comes from a stat on the unit, so tests can change it while the level runs and watch
 * the holder's events and the full bubble respond. The capacity label is tested apart from this,
 * against a holder whose numbers the test sets.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "player/stacks/CapacityDisplayer.h"
#include "player/stacks/ResourceStackHolder.h"
#include "player/stacks/UI_ResourceStackHolderCapacityDisplay.h"
#include "tests/player/stacks/ResourceStackFixture.h"

using namespace resource_stacks_test;

namespace {

using ResourceStackHolderTest = ResourceStackFixture;

// A carrier of `capacity` with a column and its holder; `children` go under it, `extra` objects follow it.
std::string Carrier(int capacity, bool oneType, const std::string& flight, const std::string& children = "",
                    const std::string& extra = "") {
    // The unit, the stack and the holder share one object, so both references name the carrier
    // itself. The pieces are joined into one JSON array: `children` is placed between brackets as
    // it is, while `extra` follows the carrier and must begin with a comma.
    return R"([{"id": "carrier", "name": "Carrier", "components": [
        {"type": "Unit", "fields": {"_statsByType": [{"Type": 5, "Stat": {"type": "UnitStatInt",
            "BaseValue": {"_useValue": true, "_value": )" +
           std::to_string(capacity) + R"(}}}]}},
        {"type": "SingleColumnResourceStack", "fields": {)" + flight + R"(}},
        {"type": "ResourceStackHolder", "fields": {"_unit": {"ref": "carrier"}, "_stack": {"ref": "carrier"},
            "_allowOnlyOneType": )" + (oneType ? "true" : "false") + "}}], \"children\": [" + children + "]}" + extra + "]";
}

// The cast holds because Carrier declares the stat as a UnitStatInt. The carrier must have the
// stat, since the pointer is dereferenced.
ZanthGames::CombatSystem::Stats::UnitStatInt& CapacityOf(ResourceStackHolder& holder) {
    return static_cast<ZanthGames::CombatSystem::Stats::UnitStatInt&>(*holder.CapacityStat());
}

TEST_F(ResourceStackHolderTest, ReachingCapacityFlipsOnceAndARaisedCapacityFlipsBack) {
    BuildLevel(Carrier(3, false, Flight()));
    tw.Step();
    auto& holder = Find<ResourceStackHolder>();
    int reached = 0, counted = 0;
    holder.CapacityReachedChanged.Subscribe([&] { ++reached; });
    holder.ObjectCountChanged.Subscribe([&] { ++counted; });
    EXPECT_EQ(holder.Capacity(), 3);

    holder.ReceiveObject(Coin(1));
    holder.ReceiveObject(Coin(1));
    EXPECT_FALSE(holder.IsMaxCapacity());
    EXPECT_EQ(reached, 0);
    // The count event comes with each arrival, the capacity event only when the full state flips.
    EXPECT_EQ(counted, 2);
    holder.ReceiveObject(Coin(1));
    EXPECT_TRUE(holder.IsMaxCapacity()) << "counted from the start of its flight";
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(counted, 3);

    // Three objects under a new limit of four are no longer full, so the capacity event is raised
    // again. The count event is raised too, although nothing arrived.
    CapacityOf(holder).GetValueReference().SetValue(4);
    EXPECT_EQ(holder.Capacity(), 4);
    EXPECT_FALSE(holder.IsMaxCapacity());
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(counted, 4);

    // Clearing three objects raises one count event, not three. The stack was not full before, so
    // the capacity event stays at two.
    holder.ClearStack();
    EXPECT_EQ(holder.ObjectCount(), 0);
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(counted, 5);
}

TEST_F(ResourceStackHolderTest, WhatTheStackMayReceive) {
    // The last two flags are the answers expected for wood and for coins once `woodHeld` pieces of
    // wood are in the stack.
    struct Case {
        const char* name;
        int capacity;
        bool oneType;
        int woodHeld;
        bool wood, coins;
    };
    // A full stack refuses everything, even the type it holds. Below capacity, the one-type rule
    // refuses only what differs from the wood already there, so an empty stack takes either.
    const Case cases[] = {
        {"full, any type", 2, false, 2, false, false},
        {"full, one type", 2, true, 2, false, false},
        {"one type, wood at the bottom", 10, true, 1, true, false},
        {"any type, wood at the bottom", 10, false, 1, true, true},
        {"one type, empty", 10, true, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildLevel(Carrier(c.capacity, c.oneType, Flight()));
        tw.Step();
        auto& holder = Find<ResourceStackHolder>();
        for (int i = 0; i < c.woodHeld; ++i) holder.ReceiveObject(ResourceObjectPool::Get(wood(), 1));
        EXPECT_EQ(holder.CanReceiveType(wood()), c.wood);
        EXPECT_EQ(holder.CanReceiveType(coins()), c.coins);
        // Each case gets a world of its own, so Find cannot return the holder of the case before.
        tw.world().Shutdown();
    }
}

TEST_F(ResourceStackHolderTest, ObjectsComeOutByResourceFromTheHighestIndex) {
    BuildLevel(Carrier(10, false, Flight()));
    tw.Step();
    auto& holder = Find<ResourceStackHolder>();
    ResourceObject* lowWood = ResourceObjectPool::Get(wood(), 1);
    ResourceObject* highWood = ResourceObjectPool::Get(wood(), 2);
    // From the bottom the stack is wood, coin, wood, coin, so the highest wood is at index 2,
    // below the top coin.
    holder.ReceiveObject(lowWood);
    holder.ReceiveObject(Coin(5));
    holder.ReceiveObject(highWood);
    holder.ReceiveObject(Coin(5));

    EXPECT_EQ(holder.GetIndexOfResourceOfType(wood()), 2);
    ResourceObject* taken = nullptr;
    EXPECT_TRUE(holder.TryGetObject(wood(), taken));
    EXPECT_EQ(taken, highWood);
    // With the upper wood gone, the next take reaches down to index 0.
    EXPECT_EQ(holder.GetObject(wood()), lowWood);
    EXPECT_FALSE(holder.HasObject(wood()));
    // A failed try sets the output to null rather than leaving the earlier object in it.
    EXPECT_FALSE(holder.TryGetObject(wood(), taken));
    EXPECT_EQ(taken, nullptr);
    EXPECT_EQ(holder.ObjectCount(), 2);
}

TEST_F(ResourceStackHolderTest, AUnitWithoutACapacityStatIsLoggedAndHoldsNothing) {
    // Created before the level is built, so an error logged during building or starting is caught
    // as well.
    testing_support::LogCapture log;
    BuildLevel(R"([{"id": "carrier", "name": "Carrier", "components": [{"type": "Unit"},
        {"type": "SingleColumnResourceStack"},
        {"type": "ResourceStackHolder", "fields": {"_unit": {"ref": "carrier"}, "_stack": {"ref": "carrier"}}}]}])");
    tw.Step();
    auto& holder = Find<ResourceStackHolder>();
    // Without the stat the capacity is 0, so nothing may be received. Asking twice still leaves a
    // single error in the log.
    EXPECT_EQ(holder.Capacity(), 0);
    EXPECT_FALSE(holder.CanReceiveType(coins()));
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(log.Contains("Stack holder on Carrier has no unit with a stack capacity stat"));
}

TEST_F(ResourceStackHolderTest, TheFullBubbleShowsAboveTheTopObjectWhileTheStackIsFull) {
    BuildLevel(Carrier(2, false, Flight(), R"({"id": "bubble", "name": "Bubble", "active": false,
            "components": [{"type": "UI_NotificationDisplay"}]})",
                       R"(, {"name": "Bubble Display", "components": [{"type": "UI_ResourceStackHolderCapacityDisplay",
            "fields": {"_notificationDisplay": {"ref": "bubble"}, "_stackHolder": {"ref": "carrier"},
            "_maxCapacityAlertLocalPositionOffset": [0, 1, 0]}}]})"));
    tw.Step();
    auto& holder = Find<ResourceStackHolder>();
    // The bubble starts inactive, so the search has to include inactive objects.
    engine::GameObject& bubble = holder.GetComponentInChildren<UI_NotificationDisplay>(true)->gameObject();

    holder.ReceiveObject(Coin(1));
    EXPECT_FALSE(bubble.activeSelf());
    holder.ReceiveObject(Coin(1));
    EXPECT_TRUE(bubble.activeSelf());
    // The second coin sits in slot 1 at 0.25, and the configured offset adds 1.
    EXPECT_NEAR(bubble.transform().localPosition().y, 1.25f, 1e-5f) << "offset + the top slot's height";

    // Room for a third object ends the full state. The bubble is checked only after half a second,
    // which leaves time for it to hide.
    CapacityOf(holder).GetValueReference().SetValue(3);
    tw.StepSeconds(0.5);
    EXPECT_FALSE(bubble.activeSelf());
}

// A capacity holder set from the test.
class TestCapacityHolder : public engine::Behaviour, public ICapacityHolder {
public:
    int Capacity() const override { return capacity; }
    int CurrentAmount() const override { return amount; }
    bool HasSpace() const override { return amount < capacity; }
    bool IsEmpty() const override { return amount == 0; }
    engine::Event<int, int>& OnStatsChanged() override { return changed; }
    static void Reflect(engine::TypeBuilder<TestCapacityHolder>& t) { t.Implements("ICapacityHolder"); }

    // The starting numbers behind the labels "2/5", "5" and "2".
    int capacity = 5, amount = 2;
    // Public so that a test can raise it with numbers that differ from the fields.
    engine::Event<int, int> changed;
};

TEST_F(ResourceStackHolderTest, ACapacityLabelShowsWhatItsTypeAsksForOrHidesItself) {
    engine::TypeRegistry::Instance().Add<TestCapacityHolder>("StackTestCapacityHolder");
    struct Case {
        int type;
        const char* first;
        const char* afterChange;
        bool active;
    };
    // Type 0 shows amount and capacity, 1 the capacity, 2 the amount. With -1 the text stays empty
    // and the label's object is switched off.
    const Case cases[] = {{0, "2/5", "3/6", true}, {1, "5", "6", true}, {2, "2", "3", true}, {-1, "", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto roots = BuildLevel(R"([{"id": "spot", "name": "Spot", "components": [{"type": "StackTestCapacityHolder"}],
            "children": [{"id": "label", "name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"},
                {"type": "CapacityDisplayer", "fields": {"_textReference": {"ref": "label"}, "_displayType": )" +
                                std::to_string(c.type) + "}}]}]}]");
        tw.Step();
        // Includes inactive objects, because the label of the -1 case has hidden itself by now.
        engine::GameObject& label = roots.back()->GetComponentInChildren<engine::Text>(true)->gameObject();
        auto& text = *label.GetComponent<engine::Text>();
        EXPECT_EQ(text.text(), c.first);
        EXPECT_EQ(label.activeSelf(), c.active);
        // Amount first, then capacity. The fields still say 2 and 5, so a label reading "3/6" must
        // have used the event's own values.
        Find<TestCapacityHolder>().changed.Raise(3, 6);
        EXPECT_EQ(text.text(), c.afterChange);
        tw.world().Shutdown();
    }
}

}  // namespace
