/*
 * Checks how pooled effects are taken, played and given back, for particles, floating texts, texts
 * with an icon and button alerts. A test usually makes the manager, takes an effect through
 * PlayableManager's static functions, steps the world by a set time and then looks at the object,
 * its pool or the number of running tweens. Several tests let an effect go back and take the same
 * key again, expecting the same object, which shows whether anything from the first use leaks into
 * the second.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/loop/Time.h"
#include "engine/tween/TweenManager.h"
#include "shell/effects/PlayablePooledParticleSystem.h"
#include "shell/effects/PlayableTextFadeAway.h"
#include "shell/effects/PlayableTextWithImageAnimation.h"
#include "shell/effects/PlayableUIButtonAlert.h"
#include "tests/shell/effects/EffectsFixture.h"

using namespace effects_test;
using testing_support::LogCapture;

namespace {

using PlayableManagerTest = EffectsWorld;

// The pool's maximum limits the idle objects it keeps, not those in use. All three hits therefore
// play at once although the maximum is 2, and the surplus one goes only when they come back.
TEST_F(PlayableManagerTest, APoolKeepsAtMostItsMaximumAfterThreeEffectsAtOnce) {
    MakeManager();
    for (int i = 0; i < 3; ++i) PlayableManager::PlayAtPosition("hit", {float(i), 0, 0});
    // The three objects the pool made, in the manager's scene.
    std::vector<PlayablePooledParticleSystem*> live = engine::FindObjectsOfType<PlayablePooledParticleSystem>();
    ASSERT_EQ(live.size(), 3u);
    for (auto* hit : live) {
        EXPECT_TRUE(hit->gameObject().activeSelf());
        EXPECT_TRUE(hit->Particles()->isPlaying());
    }
    const PooledObject::Pool& pool = PlayableManager::GetPool("hit")->pool();
    EXPECT_EQ(pool.CountActive(), 3);

    tw.StepSeconds(1.05);  // the default lifetime of 1 s
    EXPECT_EQ(pool.CountInactive(), 2);
    // The extra step lets the destruction take effect. The search below passes true to include
    // inactive objects, since the two that are kept are idle by then.
    tw.Step();
    EXPECT_EQ(engine::FindObjectsOfType<PlayablePooledParticleSystem>(true).size(), 2u) << "the third was destroyed";
}

// Covers two stages: first no manager at all, then a manager that lacks the key. The log is
// cleared between checks so that an earlier warning cannot satisfy or spoil a later one.
TEST_F(PlayableManagerTest, MissingManagerOrKeyWarnsAndPlaysNothing) {
    LogCapture log;
    PlayableManager::PlayAtPosition("hit", {});
    EXPECT_TRUE(log.Contains("PlayableManager has not yet been initialized"));
    EXPECT_EQ(PlayableManager::GetPool("hit"), nullptr);

    MakeManager();
    log.Clear();
    PlayableManager::PlayAtPosition("nope", {});
    EXPECT_TRUE(log.Contains("Playable object not found with key: nope"));
    log.Clear();
    EXPECT_EQ(PlayableManager::GetPlayable("nope"), nullptr);
    EXPECT_EQ(PlayableManager::GetPlayable<PlayableTextFadeAway>("nope"), nullptr);
    EXPECT_TRUE(log.lines().empty()) << "the getters stay quiet";
}

// The pool has to make an object before its kind can be checked. Finding the wrong kind must put
// it back, hence 0 active and 1 idle, and it must still serve a request for the right kind.
TEST_F(PlayableManagerTest, TakingTheWrongKindGivesTheObjectBack) {
    MakeManager();
    EXPECT_EQ(PlayableManager::GetPlayable<PlayableTextFadeAway>("hit"), nullptr);
    const PooledObject::Pool& pool = PlayableManager::GetPool("hit")->pool();
    EXPECT_EQ(pool.CountActive(), 0);
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_NE(PlayableManager::GetPool("hit")->GetObject<PlayablePooledParticleSystem>(), nullptr);
}

TEST_F(PlayableManagerTest, ObjectsThatWentWithTheirLevelParentAreNeverHandedOut) {
    // The parent is listed before the manager because Build returns the first root.
    engine::GameObject& levelParent = Build(R"([{"id": "fx", "name": "Level Effects"},
        {"id": "m", "name": "Effects", "components": [{"type": "PlayableManager", "fields": {
          "_objectPoolDatabase": {"asset": "assets/effects.json"},
          "_defaultParentList": [{"PlayableId": "plus", "DefaultParent": {"ref": "fx"}}]}}]}])");
    auto* first = PlayableManager::GetPlayable<PlayableTextFadeAway>("plus");
    auto* second = PlayableManager::GetPlayable<PlayableTextFadeAway>("plus");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->transform().parent(), &levelParent.transform());
    // The two texts cover both cases when the parent is destroyed: the first has been given back
    // and the second is still out.
    first->ReturnToPool();
    // The Ref turns false once its object is destroyed, whereas the plain pointer second would
    // dangle and must not be read after the step.
    engine::Ref<PlayableTextFadeAway> flying(second);
    engine::Destroy(levelParent);
    tw.Step();
    EXPECT_FALSE(flying);

    auto* fresh = PlayableManager::GetPlayable<PlayableTextFadeAway>("plus");
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->gameObject().activeSelf());
    EXPECT_EQ(fresh->transform().parent(), nullptr) << "a new one, made without its gone parent";
}

TEST_F(PlayableManagerTest, AReusedTextIsNeverDrivenByItsOldFade) {
    MakeManager();
    auto* text = PlayableManager::GetPlayable<PlayableTextFadeAway>("plus");
    text->Play({0, 0, 0}, "+5");
    tw.StepSeconds(0.5);
    text->ReturnToPool();
    EXPECT_EQ(manager().ActiveCount(), 0u) << "given back, its tweens stop";

    auto* again = PlayableManager::GetPlayable<PlayableTextFadeAway>("plus");
    // Only one object was ever made and it was given back, so the pool hands out the same one.
    // That makes the alpha check below a test of reuse.
    ASSERT_EQ(again, text);
    const auto* label = again->GetComponent<engine::Text>();
    EXPECT_FLOAT_EQ(label->alpha(), 1) << "starts at full alpha";
    again->Play({10, 0, 0}, "+7");
    tw.StepSeconds(0.25);
    // No text is passed, so the label must keep "+7". A count of 1 shows that the new rise
    // replaced the running one instead of joining it.
    again->Play({20, 0, 0});  // played again: the first rise stops
    EXPECT_EQ(manager().ActiveCount(), 1u);
    tw.StepSeconds(0.5);
    // The template rises by 2 over 1 s, so 0.5 s after the last play y is 2 * 0.5 = 1. The
    // replaced rise, begun 0.25 s earlier, would stand at 1.5.
    EXPECT_NEAR(again->transform().position().y, 1, 0.05f) << "half of the rise from where it was played last";
    EXPECT_FLOAT_EQ(again->transform().position().x, 20);
    EXPECT_EQ(label->text(), "+7");
}

TEST_F(PlayableManagerTest, TextWithIconGetsItsDefaultIconBackWhenGivenBack) {
    MakeManager();
    auto* popup = PlayableManager::GetPlayable<PlayableTextWithImageAnimation>("icon");
    engine::Sprite coin;
    coin.path = "sprites/coin.png";
    // Position, text and sprite are set before Play, which ends the chain.
    popup->SetPosition({1, 2, 3}).SetText("+3").SetSprite(coin).Play();
    auto* icon = popup->transform().Find("Icon")->gameObject().GetComponent<engine::Image>();
    EXPECT_EQ(icon->sprite().path, "sprites/coin.png");
    tw.StepSeconds(0.5);
    EXPECT_NEAR(icon->alpha(), 0.5f, 0.05f);
    // Half way through the second the text has climbed 0.5 from y = 2 while its icon has faded
    // from 1 to 0.5.
    EXPECT_NEAR(popup->transform().position().y, 2.5f, 0.05f);
    // This brings the total to 1.1 s, past the 1 s lifetime. The object is only deactivated then,
    // not destroyed, so the icon pointer can still be read.
    tw.StepSeconds(0.6);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_EQ(icon->sprite().path, "sprites/default.png");
}

// Offsets are authored for 1920 pixels high; a 960-pixel screen halves them.
TEST_F(PlayableManagerTest, TheButtonAlertScalesItsRiseWithTheScreenAndOutlivesItsTweens) {
    // The three values are offsets in pixels above the y = 500 given to SetPosition: right after
    // Play, after 0.2 s and at the end of the rise. At height 960 the factor is 960 / 1920 = 0.5,
    // so 80, 130 and 250 become 40, 65 and 125.
    struct Case {
        int height;
        float start, first, last;
    };
    for (const Case& c : {Case{1920, 80, 130, 250}, Case{960, 40, 65, 125}}) {
        SCOPED_TRACE(c.height);
        engine::Screen::SetSize(1080, c.height);
        // The manager lives through both cases, so it is made only in the first.
        if (!PlayableManager::Instance()) MakeManager();
        auto* alert = PlayableManager::GetPlayable<PlayableUIButtonAlert>("alert");
        alert->SetPosition(300, 500).SetText("Not enough coins").Play();
        EXPECT_FLOAT_EQ(alert->transform().position().y, 500 + c.start);
        // Twelve equal steps add up to 0.2 s, so the clock stops where the first part of the rise
        // ends and a tight tolerance can be used.
        tw.Step(12, 0.2f / 12);
        EXPECT_NEAR(alert->transform().position().y, 500 + c.first, 0.01f);
        EXPECT_NEAR(alert->GetComponent<engine::CanvasGroup>()->alpha(), 1, 1e-4f);
        tw.StepSeconds(0.25 + 0.5);
        EXPECT_NEAR(alert->transform().position().y, 500 + c.last, 0.01f);
        EXPECT_TRUE(alert->gameObject().activeSelf()) << "still fading out past the 1 s lifetime";
        // This takes the total from 0.95 s to 1.2 s, by which time the fade has ended, the object
        // is inactive and no tween is left running.
        tw.StepSeconds(0.25);
        EXPECT_FALSE(alert->gameObject().activeSelf());
        EXPECT_NEAR(alert->GetComponent<engine::CanvasGroup>()->alpha(), 0, 1e-4f) << "faded out whole";
        EXPECT_EQ(manager().ActiveCount(), 0u);
    }
}

TEST_F(PlayableManagerTest, TheButtonAlertRunsOnUnscaledTimeAndTakesItsDefaultColourUnlessOneIsSet) {
    MakeManager();
    // At scale 0 scaled time stands still, so an alert that still ends within 1.3 s must be
    // running on unscaled time. The scale is static and is put back to 1 before the second half.
    engine::Time::SetTimeScale(0);
    auto* alert = PlayableManager::GetPlayable<PlayableUIButtonAlert>("alert");
    alert->SetColor(engine::Color(0, 1, 0)).Play();
    const auto* text = alert->GetComponent<engine::Text>();
    EXPECT_EQ(text->color(), engine::Color(0, 1, 0));
    tw.StepSeconds(1.3);
    EXPECT_FALSE(alert->gameObject().activeSelf()) << "paused game, alert still goes";
    engine::Time::SetTimeScale(1);

    auto* again = PlayableManager::GetPlayable<PlayableUIButtonAlert>("alert");
    // It must be the same object for the last check to mean anything: the green set for the first
    // use may not survive into a use that sets no colour.
    ASSERT_EQ(again, alert);
    again->Play();
    EXPECT_EQ(text->color(), engine::Color(1, 0, 0)) << "the colour recorded when it was made";
}

}  // namespace

namespace {

// A number over a tree is drawn on a screen canvas: it must stand where the
// tree shows on screen, not at the tree's metres read as pixels.
TEST_F(PlayableManagerTest, ALevelPointIsPlacedWhereItShowsWhenTheEffectDrawsOnAScreenCanvas) {
    MakeManager();
    auto* loose = PlayableManager::GetPlayable<PlayableTextFadeAway>("plus");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->PointOnItsCanvas({3, 1, 2}), glm::vec3(3, 1, 2)) << "no canvas, no camera: the point itself";

    engine::GameObject& view = engine::GameObject::Create("Main Camera");
    view.SetTag("MainCamera");
    view.transform().SetPosition({0, 10, -10});
    view.transform().SetEulerAngles({45, 0, 0});
    const auto& camera = view.AddComponent<engine::Camera>();
    engine::GameObject& canvas = engine::GameObject::Create("Effects Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    // The effect is moved under the canvas only now, so one object is checked in both situations:
    // the point is unchanged before and converted after.
    loose->transform().SetParent(&canvas.transform());

    const glm::vec3 tree(2, 1, 3);
    const glm::vec3 shown = camera.WorldToScreenPoint(tree);
    // Only x and y of the screen point are kept; the depth is replaced by 0 so that the effect
    // lies in the canvas plane.
    EXPECT_EQ(loose->PointOnItsCanvas(tree), glm::vec3(shown.x, shown.y, 0));
}

}  // namespace
