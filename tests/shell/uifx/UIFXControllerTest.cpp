/*
 * Plays effects on a small scene built from JSON and checks the scales, colours and callback
 * counts they leave after a known number of frames. Each test gives the fixture its own controller
 * fields, starts the controller and steps the world by hand, so elapsed time is exact and values
 * can be worked out from the durations. The helpers find objects by position in the root list,
 * counter first and panel second, so the order in the JSON matters.
 */
#include <gtest/gtest.h>

#include "engine/core/ObjectBuilder.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTypes.h"
#include "shell/uifx/UIFXController.h"
#include "shell/uifx/UIFXTypes.h"
#include "shell/uifx/UIFX_Pops.h"
#include "tests/support/TestWorld.h"

namespace {

// Counts the designer-wired calls it gets.
class CallCounter : public engine::Behaviour {
public:
    void Hit() { ++hits; }
    int hits = 0;
    static void Reflect(engine::TypeBuilder<CallCounter>& t) { t.Method("Hit", &CallCounter::Hit); }
};

// The objects in roots are plain pointers that the fixture never deletes. The types are registered
// in the constructor because the scene JSON refers to them by name.
struct UIFXControllerTest : testing::Test {
    UIFXControllerTest() {
        engine::RegisterUiTypes();
        RegisterUIFXTypes();
        engine::TypeRegistry::Instance().Add<CallCounter>("CallCounter");
        engine::Screen::Reset();
        engine::Tween::SetDefaultEase(engine::Ease::Linear);
    }

    // A panel "p" with two children "a" and "b" (a with an image), a counter
    // "c", and a controller on the panel with the given fields.
    UIFXController& Build(const std::string& controllerFields, bool active = true) {
        // The caller's fields are spliced in right after a comma, so they must hold at least one
        // field and no comma at either end. An empty string would leave a trailing comma, which
        // JSON does not allow.
        const std::string json = R"([{"id": "c", "components": [{"type": "CallCounter"}]},
          {"id": "p", "name": "Panel", "active": )" + std::string(active ? "true" : "false") +
                                 R"(, "components": [{"type": "RectTransform"},
            {"type": "UIFXController", "fields": {"_actionOnDisable": [{"target": {"ref": "c/CallCounter"}, "method": "Hit"}], )" +
                                 controllerFields + R"(}}],
           "children": [
             {"id": "a", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"_color": [1, 0, 0, 0.5]}}]},
             {"id": "b", "components": [{"type": "RectTransform"}]}]}])";
        engine::BuildOptions options;
        options.file = "test scene";
        // A second call replaces the list, so Panel, Child and Hits then speak of the newest
        // scene, while references taken earlier still point at the older objects.
        roots = engine::BuildObjects(engine::Json::parse(json), options);
        return *roots[1]->GetComponent<UIFXController>();
    }
    engine::GameObject& Panel() { return *roots[1]; }
    engine::Transform& Child(int i) { return *Panel().transform().GetChild(i); }
    int Hits() { return roots[0]->GetComponent<CallCounter>()->hits; }

    std::vector<engine::GameObject*> roots;
    testing_support::TestWorld tw;
};

TEST_F(UIFXControllerTest, InTurnEachEffectStartsWhenTheLastCompletedAndCallbacksRunOnceAtTheEnd) {
    UIFXController& controller = Build(R"("_effects": [
        {"type": "UIFX_PopIn", "_objectsToAnimate": [{"ref": "a"}], "_effectDuration": 0.5, "_ease": 1},
        {"type": "UIFX_PopOut", "_objectsToAnimate": [{"ref": "a"}], "_effectDuration": 0.5, "_ease": 1}])");
    controller.Animate();
    EXPECT_TRUE(controller.IsAnimating());
    UIFXBase& popOut = *controller.Effects()[1];
    // A quarter second is 15 frames, half of the 0.5 s pop-in, hence a scale near 0.5. One frame
    // moves the scale by about 0.033, so the tolerance of 0.05 allows for being one frame off.
    tw.StepSeconds(0.25);
    EXPECT_NEAR(Child(0).localScale().x, 0.5f, 0.05f) << "popping in";
    EXPECT_TRUE(popOut.EffectTweens().empty()) << "the pop-out waits for the pop-in";
    // Now at 0.75 s: the pop-in ended at about 0.5 s and the pop-out is about halfway. The next
    // half second passes the end of both.
    tw.StepSeconds(0.5);
    EXPECT_FALSE(popOut.EffectTweens().empty());
    EXPECT_LT(Child(0).localScale().x, 1.0f) << "popping out";
    EXPECT_EQ(Hits(), 0);
    tw.StepSeconds(0.5);
    EXPECT_EQ(Child(0).localScale().x, 0.0f);
    EXPECT_EQ(Hits(), 1);
    EXPECT_FALSE(controller.IsAnimating());
    // A further second with the count still at 1 shows that the callback does not repeat.
    tw.StepSeconds(1);
    EXPECT_EQ(Hits(), 1);
}

TEST_F(UIFXControllerTest, AllAtOnceOnAnInactiveObjectStartsTheEffectsButNeverFinishes) {
    UIFXController& controller = Build(R"("_simultaneous": true, "_effects": [
        {"type": "UIFX_PopIn", "_objectsToAnimate": [{"ref": "a"}], "_effectDuration": 0.2},
        {"type": "UIFX_Scale", "_objectsToAnimate": [{"ref": "b"}], "_effectDuration": 0.2, "_finalScale": 2}])",
                                       false);
    controller.Animate();
    // No frame has been stepped yet, so both effects must have made their tweens inside Animate
    // itself.
    for (auto& effect : controller.Effects()) EXPECT_FALSE(effect->EffectTweens().empty());
    EXPECT_EQ(Child(0).localScale().x, 0.0f) << "the pop-in put it at its start";
    // One second is five times either duration, so a count of zero means the callback is not
    // merely late.
    tw.StepSeconds(1);
    EXPECT_EQ(Hits(), 0);
}

TEST_F(UIFXControllerTest, ASecondCloseWhileClosingIsIgnoredAndThePanelGoesOnce) {
    UIFXController& controller = Build(R"("_animateBeforeDisable": true, "_panel": {"ref": "p"}, "_effects": [
        {"type": "UIFX_PopOut", "_objectsToAnimate": [{"ref": "a"}], "_effectDuration": 0.4, "_ease": 1}])");
    controller.AnimateBeforeDisable();
    tw.StepSeconds(0.2);
    const float halfway = Child(0).localScale().x;
    EXPECT_NEAR(halfway, 0.5f, 0.05f);
    // A restart would put the scale back to 1, and one frame of 0.4 s takes off only about 0.04.
    // The result would be near 0.96, well above the halfway value.
    controller.AnimateBeforeDisable();
    tw.Step();
    EXPECT_LT(Child(0).localScale().x, halfway) << "not started again from scale 1";
    tw.StepSeconds(0.4);
    EXPECT_FALSE(Panel().activeSelf());
    EXPECT_EQ(Hits(), 1);
}

TEST_F(UIFXControllerTest, EffectsWithNothingToAnimateCountAsCompletedSoTheTurnGoesOn) {
    // No objects at all; objects without the image a fade needs; an object destroyed meanwhile.
    UIFXController& controller = Build(R"("_effects": [
        {"type": "UIFX_Pulse"},
        {"type": "UIFX_ImageFade", "_objectsToAnimate": [{"ref": "b"}]},
        {"type": "UIFX_Scale", "_objectsToAnimate": [{"ref": "b"}], "_effectDuration": 5, "_finalScale": 2},
        {"type": "UIFX_PopIn", "_objectsToAnimate": [{"ref": "a"}], "_effectDuration": 0.2}])");
    controller.Animate();
    tw.Step();
    engine::Destroy(Child(1).gameObject());
    // The 5 s scale would hold the turn far beyond this half second. The pop-in can reach 1 only
    // if destroying its target ends that effect's turn early.
    tw.StepSeconds(0.5);
    EXPECT_EQ(Child(0).localScale().x, 1.0f);
    EXPECT_EQ(Hits(), 1);
}

TEST_F(UIFXControllerTest, AnImageFadeInStartsFromNothingAndAFlashFromTheDefaultColourEveryTime) {
    UIFXController& controller = Build(R"("_simultaneous": true, "_effects": [
        {"type": "UIFX_ImageFade", "_objectsToAnimate": [{"ref": "a"}], "_effectDuration": 0.2}])");
    auto* image = Child(0).gameObject().GetComponent<engine::Image>();
    controller.Animate();
    // The image was built with alpha 0.5, so a zero before any step shows that the fade sets its
    // starting value at once.
    EXPECT_EQ(image->color().a, 0.0f);
    tw.StepSeconds(0.3);
    EXPECT_EQ(image->color().a, 1.0f) << "to full, not back to the 0.5 it had";
    EXPECT_EQ(Hits(), 1);

    // This builds a second scene in the same world, so the image has to be fetched again from the
    // new child.
    UIFXController& flash = Build(R"("_simultaneous": true, "_effects": [
        {"type": "UIFX_ImageFlash", "_objectsToAnimate": [{"ref": "a"}], "_effectDuration": 0.2, "_flashColor": [0, 0, 1, 1]}])");
    auto* flashed = Child(0).gameObject().GetComponent<engine::Image>();
    // Each play leaves the image blue, so the next one passes only if it goes back to the red the
    // image was built with. One frame is a twelfth of 0.2 s, which leaves red near 0.92 on a
    // linear fade, above the 0.8 limit.
    for (int play = 0; play < 3; ++play) {
        flash.Animate();
        tw.Step();
        EXPECT_GT(flashed->color().r, 0.8f) << "play " << play << " starts from red";
        tw.StepSeconds(0.3);
        EXPECT_EQ(flashed->color(), engine::Color(0, 0, 1, 1)) << "play " << play;
    }
}

}  // namespace
