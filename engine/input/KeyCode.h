#pragma once
// Keyboard keys as the game names them, and their control names in input
// binding paths ("<Keyboard>/w", "<Keyboard>/upArrow", "<Keyboard>/space").
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode {
    None = 0,
    Backspace, Tab, Return, Escape, Space, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote, BackQuote, Comma, Period, Slash,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, LeftCommand, RightCommand, CapsLock,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter, KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod,
    Count
};

// "W", "UpArrow", "Space" ... as the enum spells them.
const char* KeyCodeName(KeyCode key);
// A key by its enum name or its binding control name ("w", "upArrow",
// "space", "enter", "digit1" or "1", "leftShift"); case-insensitive.
std::optional<KeyCode> ParseKeyCode(std::string_view name);

}  // namespace engine
