/*
 * Turns bytes into base64 text and back, three bytes to four characters of six bits each. Encoding
 * packs each triple into a 24-bit number and handles a tail of one or two bytes apart; decoding
 * rebuilds that number group by group and throws at the first character that does not fit.
 * DecodeChar has to stay the inverse of kAlphabet, or the two directions no longer match.
 */
#include "engine/platform/Base64.h"

#include <stdexcept>

namespace engine {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives -1 for '=' too, so Base64Decode deals with padding before it calls this.
int DecodeChar(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::string Describe(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // A space falls outside the quoted range and is shown as byte 0x20, since it would be hard to
    // see between quotes.
    if (byte >= 0x21 && byte < 0x7f) return std::string("'") + c + "'";
    static constexpr char kHex[] = "0123456789abcdef";
    return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 15];
}
}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give 6 / 3 * 4 = 8 characters, the exact final length.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Adding to i rather than subtracting from the unsigned size keeps inputs under two bytes from
    // wrapping round.
    for (; i + 2 < bytes.size(); i += 3) {
        // The bytes 77, 97, 110 ("Man") split into 19, 22, 5, 46, which is "TWFu".
        const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    const size_t rest = bytes.size() - i;
    // Eight bits fill one character and two bits of the next, the rest being zero: byte 77 becomes
    // "TQ==".
    if (rest == 1) {
        const std::uint32_t n = bytes[i] << 16;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

std::vector<std::uint8_t> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        throw std::invalid_argument("base64 text of " + std::to_string(text.size()) +
                                    " characters: the length is not a multiple of 4");
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            const size_t at = i + k;
            if (c == '=') {
                // Only the last group may pad, and only its last one or two places.
                if (i + 4 != text.size() || k < 2)
                    throw std::invalid_argument("base64 padding '=' at position " + std::to_string(at) +
                                                " is not at the end");
                v[k] = 0;
                ++pad;
                continue;
            }
            // Catches a group such as "ab=c", where data resumes after a pad.
            if (pad > 0)
                throw std::invalid_argument("base64 character at position " + std::to_string(at) +
                                            " follows the padding");
            v[k] = DecodeChar(c);
            if (v[k] < 0)
                throw std::invalid_argument("invalid base64 character " + Describe(c) + " at position " +
                                            std::to_string(at));
        }
        const std::uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        // One pad leaves two whole bytes and two pads leave one; the zeros stored for pads only
        // fill the shifts.
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(n));
    }
    return out;
}

}  // namespace engine
