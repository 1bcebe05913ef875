#pragma once
// The text encodings of setting values. Every setting is stored as text:
// on/off as "True"/"False", numbers as en-US decimal text ("0.75"),
// indices as integer text. Readers never fail: an unreadable number or
// index reads as -1, anything but "true" (any case) reads as off.
#include <charconv>
#include <string>
#include <string_view>

#include "core/extensions/StringExtensions.h"

struct SettingValueText {
    static bool ReadOnOff(std::string_view text) { return StringExtensions::ToBool(text); }
    static float ReadNumber(std::string_view text) { return StringExtensions::ToFloat(text); }
    static int ReadIndex(std::string_view text) { return StringExtensions::ToInt(text); }

    static std::string WriteOnOff(bool on) { return on ? "True" : "False"; }
    static std::string WriteIndex(int index) { return std::to_string(index); }
    // The shortest text that reads back as the same float.
    static std::string WriteNumber(float value) {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    }
};
