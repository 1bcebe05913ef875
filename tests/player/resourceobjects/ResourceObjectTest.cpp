/*
 * Covers a resource object's life from pool to payer. Each resource has objects with its own look,
 * which are reused after they are given back and must come out with no trace of their last use. A
 * source takes an amount from the wallet and turns it into one such object, and it tells an empty
 * wallet apart from the other reasons to give nothing. Build or Payer has to run before the money
 * pool or a source is used.
 */
#include <gtest/gtest.h>

#include "player/resourceobjects/ResourceObject.h"
#include "player/resourceobjects/ResourceObjectSource.h"
#include "tests/support/game/ResourceObjectFixture.h"

namespace resourceobjects_test {
namespace {

using ResourceObjects = ResourceObjectWorld;
using testing_support::LogCapture;

TEST_F(ResourceObjects, PoolMakesEachObjectOnceWithItsLookAndEverySpawnStartsClean) {
    ResourceObject* coin = ResourceObjectPool::Get(&Coins(), 5, {1, 2, 3});
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->GetResource(), &Coins());
    EXPECT_EQ(coin->Value(), 5);
    EXPECT_EQ(coin->Transform().position(), glm::vec3(1, 2, 3));
    EXPECT_FALSE(coin->IsPickupable());
    ASSERT_EQ(coin->Transform().children().size(), 1u);
    EXPECT_EQ(coin->Transform().children()[0]->gameObject().name(), "CoinLook");

    // A landed drop: picked up, parented, turned and scaled, then given back.
    engine::GameObject& holder = engine::GameObject::Create("holder");
    // From here every property that a new spawn must reset is changed on purpose.
    coin->SetPickupable(true);
    coin->Transform().SetParent(&holder.transform(), false);
    coin->Transform().SetLocalScale(glm::vec3(2));
    coin->Transform().SetRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
    coin->ReturnToPool();
    EXPECT_FALSE(coin->gameObject().activeSelf());

    ResourceObject* again = ResourceObjectPool::Get(&Coins(), 9);
    EXPECT_EQ(again, coin);  // the last one given back comes first
    // Checks the whole hierarchy, because an object left under an inactive parent would be active
    // itself and still not show.
    EXPECT_TRUE(again->gameObject().activeInHierarchy());
    EXPECT_EQ(again->Transform().parent(), nullptr);
    EXPECT_EQ(again->Transform().localScale(), glm::vec3(1));
    // glm's constructor takes w first, so this is the identity rotation.
    EXPECT_EQ(again->Transform().rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_FALSE(again->IsPickupable());
    EXPECT_EQ(again->Value(), 9);
    EXPECT_EQ(again->Transform().children().size(), 1u);  // the look is not added twice

    // Wood must come with its own look, never as a reused coin.
    ResourceObject* log = ResourceObjectPool::Get(&Wood(), 1);
    EXPECT_EQ(log->GetResource(), &Wood());
    EXPECT_EQ(log->Transform().children()[0]->gameObject().name(), "LogLook");
}

TEST_F(ResourceObjects, MissingResourcesAreErrorsAndSpawnNothing) {
    LogCapture log;
    EXPECT_EQ(ResourceObjectPool::Get(nullptr, 5), nullptr);
    // Built without a resource, so the pool exists but has nothing to spawn.
    Build(R"([{"name": "Money", "components": [{"type": "MoneyObjectPool"}]}])");
    EXPECT_EQ(MoneyObjectPool::Get(5, {0, 0, 0}), nullptr);
    // One error for each failed call. The count is asserted so that a silent null would fail here
    // too.
    ASSERT_EQ(log.errors().size(), 2u);
    EXPECT_TRUE(log.Contains("MoneyObjectPool has no money resource"));
}

TEST_F(ResourceObjects, MoneyPoolSpawnsCoinsOfItsResource) {
    Build(R"([{"name": "Money", "components": [{"type": "MoneyObjectPool",
        "fields": {"_moneyResource": {"asset": "assets/resources/Coins.json"}}}]}])");
    // Get is static and works through the pool built just above, so that object must exist first.
    ResourceObject* coin = MoneyObjectPool::Get(12, {4, 0, 4});
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->GetResource(), &Coins());
    EXPECT_EQ(coin->Value(), 12);
    EXPECT_EQ(coin->Transform().position(), glm::vec3(4, 0, 4));
}

TEST_F(ResourceObjects, SourceTakesAtMostTheWalletAtOnceAndThenReportsItEmpty) {
    BasicResourceObjectSource& source = Payer("payer", "[3, 0, 0]");
    Coins().SetAmount(7);
    ResourceObject* coin = nullptr;
    // Starts as true so that the check after the call proves the source writes it on success as
    // well.
    bool out = true;
    // Asks for 10 with 7 in the wallet and gets one object worth 7. The wallet is empty
    // afterwards, but that is reported only by the next try.
    ASSERT_TRUE(source.TryGetObject(&Coins(), 10, coin, out));
    EXPECT_FALSE(out);
    EXPECT_EQ(coin->Value(), 7);
    EXPECT_EQ(Coins().Amount(), 0);  // paid when it leaves, not when it lands
    EXPECT_EQ(coin->Transform().position(), glm::vec3(3, 0, 0));

    EXPECT_FALSE(source.TryGetObject(&Coins(), 10, coin, out));
    EXPECT_TRUE(out);
    // A failed take clears the pointer, so the caller is not left holding the previous coin.
    EXPECT_EQ(coin, nullptr);

    Coins().SetAmount(30);
    ASSERT_TRUE(source.TryGetObject(&Coins(), 10, coin, out));
    EXPECT_EQ(coin->Value(), 10);
    EXPECT_EQ(Coins().Amount(), 20);
    // A take of nothing (or less) gives nothing and takes nothing.
    EXPECT_FALSE(source.TryGetObject(&Coins(), 0, coin, out));
    EXPECT_FALSE(source.TryGetObject(&Coins(), -5, coin, out));
    // Neither call may touch the wallet; taking -5 literally would have raised it to 25.
    EXPECT_EQ(Coins().Amount(), 20);
}

// Reasons a payer gives nothing without being out of the resource.
TEST_F(ResourceObjects, LockedMovingOrRestrictedSourcesGiveNothingAndAreNotMissing) {
    BasicResourceObjectSource& locked = Payer("locked", "[0, 0, 0]", R"({"_lock": {"asset": "assets/test/PaymentLock.json"}})");
    BasicResourceObjectSource& moving = Payer("moving", "[0, 0, 0]", R"({"_disableWhenMoving": true, "_moveIntensityThreshold": 0.1})");
    BasicResourceObjectSource& woodOnly = Payer("woodOnly", "[0, 0, 0]",
                                                R"({"_specifyResources": true, "_resources": [{"asset": "assets/resources/Wood.json"}]})");
    ResourceObject* object = nullptr;
    bool out = false;
    // Both wallets are needed: with 0 coins the source is blocked and empty at the same time, and
    // the block must win, so that the payer is not reported as missing coins.
    for (int wallet : {0, 10}) {
        SCOPED_TRACE(wallet);
        Coins().SetAmount(wallet);
        // Locked only after the payers exist, because creating a source frees its lock.
        Lock().Lock(this);
        EXPECT_FALSE(locked.TryGetObject(&Coins(), 5, object, out));
        EXPECT_FALSE(out);
        // Above the threshold of 0.1, so this source counts as moving.
        MoverOf(moving).intensity = 0.5f;
        EXPECT_FALSE(moving.IsActive());
        EXPECT_FALSE(moving.TryGetObject(&Coins(), 5, object, out));
        EXPECT_FALSE(out);
        // The list names only Wood, so coins are refused whatever the wallet holds.
        EXPECT_FALSE(woodOnly.HasAccessToResource(&Coins()));
        EXPECT_FALSE(woodOnly.TryGetObject(&Coins(), 5, object, out));
        EXPECT_FALSE(out);
        EXPECT_EQ(Coins().Amount(), wallet);
        // Undone at the end of each round, so the next one starts fresh and the paying checks
        // after the loop find nothing blocked.
        Lock().ClearLock();
        MoverOf(moving).intensity = 0;
    }
    // Released, standing still, or asked for what it may give: it pays.
    EXPECT_TRUE(locked.TryGetObject(&Coins(), 5, object, out));
    EXPECT_TRUE(moving.IsActive());
    // The last round left 10 coins: the unlocked source took 5 and this one takes the other 5.
    EXPECT_TRUE(moving.TryGetObject(&Coins(), 5, object, out));
    Wood().SetAmount(3);
    EXPECT_TRUE(woodOnly.TryGetObject(&Wood(), 5, object, out));
    // Asked for 5 with 3 in the wallet, so the object is worth 3.
    EXPECT_EQ(object->Value(), 3);
}

TEST_F(ResourceObjects, SourceFreesItsLockWhenCreated) {
    // Held before the source exists, by an owner that never lets go, so only the creation of the
    // source can have freed it.
    Lock().Lock(this);
    Payer("payer", "[0, 0, 0]", R"({"_lock": {"asset": "assets/test/PaymentLock.json"}})");
    EXPECT_FALSE(Lock().IsLocked());
}

}  // namespace
}  // namespace resourceobjects_test
