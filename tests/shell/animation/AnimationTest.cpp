/*
 * Drives a screen blindfold, a shared punch-scale animation and a trigger channel through asset
 * objects built in memory. A test puts its assets in the fixture's table first, then builds a
 * scene from JSON that names them by path, then acts on the asset or component and steps the tween
 * clock by hand. The checks read what a player would notice, such as alpha, input blocking, scale
 * and active state, along with tween counts and log lines.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "shell/animation/AnimationEventsChannel.h"
#include "shell/animation/Blindfold.h"
#include "shell/animation/DelayedSharedAnimator.h"
#include "shell/animation/SharedPunchscaleAnimation.h"
#include "tests/shell/effects/EffectsFixture.h"

using testing_support::LogCapture;

namespace {

struct AnimationTest : effects_test::EffectsWorld {
    // The path doubles as the asset's name, which is why the trigger test can look for "Jump" in a
    // log line. The returned reference outlives the move because only the owning pointer changes
    // hands. Call it before Build, whose JSON refers to the asset by this path.
    template <class T> T& Asset(const std::string& path) {
        auto asset = std::make_unique<T>();
        asset->SetAssetPath(path);
        asset->SetName(path);
        T& ref = *asset;
        assets.assets[path] = std::move(asset);
        return ref;
    }
    // Fields set the way an asset file sets them.
    template <class T> void SetField(T& asset, const char* name, const engine::Json& value) {
        // Goes through the registered reader, so no setter is needed on the asset. The result of
        // FindField is used unchecked: the name has to be a registered field of T.
        engine::ReadContext ctx(asset.assetPath());
        engine::TypeRegistry::Instance().Of<T>()->FindField(name)->read(&asset, value, ctx);
    }
};

TEST_F(AnimationTest, ABlindfoldRaisedAgainStartsOverAndCoversOncePerRaise) {
    auto& event = Asset<BlindFoldGameEvent>("assets/blind.json");
    engine::GameObject& go = Build(R"([{"id": "b", "name": "Blindfold", "components": [
        {"type": "RectTransform"}, {"type": "Image", "fields": {"_color": "#00000000", "_raycastTarget": false}},
        {"type": "Blindfold", "fields": {"_fadeIn": 0.5, "_betweenDelay": 0.25, "_fadeOut": 0.5,
          "_image": {"ref": "b/Image"}, "_blindFoldEvent": {"asset": "assets/blind.json"}}}]}])");
    const auto* image = go.GetComponent<engine::Image>();
    int covered = 0;
    event.RaisedOnBlind.Subscribe([&] { ++covered; });

    event.Raise();
    EXPECT_TRUE(image->raycastTarget()) << "blocks input from the raise";
    // Half of the 0.5 s fade-in, hence an alpha of about 0.5.
    tw.StepSeconds(0.25, 0.05f);
    const float reached = image->alpha();
    EXPECT_NEAR(reached, 0.5f, 0.01f);
    event.Raise();
    tw.Step(1, 0.05f);
    EXPECT_GT(image->alpha(), reached) << "from where it was, not from clear";
    // Now 0.4 s after the second raise and 0.65 s after the first. A surviving first sequence
    // would have covered at 0.5 s and been counted here.
    tw.StepSeconds(0.35, 0.05f);
    EXPECT_EQ(covered, 0) << "the first raise's cover was dropped with its sequence";
    tw.StepSeconds(0.15, 0.05f);
    EXPECT_EQ(covered, 1) << "the full fade-in after the second raise";
    EXPECT_FLOAT_EQ(image->alpha(), 1);
    // 0.65 s after the second raise. The cover lasts from 0.5 s to 0.75 s, so this sample falls
    // inside it and the next one, at 0.8 s, just after.
    tw.StepSeconds(0.1, 0.05f);
    EXPECT_TRUE(image->raycastTarget()) << "still blocking while covered";
    tw.StepSeconds(0.15, 0.05f);
    EXPECT_FALSE(image->raycastTarget()) << "the fade back has begun";
    tw.StepSeconds(1);
    EXPECT_FLOAT_EQ(image->alpha(), 0);
    EXPECT_EQ(covered, 1);
}

TEST_F(AnimationTest, ASharedPunchRestartsOnlyWhenAllowedAndForgetsHoldersForGood) {
    for (bool animateIfTweening : {false, true}) {
        SCOPED_TRACE(animateIfTweening);
        const std::string path = std::string("assets/punch") + (animateIfTweening ? "1" : "0") + ".json";
        auto& punch = Asset<SharedPunchscaleAnimation>(path);
        Build(R"([{"id": "x", "name": "Punched", "components": [{"type": "DelayedSharedAnimator",
            "fields": {"_animation": {"asset": ")" + path + R"("}}}]}])");
        SetField(punch, "_animateIfTweening", animateIfTweening);
        SetField(punch, "_duration", 1.0);
        // The first pass leaves its own object in the world, switched off, so the one just built
        // has to be picked out.
        auto* animator = engine::FindObjectsOfType<DelayedSharedAnimator>().back();
        engine::Transform& t = animator->transform();

        punch.Animate(*animator);
        tw.StepSeconds(0.25, 0.05f);
        const glm::vec3 quarter = t.localScale();
        punch.Animate(*animator);  // again while it plays
        tw.StepSeconds(0.25, 0.05f);
        // With a duration of 1 s, a restart puts the second sample 0.25 s into the new play, equal
        // to the first sample. Without one it is 0.5 s into the only play.
        if (animateIfTweening)
            EXPECT_NEAR(t.localScale().x, quarter.x, 1e-4f) << "restarted: a quarter in again";
        else
            EXPECT_NEAR(t.localScale().x, 1, 1e-4f) << "one play, halfway: the punch swings back through 1";
        tw.StepSeconds(1);
        EXPECT_NEAR(t.localScale().x, 1, 1e-4f);

        // The count includes one tween for the enabled holder even though its scale is at rest,
        // which is why switching it off at the end gives before - 1. Ten off and on rounds must
        // neither add tweens nor register the holder twice.
        const size_t before = manager().ActiveCount();
        for (int i = 0; i < 10; ++i) {
            animator->gameObject().SetActive(false);
            animator->gameObject().SetActive(true);
        }
        EXPECT_EQ(manager().ActiveCount(), before) << "disabling kills the holder's tween";
        EXPECT_EQ(punch.RegisteredCount(), 1u);
        animator->gameObject().SetActive(false);
        LogCapture log;
        punch.Animate(*animator);
        EXPECT_TRUE(log.Contains("Animated object is not registered for animation!"));
        EXPECT_EQ(manager().ActiveCount(), before - 1);
    }
}

TEST_F(AnimationTest, AnUnlistedTriggerLogsItsFailureAndInvokesNothing) {
    auto& known = Asset<AnimationTriggerId>("Swing");
    auto& unknown = Asset<AnimationTriggerId>("Jump");
    engine::GameObject& go = Build(R"([{"id": "c", "name": "Channel", "components": [
        {"type": "AnimationEventsChannel", "fields": {"_logEvents": true,
          "_triggers": [{"TriggerId": {"asset": "Swing"}, "Response": [{"target": {"ref": "c"}, "method": "SetActive", "arg": false}]}]}}]}])");
    auto* channel = go.GetComponent<AnimationEventsChannel>();
    LogCapture log;
    // The unlisted trigger goes first because the listed one switches off the channel's own
    // object. Only while that object is still active can activeSelf show that no response ran.
    channel->TriggerEvent(&unknown);
    EXPECT_TRUE(log.Contains("<color=red>Invoking Trigger Failed  Jump</color>"));
    EXPECT_TRUE(go.activeSelf());
    channel->TriggerEvent(&known);
    EXPECT_TRUE(log.Contains("<color=green>Invoking Trigger Succeeded Swing</color>"));
    EXPECT_FALSE(go.activeSelf());
}

}  // namespace
