/*
 * Converts text to snake case, booleans and numbers, and handles blanks in it. The number parsers
 * trim the ends, then rely on from_chars, which ignores the locale; ToFloat first passes its text
 * through CleanFloat, because from_chars accepts neither group separators nor a leading plus.
 * Failed number parsing returns -1, which a caller cannot tell from a parsed -1.
 */
#include "core/extensions/StringExtensions.h"

#include <charconv>
#include <optional>

#include "core/extensions/Utf8.h"

namespace {

// White space around a number, as en-US number parsing allows it.
bool IsNumberBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimNumberBlanks(std::string_view text) {
    while (!text.empty() && IsNumberBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsNumberBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Checks "[sign]digits[,digits...][.digits][e[sign]digits]" and returns it
// without the group separators and the plus sign, ready for from_chars.
std::optional<std::string> CleanFloat(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') out.push_back('-');
        ++i;
    }
    bool digits = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            out.push_back(text[i]);
            digits = true;
        } else if (text[i] == ',' && digits) {
            // Group sizes are not checked, so "1,2,3" reads as 123.
            continue;  // thousands separator, only after a digit
        } else {
            break;
        }
    }
    if (i < text.size() && text[i] == '.') {
        out.push_back('.');
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            out.push_back(text[i]);
            digits = true;
        }
    }
    // Digits on either side of the point will do: "5." and ".5" pass, "." does not. Words such as
    // "inf" also stop here.
    if (!digits) return std::nullopt;
    if (i < text.size() && text[i] == 'e') {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent.push_back(text[j++]);
        const std::size_t first = j;
        for (; j < text.size() && IsDigit(text[j]); ++j) exponent.push_back(text[j]);
        // The exponent counts only with a digit. For "1e" the index stays on the e, and the check
        // for leftover text below rejects it.
        if (j > first) {
            out += exponent;
            i = j;
        }
    }
    if (i != text.size()) return std::nullopt;
    return out;
}

}  // namespace

std::string StringExtensions::ToSnakeCase(std::string_view value) {
    if (value.empty()) return std::string(value);
    std::string out;
    out.reserve(value.size() + 4);
    char32_t previous = 0;
    bool first = true;
    for (std::size_t i = 0; i < value.size();) {
        const std::size_t start = i;
        const char32_t c = Utf8::Decode(value, i);
        if (Utf8::IsUpper(c)) {
            // Looks at the source character, not the output: "My_Value" gains no second
            // underscore, and a run of capitals is split, "ABc" giving "a_bc".
            if (!first && previous != U'_') out.push_back('_');
            Utf8::Append(out, Utf8::ToLower(c));
        } else if (!Utf8::IsWhiteSpace(c)) {
            out.append(value.substr(start, i - start));
        }
        // Dropped white space is remembered too, so "my Value" gives "my_value" but "my value"
        // gives "myvalue".
        previous = c;
        first = false;
    }
    return out;
}

bool StringExtensions::ToBool(std::string_view value) { return Utf8::ToLower(value) == "true"; }

float StringExtensions::ToFloat(std::string_view value) {
    // Needs a name of its own, since the trimmed view points into it. Lowering also lets "1E3"
    // match the e in CleanFloat.
    const std::string lower = Utf8::ToLower(value);
    const std::optional<std::string> clean = CleanFloat(TrimNumberBlanks(lower));
    if (!clean) return -1.0f;
    float result = 0;
    const auto [end, error] = std::from_chars(clean->data(), clean->data() + clean->size(), result);
    // Values out of float range, such as "1e99", end here as well.
    if (error != std::errc() || end != clean->data() + clean->size()) return -1.0f;
    return result;
}

int StringExtensions::ToInt(std::string_view value) {
    std::string_view text = TrimNumberBlanks(value);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would lose its plus and parse as -5.
        if (!text.empty() && text.front() == '-') return -1;
    }
    int result = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    // The whole text must be consumed, so "1,000" and "2.5" give -1, as does an int overflow.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return -1;
    return result;
}

// Empty text counts as blank. Decode moves the index on, so the loop has no step of its own.
bool StringExtensions::IsNullOrWhiteSpace(std::string_view value) {
    for (std::size_t i = 0; i < value.size();)
        if (!Utf8::IsWhiteSpace(Utf8::Decode(value, i))) return false;
    return true;
}

std::string StringExtensions::WithoutSpaces(std::string_view text) {
    std::string out;
    // Only the plain space is removed; tabs and line breaks stay. Going byte by byte cannot split
    // a UTF-8 character.
    for (char c : text)
        if (c != ' ') out.push_back(c);
    return out;
}

std::string StringExtensions::SpacesToUnderlines(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == ' ') c = '_';
    return out;
}
