#pragma once
// Code-point level helpers over UTF-8 text: decoding, white space and case as
// the game's text rules define them (Unicode, independent of the locale).
// A byte that is not valid UTF-8 counts as one code point, U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // The code point at `index`; advances `index` past it.
    static char32_t Decode(std::string_view text, std::size_t& index);
    static void Append(std::string& out, char32_t codePoint);
    static std::size_t Length(std::string_view text);

    // Tab to carriage return, U+0085 and the Unicode space, line and paragraph separators.
    static bool IsWhiteSpace(char32_t c);
    // An upper-case letter (general category Lu).
    static bool IsUpper(char32_t c);
    // Letters, non-spacing marks, decimal digits and connector punctuation.
    static bool IsWordCharacter(char32_t c);
    // The simple (one to one) lower-case mapping.
    static char32_t ToLower(char32_t c);
    static std::string ToLower(std::string_view text);
    // Without leading and trailing white space.
    static std::string_view Trim(std::string_view text);
};
