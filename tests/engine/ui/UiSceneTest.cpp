/*
 * Builds UI objects from JSON text and checks them at the far end: the draw data collected from
 * the canvases, a simulated tap, a cloned object and the errors for bad content. The HUD scene is
 * shared by the drawing and cloning tests, and the error tests use one-object scenes. Everything
 * goes through Build, which labels the text with a file name that the error messages must repeat.
 * Expected rectangles are in screen pixels on the fixture's 1000 x 2000 screen.
 */
#include <gtest/gtest.h>

#include "engine/core/ObjectBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using ui_test::ExpectRect;

namespace {

struct UiSceneTest : ui_test::UiFixture {
    std::vector<GameObject*> Build(const char* text) {
        BuildOptions options;
        options.file = "hud.json";
        return BuildObjects(Json::parse(text), options);
    }
};

// The sprite field appears in both accepted forms, an object with path and size for the coin and a
// bare path for the close button. The button's target is the object's id, "coin", while the clone
// test looks it up by its name, "Coin". The label has no RectTransform and its sprite tag lacks
// the closing quote, both on purpose.
const char* kHud = R"([
  {"id": "canvas", "name": "HUD", "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "fields": {"_sortingOrder": 2}},
    {"type": "CanvasScaler", "fields": {"_uiScaleMode": 1, "_referenceResolution": [500, 1000]}},
    {"type": "CanvasGroup", "fields": {"_alpha": 0.5}}],
   "children": [
    {"id": "coin", "name": "Coin", "components": [
      {"type": "RectTransform", "fields": {"_anchorMin": [0, 1], "_anchorMax": [0, 1], "_pivot": [0, 1],
                                           "_sizeDelta": [64, 64], "_anchoredPosition": [10, -10]}},
      {"type": "Image", "fields": {"_sprite": {"sprite": "sprites/coin.png", "size": [64, 64]}, "_type": 3,
                                   "_fillMethod": 0, "_fillAmount": 0.25, "_color": "#FF000080"}}]},
    {"id": "label", "name": "Label", "components": [
      {"type": "Text", "fields": {"_text": "<b>12</b><sprite name=\"coin>", "_fontSize": 30}}]},
    {"id": "close", "name": "Close", "components": [
      {"type": "RectTransform", "fields": {"_sizeDelta": [200, 100]}},
      {"type": "Image", "fields": {"_sprite": "sprites/close.png"}},
      {"type": "Button", "fields": {"_onClick": [{"target": "coin", "method": "SetActive", "arg": false}]}}]}
  ]}
])";

TEST_F(UiSceneTest, SceneFileBuildsAHudTheRendererCanDrawAndTheUserCanClick) {
    Build(kHud);
    tw.Step();
    std::vector<UiCanvasDraw> draw = CanvasSystem::Current().CollectDrawData();
    ASSERT_EQ(draw.size(), 1u);
    EXPECT_EQ(draw[0].sortingOrder, 2);
    // The canvas object has no graphic, so the items are its three children in file order. The
    // indexing below relies on this count.
    ASSERT_EQ(draw[0].items.size(), 3u);

    const UiDrawItem& coin = draw[0].items[0];
    EXPECT_EQ(coin.kind, UiDrawItem::Kind::Image);
    // Screen 1000 x 2000 against 500 x 1000: everything doubles.
    ExpectRect(coin.worldRect, {20, 1852, 128, 128});
    EXPECT_EQ(coin.sprite.path, "sprites/coin.png");
    // The scene gives no sprite name; the expected one is the file name without folder and
    // extension.
    EXPECT_EQ(coin.sprite.name, "coin");
    // The scene stores enums as numbers: type 3 must read back as Filled and fill method 0 as
    // Horizontal.
    EXPECT_EQ(coin.imageType, Image::Type::Filled);
    EXPECT_EQ(coin.fillMethod, Image::FillMethod::Horizontal);
    EXPECT_EQ(coin.fillAmount, 0.25f);
    // 80 hex is 128 / 255, about 0.502, and half of that is 0.251, just within the tolerance.
    EXPECT_NEAR(coin.color.a, 0.25f, 1e-3);  // its alpha x the group's

    const UiDrawItem& label = draw[0].items[1];
    ASSERT_EQ(label.kind, UiDrawItem::Kind::Text);
    ASSERT_EQ(label.runs.size(), 2u);
    EXPECT_EQ(label.runs[0].text, "12");
    EXPECT_TRUE(label.runs[0].bold);
    // The label sets no colour, so its alpha of 1 is only halved by the group.
    EXPECT_NEAR(label.runs[0].color.a, 0.5f, 1e-5);
    EXPECT_EQ(label.runs[1].sprite, "coin");
    // Written without a rectangle, it got the default one: 100 x 100 at the centre.
    ExpectRect(label.worldRect, {400, 900, 200, 200});

    EXPECT_EQ(draw[0].items[2].sprite.path, "sprites/close.png");
    ExpectRect(draw[0].items[2].worldRect, {300, 900, 400, 200});

    // The close button's designer-wired callback hides the coin.
    EventSystem::Current().Tap({500, 1000});
    // The tapped point lies inside both the label and the close button, and the button, later in
    // the list, must receive it. No frame is stepped in between, so the hidden coin has to be gone
    // at once. This assignment also replaces the items that the coin and label references point
    // into, so neither may be used from here on.
    draw = CanvasSystem::Current().CollectDrawData();
    ASSERT_EQ(draw[0].items.size(), 2u);
    EXPECT_EQ(draw[0].items[0].kind, UiDrawItem::Kind::Text);
}

TEST_F(UiSceneTest, ClonesKeepTheirSpritesAndRectangles) {
    // No frame is stepped in this test, so the rectangle checked at the end must be correct as
    // soon as it is asked for.
    auto roots = Build(kHud);
    GameObject* coin = roots[0]->transform().Find("Coin") ? &roots[0]->transform().Find("Coin")->gameObject() : nullptr;
    ASSERT_NE(coin, nullptr);
    // The copy goes under the same canvas as the source, so equal anchors and offsets must give
    // the same screen rectangle.
    GameObject& copy = Instantiate(*coin, &roots[0]->transform());
    const Image* image = copy.GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite(), coin->GetComponent<Image>()->sprite());
    EXPECT_EQ(image->sprite().size, glm::vec2(64, 64));
    ExpectRect(copy.GetComponent<RectTransform>()->worldRect(), {20, 1852, 128, 128});
}

TEST_F(UiSceneTest, MalformedSpriteNamesTheFileAndField) {
    try {
        // The object form needs its path under the key "sprite"; here it is under "path", so
        // building must throw.
        Build(R"([{"id": "a", "components": [{"type": "Image", "fields": {"_sprite": {"path": "x.png"}}}]}])");
        FAIL() << "expected a content error";
    } catch (const ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("hud.json"), std::string::npos) << what;
        EXPECT_NE(what.find("_sprite"), std::string::npos) << what;
        EXPECT_NE(what.find("sprite path"), std::string::npos) << what;
    }
}

// A canvas asked to draw in the world (a mode there is none of) would cover
// the whole screen; the file is refused instead, naming the modes there are.
TEST_F(UiSceneTest, ACanvasModeThereIsNoneOfNamesTheFileAndTheModes) {
    try {
        Build(R"([{"id": "a", "components": [{"type": "Canvas", "fields": {"_renderMode": 2}}]}])");
        FAIL() << "expected a content error";
    } catch (const ContentError& e) {
        const std::string what = e.what();
        // The message must quote the rejected value as well as list the accepted modes with their
        // numbers.
        for (const char* part : {"hud.json", "_renderMode", "2 is none", "0 ScreenSpaceOverlay", "1 ScreenSpaceCamera"})
            EXPECT_NE(what.find(part), std::string::npos) << part << " in: " << what;
    }
    // Mode 1 is the counterpart that must build: an exception here would fail the test.
    Build(R"([{"id": "b", "components": [{"type": "Canvas", "fields": {"_renderMode": 1}}]}])");
}

}  // namespace
