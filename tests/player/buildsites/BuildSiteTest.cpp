/*
 * Runs a paying site in a small simulated world and checks what it takes, saves and shows. The
 * fixture builds the site from JSON, with a trigger, a drop point and a display, and a payer is
 * then placed on it or away from it. Frames are stepped while a subscription records each take,
 * and the record is compared with the site's totals, the wallets and the saved JSON. Requirements,
 * collected values and saved amounts share one order, so index 0 is the same resource in each.
 * Wallets and saves must be filled before the step that reads them.
 */
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "player/buildsites/MultiResourceCollector.h"
#include "player/buildsites/MultiResourceCollectorTriggerDetector.h"
#include "player/buildsites/MultiResourceCollectorUI.h"
#include "tests/support/game/ResourceObjectWorld.h"

using testing::ElementsAre;
using testing_support::LogCapture;

namespace {

// The take curves: 10 rising by 38 a second to 200 after 5 s, or 10 throughout.
constexpr const char* kRising =
    R"({"keys": [{"time": 0, "value": 10, "outTangent": 38}, {"time": 5, "value": 200, "inTangent": 38}]})";
constexpr const char* kFlat = R"({"keys": [{"time": 0, "value": 10}]})";

// Gives one element of the `_resourceData` array, without a trailing comma; a test with two
// resources joins them with ", " itself. Position in that array decides the index in
// `CollectedValues()` and in the save.
std::string Requirement(const char* resource, int amount, float interval, float delay) {
    return std::string(R"({"Resource": {"asset": "assets/)") + resource + R"(.json"}, "Amount": )" +
           std::to_string(amount) + R"(, "CollectInterval": )" + std::to_string(interval) +
           R"(, "CollectDelay": )" + std::to_string(delay) + "}";
}

// One payment as the site announced it: the value of `_frame` at that moment, the resource id and
// the amount carried by the object.
struct Take {
    int frame;
    std::string resource;
    int value;
};

// `Site` must run before anything reads `_site`. `Run` advances `_frame` and `Step` does not, so a
// test uses `Step` for set-up and `Run` for time it wants to measure.
class BuildSite : public resource_testing::ResourceObjectWorld {
protected:
    // A site at the origin whose trigger spans 2 m, with one drop point and
    // a marker that scales while someone pays.
    MultiResourceCollector& Site(const std::string& requirements, const char* curve = kRising,
                                 const std::string& key = "site") {
        // The ids tie the parts together: the collector drops at "drop", the trigger reports to
        // "site" and scales "marker", and the payment lines hang under "display". Renaming an id
        // means changing the matching ref as well.
        const std::string json = R"([{"id": "site", "name": "Build Site", "components": [
            {"type": "MultiResourceCollector", "fields": {"_saveSystemId": ")" + key + R"(",
              "_resourceDropPoints": [{"ref": "drop"}],
              "_jumpTweenSettings": {"Duration": 0.3, "JumpPower": 1},
              "_downscaleTweenSettings": {"Duration": 0.3, "EndScale": [0.5, 0.5, 0.5]},
              "_resourceData": [)" + requirements + R"(],
              "_desiredAmountBySecondsCurve": )" + curve + R"(}},
            {"type": "MultiResourceCollectorUI", "fields": {"_resourceDisplayParent": {"ref": "display"},
              "_resourceUiTemplate": {"template": "templates/line.json"}, "_resourceUiOffset": 0.5}}],
          "children": [
            {"id": "trigger", "name": "Trigger", "components": [
              {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2], "center": [0, 1, 0]}},
              {"type": "MultiResourceCollectorTriggerDetector", "fields": {"_collector": {"ref": "site"},
                "_collectingScaledObject": {"ref": "marker"},
                "_scaleUpTweenSettings": {"Duration": 0.1, "EndScale": [1.2, 1.2, 1.2]},
                "_disappearTweenSettings": {"Duration": 0.1, "EndScale": [0, 0, 0]}}}]},
            {"id": "marker", "name": "Marker"},
            {"id": "drop", "name": "Drop Point", "position": [0, 1, 0]},
            {"id": "display", "name": "Display", "position": [0, 2, 0]}]}])";
        // The line template goes in before the build because the UI's `_resourceUiTemplate` names
        // this path.
        Write("templates/line.json", R"({"name": "Line", "components": [{"type": "MultiResourceCollectorSingleResourceUI"}]})");
        _site = &Build(json);
        return *_site->GetComponent<MultiResourceCollector>();
    }
    MultiResourceCollectorTriggerDetector& Detector() {
        return *_site->transform().Find("Trigger")->gameObject().GetComponent<MultiResourceCollectorTriggerDetector>();
    }

    // Steps until `done` holds or `maxFrames` pass, recording every take with its frame.
    void Record(MultiResourceCollector& site, std::vector<Take>& takes) {
        // The lambda keeps a reference to the caller's list, so that list must live as long as the
        // world is stepped. The id and value are copied out at once, and the object itself is not
        // kept.
        site.ObjectReceived.Subscribe([this, &takes](ResourceObject* o) {
            takes.push_back({_frame, o->GetResource()->Id(), o->Value()});
        });
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the step, so a take in the first frame after a reset carries 1 and
            // frame times `kFrame` is the time elapsed.
            ++_frame;
            Step();
        }
    }
    // Takes are in order of arrival, so the first match is the earliest. A resource with no take
    // gives an empty optional, which callers must test before using.
    static std::optional<Take> First(const std::vector<Take>& takes, const std::string& resource) {
        for (const Take& t : takes)
            if (t.resource == resource) return t;
        return std::nullopt;
    }
    static int Sum(const std::vector<Take>& takes, const std::string& resource) {
        int sum = 0;
        for (const Take& t : takes)
            if (t.resource == resource) sum += t.value;
        return sum;
    }

    // Points to the site built last and dangles once a test has destroyed it, until the next call
    // of `Site`.
    engine::GameObject* _site = nullptr;
    int _frame = 0;
};

// Two resources are paid side by side to show that their timers are separate: coins start after
// 0.5 s at 0.2 s intervals, wood after 1 s at 0.5 s intervals. Both wallets hold far more than
// needed, so a stop can come just from the requirement.
TEST_F(BuildSite, EachResourceTakesOnItsOwnDelayAndIntervalAndStopsExactlyAtItsRequirement) {
    coins->SetAmount(1000);
    wood->SetAmount(1000);
    MultiResourceCollector& site =
        Site(Requirement("coins", 100, 0.2f, 0.5f) + ", " + Requirement("wood", 30, 0.5f, 1.0f));
    BasicResourceObjectSource& payer = Payer(10);
    std::vector<Take> takes;
    Record(site, takes);
    int completed = 0, progressed = 0;
    site.CollectCompleted.Subscribe([&] { ++completed; });
    site.CollectProgressed.Subscribe([&] { ++progressed; });
    Step(2);

    payer.transform().SetPosition({0, 0, 0});
    Run(1);  // the trigger fires in this frame's physics step, before the site's update
    ASSERT_EQ(site.ResourceSource(), &payer);
    // Restarts the count at the payer's arrival, so the times below leave out the set-up. The
    // tolerance of 0.05 s absorbs the arrival frame.
    _frame = 0;
    Run(400);

    const std::optional<Take> coin = First(takes, "coins"), log = First(takes, "wood");
    ASSERT_TRUE(coin && log);
    EXPECT_NEAR(coin->frame * kFrame, 0.7, 0.05);  // the delay, then one interval
    EXPECT_NEAR(log->frame * kFrame, 1.5, 0.05);
    // Both grow with the one paying time the site counts.
    EXPECT_EQ(coin->value, 18);  // 10 + 38 x 0.22 s
    EXPECT_GT(log->value, coin->value);
    // Takes that grow from 18 would overshoot 100, so an exact sum shows that the last one is cut
    // to what is still owed.
    EXPECT_EQ(Sum(takes, "coins"), 100);
    EXPECT_EQ(Sum(takes, "wood"), 30);
    EXPECT_THAT(site.CollectedValues(), ElementsAre(100, 30));
    EXPECT_EQ(coins->Amount(), 900);
    EXPECT_EQ(wood->Amount(), 970);
    EXPECT_EQ(completed, 1);
    EXPECT_GE(progressed, 2);
    EXPECT_FALSE(_site->activeSelf());
    EXPECT_EQ(SavedLevelValue("site"), engine::Json::parse(R"({"CollectedAmounts": [100, 30]})"));
}

// The requirement of 500 is too large to be met in the two seconds of the first visit, so the site
// is still open when the payer leaves and returns.
TEST_F(BuildSite, LeavingKeepsWhatWasPaidAndComingBackRestartsTheTakeSize) {
    coins->SetAmount(1000);
    MultiResourceCollector& site = Site(Requirement("coins", 500, 0.2f, 0.5f));
    BasicResourceObjectSource& payer = Payer(10);
    std::vector<Take> takes;
    Record(site, takes);
    Step(2);
    payer.transform().SetPosition({0, 0, 0});
    Run(1);
    Run(100);  // two seconds: the delay and several growing takes
    // The amount paid is summed from the recorded takes and not written as a number, so the later
    // checks hold however many takes fit into the visit.
    const int paid = Sum(takes, "coins");
    ASSERT_GT(takes.size(), 3u);
    EXPECT_GT(takes.back().value, takes.front().value);

    payer.transform().SetPosition({10, 0, 0});
    Run(1);
    EXPECT_EQ(site.ResourceSource(), nullptr);
    const size_t before = takes.size();
    Run(100);
    EXPECT_EQ(takes.size(), before);
    EXPECT_THAT(site.CollectedValues(), ElementsAre(paid));
    // The partial sum is in the save while the site is unfinished, so progress does not depend on
    // completing it.
    EXPECT_EQ(SavedLevelValue("site"), (engine::Json{{"CollectedAmounts", {paid}}}));

    payer.transform().SetPosition({0, 0, 0});
    Run(1);
    _frame = 0;
    Run(60);
    ASSERT_GT(takes.size(), before);
    // Index `before` is the first take of the second visit. It comes 0.7 s after the return, so
    // the delay of 0.5 s is waited out again before the interval.
    EXPECT_NEAR(takes[before].frame * kFrame, 0.7, 0.05);
    EXPECT_EQ(takes[before].value, takes.front().value);  // the curve from its start again
    // The total covers both visits: the take size restarts but the amount collected does not.
    EXPECT_THAT(site.CollectedValues(), ElementsAre(Sum(takes, "coins")));
}

// The flat curve asks for 10 each time, so a wallet of 25 gives 10, 10 and then the 5 that are
// left. After that no take of zero may be announced, and the payer must stay the site's source.
TEST_F(BuildSite, ADryWalletKeepsTheSiteWaitingWithoutAWarningUntilItIsRefilled) {
    coins->SetAmount(25);
    MultiResourceCollector& site = Site(Requirement("coins", 60, 0.2f, 0.5f), kFlat);
    BasicResourceObjectSource& payer = Payer(0);
    std::vector<Take> takes;
    Record(site, takes);
    LogCapture log;
    Run(100);
    ASSERT_EQ(site.ResourceSource(), &payer);
    std::vector<int> values;
    for (const Take& t : takes) values.push_back(t.value);
    EXPECT_THAT(values, ElementsAre(10, 10, 5));
    EXPECT_EQ(coins->Amount(), 0);
    EXPECT_TRUE(log.warnings().empty());
    EXPECT_TRUE(log.errors().empty());

    // The payer has not moved, so paying must resume by itself. The site still needs 60 - 25 = 35,
    // which leaves 100 - 35 = 65.
    coins->SetAmount(100);
    Run(100);
    EXPECT_THAT(site.CollectedValues(), ElementsAre(60));
    EXPECT_EQ(coins->Amount(), 65);
    EXPECT_FALSE(_site->activeSelf());
}

// Wood is empty on purpose: the coin line can be finished while the wood line stays open, and the
// site as a whole remains incomplete.
TEST_F(BuildSite, TheDisplayShowsWhatIsLeftPerResourceAndHidesPaidLines) {
    coins->SetAmount(1000);
    wood->SetAmount(0);
    MultiResourceCollector& site =
        Site(Requirement("coins", 20, 0.2f, 0.0f) + ", " + Requirement("wood", 5, 0.2f, 0.0f), kFlat);
    Payer(0);
    Step(1);
    auto& ui = *_site->GetComponent<MultiResourceCollectorUI>();
    ASSERT_EQ(ui.ResourceUis().size(), 2u);
    // Lines are spaced by `_resourceUiOffset`, so index 1 stands 1 x 0.5 behind the parent on z.
    EXPECT_FLOAT_EQ(ui.ResourceUis()[1]->transform().position().z, -0.5f);  // further back
    Run(40);
    EXPECT_THAT(site.CollectedValues(), ElementsAre(20, 0));
    EXPECT_FALSE(ui.ResourceUis()[0]->gameObject().activeSelf());
    EXPECT_TRUE(ui.ResourceUis()[1]->gameObject().activeSelf());
}

// Requirements may change between releases of a level while old saves remain, so each case loads a
// list that is too short, too long, empty or right.
TEST_F(BuildSite, ASavedListOfTheWrongLengthIsFittedToTheRequirementsWithAWarning) {
    struct Case {
        const char* saved;
        std::vector<int> loaded;
        size_t warnings;
    };
    const std::vector<Case> cases = {
        {"[40]", {40, 0}, 1},        // a resource added since: padded with 0
        {"[40, 7, 3]", {40, 7}, 1},  // one removed: the extra dropped
        {"[]", {0, 0}, 1},
        {"[40, 7]", {40, 7}, 0},     // as designed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // A key of its own for each case keeps one case from loading what the previous one saved.
        const std::string key = std::string("site") + c.saved;
        SaveManager::Upload(key, engine::Json{{"CollectedAmounts", engine::Json::parse(c.saved)}});
        LogCapture log;
        MultiResourceCollector& site =
            Site(Requirement("coins", 100, 0.2f, 0.5f) + ", " + Requirement("wood", 30, 0.5f, 1.0f), kRising, key);
        EXPECT_EQ(site.CollectedValues(), c.loaded);
        EXPECT_EQ(log.warnings().size(), c.warnings);
        // The save must hold the fitted list too, straight after the build and without any
        // payment.
        EXPECT_EQ(SavedLevelValue(key), (engine::Json{{"CollectedAmounts", c.loaded}}));
        // Destroys the site and steps a frame before the next case builds another with the same
        // ids.
        engine::Destroy(*_site);
        Step();
    }
}

// No frame is stepped between the build and the checks, so a finished site is hidden from the
// outset and cannot take a payment.
TEST_F(BuildSite, ASiteSavedCompleteIsHiddenAtCreation) {
    SaveManager::Upload("site", engine::Json{{"CollectedAmounts", {100, 30}}});
    MultiResourceCollector& site =
        Site(Requirement("coins", 100, 0.2f, 0.5f) + ", " + Requirement("wood", 30, 0.5f, 1.0f));
    EXPECT_TRUE(site.IsAllCollected());
    EXPECT_FALSE(_site->activeSelf());
}

}  // namespace
