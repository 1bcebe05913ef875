/*
 * Translates SDL events into InputSystem calls and keeps the tables that this needs. Handle is the
 * entry point: it maps key and button codes through the free functions, converts positions with
 * ToPixels and looks up pads and fingers by SDL's ids. _pads ties each open controller to a
 * gamepad slot, and _fingers ties each finger on the screen to a small touch number. Controllers
 * enter _pads through OpenController, from the constructor's scan or an added event, and leave
 * through CloseController. Rumble runs the other way, from the input system through a callback
 * into _pads.
 */
#include "engine/render/gl/SdlInput.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/input/InputSystem.h"
#include "engine/render/gl/Window.h"

namespace engine {

namespace {

// Maps by physical key position, since scancodes ignore the keyboard layout. The four range tests
// turn a run of scancodes into a run of KeyCode values by offset, so A to Z, Alpha1 to Alpha9, F1
// to F12 and Keypad1 to Keypad9 must each stay consecutive in KeyCode. SDL_SCANCODE_C, for
// example, is 2 past A and gives KeyCode::A + 2.
KeyCode FromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (sc - SDL_SCANCODE_KP_1));
    // SDL places 0 after 9 in both the digit row and the keypad, so the zeros fall outside the
    // ranges above and are matched here.
    switch (sc) {
        case SDL_SCANCODE_0: return KeyCode::Alpha0;
        case SDL_SCANCODE_KP_0: return KeyCode::Keypad0;
        case SDL_SCANCODE_RETURN: return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_DELETE: return KeyCode::Delete;
        case SDL_SCANCODE_INSERT: return KeyCode::Insert;
        case SDL_SCANCODE_HOME: return KeyCode::Home;
        case SDL_SCANCODE_END: return KeyCode::End;
        case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        case SDL_SCANCODE_MINUS: return KeyCode::Minus;
        case SDL_SCANCODE_EQUALS: return KeyCode::Equals;
        case SDL_SCANCODE_LEFTBRACKET: return KeyCode::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET: return KeyCode::RightBracket;
        case SDL_SCANCODE_BACKSLASH: return KeyCode::Backslash;
        case SDL_SCANCODE_SEMICOLON: return KeyCode::Semicolon;
        case SDL_SCANCODE_APOSTROPHE: return KeyCode::Quote;
        case SDL_SCANCODE_GRAVE: return KeyCode::BackQuote;
        case SDL_SCANCODE_COMMA: return KeyCode::Comma;
        case SDL_SCANCODE_PERIOD: return KeyCode::Period;
        case SDL_SCANCODE_SLASH: return KeyCode::Slash;
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
        case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
        case SDL_SCANCODE_LGUI: return KeyCode::LeftCommand;
        case SDL_SCANCODE_RGUI: return KeyCode::RightCommand;
        case SDL_SCANCODE_CAPSLOCK: return KeyCode::CapsLock;
        case SDL_SCANCODE_KP_ENTER: return KeyCode::KeypadEnter;
        case SDL_SCANCODE_KP_PLUS: return KeyCode::KeypadPlus;
        case SDL_SCANCODE_KP_MINUS: return KeyCode::KeypadMinus;
        case SDL_SCANCODE_KP_MULTIPLY: return KeyCode::KeypadMultiply;
        case SDL_SCANCODE_KP_DIVIDE: return KeyCode::KeypadDivide;
        case SDL_SCANCODE_KP_PERIOD: return KeyCode::KeypadPeriod;
        default: return KeyCode::None;
    }
}

// An empty result means the button has no counterpart in GamepadButton, and Handle then feeds
// nothing for it.
std::optional<GamepadButton> FromControllerButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Select;
        case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStickPress;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStickPress;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
        default: return std::nullopt;
    }
}

// A small radial dead zone hides stick drift; beyond it the range is rescaled to 0..1.
glm::vec2 DeadZone(glm::vec2 v) {
    constexpr float kDead = 0.12f;
    const float len = glm::length(v);
    // Also keeps a centred stick, whose length is 0, away from the division below.
    if (len <= kDead) return glm::vec2(0);
    // Direction is kept and length rescaled: (0.56, 0) gives (0.56 - 0.12) / 0.88 = 0.5, so output
    // starts from 0 at the edge of the dead zone instead of jumping. The min caps diagonals, where
    // raw length can pass 1: (1, 1) becomes about (0.71, 0.71).
    return v / len * std::min(1.0f, (len - kDead) / (1 - kDead));
}

}  // namespace

SdlInput::SdlInput(InputSystem& input, Window& window) : _input(input), _window(window) {
    // SDL2 can't list keyboards; a desktop window has one, a phone has none.
    const std::string platform = SDL_GetPlatform();
    _input.SetKeyboardPresent(platform != "Android" && platform != "iOS");
    // Picks up controllers that are already plugged in. SDL may also report them as added events
    // later, which OpenController recognises as duplicates.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) OpenController(i);
    // The callback captures this, so the destructor has to remove it. Strengths of 0..1 become
    // SDL's 16-bit range, 0.5 giving 32767, and seconds become milliseconds, 0.25 giving 250. A
    // slot with no open pad is ignored.
    _input.SetRumbleSink([this](int slot, float low, float high, float seconds) {
        for (auto& [id, pad] : _pads)
            if (pad.slot == slot)
                SDL_GameControllerRumble(pad.controller, static_cast<Uint16>(low * 65535), static_cast<Uint16>(high * 65535),
                                         static_cast<Uint32>(seconds * 1000));
    });
}

SdlInput::~SdlInput() {
    // Detached before the controllers close, so no rumble request can reach a closed handle or a
    // destroyed object.
    _input.SetRumbleSink(nullptr);
    for (auto& [id, pad] : _pads) SDL_GameControllerClose(pad.controller);
}

// Takes a device index, which is valid just for the moment, and files the pad under its instance
// id, which stays the same while the device is connected. Later button, axis and removal events
// carry that instance id.
void SdlInput::OpenController(int deviceIndex) {
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    if (_pads.count(id)) {
        // SDL counts opens of the same device, so this gives back the extra reference and leaves
        // the pad already in _pads open.
        SDL_GameControllerClose(gc);
        return;
    }
    // Finds the lowest slot that no open pad holds. With slots 0 and 2 in use the next pad gets 1,
    // so unplugging one pad doesn't renumber the others.
    int slot = 0;
    for (; slot < InputSystem::kMaxGamepads; ++slot) {
        bool used = false;
        for (auto& [other, pad] : _pads) used = used || pad.slot == slot;
        if (!used) break;
    }
    // With every slot taken the controller is closed again and stays out of _pads, so its later
    // events find no entry and are dropped.
    if (slot >= InputSystem::kMaxGamepads) {
        SDL_GameControllerClose(gc);
        return;
    }
    _pads[id] = {gc, slot};
    // SDL may return null for a controller without a name.
    const char* name = SDL_GameControllerName(gc);
    _input.FeedGamepadConnected(slot, name ? name : "Gamepad", SDL_GameControllerHasRumble(gc) == SDL_TRUE);
}

void SdlInput::CloseController(SDL_JoystickID id) {
    auto it = _pads.find(id);
    if (it == _pads.end()) return;
    // The slot is read from the entry, so the disconnect is fed before the entry is erased.
    // Erasing it frees the slot for the next controller.
    _input.FeedGamepadDisconnected(it->second.slot);
    SDL_GameControllerClose(it->second.controller);
    _pads.erase(it);
}

// SDL gives mouse positions in window units with y down; the result is in drawable pixels with y
// up. In an 800 x 600 window with a 1600 x 1200 drawable, (100, 50) becomes (200, 1200 - 100) =
// (200, 1100).
glm::vec2 SdlInput::ToPixels(float x, float y) const {
    const glm::ivec2 win = _window.windowSize(), px = _window.drawableSize();
    // A window size of 0 falls back to a scale of 1 and avoids dividing by zero.
    const float sx = win.x > 0 ? static_cast<float>(px.x) / win.x : 1, sy = win.y > 0 ? static_cast<float>(px.y) / win.y : 1;
    return {x * sx, static_cast<float>(px.y) - y * sy};
}

void SdlInput::Handle(const SDL_Event& e, bool imguiWantsMouse, bool imguiWantsKeyboard) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A release always goes through, so no key stays held behind a debug window.
            if (imguiWantsKeyboard && e.type == SDL_KEYDOWN) return;
            _input.FeedKey(FromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // touches arrive as fingers
            // Motion is fed even when ImGui wants the mouse, so the pointer position keeps up
            // while it crosses a debug window.
            _input.FeedMouseMove(ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            // Presses alone are held back. A release goes through, so a drag that ends over a
            // debug window still lets go of the button.
            if (imguiWantsMouse && e.type == SDL_MOUSEBUTTONDOWN) return;
            // SDL numbers left 1, middle 2, right 3; the game left 0, right 1, middle 2.
            const int map[6] = {-1, 0, 2, 1, 3, 4};
            // Index 0 and buttons above 5 give -1, which updates the position below but feeds no
            // button.
            const int button = e.button.button < 6 ? map[e.button.button] : -1;
            // The position goes in before the button, so a click is paired with the place it
            // happened even if no motion event came first.
            _input.FeedMouseMove(ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            if (button >= 0) _input.FeedMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL:
            if (imguiWantsMouse) return;
            _input.FeedScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const glm::ivec2 px = _window.drawableSize();
            // Finger positions are fractions of the window with y down, so they scale straight to
            // drawable pixels: (0.25, 0.25) on 1000 x 800 becomes (250, 600).
            const glm::vec2 pos(e.tfinger.x * static_cast<float>(px.x), (1 - e.tfinger.y) * static_cast<float>(px.y));
            if (e.type == SDL_FINGERDOWN) {
                // Finger ids are the smallest free numbers, as touch indices go.
                auto taken = [this](int n) {
                    for (const auto& [finger, number] : _fingers)
                        if (number == n) return true;
                    return false;
                };
                // With touches 0 and 1 down, lifting 0 makes the next finger 0 again while the
                // other stays 1.
                int id = 0;
                while (taken(id)) ++id;
                _fingers[e.tfinger.fingerId] = id;
                _input.FeedTouch(id, pos, TouchPhase::Began);
            } else if (auto it = _fingers.find(e.tfinger.fingerId); it != _fingers.end()) {
                // A finger with no recorded press is skipped. On release the number is erased
                // after Ended is fed, since the call still needs it.
                _input.FeedTouch(it->second, pos, e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved);
                if (e.type == SDL_FINGERUP) _fingers.erase(it);
            }
            break;
        }
        // For an added event, which is a device index; for a removed one it is the instance id.
        case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: CloseController(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto it = _pads.find(e.cbutton.which); it != _pads.end())
                if (auto b = FromControllerButton(e.cbutton.button))
                    _input.FeedGamepadButton(it->second.slot, *b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        // One event reports one axis, but the radial dead zone needs both, so the stick's two axes
        // are read afresh from the controller and fed together.
        case SDL_CONTROLLERAXISMOTION: {
            auto it = _pads.find(e.caxis.which);
            if (it == _pads.end()) break;
            SDL_GameController* gc = it->second.controller;
            auto axis = [gc](SDL_GameControllerAxis a) {
                // SDL's axes run from -32768 to 32767, so the lowest value would come out just
                // under -1 without the max.
                return std::max(-1.0f, static_cast<float>(SDL_GameControllerGetAxis(gc, a)) / 32767.0f);
            };
            const int slot = it->second.slot;
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                case SDL_CONTROLLER_AXIS_LEFTY:
                    // SDL's stick y grows downward; negating it makes up positive.
                    _input.FeedGamepadStick(slot, true, DeadZone({axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)}));
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    _input.FeedGamepadStick(slot, false,
                                            DeadZone({axis(SDL_CONTROLLER_AXIS_RIGHTX), -axis(SDL_CONTROLLER_AXIS_RIGHTY)}));
                    break;
                // SDL triggers rest at 0 and reach 32767, giving 0..1, and pass through without a
                // dead zone.
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT: _input.FeedGamepadTrigger(slot, true, axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT)); break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    _input.FeedGamepadTrigger(slot, false, axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
                    break;
                default: break;
            }
            break;
        }
        case SDL_WINDOWEVENT:
            // Key and button releases go to another window once focus is gone, so held input is
            // let go here.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _input.ReleaseAll();
            break;
        default: break;
    }
}

}  // namespace engine
