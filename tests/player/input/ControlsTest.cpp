/*
 * Drives the player's Move action with keys, arrows and a gamepad stick, using the controls file
 * that ships with the game, and compares the callbacks in order. A recorder turns each callback
 * into a short text; input is fed first and takes effect when the world steps. A second test loads
 * missing and faulty files and expects errors that name the file and the place in it.
 */
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/input/InputSystem.h"
#include "game/GameTypes.h"
#include "player/input/Controls.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// Records Move as "phase (x, y)".
struct MoveRecorder : Controls::IPlayerActions {
    std::vector<std::string> seen;
    void OnMove(const engine::InputActionCallbackContext& context) override {
        const glm::vec2 v = context.ReadValue<glm::vec2>();
        // Values are rounded to whole numbers, so tiny float errors and a negative zero don't show
        // in the text. The phase falls to "canceled" when it is neither started nor performed.
        seen.push_back(std::string(context.started() ? "started" : context.performed() ? "performed" : "canceled") +
                       " (" + std::to_string(std::lround(v.x)) + ", " + std::to_string(std::lround(v.y)) + ")");
    }
};

TEST(PlayerControls, TheShippedFileMovesThePlayerByStickKeysAndArrows) {
    RegisterGameTypes();
    TestWorld tw{testing_support::ContentRoot()};
    Controls controls;
    EXPECT_EQ(controls.asset().name(), "Controls");
    EXPECT_EQ(controls.KeyboardandMouseScheme().bindingGroup, "Keyboard and Mouse");
    EXPECT_EQ(controls.GamepadScheme().bindingGroup, "Gamepad");
    MoveRecorder player;
    controls.Player().SetCallbacks(&player);
    controls.Player().Enable();
    auto& input = tw.engine().Module<engine::InputSystem>();
    input.FeedKey(engine::KeyCode::D, true);
    tw.Step();
    // Both keys change before the same step, so the action goes straight from (1, 0) to (0, 1)
    // with one more "performed". A step in between would let it fall to zero and give "canceled"
    // and "started" first.
    input.FeedKey(engine::KeyCode::D, false);
    input.FeedKey(engine::KeyCode::UpArrow, true);
    tw.Step();
    input.FeedKey(engine::KeyCode::UpArrow, false);
    // With no key held the action ends here, so the stick below begins a new "started".
    tw.Step();
    input.FeedGamepadConnected(0, "pad", false);
    input.FeedGamepadStick(0, true, {-1, 0});
    tw.Step();
    EXPECT_THAT(player.seen, testing::ElementsAre("started (1, 0)", "performed (1, 0)", "performed (0, 1)",
                                                  "canceled (0, 0)", "started (-1, 0)", "performed (-1, 0)"));

    // Each wrapper reads its own asset: disabling one leaves the other moving.
    Controls other;
    EXPECT_NE(&other.asset(), &controls.asset());
    other.Player().Enable();
    other.Player().Disable();
    EXPECT_TRUE(controls.Player().enabled());
}

TEST(PlayerControls, AFaultyFileIsAnErrorNamingIt) {
    RegisterGameTypes();
    struct Case {
        const char* json;  // null: no file
        const char* error;
    };
    const Case cases[] = {
        {nullptr, "assets/input/Controls.json: can't open the file"},
        {R"({"type": "InputActionAsset", "fields": {"maps": [{"name": "UI", "actions": [{"name": "Submit"}]}]}})",
         "assets/input/Controls.json: at /fields/maps: the game needs a \"Player\" map with a \"Move\" action"},
        {R"({"type": "InputActionAsset", "fields": {"maps": [{"name": "Player", "actions": [{"name": "Move"}],
            "bindings": [{"path": "<Keyboard>/wq", "action": "Move"}]}]}})",
         "assets/input/Controls.json: at /fields/maps/0/bindings/0/path: no key \"wq\""},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so no file is left over for the case that needs it missing.
        testing_support::TempContent content;
        if (c.json) content.Write(Controls::kFile, c.json);
        engine::AssetDatabase assets(content);
        try {
            Controls controls(assets);
            // ADD_FAILURE records the failure and goes on, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << (c.json ? c.json : "a missing file");
        } catch (const engine::ContentError& e) {
            // The whole text is compared, including the path into the JSON. In the last case
            // /fields/maps/0/bindings/0/path points at the first binding of the first map.
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

}  // namespace
