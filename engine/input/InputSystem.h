#pragma once
// The input state of one engine and the API that feeds it. A platform
// backend (SDL2 in the window) or a test calls the Feed* methods between
// frames; at the start of each frame the fed changes become that frame's
// state: keys and buttons held, pressed and released this frame, touches
// with their phases, the pointer and the gamepads. Game code reads it
// through the Input facade.
//
// Pointer samples go on to the UI event system at the start of the frame
// (touches by finger id, the mouse as pointer -1), unless switched off.
//
//   auto& input = engine.Module<engine::InputSystem>();
//   input.FeedKey(engine::KeyCode::W, true);
//   engine.Step(dt);                       // Input::GetKeyDown(W) is true in this frame
#include <array>
#include <bitset>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/KeyCode.h"
#include "engine/loop/Engine.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

using TouchPhase = PointerPhase;

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};       // screen pixels, y up from the bottom left
    glm::vec2 deltaPosition{0};  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class GamepadButton {
    South = 0,  // A / cross
    East,       // B / circle
    West,       // X / square
    North,      // Y / triangle
    LeftShoulder, RightShoulder, Select, Start, LeftStickPress, RightStickPress,
    DpadUp, DpadDown, DpadLeft, DpadRight, Guide,
    Count
};
// "buttonSouth", "start", "dpad/up" ... as binding paths name them; nothing when unknown.
std::optional<GamepadButton> ParseGamepadButton(std::string_view name);

struct GamepadState {
    bool connected = false;
    std::string name;
    glm::vec2 leftStick{0};   // -1..1, y up
    glm::vec2 rightStick{0};
    float leftTrigger = 0;    // 0..1
    float rightTrigger = 0;
    bool supportsRumble = false;
    // The last rumble asked for (0..1 each) and until when (unscaled time).
    float lowFrequencyMotor = 0;
    float highFrequencyMotor = 0;
    double rumbleUntil = 0;

    bool GetButton(GamepadButton b) const { return held[static_cast<size_t>(b)]; }
    bool GetButtonDown(GamepadButton b) const { return pressed[static_cast<size_t>(b)]; }
    bool GetButtonUp(GamepadButton b) const { return released[static_cast<size_t>(b)]; }

    std::bitset<static_cast<size_t>(GamepadButton::Count)> held, pressed, released;
};

class InputSystem final : public EngineModule {
public:
    static constexpr int kMaxGamepads = 4;
    static constexpr int kMouseButtons = 5;
    static constexpr int kMousePointerId = -1;

    explicit InputSystem(Engine& engine);
    ~InputSystem() override;

    // The input of the current engine (made on first use).
    static InputSystem& Current();

    // ---- feeding (between frames) ----
    void FeedKey(KeyCode key, bool down);
    void FeedMouseMove(glm::vec2 position);
    void FeedMouseButton(int button, bool down);
    void FeedScroll(glm::vec2 delta);
    // A touch sample: Began, Moved (or Stationary) and Ended/Canceled.
    void FeedTouch(int fingerId, glm::vec2 position, TouchPhase phase);
    void FeedGamepadConnected(int slot, std::string name, bool supportsRumble);
    void FeedGamepadDisconnected(int slot);
    void FeedGamepadButton(int slot, GamepadButton button, bool down);
    void FeedGamepadStick(int slot, bool left, glm::vec2 value);
    void FeedGamepadTrigger(int slot, bool left, float value);
    // Focus lost: everything held is released, touches are cancelled.
    void ReleaseAll();

    // Turns what was fed since the last call into this frame's state; the
    // engine calls it at the start of every frame.
    void BeginFrame();

    // ---- this frame's state ----
    bool GetKey(KeyCode key) const { return _keys.held[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return _keys.pressed[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return _keys.released[Index(key)]; }
    bool anyKey() const;
    // Any key or mouse button pressed, or a touch begun, this frame.
    bool anyKeyDown() const;

    glm::vec2 mousePosition() const { return _mousePosition; }
    glm::vec2 mouseScrollDelta() const { return _scroll; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    const std::vector<Touch>& touches() const { return _touches; }
    int touchCount() const { return static_cast<int>(_touches.size()); }

    const GamepadState& gamepad(int slot) const;
    // The gamepad used last (or the first connected); null when none is.
    const GamepadState* currentGamepad() const;
    int currentGamepadSlot() const { return _currentGamepad; }

    // Rumble on a gamepad for `seconds`; the backend's sink turns it into
    // device rumble. Unconnected slots are ignored.
    void SetMotorSpeeds(int slot, float lowFrequency, float highFrequency, float seconds);
    using RumbleSink = std::function<void(int slot, float low, float high, float seconds)>;
    void SetRumbleSink(RumbleSink sink) { _rumbleSink = std::move(sink); }

    // The mouse also counts as touch 0 (desktop play of touch controls); then
    // only the touch stream reaches the UI.
    bool simulateTouchWithMouse() const { return _simulateTouch; }
    void SetSimulateTouchWithMouse(bool on) { _simulateTouch = on; }
    bool forwardToUi() const { return _forwardToUi; }
    void SetForwardToUi(bool on) { _forwardToUi = on; }

    // Whether a keyboard is there to steer with, so hints can name the keys.
    // The window's backend says so on desktop; any key fed proves one.
    bool keyboardPresent() const { return _keyboardPresent; }
    void SetKeyboardPresent(bool present) { _keyboardPresent = present; }

private:
    bool _keyboardPresent = false;
    struct Buttons {
        static constexpr size_t N = static_cast<size_t>(KeyCode::Count);
        std::bitset<N> held, pressed, released;
        std::bitset<N> liveHeld, fedDown, fedUp;
    };
    struct LiveTouch {
        glm::vec2 position{0};
        glm::vec2 lastFramePosition{0};
        bool began = false;   // since the last frame
        bool ended = false;
        bool canceled = false;
    };
    struct LiveGamepad {
        std::bitset<static_cast<size_t>(GamepadButton::Count)> held, fedDown, fedUp;
    };
    static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
    void TouchFromMouse(TouchPhase phase);
    void MarkGamepadUsed(int slot);

    Engine& _engine;
    EventHandle _frameHandle;
    Buttons _keys;
    std::array<bool, kMouseButtons> _mouseHeld{}, _mouseLive{}, _mouseFedDown{}, _mouseFedUp{}, _mousePressed{},
        _mouseReleased{};
    glm::vec2 _mousePosition{0}, _liveMouse{0}, _lastMouseForUi{0}, _scroll{0}, _fedScroll{0};
    bool _mouseMoved = false;
    std::map<int, LiveTouch> _liveTouches;
    std::vector<Touch> _touches;
    std::array<GamepadState, kMaxGamepads> _pads;
    std::array<LiveGamepad, kMaxGamepads> _livePads;
    int _currentGamepad = -1;
    RumbleSink _rumbleSink;
    bool _simulateTouch = false;
    bool _forwardToUi = true;
    bool _anyTouchBegan = false;
};

}  // namespace engine
