/*
 * Plays level 1 with its HUD and checks how rewards reach the counters and how the elements are
 * laid out. A reward credits a wallet and raises an event, icons fly to the counter, and the
 * counter's text and the save show the amount. `ScriptedRewardGrant` does the same from a text
 * option and is driven by hand after each world step. The layout test compares screen rectangles
 * at several window sizes. The fixture's lookups need a booted level.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "player/hud/ScriptedRewardGrant.h"
#include "player/hud/UI_ResourceDisplay.h"
#include "player/hud/UI_ResourceImagePool.h"
#include "player/resources/ResourceSystem.h"
#include "tests/support/game/GameBoot.h"

using ZanthGames::InGameRewards::RewardEventsChannel;

namespace {

// Level 1 of the repository's content, with its HUD.
class HudPlay : public testing_support::GameBoot {
protected:
    // The screen size is global state that the layout test changes, so it is put back for
    // whichever test runs next.
    ~HudPlay() override { engine::Screen::Reset(); }
    Resource& Wallet(const char* name) {
        return _world->scenes().assets().Load<Resource>(std::string("assets/resources/") + name + ".json");
    }
    // Hidden counters are searched too, since the counter of an empty wallet is inactive. The
    // match is by the resource's address, so it must be the very object the HUD uses; without a
    // match the result is null.
    UI_ResourceDisplay* CounterOf(Resource& resource) {
        for (auto* counter : engine::FindObjectsOfType<UI_ResourceDisplay>(true))
            if (counter->Resource() == &resource) return counter;
        return nullptr;
    }
    // The path starts below the "HUD" canvas. A missing element records a failure and returns an
    // empty rectangle, so the caller can go on with the other elements.
    engine::Rect RectOf(const std::string& path) {
        engine::Transform* hud = nullptr;
        for (auto* canvas : engine::FindObjectsOfType<engine::Canvas>())
            if (canvas->gameObject().name() == "HUD") hud = &canvas->transform();
        engine::Transform* t = hud ? hud->Find(path) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject().GetComponent<engine::RectTransform>()->worldRect() : engine::Rect();
    }
    // The player's standing box (its capsule: 0.8 wide, 2 tall) as seen on screen.
    engine::Rect PlayerOnScreen() {
        const glm::vec3 feet = _world->world().FindGameObjectsWithTag("Player").front()->transform().position();
        // Start values beyond any screen position, so the first corner replaces both.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (float x : {-0.4f, 0.4f})
            for (float y : {0.0f, 2.0f})
                for (float z : {-0.4f, 0.4f}) {
                    // The eight corners of the box are projected one by one, because under
                    // perspective a different corner may be outermost on each side. Depth is
                    // dropped.
                    const glm::vec2 p(engine::Camera::main()->WorldToScreenPoint(feet + glm::vec3(x, y, z)));
                    lo = glm::min(lo, p);
                    hi = glm::max(hi, p);
                }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
};

TEST_F(HudPlay, AGrantOf250CoinsFliesIconsToTheCoinCounterWhichReads250AndTheAmountIsSaved) {
    Boot();
    PlayUntil("S_Level_1");
    Resource& coins = Wallet("Coins");
    UI_ResourceDisplay* counter = CounterOf(coins);
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(counter->gameObject().activeSelf()) << "a new player has no coins";

    // As a quest or an offer would: credit the wallet, then announce it.
    coins.IncreaseAmount(250);
    RewardEventsChannel::RaiseResourceRewardReceivedEvent(
        {&coins, 250, glm::vec3(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f, 0)});
    _world->Step();
    // Counts icons whose image is enabled; pooled objects may exist without being in flight, so
    // counting the objects would not do.
    auto flying = [] {
        int n = 0;
        for (auto* icon : engine::FindObjectsOfType<UI_ResourceImagePooledObject>()) n += icon->GetImage()->enabled();
        return n;
    };
    EXPECT_GT(flying(), 0);
    _world->StepSeconds(2);
    EXPECT_EQ(flying(), 0) << "every icon landed";
    EXPECT_TRUE(counter->gameObject().activeSelf());
    EXPECT_EQ(counter->AmountText()->text(), "250");
    Quit();
    // Read after `Quit`, when the session has ended, under the resource's lower-case id.
    EXPECT_EQ(Entry("level1")["resources"]["coins"], 250);
}

// The --grant option's hook: it waits out the boot and the loading screen,
// then grants as a reward would; a resource the level has no counter for is
// an error, and nothing is credited.
TEST_F(HudPlay, AScriptedGrantWaitsForTheLevelsHudThenFliesItsIcons) {
    Boot();
    ScriptedRewardGrant grant({"coins", 250});
    ScriptedRewardGrant unknown({"gold", 5});
    // Mirrors a main loop: the world steps first, then both hooks get the same frame time of 1/60
    // s.
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            _world->Step();
            grant.AfterStep(_world->engine(), 1.0f / 60.0f);
            unknown.AfterStep(_world->engine(), 1.0f / 60.0f);
        }
    };
    // Stops in the very frame the level is reached, or after 600 frames, so the next check still
    // sees the grant waiting.
    for (int frame = 0; frame < 600 && !InLevel("S_Level_1"); ++frame) step(1);
    ASSERT_TRUE(InLevel("S_Level_1"));
    EXPECT_FALSE(grant.granted()) << "not under the loading screen";
    // 1.5 s for the loading screen to go and the grant to be made.
    step(90);
    ASSERT_TRUE(grant.granted());
    EXPECT_EQ(Wallet("Coins").Amount(), 250);
    EXPECT_NE(unknown.error().find("'gold'"), std::string::npos) << unknown.error();
    EXPECT_NE(unknown.error().find("coins"), std::string::npos) << "names the resources there are";
    EXPECT_FALSE(unknown.granted());
    // The wallet is credited at once, but the counter's text is read after two more seconds, when
    // the icons have landed.
    step(120);
    EXPECT_EQ(CounterOf(Wallet("Coins"))->AmountText()->text(), "250");
}

// The accepted form is an id, a colon and an amount. Rejected are a missing part, zero, a negative
// or fractional number, one too large for an `int`, and trailing characters as in "25x".
TEST(ScriptedRewardGrantParse, TakesAResourceAndAPositiveWholeAmount) {
    std::string error;
    auto ok = ScriptedRewardGrant::Parse("wood:40", error);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->resourceId, "wood");
    EXPECT_EQ(ok->amount, 40);
    for (const char* bad : {"coins", "coins:", ":250", "coins:0", "coins:-5", "coins:2.5", "coins:99999999999", "coins:25x"}) {
        error.clear();
        EXPECT_FALSE(ScriptedRewardGrant::Parse(bad, error)) << bad;
        // The message must repeat the rejected text so that the user can see what was wrong;
        // `error` is cleared before each case so an old message cannot match.
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
}

// No HUD element covers the player or another, and none leaves the window,
// portrait or landscape, from a small phone to a wide desktop window.
TEST_F(HudPlay, HudElementsKeepClearOfThePlayerAndOfEachOtherAtEveryWindowSize) {
    Boot();
    PlayUntil("S_Level_1");
    // The widest amounts a counter shows.
    Wallet("Coins").SetAmount(999'999'999);
    Wallet("Wood").SetAmount(999'999);
    Wallet("Gems").SetAmount(888'888);
    const std::vector<std::pair<int, int>> sizes = {{360, 640},  {540, 960},  {1080, 1920}, {1200, 400},
                                                    {1920, 1080}, {960, 540}, {640, 360}};
    const std::vector<std::string> elements = {"Safe Area/Resource Counters/Coins Counter",
                                               "Safe Area/Resource Counters/Wood Counter",
                                               "Safe Area/Resource Counters/Gems Counter", "Safe Area/HUD Buttons",
                                               "Safe Area/Joystick", "Safe Area/Drag To Move"};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        engine::Screen::SetSize(w, h);
        // A frame must run after the size changes so that the layout and the camera follow before
        // any rectangle is read.
        _world->Step();
        std::vector<engine::Rect> rects;
        for (const std::string& name : elements) rects.push_back(RectOf(name));
        const engine::Rect player = PlayerOnScreen();
        const engine::Rect screen(0, 0, static_cast<float>(w), static_cast<float>(h));
        for (size_t i = 0; i < rects.size(); ++i) {
            SCOPED_TRACE(elements[i]);
            // Also catches an element that was not found, whose empty rectangle would overlap
            // nothing and pass the checks below.
            EXPECT_GT(rects[i].width, 0);
            // The intersection with the window equals the rectangle just when no part of it lies
            // outside.
            EXPECT_EQ(screen.Intersect(rects[i]), rects[i]) << "inside the window";
            EXPECT_FALSE(rects[i].Overlaps(player)) << "over the player";
            // Starting at i + 1 compares each pair once and no element with itself.
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(rects[i].Overlaps(rects[j])) << "over " << elements[j];
        }
        for (auto* counter : engine::FindObjectsOfType<UI_ResourceDisplay>()) {
            engine::Text* text = counter->AmountText();
            const glm::vec2 size = text->gameObject().GetComponent<engine::RectTransform>()->size();
            // The rectangle checks do not see text that spills out of its box, so the measured
            // width is compared with the box itself.
            EXPECT_LE(text->Measure().x, size.x) << text->text() << " fits its counter";
        }
    }
}

}  // namespace
