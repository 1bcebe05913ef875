/*
 * Runs the coin HUD from a reward to the counter: the wallet rises, a reward event starts the
 * animation, pooled icons spawn near the grant point, fly to the registered counter and make it
 * punch. The fixture builds the canvas and pool from JSON, and each test adds counters that show
 * the wallet's coins and register their icon as the fly-to point. Coins, the registered point and
 * the icon pool are shared state, so the order in which counters are enabled and coins granted
 * decides what a test sees. Time moves only when a test steps the world.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ObjectBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"
#include "game/GameTypes.h"
#include "player/hud/UI_ResourceDisplay.h"
#include "player/hud/UI_ResourceImagePool.h"
#include "player/hud/UI_ResourceRewardReceiveAnimation.h"
#include "tests/support/TestWorld.h"

using ZanthGames::InGameRewards::ResourceRewardEventData;
using ZanthGames::InGameRewards::RewardEventsChannel;

namespace {

// A 1080 x 1920 overlay canvas (one canvas unit a pixel) with the reward
// animation and the icon pool, over the repository's resources and icon.
// Icon count: 7.5 at any amount; 0.1 s flights.
class ResourceHud : public testing::Test {
protected:
    ResourceHud() {
        // Types are registered before Build runs, because the JSON below names its components by
        // type.
        RegisterGameTypes();
        engine::Screen::Reset();
        // The array holds two root objects, the HUD and the icon pool. front() picks the HUD,
        // which later serves as parent of the counters.
        _hud = Build(R"([{"id": "hud", "name": "HUD", "components": [
            {"type": "RectTransform"}, {"type": "Canvas"},
            {"type": "UI_ResourceRewardReceiveAnimation", "fields": {"_canvas": {"ref": "hud"},
              "_iconCountByResourceAmountCurve": {"keys": [{"time": 0, "value": 7.5}]},
              "_iconScaleUpTweenSettings": {"Duration": 0.1, "EndScale": [1, 1, 1]},
              "_goPointPunchTweenSettings": {"Duration": 0.1, "Punch": [0.3, 0.3, 0.3]},
              "_iconMoveTweenSettings": {"Duration": 0.1}}}]},
          {"id": "icons", "name": "Reward Icons", "components": [
            {"type": "RectTransform", "fields": {"_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}},
            {"type": "UI_ResourceImageObjectPool", "fields": {"_pooledObject": {"template": "templates/hud/RewardIcon.json"},
              "_parentRectTransform": {"ref": "icons"}, "_keys": [{"asset": "assets/resources/Coins.json"}]}}]}])")
                   .front();
    }
    ~ResourceHud() override { engine::Screen::Reset(); }

    Resource& Coins() { return tw.scenes().assets().Load<Resource>("assets/resources/Coins.json"); }

    // Returns the root objects in the order of the JSON array; with a parent given they are placed
    // under it, otherwise they stand on their own.
    std::vector<engine::GameObject*> Build(const std::string& json, engine::Transform* parent = nullptr) {
        engine::BuildOptions options;
        options.file = "hud test";
        options.parent = parent;
        return engine::BuildObjects(engine::Json::parse(json), options);
    }
    // A coin counter at the top of the canvas, `x` pixels from the left.
    UI_ResourceDisplay& Counter(float x) {
        // The running number keeps the counters' names apart within one test. It and `x` are
        // spliced in between pieces of raw string, so the quotes and brackets of the pieces must
        // still join into valid JSON.
        const std::string n = std::to_string(_counters++);
        engine::GameObject& go = *Build(R"([{"id": "c", "name": "Counter )" + n + R"(", "components": [
            {"type": "RectTransform", "fields": {"_anchorMin": [0, 1], "_anchorMax": [0, 1], "_anchoredPosition": [)" +
                                            std::to_string(x) + R"(, -60], "_sizeDelta": [240, 90]}},
            {"type": "UI_ResourceDisplay", "fields": {"_resource": {"asset": "assets/resources/Coins.json"},
              "_iconImage": {"ref": "i"}, "_amountText": {"ref": "t"}}}], "children": [
            {"id": "i", "name": "Icon", "components": [{"type": "RectTransform", "fields": {"_sizeDelta": [80, 80]}},
              {"type": "Image"}]},
            {"id": "t", "name": "Amount", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}])",
                                             &_hud->transform())
                                      .front();
        // The step lets the new counter start before a test looks at it. With an empty wallet it
        // is already inactive when it is returned.
        tw.Step();
        return *go.GetComponent<UI_ResourceDisplay>();
    }
    static glm::vec3 IconPoint(UI_ResourceDisplay& counter) {
        return counter.transform().Find("Icon")->position();
    }
    // The wallet is raised first and the event sent second. The event drives just the animation,
    // so the coins count even when no icon flies. The default point lies on the middle of the 1080
    // px width.
    void Grant(int amount, glm::vec2 screenPoint = {540, 400}) {
        Coins().IncreaseAmount(amount);
        RewardEventsChannel::RaiseResourceRewardReceivedEvent({&Coins(), amount, glm::vec3(screenPoint, 0)});
    }
    // An icon counts as visible when its object is active and its image is enabled. Icons resting
    // in the pool are inactive and are not found by the search without the `true` argument.
    std::vector<UI_ResourceImagePooledObject*> VisibleIcons() {
        std::vector<UI_ResourceImagePooledObject*> shown;
        for (auto* icon : engine::FindObjectsOfType<UI_ResourceImagePooledObject>())
            if (icon->GetImage()->enabled()) shown.push_back(icon);
        return shown;
    }

    testing_support::TestWorld tw{testing_support::ContentRoot()};
    engine::GameObject* _hud = nullptr;
    int _counters = 0;
};

TEST_F(ResourceHud, ACounterShowsTheAbbreviatedAmountPulsesOnChangeAndHidesAtZero) {
    UI_ResourceDisplay& counter = Counter(200);
    EXPECT_FALSE(counter.gameObject().activeSelf()) << "hidden while the wallet holds none";
    EXPECT_EQ(UI_ResourceRewardReceiveAnimation::GetResourceIconPoint(&Coins()), nullptr)
        << "a hidden counter is no fly-to point";

    // No step stands between this and the next checks: the counter must react to the change within
    // the call itself.
    Coins().SetAmount(5);
    EXPECT_TRUE(counter.gameObject().activeSelf());
    EXPECT_EQ(counter.AmountText()->text(), "5");
    // Two frames are enough for the punch to have left scale 1. The 0.2 s below are enough for it
    // to end, and it must come back to exactly 1.
    tw.Step(2);
    EXPECT_NE(counter.AmountText()->transform().localScale(), glm::vec3(1)) << "the punch plays";
    tw.StepSeconds(0.2);
    EXPECT_EQ(counter.AmountText()->transform().localScale(), glm::vec3(1));
    ASSERT_NE(UI_ResourceRewardReceiveAnimation::GetResourceIconPoint(&Coins()), nullptr);

    Coins().SetAmount(12345);
    EXPECT_EQ(counter.AmountText()->text(), "12.35K");
    Coins().SetAmount(0);
    EXPECT_FALSE(counter.gameObject().activeSelf());
    EXPECT_EQ(UI_ResourceRewardReceiveAnimation::GetResourceIconPoint(&Coins()), nullptr);
}

TEST_F(ResourceHud, EightIconsFromACurveOfSevenAndAHalfSpawnThenFlyOneAfterAnotherIntoTheCounter) {
    UI_ResourceDisplay& counter = Counter(200);
    Grant(250);
    // Spawning: one icon now, then one every 0.05 s, all near the grant point.
    std::vector<double> spawnTimes;
    double time = 0;
    // Read before the first step, so an icon that appears within Grant itself gets time 0.
    size_t seen = VisibleIcons().size();
    spawnTimes.assign(seen, 0);
    // Eight icons at 0.05 s apart need 0.35 s. The 0.5 s limit leaves slack and ends the loop when
    // too few icons come, so the size check below can report it.
    while (time < 0.5 && seen < 8) {
        for (auto* icon : VisibleIcons())
            EXPECT_LE(glm::length(glm::vec2(icon->transform().position()) - glm::vec2(540, 400)), 50.5f);
        tw.Step();
        time += 1.0 / 60;
        // If two icons show up in the same frame, both get that frame's time, which keeps one
        // entry per icon.
        for (size_t n = VisibleIcons().size(); seen < n; ++seen) spawnTimes.push_back(time);
    }
    ASSERT_EQ(spawnTimes.size(), 8u) << "7.5 rounds to 8";
    // Times are known only to a frame of about 0.0167 s, so a true gap of 0.05 s can be off by one
    // frame. The tolerance of 0.018 is just above that.
    for (size_t i = 1; i < spawnTimes.size(); ++i) EXPECT_NEAR(spawnTimes[i] - spawnTimes[i - 1], 0.05, 0.018);

    // Flights start 0.05 s apart and take 0.1 s each: one lands every 0.05 s.
    tw.StepSeconds(0.125);
    // Counted from the last spawn, landings fall at 0.1 s, 0.15 s and so on. At 0.125 s one icon
    // has landed and the second is still on its way, midway between two landings so that frame
    // rounding doesn't matter.
    EXPECT_EQ(VisibleIcons().size(), 7u);
    EXPECT_NE(counter.transform().Find("Icon")->localScale(), glm::vec3(1)) << "the counter punches on arrival";
    // The eighth icon lands at 0.1 + 7 * 0.05 = 0.45 s, and this brings the time to 0.475 s.
    tw.StepSeconds(0.35);
    EXPECT_TRUE(VisibleIcons().empty());
    // Passing true also finds inactive objects, which is what returned icons are. Parent and scale
    // are checked because a flight may change both, and the next use would start from whatever was
    // left.
    for (auto* icon : engine::FindObjectsOfType<UI_ResourceImagePooledObject>(true)) {
        EXPECT_FALSE(icon->gameObject().activeSelf()) << "back in the pool";
        EXPECT_EQ(icon->transform().parent()->gameObject().name(), "Reward Icons");
        EXPECT_EQ(icon->transform().localScale(), glm::vec3(1));
    }
    EXPECT_EQ(engine::FindObjectsOfType<UI_ResourceImagePooledObject>(true).size(), 8u);
    // The last landing has just started a punch, which needs its 0.1 s before the scale is 1
    // again.
    tw.StepSeconds(0.2);
    EXPECT_EQ(counter.transform().Find("Icon")->localScale(), glm::vec3(1));
    EXPECT_EQ(counter.AmountText()->text(), "250");

    // The curve is flat, so 10 coins also ask for eight icons. A total that is still eight shows
    // that the pool handed out the old ones. Spawning and flights take about 0.8 s, which fits in
    // the second.
    Grant(10);
    tw.StepSeconds(1);
    EXPECT_EQ(engine::FindObjectsOfType<UI_ResourceImagePooledObject>(true).size(), 8u) << "icons are reused";
}

TEST_F(ResourceHud, OfTwoCountersTheOneEnabledLastReceivesAndDisablingItEndsTheAnimation) {
    // A coin in the wallet keeps both counters active. With none they would hide, and neither
    // would be registered.
    Coins().SetAmount(1);
    UI_ResourceDisplay& first = Counter(200);
    UI_ResourceDisplay& second = Counter(700);
    ASSERT_TRUE(first.gameObject().activeSelf() && second.gameObject().activeSelf());
    // The fly-to point is the counter's icon rectangle, not the counter itself, and the later
    // counter has replaced the earlier one's.
    EXPECT_EQ(UI_ResourceRewardReceiveAnimation::GetResourceIconPoint(&Coins())->Point.get(),
              second.transform().Find("Icon")->gameObject().GetComponent<engine::RectTransform>());

    Grant(100);
    // Only the second punches as the icons land.
    bool firstPunched = false, secondPunched = false;
    // 60 frames are one second, longer than the 0.8 s of the whole animation. The scale is sampled
    // in each frame because a punch is back at 1 soon after it starts.
    for (int frame = 0; frame < 60; ++frame) {
        tw.Step();
        firstPunched |= first.transform().Find("Icon")->localScale() != glm::vec3(1);
        secondPunched |= second.transform().Find("Icon")->localScale() != glm::vec3(1);
    }
    EXPECT_TRUE(secondPunched);
    EXPECT_FALSE(firstPunched);
    EXPECT_TRUE(VisibleIcons().empty());

    // Disabling the first leaves the second registered; disabling the second ends it.
    first.SetEnabled(false);
    // The first counter no longer owns the registration, so disabling it must not remove the
    // second one's point.
    ASSERT_NE(UI_ResourceRewardReceiveAnimation::GetResourceIconPoint(&Coins()), nullptr);
    second.SetEnabled(false);
    EXPECT_EQ(UI_ResourceRewardReceiveAnimation::GetResourceIconPoint(&Coins()), nullptr);
    Grant(100);
    EXPECT_TRUE(VisibleIcons().empty()) << "no point, no animation; the wallet has it all the same";
    // The starting coin and two grants of 100: 1 + 100 + 100 = 201.
    EXPECT_EQ(Coins().Amount(), 201);
}

TEST_F(ResourceHud, ReRegisteringAPointKillsThePunchOfTheRecordItReplaces) {
    Coins().SetAmount(1);
    UI_ResourceDisplay& first = Counter(200);
    Grant(100);  // makes the first point's punch
    auto record = UI_ResourceRewardReceiveAnimation::GetResourceIconPoint(&Coins());
    ASSERT_TRUE(record && record->HasTween);
    // The handle is copied out so that this very punch can still be asked about after another
    // counter has taken over the registration.
    const engine::Tween punch = record->Tween;
    ASSERT_TRUE(punch.IsActive());
    // Long enough for the icons to land and the punch to finish playing. A finished punch may stay
    // active for reuse, so time alone doesn't end it.
    tw.StepSeconds(1);

    // The second counter registers for the same coins, which replaces the first one's record and
    // must end its punch.
    Counter(700);
    EXPECT_FALSE(punch.IsActive()) << "the replaced punch was kept alive for reuse and would never go";
    first.SetEnabled(false);
    EXPECT_NE(UI_ResourceRewardReceiveAnimation::GetResourceIconPoint(&Coins()), nullptr)
        << "only the registered rectangle unregisters";
}

}  // namespace
