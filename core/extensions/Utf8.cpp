/*
 * Converts between UTF-8 bytes and code points, and classifies, lower-cases and trims text on top
 * of that. Decode moves its index forward by at least one byte even on bad input, which is what
 * ends the loops in Length, ToLower and Trim. The character tests answer ASCII directly and, for
 * case and word characters, ask ICU about the rest.
 */
#include "core/extensions/Utf8.h"

#include <unicode/uchar.h>

// The index must be below text.size() on entry, because the lead byte is read before any bounds
// check.
char32_t Utf8::Decode(std::string_view text, std::size_t& index) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(index);
    if (lead < 0x80) {
        ++index;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, and leads above 0xF4 would exceed
    // U+10FFFF, so both fall through to the replacement.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++index;
        return kReplacement;
    }
    // The last byte needed is at index + extra; a sequence cut off by the end of the text uses up
    // just its lead byte.
    if (index + extra >= text.size()) {
        ++index;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = byte(index + i);
        if ((next & 0xC0) != 0x80) {
            // Skipping one byte lets the next be decoded afresh: C3 41 gives U+FFFD and then 'A'.
            ++index;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (next & 0x3F);
    }
    // Rejects overlong forms (E0 80 80 gives 0, below 0x800), surrogates (ED A0 80 gives U+D800)
    // and values past U+10FFFF.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++index;
        return kReplacement;
    }
    index += extra + 1;
    return cp;
}

void Utf8::Append(std::string& out, char32_t cp) {
    // Surrogates and values out of range have no UTF-8 form, so U+FFFD is written in their place.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::size_t Utf8::Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) Decode(text, i);
    return count;
}

bool Utf8::IsWhiteSpace(char32_t c) {
    if (c == U' ' || (c >= 0x09 && c <= 0x0D)) return true;
    if (c < 0x85) return false;
    switch (c) {
        case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029:
        case 0x202F: case 0x205F: case 0x3000:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

bool Utf8::IsUpper(char32_t c) {
    if (c < 0x80) return c >= U'A' && c <= U'Z';
    return u_charType(static_cast<UChar32>(c)) == U_UPPERCASE_LETTER;
}

bool Utf8::IsWordCharacter(char32_t c) {
    if (c < 0x80) return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_';
    switch (u_charType(static_cast<UChar32>(c))) {
        case U_UPPERCASE_LETTER: case U_LOWERCASE_LETTER: case U_TITLECASE_LETTER:
        case U_MODIFIER_LETTER: case U_OTHER_LETTER: case U_NON_SPACING_MARK:
        case U_DECIMAL_DIGIT_NUMBER: case U_CONNECTOR_PUNCTUATION:
            return true;
        default:
            return false;
    }
}

char32_t Utf8::ToLower(char32_t c) {
    if (c < 0x80) return (c >= U'A' && c <= U'Z') ? c + 32 : c;
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

std::string Utf8::ToLower(std::string_view text) {
    std::string out;
    // Just a starting size: lower-casing can change the byte count, as U+023A (two bytes) becomes
    // U+2C65 (three).
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // A U+FFFD really present in the text spans three bytes, so the distance from start tells
        // it from a failed decode.
        const std::size_t start = i;
        const char32_t c = Decode(text, i);
        // Bytes that are not UTF-8 are kept as they were.
        if (c == kReplacement && i - start == 1 && static_cast<unsigned char>(text[start]) >= 0x80)
            out.push_back(text[start]);
        else
            Append(out, ToLower(c));
    }
    return out;
}

// The result is a view into the caller's text and must not outlive it.
std::string_view Utf8::Trim(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t next = begin;
        if (!IsWhiteSpace(Decode(text, next))) break;
        begin = next;
    }
    // Decoding runs forward only, so end follows the last non-blank seen: " a b " gives begin 1
    // and end 4. Text of blanks alone leaves end at begin, giving an empty view.
    std::size_t end = begin;
    for (std::size_t i = begin; i < text.size();) {
        if (!IsWhiteSpace(Decode(text, i))) end = i;
    }
    return text.substr(begin, end - begin);
}
