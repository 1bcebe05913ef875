/*
 * Boots the game, plays to level one and checks the stacks the level sets up: the starter pile,
 * the stack the player carries and the reception pile. The tests find objects by their names in
 * the level and act through the same calls the game offers, such as unlocking the market or moving
 * the player. The last test quits and boots again to follow a pile through the save.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "player/resourceobjects/ResourceObject.h"
#include "player/stacks/ResourceStackHolder.h"
#include "player/stacks/ResourceStacks.h"
#include "shell/widgets/UI_NotificationDisplay.h"
#include "tests/support/game/GameBoot.h"
#include "world/unlockables/UnlockableManager.h"

namespace {

using LevelStacksTest = testing_support::GameBoot;

// The id UnlockObject takes for the market; it has to match the level's data.
constexpr const char* kMarket = "4401d41a-a1fd-41f8-876f-f8a790b18f69";

// Both lookups are dereferenced unchecked, so the name must belong to an object that can be found
// and carries such a stack.
MultiColumnResourceStack& Pile(const char* name) {
    return *engine::World::Current()->FindGameObject(name)->GetComponent<MultiColumnResourceStack>();
}

TEST_F(LevelStacksTest, LevelOneStartsWithAStarterPileAndAnEmptyCarriedStackThatWarnsWhenFull) {
    Boot();
    testing_support::TestWorld& tw = PlayUntil("S_Level_1");
    MultiColumnResourceStack& starter = Pile("Starter Money Pile");
    ASSERT_EQ(starter.ObjectCount(), 10);
    for (const ResourceObject* coin : starter.GetObjectList()) {
        EXPECT_EQ(coin->GetResource()->Id(), "coins");
        EXPECT_EQ(coin->Value(), 5);
    }

    engine::GameObject& player = *engine::World::Current()->FindGameObject("Player");
    auto* carried = player.GetComponentInChildren<ShiftedSingleColumnResourceStack>();
    auto* holder = player.GetComponentInChildren<ResourceStackHolder>();
    ASSERT_TRUE(carried && holder);
    EXPECT_EQ(holder->Stack(), carried);
    EXPECT_EQ(holder->Capacity(), 10);
    // The flag includes inactive objects, so the alert is found before it has ever been shown.
    auto* alert = holder->GetComponentInChildren<UI_NotificationDisplay>(true);
    ASSERT_NE(alert, nullptr);
    // Ten coins meet the capacity of ten. They count while still flying, so the stack is full
    // before any time is stepped.
    for (int i = 0; i < 10; ++i) holder->ReceiveObject(MoneyObjectPool::Get(5, player.transform().position()));
    EXPECT_TRUE(holder->IsMaxCapacity());
    EXPECT_TRUE(alert->gameObject().activeSelf());
    tw.StepSeconds(1);
    EXPECT_TRUE(carried->ReceiveWaitlist().empty()) << "every coin landed";

    UnlockableManager::UnlockObject(kMarket);
    EXPECT_FALSE(starter.gameObject().activeSelf()) << "the starter pile goes once the market stands";
    EXPECT_EQ(Pile("Reception Money Pile").ObjectCount(), 0) << "the hotel opens with the market, its pile empty";
}

TEST_F(LevelStacksTest, ThePlayerWalkingIntoTheStarterPileTakesItsFiftyCoins) {
    Boot();
    testing_support::TestWorld& tw = PlayUntil("S_Level_1");
    MultiColumnResourceStack& starter = Pile("Starter Money Pile");
    const Resource* coins = starter.GetObjectList().front()->GetResource();
    const int before = coins->Amount();
    engine::World::Current()->FindGameObject("Player")->transform().SetPosition(starter.transform().position());
    // Gives the pile time to empty into the player: ten coins of 5 make the 50 checked below.
    tw.StepSeconds(1);
    EXPECT_EQ(starter.ObjectCount(), 0);
    EXPECT_EQ(coins->Amount(), before + 50);
}

TEST_F(LevelStacksTest, TheReceptionPileComesBackAfterARestartAndTheStarterPileStaysGoneOnceTheMarketStands) {
    Boot();
    PlayUntil("S_Level_1");
    UnlockableManager::UnlockObject(kMarket);
    _world->Step();  // the pile, shown with the hotel, starts
    // Two different values, so the saved array proves the order as well as the count.
    std::vector<ResourceObject*> coins = {MoneyObjectPool::Get(5, {}), MoneyObjectPool::Get(300, {})};
    Pile("Reception Money Pile").InitializeWithObjects(coins);
    Quit();
    EXPECT_EQ(Entry("level1")["level1_reception_money"], engine::Json::array({5, 300}));

    Boot();
    PlayUntil("S_Level_1");
    const auto& restored = Pile("Reception Money Pile").GetObjectList();
    ASSERT_EQ(restored.size(), 2u);
    EXPECT_EQ(restored[0]->Value(), 5);
    EXPECT_EQ(restored[1]->Value(), 300);
    // Looked up directly, because Pile would dereference the null expected here.
    EXPECT_EQ(engine::World::Current()->FindGameObject("Starter Money Pile"), nullptr) << "hidden at load";
}

}  // namespace
