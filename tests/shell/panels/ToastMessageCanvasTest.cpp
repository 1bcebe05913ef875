/*
 * Follows a toast from the static ToastMessageManager::ToastMessage through the MessageReceived
 * event to the canvas that draws it. The tests move time by hand and look at chosen points of the
 * 2 s run: faded in at 0.5 s, held until 1.5 s, faded out at 2 s. Whether the background object is
 * active tells if a toast is showing. A toast with a position appears there and rises, and its end
 * must put the background back for the next one.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/panels/ToastMessageCanvas.h"
#include "shell/panels/ToastMessageManager.h"
#include "tests/shell/panels/PanelsFixture.h"

using namespace panels_test;

namespace {

// A toast canvas: fades of 0.5 s, a 1 s hold, a 2 s toast; placed toasts rise 100 over 1 s.
struct ToastMessageCanvasTest : PanelsWorld {
    ToastMessageCanvasTest() {
        Build(R"([{"id": "canvas", "name": "Toasts", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
            {"type": "ToastMessageManager"},
            {"type": "ToastMessageCanvas", "fields": {"_backgroundImage": {"ref": "bg/Image"}, "_messageText": {"ref": "msg/Text"},
              "_defaultPosition": [0, 300], "_fadeDuration": 0.5, "_moveUpDuration": 1, "_moveUpHeight": 100}}],
          "children": [{"id": "bg", "name": "Background", "active": false, "components": [
              {"type": "RectTransform", "fields": {"_anchoredPosition": [0, 300], "_sizeDelta": [600, 100]}},
              {"type": "Image", "fields": {"_color": "#000000B3"}}],
            "children": [{"id": "msg", "name": "Message", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}])");
        // The background is built inactive, and Get finds it because it searches inactive objects
        // too.
        background = Get<engine::Image>("Background");
        rect = background->gameObject().GetComponent<engine::RectTransform>();
        text = Get<engine::Text>("Message");
    }
    bool Showing() const { return background->gameObject().activeSelf(); }

    engine::Image* background = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(ToastMessageCanvasTest, AZeroPositionShowsAtTheDefaultPlaceWithoutRising) {
    ToastMessageManager::ToastMessage("Saved");
    EXPECT_TRUE(Showing());
    EXPECT_EQ(text->text(), "Saved");
    tw.StepSeconds(0.5);
    // The colour #000000B3 has alpha 0xB3 = 179, and 179 / 255 is about 0.7, so the fade has to
    // stop there and not at 1.
    EXPECT_NEAR(background->alpha(), 0.7f, 0.01f) << "faded in to the authored alpha";
    EXPECT_NEAR(text->alpha(), 1, 0.01f);
    tw.StepSeconds(1.0);
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0, 300));
    // The steps add up to 0.5 + 1 + 0.55 = 2.05 s, just past the end of the toast.
    tw.StepSeconds(0.55);
    EXPECT_FALSE(Showing()) << "hidden after 2 s";
    EXPECT_NEAR(text->alpha(), 0, 0.01f);
}

// The position given is compared with the world position, while the resting place is an anchored
// position. After the 1 s rise y is 400 + 100 = 500, and once hidden the rect is back at its
// authored (0, 300).
TEST_F(ToastMessageCanvasTest, APlacedToastAppearsThereRisesAndGoesBack) {
    ToastMessageManager::ToastMessage("Not Enough Gems", {200, 400});
    EXPECT_NEAR(background->transform().position().x, 200, 0.01f);
    EXPECT_NEAR(background->transform().position().y, 400, 0.01f);
    tw.StepSeconds(1.05);
    EXPECT_NEAR(background->transform().position().y, 500, 0.5f);
    tw.StepSeconds(1.0);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0, 300));
}

// The second toast begins at 1.5 s. One more second is 2.5 s after the first began, past its end
// at 2 s, yet the second is in its hold with full alpha; it ends at 2.05 s of its own time.
TEST_F(ToastMessageCanvasTest, ASecondToastReplacesTheFirstAndStartsOver) {
    ToastMessageManager::ToastMessage("First");
    tw.StepSeconds(1.5);
    ToastMessageManager::ToastMessage("Second");
    EXPECT_EQ(text->text(), "Second");
    tw.StepSeconds(1.0);
    EXPECT_TRUE(Showing()) << "the first toast's end no longer applies";
    EXPECT_NEAR(text->alpha(), 1, 0.01f);
    tw.StepSeconds(1.05);
    EXPECT_FALSE(Showing());
}

TEST_F(ToastMessageCanvasTest, NoCanvasListeningDoesNothing) {
    // Takes the manager along, since both components sit on the same object; ToastMessage must
    // still be callable with no subscriber left.
    engine::Destroy(&Get<ToastMessageCanvas>("Toasts")->gameObject());
    tw.Step();
    ToastMessageManager::ToastMessage("Anyone?", {10, 10});
    EXPECT_EQ(ToastMessageManager::MessageReceived.size(), 0u);
}

}  // namespace
