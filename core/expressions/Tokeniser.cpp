/*
 * Splits UTF-8 text into tokens, one per step of the iterator. Advance asks Search for the next
 * token, insists that it starts exactly where the previous one ended, and has MakeToken turn its
 * text into an object. Search skips over unknown characters only so that the error can say where
 * the next good token lies. Byte offsets drive the slicing, while code point positions are carried
 * alongside for messages.
 */
#include "core/expressions/Tokeniser.h"

#include "core/expressions/ExpressionError.h"
#include "core/extensions/Utf8.h"

namespace BooleanExpressionParser {

using namespace Tokens;

namespace {

constexpr char32_t kNotSign = U'\u00AC';

bool IsOpen(char32_t c) { return c == U'(' || c == U'[' || c == U'{'; }
bool IsClose(char32_t c) { return c == U')' || c == U']' || c == U'}'; }
bool IsSymbol(char32_t c) {
    return c == U'.' || c == U'&' || c == U'+' || c == U'!' || c == kNotSign || c == U'|';
}

// One token found by the search: where it starts and ends (bytes and code
// points), where its trailing white space ends.
struct Match {
    // Bytes and code points drift apart after any non-ASCII character: the sign ¬ is two bytes but
    // one position.
    std::size_t startByte, startPosition;
    std::size_t tokenEndByte;
    std::size_t endByte, endPosition;
};

// The length of the token starting at `byte`, or 0 when none starts there.
// Sets `length` to the token's size in code points.
std::size_t TokenAt(std::string_view text, std::size_t byte, std::size_t& length) {
    std::size_t next = byte;
    const char32_t c = Utf8::Decode(text, next);
    length = 1;
    if (IsOpen(c) || IsClose(c) || IsSymbol(c)) return next - byte;
    if (c == U'=') {
        // Comparing a raw byte is enough, since an ASCII value never occurs inside a multi-byte
        // UTF-8 sequence. A lone "=" is no token.
        if (next < text.size() && text[next] == '>') {
            length = 2;
            return next + 1 - byte;
        }
        return 0;
    }
    if (!Utf8::IsWordCharacter(c)) return 0;
    std::size_t end = next;
    // The longest run of word characters is taken before any keyword is compared, so "order" is
    // one variable and not "or" followed by "der".
    while (end < text.size()) {
        std::size_t after = end;
        if (!Utf8::IsWordCharacter(Utf8::Decode(text, after))) break;
        end = after;
        ++length;
    }
    return end - byte;
}

// The first token at or after `byte`, with the white space after it.
bool Search(std::string_view text, std::size_t byte, std::size_t position, Match& match) {
    while (byte < text.size()) {
        std::size_t length = 0;
        if (const std::size_t size = TokenAt(text, byte, length)) {
            match.startByte = byte;
            match.startPosition = position;
            match.tokenEndByte = byte + size;
            std::size_t end = byte + size;
            std::size_t endPosition = position + length;
            while (end < text.size()) {
                // Decode advances the offset it is given, so a copy is used and kept only if the
                // character was white space.
                std::size_t after = end;
                if (!Utf8::IsWhiteSpace(Utf8::Decode(text, after))) break;
                end = after;
                ++endPosition;
            }
            match.endByte = end;
            match.endPosition = endPosition;
            return true;
        }
        Utf8::Decode(text, byte);
        ++position;
    }
    return false;
}

std::unique_ptr<Token> MakeToken(std::string_view word) {
    // The lowered copy serves only for comparison: "AND" becomes an operator, while "T1" reaches
    // VariableToken unchanged.
    const std::string lower = Utf8::ToLower(word);
    if (lower == "(" || lower == "[" || lower == "{") return std::make_unique<OpenParenToken>();
    if (lower == ")" || lower == "]" || lower == "}") return std::make_unique<CloseParenToken>();
    if (lower == "not" || lower == "!" || lower == "\u00AC") return std::make_unique<NotOperatorToken>();
    if (lower == "and" || lower == "&" || lower == ".") return std::make_unique<AndOperatorToken>();
    if (lower == "nand") return std::make_unique<NandOperatorToken>();
    if (lower == "or" || lower == "+" || lower == "|") return std::make_unique<OrOperatorToken>();
    if (lower == "nor") return std::make_unique<NorOperatorToken>();
    if (lower == "xor") return std::make_unique<XorOperatorToken>();
    if (lower == "xnor") return std::make_unique<XnorOperatorToken>();
    if (lower == "implies" || lower == "=>") return std::make_unique<ImplicationOperatorToken>();
    return std::make_unique<VariableToken>(std::string(word));
}

}  // namespace

// Must not be called on a finished iterator, as _input is then null. Each ending, by throw or by
// running out, clears _input, so the iterator equals end() afterwards. Empty text yields no tokens
// at all.
void TokenSequence::Iterator::Advance() {
    _current.reset();
    const std::string_view text = *_input;
    if (_byte >= text.size()) {
        _input = nullptr;
        return;
    }
    Match match{};
    if (!Search(text, _byte, _position, match)) {
        _input = nullptr;
        throw ExpressionError("Invalid token (no match found) at position " + std::to_string(_position));
    }
    // White space is skipped only after a token, so text that begins with it fails here. In "a #
    // b" the scan resumes at position 2 but finds b at 4, and both positions are reported.
    if (match.startByte != _byte) {
        const std::string found(text.substr(match.startByte, match.endByte - match.startByte));
        const std::size_t position = _position;
        _input = nullptr;
        throw ExpressionError("Invalid token (match found at wrong position) at position " + std::to_string(position) +
                              ", match '" + found + "' found at position " + std::to_string(match.startPosition));
    }
    // The slice stops at tokenEndByte to leave out trailing white space, whereas the next step
    // starts from endByte, beyond it.
    _current = MakeToken(text.substr(match.startByte, match.tokenEndByte - match.startByte));
    _byte = match.endByte;
    _position = match.endPosition;
}

}  // namespace BooleanExpressionParser
