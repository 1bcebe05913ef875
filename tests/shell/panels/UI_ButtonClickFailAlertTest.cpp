/*
 * Checks that a tap on a button that can't be used floats an alert text over it, and that the same
 * tap on a working button shows none. Taps go through the event system at a screen point, so the
 * button has to be hit by position.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "shell/effects/PlayableUIButtonAlert.h"
#include "shell/panels/PanelsTypes.h"
#include "tests/shell/effects/EffectsFixture.h"

using namespace effects_test;

namespace {

struct UI_ButtonClickFailAlertTest : EffectsWorld {
    UI_ButtonClickFailAlertTest() {
        // Comes before Build, which looks up component types by the names in the JSON.
        RegisterPanelsTypes();
        MakeManager();
        // A button whose pivot sits in its lower-left corner, centred at (300, 550).
        Build(R"([{"id": "c", "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
          "children": [{"id": "b", "name": "Buy", "components": [
            {"type": "RectTransform", "fields": {"_anchorMin": [0, 0], "_anchorMax": [0, 0], "_pivot": [0, 0],
              "_anchoredPosition": [200, 500], "_sizeDelta": [200, 100]}},
            {"type": "Image"}, {"type": "Button", "fields": {"_interactable": false}},
            {"type": "UI_ButtonClickFailAlert", "fields": {"_playableId": "alert", "_alertText": "Not enough coins",
              "_button": {"ref": "b/Button"}, "_color": "#FFCC00FF"}}]}]}])");
        button = engine::FindObjectOfType<engine::Button>();
    }
    std::vector<PlayableUIButtonAlert*> Alerts() { return engine::FindObjectsOfType<PlayableUIButtonAlert>(); }

    engine::Button* button = nullptr;
};

TEST_F(UI_ButtonClickFailAlertTest, APressOnADisabledButtonFloatsTheAlertOverItsCentre) {
    // The tap lands 10 inside the corner at (200, 500). The alert must appear at x = 200 + 200 / 2
    // = 300, the centre, not at the tap or the pivot.
    engine::EventSystem::Current().Tap({210, 510});
    ASSERT_EQ(Alerts().size(), 1u);
    PlayableUIButtonAlert* alert = Alerts().front();
    auto* text = alert->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(text->text(), "Not enough coins");
    // In #FFCC00FF the green is 0xCC = 204, and 204 / 255 = 0.8.
    EXPECT_EQ(text->color(), engine::Color(1, 0.8f, 0, 1));
    EXPECT_NEAR(alert->transform().position().x, 300, 0.5f);

    // Puts the first alert away, or the final check would find it and not a new one.
    alert->ReturnToPool();
    button->SetInteractable(true);
    engine::EventSystem::Current().Tap({210, 510});
    EXPECT_TRUE(Alerts().empty()) << "a button that works needs no alert";
}

}  // namespace
