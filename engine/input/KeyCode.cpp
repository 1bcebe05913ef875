/*
 * Translates key codes to their names and parses names back. One table indexed by enum value
 * serves both directions; ParseKeyCode lowers its input, then tries the digit forms, the aliases
 * and finally that table.
 */
#include "engine/input/KeyCode.h"

#include <cctype>
#include <string>

namespace engine {

namespace {

// Position equals enum value, so a key added to KeyCode needs its name at the same place here.
constexpr const char* kNames[] = {
    "None",
    "Backspace", "Tab", "Return", "Escape", "Space", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "Minus", "Equals", "LeftBracket", "RightBracket", "Backslash", "Semicolon", "Quote", "BackQuote", "Comma",
    "Period", "Slash",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt", "LeftCommand", "RightCommand",
    "CapsLock",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
    "KeypadEnter", "KeypadPlus", "KeypadMinus", "KeypadMultiply", "KeypadDivide", "KeypadPeriod",
};
// Checks the count only; a wrong order would still compile and give keys each other's names.
static_assert(std::size(kNames) == static_cast<size_t>(KeyCode::Count));

// Binding control names that differ from the enum's.
struct Alias {
    const char* name;
    KeyCode key;
};
// Names must be lower case, since they are compared as they stand with the lowered input.
constexpr Alias kAliases[] = {
    {"enter", KeyCode::Return},         {"escape", KeyCode::Escape},       {"backquote", KeyCode::BackQuote},
    {"leftctrl", KeyCode::LeftControl}, {"rightctrl", KeyCode::RightControl}, {"leftmeta", KeyCode::LeftCommand},
    {"rightmeta", KeyCode::RightCommand}, {"numpadenter", KeyCode::KeypadEnter}, {"numpadplus", KeyCode::KeypadPlus},
    {"numpadminus", KeyCode::KeypadMinus}, {"numpadmultiply", KeyCode::KeypadMultiply},
    {"numpaddivide", KeyCode::KeypadDivide}, {"numpadperiod", KeyCode::KeypadPeriod},
    {"equals", KeyCode::Equals},        {"leftbracket", KeyCode::LeftBracket}, {"rightbracket", KeyCode::RightBracket},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

const char* KeyCodeName(KeyCode key) {
    const auto i = static_cast<size_t>(key);
    // A value outside the enum reads as "None". The text is a literal, so the caller never frees
    // it.
    return i < std::size(kNames) ? kNames[i] : "None";
}

std::optional<KeyCode> ParseKeyCode(std::string_view name) {
    std::string lower = Lower(name);
    // The digit branches rely on Alpha0 to Alpha9 and Keypad0 to Keypad9 being consecutive: "7" is
    // Alpha0 + 7.
    if (lower.size() == 1 && std::isdigit(static_cast<unsigned char>(lower[0])))
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (lower[0] - '0'));
    if (lower.size() == 6 && lower.starts_with("digit") && std::isdigit(static_cast<unsigned char>(lower[5])))
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (lower[5] - '0'));
    // The length test keeps names such as "numpadenter" out, leaving them to the aliases;
    // "numpad3" gives Keypad3.
    if (lower.size() == 7 && lower.starts_with("numpad") && std::isdigit(static_cast<unsigned char>(lower[6])))
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + (lower[6] - '0'));
    for (const Alias& a : kAliases)
        if (lower == a.name) return a.key;
    // Starts at 1, so "none" gives nullopt rather than KeyCode::None.
    for (size_t i = 1; i < std::size(kNames); ++i)
        if (lower == Lower(kNames[i])) return static_cast<KeyCode>(i);
    return std::nullopt;
}

}  // namespace engine
