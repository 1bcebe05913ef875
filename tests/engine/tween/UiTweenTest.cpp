/*
 * Checks the tweens that animate UI components: fill, fade, colour and anchored position. They run
 * on the same stepped world as other tweens and return or register ordinary Tween objects, so they
 * can be killed by target. That target is the component itself, and destroying its object ends the
 * tween.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;

namespace {

struct UiTweenTest : TweenFixture {
    UiTweenTest() { RegisterUiTypes(); }
    GameObject& panel = [] {
        GameObject& go = GameObject::Create("panel");
        go.AddComponent<RectTransform>();
        // A lambda with no declared return type would return the object by value; the reference
        // wrapper converts back to GameObject& and avoids that.
        return std::ref(go);
    }();
};

TEST_F(UiTweenTest, FillsFadesAndColours) {
    Image& image = panel.AddComponent<Image>();
    image.SetColor(Color(1, 0, 0, 1));
    GameObject& label = GameObject::Create("label", &panel.transform());
    Text& text = label.AddComponent<Text>();
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();

    image.SetFillAmount(0);
    UiTween::FillAmount(image, 1, 1.0f);
    UiTween::Fade(text, 0, 1.0f);
    UiTween::Fade(group, 0.5f, 1.0f);
    Step(2);
    // Halfway through, the fill goes from 0 to 0.5, the text's alpha from 1 to 0.5, and the
    // group's from 1 towards 0.5, which is 0.75.
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.5f);
    EXPECT_EQ(text.color(), Color(1, 1, 1, 0.5f));
    EXPECT_FLOAT_EQ(group.alpha(), 0.75f);

    UiTween::ColorTo(image, Color(0, 0, 1, 0), 0.5f);
    Step();
    EXPECT_EQ(image.color(), Color(0.5f, 0, 0.5f, 0.5f));
    EXPECT_TRUE(Tween::IsTweening(&image));
    Tween::Kill(&image);
    EXPECT_FALSE(Tween::IsTweening(&image));
    // The group sits on the same object as the image, yet its tween goes on, because killing
    // matches the component and not the object.
    EXPECT_TRUE(Tween::IsTweening(&group));
}

TEST_F(UiTweenTest, AnchoredPositionOnOneAxisOrBoth) {
    RectTransform& rect = *panel.GetComponent<RectTransform>();
    rect.SetAnchoredPosition({10, 20});
    UiTween::AnchorPosY(rect, 60, 1.0f, true);
    Step();
    // 60 is the end position, not an offset: 20 + (60 - 20) * 0.25 = 30, and x is left alone.
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(10, 30));
    Tween::Kill(&rect);
    UiTween::AnchorPos(rect, {0, 0}, 0.5f);
    Step(2);
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(0, 0));
}

TEST_F(UiTweenTest, DestroyedImageIsNotTouchedAgain) {
    Image& image = panel.AddComponent<Image>();
    Tween fill = UiTween::FillAmount(image, 0, 1.0f).OnComplete(Note("complete"));
    Step();
    Destroy(panel);
    // Six steps in all pass the tween's one second, so OnComplete would have been logged had it
    // kept running.
    Step(5);
    EXPECT_FALSE(fill.IsActive());
    EXPECT_TRUE(log.empty());
}

}  // namespace
