#pragma once
// Text helpers. Numbers are read as en-US ("1,234.5") whatever the locale;
// letters and white space are Unicode code points.
#include <string>
#include <string_view>

class StringExtensions {
public:
    // "PlayerName" -> "player_name", "HTML" -> "h_t_m_l"; blanks are dropped
    // and a capital after "_" gets no second one.
    static std::string ToSnakeCase(std::string_view value);
    // True for "true" in any capitalisation.
    static bool ToBool(std::string_view value);
    // -1 when the text is not a number (or is out of range).
    static float ToFloat(std::string_view value);
    static int ToInt(std::string_view value);

    static bool IsNullOrEmpty(std::string_view value) { return value.empty(); }
    static bool IsNotNullOrEmpty(std::string_view value) { return !value.empty(); }
    static bool IsNullOrWhiteSpace(std::string_view value);
    static bool IsNotNullOrWhiteSpace(std::string_view value) { return !IsNullOrWhiteSpace(value); }

    static std::string WithoutSpaces(std::string_view text);
    static std::string SpacesToUnderlines(std::string_view text);
};
