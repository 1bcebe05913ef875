/*
 * Collects input events as they arrive and turns them into one steady snapshot per frame. The Feed
 * methods update live state and latch each press or release; BeginFrame, run by the engine's
 * frameStarted event, copies both into the state the getters read, clears the latches and passes
 * pointer samples to the UI. Stick, trigger and connection changes skip this buffering and are
 * readable at once. With touch simulation on, the left mouse button goes through FeedTouch and so
 * follows the same path as a finger.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
// Indexed by GamepadButton value, so the order must follow the enum: "dpad/up" at index 10 is
// DpadUp. Entries are lower case because the lookup lowers its input first.
constexpr const char* kButtonNames[] = {"buttonsouth", "buttoneast", "buttonwest", "buttonnorth", "leftshoulder",
                                        "rightshoulder", "select", "start", "leftstickpress", "rightstickpress",
                                        "dpad/up", "dpad/down", "dpad/left", "dpad/right", "guide"};
// Catches a missing or extra name, but not two names in swapped places.
static_assert(std::size(kButtonNames) == static_cast<size_t>(GamepadButton::Count));
}  // namespace

std::optional<GamepadButton> ParseGamepadButton(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (size_t i = 0; i < std::size(kButtonNames); ++i)
        if (lower == kButtonNames[i]) return static_cast<GamepadButton>(i);
    return std::nullopt;
}

InputSystem::InputSystem(Engine& engine) : _engine(engine) {
    // The callback captures this, so the handle is kept for the destructor to unsubscribe with.
    // The engine destroys its modules while frameStarted still exists.
    _frameHandle = engine.frameStarted.Subscribe([this] { BeginFrame(); });
}

InputSystem::~InputSystem() { _engine.frameStarted.Unsubscribe(_frameHandle); }

InputSystem& InputSystem::Current() { return Engine::Current()->Module<InputSystem>(); }

void InputSystem::FeedKey(KeyCode key, bool down) {
    const size_t i = Index(key);
    if (key == KeyCode::None || i >= Buttons::N) return;
    // Set before the repeat check, so even a release of a key that was not held proves a keyboard.
    _keyboardPresent = true;
    if (down == _keys.liveHeld[i]) return;  // key repeat
    _keys.liveHeld[i] = down;
    (down ? _keys.fedDown : _keys.fedUp)[i] = true;
}

void InputSystem::FeedMouseMove(glm::vec2 position) {
    _liveMouse = position;
    // Tests the live button rather than the frame's, so a drag that starts between two frames is
    // followed from its first move.
    if (_simulateTouch && _mouseLive[0]) TouchFromMouse(TouchPhase::Moved);
}

void InputSystem::FeedMouseButton(int button, bool down) {
    if (button < 0 || button >= kMouseButtons || _mouseLive[button] == down) return;
    _mouseLive[button] = down;
    (down ? _mouseFedDown : _mouseFedUp)[button] = true;
    // The touch takes its position from _liveMouse, so a caller must feed the move before the
    // press for the touch to begin in the right place.
    if (_simulateTouch && button == 0) TouchFromMouse(down ? TouchPhase::Began : TouchPhase::Ended);
}

// Sums all deltas of one gap: (0, 1) and then (0, 2) read as (0, 3) in the next frame.
void InputSystem::FeedScroll(glm::vec2 delta) { _fedScroll += delta; }

void InputSystem::TouchFromMouse(TouchPhase phase) { FeedTouch(0, _liveMouse, phase); }

void InputSystem::FeedTouch(int fingerId, glm::vec2 position, TouchPhase phase) {
    auto it = _liveTouches.find(fingerId);
    switch (phase) {
        case TouchPhase::Began: {
            LiveTouch& t = _liveTouches[fingerId];
            // A finger id reused before its end was seen: the old touch ends now.
            t = LiveTouch{};
            t.position = t.lastFramePosition = position;
            t.began = true;
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // Moves for an unknown or already ended finger are dropped, which keeps the end
            // position final.
            if (it != _liveTouches.end() && !it->second.ended) it->second.position = position;
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (it != _liveTouches.end()) {
                it->second.position = position;
                // Only marked here; the entry stays in the map until BeginFrame has reported the
                // end.
                it->second.ended = true;
                it->second.canceled = phase == TouchPhase::Canceled;
            }
            break;
    }
}

void InputSystem::FeedGamepadConnected(int slot, std::string name, bool supportsRumble) {
    if (slot < 0 || slot >= kMaxGamepads) return;
    GamepadState& pad = _pads[slot];
    // A reconnect starts from a blank pad in both arrays, so nothing held before carries over, and
    // no release is reported for it.
    pad = GamepadState{};
    pad.connected = true;
    pad.name = std::move(name);
    pad.supportsRumble = supportsRumble;
    _livePads[slot] = LiveGamepad{};
    if (_currentGamepad < 0) _currentGamepad = slot;
}

void InputSystem::FeedGamepadDisconnected(int slot) {
    if (slot < 0 || slot >= kMaxGamepads) return;
    _pads[slot] = GamepadState{};
    _livePads[slot] = LiveGamepad{};
    // The slot is already cleared, so the search can't pick it again. With pads in 0 and 2, losing
    // 0 makes 2 current; with none left it stays -1.
    if (_currentGamepad == slot) {
        _currentGamepad = -1;
        for (int i = 0; i < kMaxGamepads; ++i)
            if (_pads[i].connected) {
                _currentGamepad = i;
                break;
            }
    }
}

void InputSystem::MarkGamepadUsed(int slot) { _currentGamepad = slot; }

void InputSystem::FeedGamepadButton(int slot, GamepadButton button, bool down) {
    if (slot < 0 || slot >= kMaxGamepads || !_pads[slot].connected) return;
    const auto i = static_cast<size_t>(button);
    if (i >= static_cast<size_t>(GamepadButton::Count) || _livePads[slot].held[i] == down) return;
    _livePads[slot].held[i] = down;
    (down ? _livePads[slot].fedDown : _livePads[slot].fedUp)[i] = true;
    // Only a press makes a pad current; letting go of a button on another pad does not.
    if (down) MarkGamepadUsed(slot);
}

void InputSystem::FeedGamepadStick(int slot, bool left, glm::vec2 value) {
    if (slot < 0 || slot >= kMaxGamepads || !_pads[slot].connected) return;
    // Each axis is clamped by itself, so a diagonal of (1, 1) keeps its length above 1.
    value = glm::clamp(value, glm::vec2(-1), glm::vec2(1));
    (left ? _pads[slot].leftStick : _pads[slot].rightStick) = value;
    // A small drift leaves the current pad alone: (0.4, 0) is ignored, (0.3, 0.3) sums to 0.6 and
    // counts.
    if (glm::abs(value.x) + glm::abs(value.y) > 0.5f) MarkGamepadUsed(slot);
}

void InputSystem::FeedGamepadTrigger(int slot, bool left, float value) {
    if (slot < 0 || slot >= kMaxGamepads || !_pads[slot].connected) return;
    (left ? _pads[slot].leftTrigger : _pads[slot].rightTrigger) = std::clamp(value, 0.0f, 1.0f);
}

// Releases go through the Feed methods, so the next frame reports them as ordinary releases.
// Sticks and triggers drop to zero immediately.
void InputSystem::ReleaseAll() {
    for (size_t i = 0; i < Buttons::N; ++i)
        if (_keys.liveHeld[i]) FeedKey(static_cast<KeyCode>(i), false);
    // Runs before the touches: with simulation on, releasing button 0 ends touch 0, which the next
    // loop then skips, so it reads as Ended and not Canceled.
    for (int b = 0; b < kMouseButtons; ++b)
        if (_mouseLive[b]) FeedMouseButton(b, false);
    for (auto& [id, t] : _liveTouches)
        if (!t.ended) FeedTouch(id, t.position, TouchPhase::Canceled);
    for (int s = 0; s < kMaxGamepads; ++s) {
        for (size_t b = 0; b < static_cast<size_t>(GamepadButton::Count); ++b)
            if (_livePads[s].held[b]) FeedGamepadButton(s, static_cast<GamepadButton>(b), false);
        _pads[s].leftStick = _pads[s].rightStick = glm::vec2(0);
        _pads[s].leftTrigger = _pads[s].rightTrigger = 0;
    }
}

void InputSystem::BeginFrame() {
    // Keys: a press and release between two frames still reads as pressed
    // and released in the next frame.
    _keys.pressed = _keys.fedDown;
    _keys.released = _keys.fedUp;
    // After a press and release within one gap, pressed and released are both set while held is
    // false.
    _keys.held = _keys.liveHeld;
    _keys.fedDown.reset();
    _keys.fedUp.reset();

    for (int b = 0; b < kMouseButtons; ++b) {
        _mousePressed[b] = _mouseFedDown[b];
        _mouseReleased[b] = _mouseFedUp[b];
        _mouseHeld[b] = _mouseLive[b];
        _mouseFedDown[b] = _mouseFedUp[b] = false;
    }
    // Compared before the position is overwritten. A move away and back within one gap counts as
    // no movement.
    _mouseMoved = _liveMouse != _mousePosition;
    _mousePosition = _liveMouse;
    _scroll = _fedScroll;
    _fedScroll = glm::vec2(0);

    for (int s = 0; s < kMaxGamepads; ++s) {
        GamepadState& pad = _pads[s];
        pad.pressed = _livePads[s].fedDown;
        pad.released = _livePads[s].fedUp;
        pad.held = _livePads[s].held;
        _livePads[s].fedDown.reset();
        _livePads[s].fedUp.reset();
    }

    // Touches: a touch that began shows Began once; one that ended shows
    // Ended (or Canceled) once and is gone the frame after.
    _touches.clear();
    _anyTouchBegan = false;
    for (auto it = _liveTouches.begin(); it != _liveTouches.end();) {
        LiveTouch& t = it->second;
        Touch out;
        out.fingerId = it->first;
        out.position = t.position;
        // From (10, 10) to (13, 14) gives (3, 4).
        out.deltaPosition = t.began ? glm::vec2(0) : t.position - t.lastFramePosition;
        // Began is tested first, so a tap that fits in one gap shows Began now and Ended in the
        // next frame.
        if (t.began) out.phase = TouchPhase::Began;
        else if (t.ended) out.phase = t.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        else out.phase = out.deltaPosition != glm::vec2(0) ? TouchPhase::Moved : TouchPhase::Stationary;
        _anyTouchBegan = _anyTouchBegan || t.began;
        _touches.push_back(out);
        t.lastFramePosition = t.position;
        if (t.began) {
            t.began = false;  // an end fed in the same batch shows next frame
            ++it;
        } else if (t.ended) {
            it = _liveTouches.erase(it);
        } else {
            ++it;
        }
    }

    // Leaves only after the snapshot is complete, so the getters work with forwarding off.
    if (!_forwardToUi) return;
    EventSystem& events = _engine.Module<EventSystem>();
    for (const Touch& t : _touches)
        if (t.phase != TouchPhase::Stationary) events.FeedPointer(t.fingerId, t.position, t.phase);
    // Simulated touches have already carried the left button to the UI; sending the mouse too
    // would deliver each click twice.
    if (!_simulateTouch) {
        // A press includes the new position, so it replaces the move. The release is tested
        // separately, so a click within one gap sends Began and then Ended.
        if (_mousePressed[0]) events.FeedPointer(kMousePointerId, _mousePosition, PointerPhase::Began);
        else if (_mouseMoved) events.FeedPointer(kMousePointerId, _mousePosition, PointerPhase::Moved);
        if (_mouseReleased[0]) events.FeedPointer(kMousePointerId, _mousePosition, PointerPhase::Ended);
    }
}

// Gamepad buttons don't count here or in anyKeyDown. A touch still counts in the frame that
// reports its end.
bool InputSystem::anyKey() const {
    return _keys.held.any() || std::any_of(_mouseHeld.begin(), _mouseHeld.end(), [](bool b) { return b; }) ||
           !_touches.empty();
}

bool InputSystem::anyKeyDown() const {
    return _keys.pressed.any() || std::any_of(_mousePressed.begin(), _mousePressed.end(), [](bool b) { return b; }) ||
           _anyTouchBegan;
}

bool InputSystem::GetMouseButton(int button) const { return button >= 0 && button < kMouseButtons && _mouseHeld[button]; }
bool InputSystem::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtons && _mousePressed[button];
}
bool InputSystem::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons && _mouseReleased[button];
}

const GamepadState& InputSystem::gamepad(int slot) const {
    // An invalid slot reads as a disconnected pad; static, because a reference to it is returned.
    static const GamepadState none;
    return slot >= 0 && slot < kMaxGamepads ? _pads[slot] : none;
}

const GamepadState* InputSystem::currentGamepad() const {
    return _currentGamepad >= 0 && _pads[_currentGamepad].connected ? &_pads[_currentGamepad] : nullptr;
}

void InputSystem::SetMotorSpeeds(int slot, float lowFrequency, float highFrequency, float seconds) {
    if (slot < 0 || slot >= kMaxGamepads || !_pads[slot].connected) return;
    GamepadState& pad = _pads[slot];
    pad.lowFrequencyMotor = std::clamp(lowFrequency, 0.0f, 1.0f);
    pad.highFrequencyMotor = std::clamp(highFrequency, 0.0f, 1.0f);
    // Unscaled time keeps the length real when the game is slowed: 0.5 s asked at 10 ends at 10.5.
    // A later call replaces this one.
    pad.rumbleUntil = _engine.time().unscaledTime + std::max(seconds, 0.0f);
    if (_rumbleSink) _rumbleSink(slot, pad.lowFrequencyMotor, pad.highFrequencyMotor, std::max(seconds, 0.0f));
}

}  // namespace engine
