/*
 * Drives a pay spot frame by frame and compares the wallet, the spot's values and its events at
 * chosen times. Spot builds the collector and hooks it to the shared log, Enter puts a payer in
 * and zeroes the test clock, and StepTo advances that clock, so they are called in this order.
 * Coins leave the wallet when they are taken but count for the spot only when they land, and until
 * then they are its pending value. The payers draw on one shared wallet, Coins().
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/values/ValueAsset.h"
#include "player/payspots/ActiveCollectorsHolderSO.h"
#include "player/payspots/GenericResourceObjectCollector.h"
#include "player/payspots/ResourceObjectCollectorUI_NoResourceWarning.h"
#include "shell/widgets/UI_NotificationDisplay.h"
#include "tests/support/game/ResourceObjectFixture.h"

namespace resourceobjects_test {
namespace {

// The checkpoints used below are whole multiples of this, so 1.1 s is exactly 22 steps.
constexpr float kFrame = 0.05f;

// Every event of one spot, in order.
struct SpotLog {
    // The first holds the running total after each landing, the second what that landing added:
    // takes of 10, 14 and 1 give 10, 24, 25 and 10, 14, 1.
    std::vector<int> amounts, received;
    std::vector<std::string> lines;
    int completions = 0;
    // The handlers capture this, so the log must stay at its address while the spot can raise
    // events; the fixture holds it as a member for that.
    void Listen(BasicResourceObjectCollector& spot) {
        spot.OnCollectAmountChanged().Subscribe([this](int v) { amounts.push_back(v); });
        spot.OnValueReceived().Subscribe([this](int v) { received.push_back(v); });
        spot.OnCollectStarted().Subscribe([this] { lines.push_back("started"); });
        spot.OnCollectEnded().Subscribe([this] { lines.push_back("ended"); });
        spot.OnCollectCompleted().Subscribe([this] {
            lines.push_back("completed");
            ++completions;
        });
    }
};

struct PaySpot : ResourceObjectWorld {
    // A coin spot of `price` whose objects fly for 0.25 s, with the warning under it.
    BasicResourceObjectCollector& Spot(int price, const std::string& priceField = "") {
        // With a priceField given, that text is the whole JSON value and price is ignored;
        // otherwise price is wrapped as a plain value.
        const std::string needed = priceField.empty() ? "{\"_value\": " + std::to_string(price) + "}" : priceField;
        engine::GameObject& go = *Build(R"([{"id": "spot", "name": "Spot", "position": [0, 0, 5], "components": [
            {"type": "BasicResourceObjectCollector", "fields": {"_resource": {"asset": "assets/resources/Coins.json"},
              "_neededValue": )" + needed + R"(, "_duration": 0.25, "_rotationDuration": 0.25}}],
            "children": [{"name": "Warning", "components": [{"type": "ResourceObjectCollectorUI_NoResourceWarning"}]}]}])")
                                       .front();
        auto& spot = *go.GetComponent<BasicResourceObjectCollector>();
        // Subscribed before the first frame, so an event raised during that frame is logged too.
        log.Listen(spot);
        tw.Step(1, kFrame);  // its first frame
        return spot;
    }
    // Steps whole frames up to `seconds` after the payer entered.
    void StepTo(float seconds) {
        // The target is a time since entry, not a duration to add. The half frame absorbs float
        // error in the summed clock: at 1.1 s, a sum of 22 frames that falls a hair short would
        // otherwise run a 23rd.
        while (elapsed + kFrame / 2 < seconds) {
            tw.Step(1, kFrame);
            elapsed += kFrame;
        }
    }
    // Calls the entry handler directly, so no overlap has to be simulated. Only the clock is
    // reset; the log keeps its earlier entries.
    void Enter(BasicResourceObjectCollector& spot, BasicResourceObjectSource& payer) {
        spot.OnObjectEnter(&payer.gameObject());
        elapsed = 0;
    }

    SpotLog log;
    float elapsed = 0;
};

TEST_F(PaySpot, PriceOf25Takes10Then14ThenTheLast1AndCompletesOnTheLastLanding) {
    BasicResourceObjectCollector& spot = Spot(25);
    BasicResourceObjectSource& payer = Payer("player");
    Coins().SetAmount(100);
    Enter(spot, payer);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"started"}));

    StepTo(1.05f);
    EXPECT_EQ(Coins().Amount(), 100);  // the first take waits 1.1 s
    StepTo(1.1f);
    EXPECT_EQ(Coins().Amount(), 90);
    EXPECT_EQ(spot.PendingValue(), 10);
    StepTo(1.2f);
    EXPECT_EQ(Coins().Amount(), 76);  // 13.8 rounds to 14, below the 15 still open
    StepTo(1.3f);
    EXPECT_EQ(Coins().Amount(), 75);  // only the 1 still needed
    // Coins in the air count here, and this sum is what limits the next take: 10 + 14 leaves 1,
    // although less than 24 has landed by now.
    EXPECT_EQ(spot.CurrentValueIncludingPending(), 25);
    EXPECT_EQ(log.completions, 0);   // paid, but not landed
    // The last coin left by 1.3 s and flies 0.25 s, so everything is down well before this time.
    StepTo(2.0f);
    EXPECT_EQ(Coins().Amount(), 75);
    EXPECT_EQ(log.received, (std::vector<int>{10, 14, 1}));
    EXPECT_EQ(log.amounts, (std::vector<int>{10, 24, 25}));
    // The order matters: paying ends first, with the last take, and completion follows with the
    // last landing.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"started", "ended", "completed"}));
    EXPECT_TRUE(spot.IsCollected());
    EXPECT_EQ(spot.PendingValue(), 0);
    EXPECT_FALSE(spot.gameObject().activeSelf());  // hides once paid
}

TEST_F(PaySpot, WalletOf7AgainstATakeOf10PaysWhatThereIsThenWarnsUntilItHasMore) {
    BasicResourceObjectCollector& spot = Spot(100);
    BasicResourceObjectSource& payer = Payer("player");
    // Added before the payer enters, so it is in place when the spot first reports this payer as
    // missing coins.
    payer.gameObject().AddComponent<UI_NotificationDisplayHandler>();
    auto& warning = *spot.GetComponentInChildren<ResourceObjectCollectorUI_NoResourceWarning>();
    std::vector<std::pair<std::string, bool>> missing;
    spot.ObjectAddedOrRemovedWithMissingResource().Subscribe(
        [&](engine::GameObject* o, bool added) { missing.emplace_back(o->name(), added); });
    Coins().SetAmount(7);
    Enter(spot, payer);
    StepTo(1.1f);
    EXPECT_EQ(Coins().Amount(), 0);
    EXPECT_EQ(spot.PendingValue(), 7);
    // A take that yields only 7 of 10 still succeeds, so it is not reported as missing.
    EXPECT_TRUE(missing.empty());
    StepTo(1.2f);  // the next take finds the wallet empty
    EXPECT_EQ(missing, (std::vector<std::pair<std::string, bool>>{{"player", true}}));
    EXPECT_EQ(warning.WarnedCount(), 1u);
    StepTo(1.5f);  // tried every frame, reported once
    EXPECT_EQ(missing.size(), 1u);

    Coins().SetAmount(50);
    tw.Step(1, kFrame);
    // A single frame is enough, so a payer who ran dry stays inside the spot's payment and does
    // not wait the first 1.1 s again.
    EXPECT_LT(Coins().Amount(), 50);  // paying again at once
    EXPECT_EQ(missing.back(), (std::pair<std::string, bool>{"player", false}));
    EXPECT_EQ(warning.WarnedCount(), 0u);
}

TEST_F(PaySpot, TwoPayersTakeOnTheirOwnClocksAndNeverExceedThePrice) {
    BasicResourceObjectCollector& spot = Spot(25);
    BasicResourceObjectSource& first = Payer("first");
    BasicResourceObjectSource& second = Payer("second", "[1, 0, 0]");
    Coins().SetAmount(100);
    Enter(spot, first);
    StepTo(0.5f);
    // Goes past Enter on purpose: the clock keeps counting from the first payer's entry, which
    // puts the second payer's first take at 0.5 + 1.1 = 1.6 s.
    spot.OnObjectEnter(&second.gameObject());
    StepTo(1.1f);
    EXPECT_EQ(Coins().Amount(), 90);
    StepTo(1.6f);  // the second's first take: 10 of the 1 still open after 10 + 14
    StepTo(3.0f);
    EXPECT_EQ(Coins().Amount(), 75);
    EXPECT_EQ(spot.CurrentValue(), 25);
    EXPECT_EQ(log.completions, 1);
    int sum = 0;
    for (int v : log.received) sum += v;
    // However the takes were split between the two payers, the landed shares must add up to the
    // price exactly.
    EXPECT_EQ(sum, 25);
}

TEST_F(PaySpot, LeavingMidPaymentEndsItAndComingBackStartsTheWaitAndCurveAgain) {
    // The price is far above what is paid here, so it cuts no take short and the growing amounts
    // 10, 14 and 18 show in full.
    BasicResourceObjectCollector& spot = Spot(1000);
    BasicResourceObjectSource& payer = Payer("player");
    Coins().SetAmount(1000);
    Enter(spot, payer);
    StepTo(1.3f);
    EXPECT_EQ(Coins().Amount(), 1000 - 10 - 14 - 18);
    spot.OnObjectExit(&payer.gameObject());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"started", "ended"}));
    StepTo(2.0f);
    const int before = Coins().Amount();

    // Enter zeroes the clock again, so 1.05 and 1.1 s below count from the second entry.
    Enter(spot, payer);
    StepTo(1.05f);
    EXPECT_EQ(Coins().Amount(), before);
    StepTo(1.1f);
    EXPECT_EQ(Coins().Amount(), before - 10);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"started", "ended", "started"}));
}

// A landing past the price (the price asset lowered while coins fly) stores
// the price, and the events say what was stored.
TEST_F(PaySpot, AmountChangedCarriesTheStoredClampedValue) {
    auto price = std::make_unique<IntAsset>();
    price->SetValue(100);
    // Taken before the pointer is moved into the asset store. Moving a unique_ptr leaves the
    // object where it is, so this reference stays good while the store owns it.
    IntAsset& priceAsset = *price;
    tw.scenes().assets().Add("assets/test/Price.json", std::move(price));
    BasicResourceObjectCollector& spot = Spot(0, R"({"_useValue": false, "_assetReference": {"asset": "assets/test/Price.json"}})");
    BasicResourceObjectSource& payer = Payer("player");
    Coins().SetAmount(100);
    Enter(spot, payer);
    StepTo(1.1f);
    EXPECT_EQ(spot.PendingValue(), 10);
    // Lowered while 10 coins are in the air, so their landing overshoots: 0 + 10 is cut to 4, and
    // both events must say 4, not 10.
    priceAsset.SetValue(4);
    StepTo(2.0f);
    EXPECT_EQ(spot.CurrentValue(), 4);
    EXPECT_EQ(log.amounts, (std::vector<int>{4}));
    EXPECT_EQ(log.received, (std::vector<int>{4}));
    EXPECT_EQ(log.completions, 1);
}

TEST_F(PaySpot, ActiveCollectorsAverageTheirRemainingValues) {
    ActiveCollectorsHolderSO holder;
    // With nothing registered the average is 0, so there is no division by a count of zero.
    EXPECT_EQ(holder.AverageRemainingValue(), 0);
    BasicResourceObjectCollector& a = Spot(25);
    BasicResourceObjectCollector& b = Spot(10);
    holder.RegisterCollector(&a);
    // A repeated registration is ignored. Counted twice, the average would be 60 / 3 = 20 instead
    // of 17.
    holder.RegisterCollector(&a);
    holder.RegisterCollector(&b);
    EXPECT_EQ(holder.ActiveCollectorsCount(), 2);
    EXPECT_EQ(holder.AverageRemainingValue(), 17);  // 35 / 2, rounded down
    // One call is enough although the spot was registered twice, which leaves only the 10.
    holder.UnregisterCollector(&a);
    EXPECT_EQ(holder.AverageRemainingValue(), 10);
}

}  // namespace
}  // namespace resourceobjects_test
