/*
 * Feeds raw key and stick events into an InputSystem and checks what input actions report, then
 * checks loading and error messages of action files. A test feeds an event, runs a frame so that
 * the actions evaluate it, and compares the callbacks a Recorder has collected since the last
 * Take. Most of these tests share the Move action of one controls file, loaded by the fixture. The
 * file tests load JSON from text or through an AssetDatabase and expect a ContentError that points
 * to the faulty key.
 */
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/input/InputActionSystem.h"
#include "engine/input/InputActionTypes.h"
#include "engine/input/InputActions.h"
#include "engine/input/InputSystem.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// A move action on the stick, WASD and the arrow keys, with a keyboard and a
// gamepad scheme: the engine's own copy, so a game rebinding its keys never
// moves these tests.
std::filesystem::path ControlsFile() { return std::filesystem::path(TYCOON_INPUT_DATA) / "Controls.json"; }

// Each component of a unit vector at 45 degrees, about 0.7071.
const float kDiagonal = std::sqrt(0.5f);

// Records every callback of an action as "phase (x, y) control".
struct Recorder {
    std::vector<std::string> lines;
    EventHandle handles[3];
    InputAction* action = nullptr;
    explicit Recorder(InputAction& a) : action(&a) {
        // The callback captures `this`, so a Recorder must stay at its address while it is
        // subscribed; a copy would leave the callbacks writing to the first one.
        auto record = [this](const InputActionCallbackContext& ctx) {
            const char* phase = ctx.started() ? "started" : ctx.performed() ? "performed" : "canceled";
            // Buttons are read as a vector too: a pressed one shows up as (1.0000, 0.0000), so one
            // text format serves every action type.
            const glm::vec2 v = ctx.ReadValue<glm::vec2>();
            char text[96];
            std::snprintf(text, sizeof text, "%s (%.4f, %.4f)", phase, v.x, v.y);
            lines.push_back(std::string(text) + (ctx.control.empty() ? "" : " " + ctx.control));
        };
        handles[0] = a.started.Subscribe(record);
        handles[1] = a.performed.Subscribe(record);
        handles[2] = a.canceled.Subscribe(record);
    }
    // Returns the lines and empties the list, so each check sees only what happened since the
    // previous one.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// Polls an action in Update, as game code does.
class Poller : public Behaviour {
public:
    InputAction* action = nullptr;
    std::vector<bool> triggered;
    // Adds one entry per frame, so the list length also tells how many updates ran.
    void Update() override { triggered.push_back(action->triggered()); }
};

// Members are destroyed in reverse order, so the asset goes away while the engine in `tw` still
// exists. `move` points into the asset and must not outlive it.
struct InputActionsTest : testing::Test {
    InputActionsTest() {
        // Registration comes before the asset is read from JSON.
        RegisterInputActionTypes();
        asset = InputActionAsset::FromJson(ReadJsonFile(ControlsFile()), "Controls.json");
        move = asset->FindAction("Player/Move");
    }
    InputSystem& input() { return tw.engine().Module<InputSystem>(); }
    // Only feeds the event. The tests follow it with Frame() before they expect callbacks.
    void Key(KeyCode key, bool down) { input().FeedKey(key, down); }
    void Frame() { tw.Step(1); }

    TestWorld tw;
    std::unique_ptr<InputActionAsset> asset;
    InputAction* move = nullptr;
};

// Follows one action through a chain of key changes without resetting it, so each expectation
// depends on the keys still held from earlier steps. W gives (0, 1), adding D gives (0.7071,
// 0.7071), adding S leaves (1, 0), and releasing D leaves zero. Started appears only when the
// value leaves zero; later changes are reported as performed alone.
TEST_F(InputActionsTest, KeyboardCompositeNormalisesDiagonalsCancelsOppositesAndReleases) {
    ASSERT_NE(move, nullptr);
    Recorder rec(*move);
    auto& poller = GameObject::Create("Poller").AddComponent<Poller>();
    poller.action = move;
    asset->FindActionMap("Player")->Enable();
    Key(KeyCode::W, true);
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"started (0.0000, 1.0000) <Keyboard>/w",
                                                    "performed (0.0000, 1.0000) <Keyboard>/w"}));
    // The raw sum (1, 1) is scaled to length 1, so walking diagonally is no faster. The reported
    // control remains W, although D caused the change.
    Key(KeyCode::D, true);
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"performed (0.7071, 0.7071) <Keyboard>/w"}));
    EXPECT_NEAR(glm::length(move->ReadValue<glm::vec2>()), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(move->ReadValue<glm::vec2>().x, kDiagonal);
    Frame();
    EXPECT_TRUE(rec.Take().empty()) << "an unchanged value performs nothing";
    // Three frames, three entries: the value changed in the first two and held still in the third.
    // The first entry is already true, so actions are evaluated before Update runs in the same
    // frame.
    EXPECT_EQ(poller.triggered, (std::vector<bool>{true, true, false}));

    Key(KeyCode::S, true);  // opposite of W
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"performed (1.0000, 0.0000) <Keyboard>/w"}));
    // With D released only W and S are left, and up plus down makes zero. The action is canceled
    // although two of its keys are still down.
    Key(KeyCode::D, false);
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"canceled (0.0000, 0.0000) <Keyboard>/w"})) << "W and S cancel out";

    // Arrow keys join the same action; the stronger binding drives it.
    Key(KeyCode::W, false);
    Key(KeyCode::S, false);
    Key(KeyCode::LeftArrow, true);
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"started (-1.0000, 0.0000) <Keyboard>/leftArrow",
                                                    "performed (-1.0000, 0.0000) <Keyboard>/leftArrow"}));
    Key(KeyCode::LeftArrow, false);
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"canceled (0.0000, 0.0000) <Keyboard>/leftArrow"}));
    // Back to Waiting and not disabled: the map is still enabled and ready for the next press.
    EXPECT_EQ(move->phase(), InputActionPhase::Waiting);
}

TEST_F(InputActionsTest, StickReadsThroughARadialDeadZone) {
    struct Case {
        glm::vec2 stick;
        glm::vec2 expected;
    };
    // The dead zone works on the vector's length, not on each axis. Lengths up to 0.125 give zero,
    // lengths from 0.925 give 1, and those between are rescaled as (length - 0.125) / 0.8 with the
    // direction kept. The first case has length 0.112 and vanishes; (0, -0.525) becomes 0.4 / 0.8
    // = 0.5 downward.
    const Case cases[] = {
        {{0.1f, 0.05f}, {0, 0}},
        {{0.5f, 0}, {0.46875f, 0}},             // (0.5 - 0.125) / 0.8
        {{0, -0.525f}, {0, -0.5f}},
        {{0.3f, 0.4f}, {0.28125f, 0.375f}},    // length 0.5 -> 0.46875, direction kept
        {{0.9f, 0}, {0.96875f, 0}},
        {{0.6f, 0.8f}, {0.6f, 0.8f}},          // length 1, above 0.925
    };
    for (const Case& c : cases) {
        const glm::vec2 got = ApplyRadialDeadzone(c.stick, StickDeadzone{});
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.stick.x << "," << c.stick.y;
    }

    Recorder rec(*move);
    asset->Enable();
    input().FeedGamepadConnected(1, "pad", false);
    // The second argument picks the stick: true is the left one, false the right one. This drift
    // has length 0.113, just inside the dead zone of 0.125.
    input().FeedGamepadStick(1, true, {0.08f, -0.08f});
    Frame();
    EXPECT_TRUE(rec.Take().empty()) << "a resting stick's drift reads nothing";
    EXPECT_EQ(move->ReadValue<glm::vec2>(), glm::vec2(0));
    // (0.525 - 0.125) / 0.8 = 0.5, so the action receives the rescaled value and not the raw one.
    input().FeedGamepadStick(1, true, {0, 0.525f});
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"started (0.0000, 0.5000) <Gamepad>/leftStick",
                                                    "performed (0.0000, 0.5000) <Gamepad>/leftStick"}));
    // The stick does not return to exact zero, but a length of 0.054 falls inside the dead zone
    // and so ends the action.
    input().FeedGamepadStick(1, true, {0.05f, 0.02f});
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"canceled (0.0000, 0.0000) <Gamepad>/leftStick"}));
    EXPECT_EQ(move->ReadValue<glm::vec2>(), glm::vec2(0)) << "exactly zero at rest";
}

TEST_F(InputActionsTest, DisablingTheMapOrLosingFocusCancelsWithZero) {
    Recorder rec(*move);
    // A map can be found by its id as well as by its name.
    InputActionMap& player = *asset->FindActionMap("2c49ff3e-ee54-41db-a904-9d6a34278604");
    player.Enable();
    Key(KeyCode::A, true);
    Frame();
    rec.Take();
    // The cancel arrives inside Disable itself, so it is checked before another frame runs. The
    // frame after it must not report it a second time.
    player.Disable();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"canceled (0.0000, 0.0000) <Keyboard>/a"}));
    EXPECT_FALSE(player.enabled());
    Frame();
    EXPECT_TRUE(rec.Take().empty());

    // Enabled again with the key still held: the initial state check starts it.
    player.Enable();
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"started (-1.0000, 0.0000) <Keyboard>/a",
                                                    "performed (-1.0000, 0.0000) <Keyboard>/a"}));

    // The map stays enabled here, unlike with Disable, so a key still counted as held would start
    // the action again. Focus loss therefore has to release the key as well, which the two frames
    // below confirm.
    InputActionSystem::FocusLost(tw.engine());
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"canceled (0.0000, 0.0000) <Keyboard>/a"}))
        << "at once, not next frame";
    Frame();
    Frame();
    EXPECT_TRUE(rec.Take().empty()) << "the released key stays released";
    EXPECT_FALSE(input().GetKey(KeyCode::A));
}

// Scheme names are matched without regard to case, as "gamepad" finds "Gamepad", and an unknown
// name gives -1. The second half uses the scheme's binding group as a mask on the whole asset.
TEST_F(InputActionsTest, SchemesAreFoundByNameAndMaskTheirBindings) {
    EXPECT_EQ(asset->fileName(), "Controls");
    EXPECT_EQ(asset->FindControlSchemeIndex("Keyboard and Mouse"), 0);
    EXPECT_EQ(asset->FindControlSchemeIndex("gamepad"), 1);
    EXPECT_EQ(asset->FindControlSchemeIndex("Touch"), -1);
    const InputControlScheme* pad = asset->FindControlScheme("Gamepad");
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->bindingGroup, "Gamepad");
    ASSERT_EQ(pad->devices.size(), 1u);
    EXPECT_EQ(pad->devices[0].devicePath, "<DualShockGamepad>");
    EXPECT_TRUE(pad->devices[0].isOptional);
    EXPECT_EQ(move->bindings().size(), 11u);
    InputAction* owner = nullptr;
    // The second argument is an output: it receives the action that the binding belongs to.
    const InputBinding* w = asset->FindBinding("4601556f-fe76-459e-833c-8424f28ccfaf", &owner);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->path, "<Keyboard>/w");
    EXPECT_EQ(owner, move);

    // Masked to the gamepad scheme, the keyboard no longer moves the player.
    asset->SetBindingMask(pad->bindingGroup);
    Recorder rec(*move);
    asset->Enable();
    Key(KeyCode::W, true);
    Frame();
    EXPECT_TRUE(rec.Take().empty());
    // Clearing the mask works on an asset that is already enabled. W is still held, so the next
    // frame reports started and performed, the two lines counted below.
    asset->SetBindingMask(std::nullopt);
    Frame();
    EXPECT_EQ(rec.Take().size(), 2u);
}

TEST_F(InputActionsTest, ButtonsWithoutInitialCheckWaitForAFreshPress) {
    // The raw string needs the delimiter `json` because the processor text contains a closing
    // parenthesis followed by a quote, which would end a plain raw string early.
    auto jump = InputActionAsset::FromJson(std::string_view(R"json({"maps": [{"name": "UI", "actions": [
        {"name": "Submit", "type": "Button"},
        {"name": "Aim", "type": "Value", "expectedControlType": "Vector2", "initialStateCheck": true}],
      "bindings": [{"path": "<Keyboard>/space", "action": "Submit"}, {"path": "<Gamepad>/buttonSouth", "action": "Submit"},
                   {"path": "<Gamepad>/rightStick", "action": "Aim", "processors": "stickDeadzone(min=0.5,max=1)"}]}]})json"),
                                           "UI.inputactions");
    InputAction& submit = *jump->FindAction("Submit");
    Recorder rec(submit);
    // The key goes down one frame before the asset is enabled. Submit has no initialStateCheck, so
    // it must ignore this press until the key has been released and pressed again.
    Key(KeyCode::Space, true);
    Frame();
    jump->Enable();
    Frame();
    EXPECT_TRUE(rec.Take().empty()) << "held before the action was enabled";
    Key(KeyCode::Space, false);
    Frame();
    Key(KeyCode::Space, true);
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"started (1.0000, 0.0000) <Keyboard>/space",
                                                    "performed (1.0000, 0.0000) <Keyboard>/space"}));
    EXPECT_TRUE(submit.IsPressed());

    // The binding's own dead zone replaces the default one.
    input().FeedGamepadConnected(0, "pad", false);
    // False selects the right stick, which Aim is bound to. With its limits of 0.5 and 1, a length
    // of 0.4 reads as zero, while the default dead zone would let 0.34375 through.
    input().FeedGamepadStick(0, false, {0.4f, 0});
    Frame();
    EXPECT_EQ(jump->FindAction("Aim")->ReadValue<glm::vec2>(), glm::vec2(0));
    // (0.75 - 0.5) / (1 - 0.5) = 0.5; the default limits would give 0.78125 instead.
    input().FeedGamepadStick(0, false, {0.75f, 0});
    Frame();
    EXPECT_FLOAT_EQ(jump->FindAction("Aim")->ReadValue<glm::vec2>().x, 0.5f);
}

TEST_F(InputActionsTest, MalformedFilesNameFilePointerAndFault) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each text holds one fault, and its message starts with the JSON pointer to the key or value
    // at fault, counting from 0. The unknown part 'forward' is at bindings/1 because its composite
    // is bindings/0. "Pad" and "pad" clash because scheme names ignore case. Files wrapped as an
    // asset put the same content under "fields", so their pointers gain that prefix.
    const Case cases[] = {
        {R"({"maps": [{"name": "P", "actions": [{"name": "Move"}], "bindings": [{"path": "<Keyboard>/wq", "action": "Move"}]}]})",
         "at /maps/0/bindings/0/path: no key \"wq\""},
        {R"({"maps": [{"name": "P", "actions": [], "bindings": [{"path": "<Keyboard>/w", "action": "Jump"}]}]})",
         "at /maps/0/bindings/0/action: no action 'Jump' in map 'P'"},
        {R"({"maps": [{"name": "P", "actions": [{"name": "Move"}], "bindings": [
             {"name": "up", "path": "<Keyboard>/w", "action": "Move", "isPartOfComposite": true}]}]})",
         "at /maps/0/bindings/0/isPartOfComposite: a composite part follows a composite of its action"},
        {R"({"maps": [{"name": "P", "actions": [{"name": "Move"}], "bindings": [
             {"path": "2DVector", "action": "Move", "isComposite": true},
             {"name": "forward", "path": "<Keyboard>/w", "action": "Move", "isPartOfComposite": true}]}]})",
         "at /maps/0/bindings/1/name: a 2D vector has no part 'forward' (up, down, left, right)"},
        {R"({"maps": [{"name": "P", "actions": [{"name": "Move", "processors": "wobble"}]}]})",
         "at /maps/0/actions/0/processors: no processor \"wobble\""},
        {R"({"maps": [{"name": "P", "actions": [{"name": "Move", "type": "Toggle"}]}]})",
         "at /maps/0/actions/0/type: expected an action type (\"Value\", \"Button\", \"PassThrough\"), got \"Toggle\""},
        {R"({"maps": [{"name": "P", "actions": [{"name": "Move"}], "bindings": [{"path": "<Joystick>/x", "action": "Move"}]}]})",
         "at /maps/0/bindings/0/path: no device \"<Joystick>\""},
        {R"({"maps": [], "controlSchemes": [{"name": "Pad"}, {"name": "pad"}]})",
         "at /controlSchemes/1/name: control scheme 'pad' is declared twice"},
        {R"({"maps": [], "version": 2})", "at /version: an input-action file has no member 'version'"},
        // As an asset file: the same faults, under its fields.
        {R"({"type": "InputActionAsset", "fields": {"maps": [{"name": "P", "actions": [{"name": "A", "interactions": "hold"}]}]}})",
         "at /fields/maps/0/actions/0/interactions: interactions are not supported (\"hold\")"},
        {R"({"type": "InputActionAsset", "fields": {"version": 2}})", "at /fields/version: an input-action file has no member 'version'"},
        {R"({"type": "AudioMixer", "fields": {}})", "at /type: expected \"InputActionAsset\", got \"AudioMixer\""},
        {R"({"type": "InputActionAsset", "fields": []})", "at /fields: expected an object of fields"},
        {R"({"type": "InputActionAsset", "field": {}})", "at /field: unknown key 'field' in an asset file"},
    };
    for (const Case& c : cases) {
        try {
            InputActionAsset::FromJson(std::string_view(c.json), "Bad.inputactions");
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const ContentError& e) {
            // Compares the whole message, including the file name passed to FromJson, so any
            // change of wording has to be made here too.
            EXPECT_EQ(e.what(), std::string("Bad.inputactions: ") + c.message);
        }
    }
}

TEST_F(InputActionsTest, TheSameFileLoadsThroughTheDatabase) {
    // The list of scenes is empty, as this test needs only a folder for the database to read.
    testing_support::TempContent root({}, "input-actions");
    std::filesystem::copy_file(ControlsFile(), root / "Controls.json");
    root.Write("Bad.json",
               R"({"type": "InputActionAsset", "fields": {"maps": [{"name": "P", "actions": [{"name": "A", "interactions": "hold"}]}]}})");
    AssetDatabase db(root);
    auto& loaded = db.Load<InputActionAsset>("Controls.json");
    EXPECT_EQ(loaded.name(), "Controls");
    ASSERT_NE(loaded.FindAction("Player/Move"), nullptr);
    // The bare action name works as well as the form with the map name in front.
    EXPECT_EQ(loaded.FindAction("Move")->bindings().size(), 11u);
    try {
        db.LoadAsset("Bad.json");
        ADD_FAILURE() << "interactions were accepted";
    } catch (const ContentError& e) {
        // The message has the same form as for FromJson, with the path inside the content folder
        // as the file name.
        EXPECT_STREQ(e.what(), "Bad.json: at /fields/maps/0/actions/0/interactions: interactions are not supported "
                               "(\"hold\")");
    }
}

}  // namespace
