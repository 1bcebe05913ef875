/*
 * Checks a money pile with and without a visible capacity. Each test builds the pile with an
 * initializer, steps once so that its nine coins appear, then hands in more coins and watches
 * events, values and positions. Over the cap an arriving coin adds its value to the bottom coin
 * and only its flight is shown; with a cap of zero it joins the grid like any other.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "player/stacks/ResourceObjectStackInitializer.h"
#include "tests/player/stacks/ResourceStackFixture.h"

using namespace resource_stacks_test;

namespace {

class MoneyPileTest : public ResourceStackFixture {
protected:
    // A 3 x 3 pile capped at `cap`, filled with nine coins of 5 at start.
    MultiColumnResourceStack& Pile(int cap) {
        auto roots = BuildLevel(R"([{"name": "Pile", "components": [
            {"type": "MultiColumnResourceStack", "fields": {"_visibleCapacity": )" + std::to_string(cap) + ", " +
                                Flight() + R"(}},
            {"type": "ResourceObjectStackInitializer", "fields": {"_resource": {"asset": "assets/coins.json"},
                "_valuePerObject": 5, "_startingAmount": 9}}]}])");
        // BuildLevel puts the pool first and the given objects after it, so the pile is the last
        // root.
        return *roots.back()->GetComponent<MultiColumnResourceStack>();
    }
};

TEST_F(MoneyPileTest, TheInitializerPlacesItsCoinsAtOnceWithoutEvents) {
    auto& pile = Pile(0);
    int events = 0;
    pile.ObjectReceived().Subscribe([&](ResourceObject*) { ++events; });
    pile.ObjectReceiveBegan().Subscribe([&](ResourceObject*) { ++events; });
    // The coins are placed during this step, after the listeners were attached, so any event would
    // be counted.
    tw.Step();

    ASSERT_EQ(pile.ObjectCount(), 9);
    EXPECT_EQ(Values(pile), std::vector<int>(9, 5));
    EXPECT_EQ(events, 0);
    for (int i = 0; i < 9; ++i) {
        ResourceObject* coin = pile.GetObjectList()[i];
        EXPECT_EQ(coin->GetResource(), coins());
        EXPECT_EQ(coin->transform().localPosition(), pile.GetObjectPosition(i));
        EXPECT_FALSE(coin->AnimationHandler().IsAnimating());
    }
}

TEST_F(MoneyPileTest, PastItsVisibleCapacityACoinMergesIntoTheBottomCoinAndFliesToTheSlotsInTurn) {
    auto& pile = Pile(9);
    tw.Step();
    std::vector<std::string> events;
    std::vector<glm::vec3> landedAt;
    pile.ObjectReceived().Subscribe([&](ResourceObject*) { events.push_back("received"); });
    pile.ObjectReceiveBegan().Subscribe([&](ResourceObject*) { events.push_back("began"); });
    // The position is noted inside the callback, because the coin returns to its pool once it has
    // landed.
    pile.ObjectReceiveCompleted().Subscribe([&](ResourceObject* coin) {
        events.push_back("completed");
        landedAt.push_back(coin->transform().localPosition());
    });

    ResourceObject* tenth = Coin(20);
    pile.ReceiveObject(tenth);
    EXPECT_EQ(pile.GetObjectList()[0]->Value(), 25) << "the bottom coin counts it at once";
    EXPECT_EQ(pile.ObjectCount(), 9);
    // No "received" is raised, as the coin never joins the pile's list.
    EXPECT_EQ(events, std::vector<std::string>{"began"});
    EXPECT_EQ(&tenth->transform().parent()->gameObject(), &pile.gameObject());

    // The tenth coin is halfway when the eleventh sets off. They land at 0.5 s and 0.75 s, and the
    // next step brings the clock to 0.85 s.
    tw.StepSeconds(0.25);
    ResourceObject* eleventh = Coin(7);
    pile.ReceiveObject(eleventh);
    tw.StepSeconds(0.6);

    EXPECT_EQ(events, (std::vector<std::string>{"began", "began", "completed", "completed"}));
    ASSERT_EQ(landedAt.size(), 2u);
    EXPECT_LT(glm::distance(landedAt[0], pile.GetObjectPosition(0)), 1e-5f);
    EXPECT_LT(glm::distance(landedAt[1], pile.GetObjectPosition(1)), 1e-5f);
    EXPECT_FALSE(tenth->gameObject().activeSelf()) << "back in its pool";
    EXPECT_FALSE(eleventh->gameObject().activeSelf());
    EXPECT_EQ(pile.ObjectCount(), 9);
    // The bottom coin holds 5 + 20 + 7 = 32.
    EXPECT_EQ(Values(pile), (std::vector<int>{32, 5, 5, 5, 5, 5, 5, 5, 5}));
}

TEST_F(MoneyPileTest, WithTheCapOffThePileIsAPlainGrid) {
    auto& pile = Pile(0);
    tw.Step();
    ResourceObject* tenth = Coin(20);
    pile.ReceiveObject(tenth);
    tw.StepSeconds(0.6);
    EXPECT_EQ(pile.ObjectCount(), 10);
    EXPECT_EQ(pile.GetObjectList()[0]->Value(), 5);
    EXPECT_TRUE(tenth->gameObject().activeSelf());
    // Index 9 is the first slot above the nine starting coins.
    EXPECT_LT(glm::distance(tenth->transform().localPosition(), pile.GetObjectPosition(9)), 1e-5f);
}

}  // namespace
