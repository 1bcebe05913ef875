/*
 * Turns a marked-up string into a list of styled runs. ParseRichText cuts the input at angle
 * brackets and hands plain stretches to Parser::Text and tag bodies to Parser::Tag; a tag that is
 * refused goes back into the text. Parser gathers text until a tag arrives that may change the
 * style, then closes it off as a run in the style that was in force while it was read. Finish
 * closes the last run and gives the list away, so it has to be the last call.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "engine/platform/TextUtil.h"

namespace engine {

namespace {

// A tag value, with or without quotes; a missing closing quote takes the rest.
std::string_view Unquote(std::string_view v) {
    v = TrimAscii(v);
    if (!v.empty() && (v.front() == '"' || v.front() == '\'')) {
        const char quote = v.front();
        v.remove_prefix(1);
        // Whatever follows the matching quote is dropped, so a quoted coin followed by tint=1
        // gives just coin.
        if (const size_t end = v.find(quote); end != std::string_view::npos) v = v.substr(0, end);
    }
    return TrimAscii(v);
}

std::optional<int> Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Takes 3, 4, 6 or 8 hex digits after '#', or one of the names below in any case. Short forms
// double each digit: #f80 becomes ff8800, then FF is added as full alpha, giving about (1, 0.53,
// 0, 1).
std::optional<Color> ParseColor(std::string_view v) {
    v = Unquote(v);
    if (!v.empty() && v.front() == '#') {
        std::string_view hex = v.substr(1);
        std::string digits;
        if (hex.size() == 3 || hex.size() == 4) {
            for (char c : hex) digits += std::string(2, c);
        } else if (hex.size() == 6 || hex.size() == 8) {
            digits = hex;
        } else {
            return std::nullopt;
        }
        if (digits.size() == 6) digits += "FF";
        float channels[4];
        for (int i = 0; i < 4; ++i) {
            auto hi = Hex(digits[i * 2]), lo = Hex(digits[i * 2 + 1]);
            if (!hi || !lo) return std::nullopt;
            channels[i] = static_cast<float>(*hi * 16 + *lo) / 255.0f;
        }
        return Color(channels[0], channels[1], channels[2], channels[3]);
    }
    static const std::pair<const char*, Color> kNamed[] = {
        {"black", {0, 0, 0, 1}},      {"blue", {0, 0, 1, 1}},       {"green", {0, 1, 0, 1}},
        {"orange", {1, 0.5f, 0, 1}},  {"purple", {0.63f, 0.13f, 0.94f, 1}}, {"red", {1, 0, 0, 1}},
        {"white", {1, 1, 1, 1}},      {"yellow", {1, 1, 0, 1}},
    };
    const std::string name = AsciiLower(v);
    for (const auto& [n, c] : kNamed)
        if (name == n) return c;
    return std::nullopt;
}

std::optional<float> ParseNumber(std::string_view v) {
    float out = 0;
    const char* begin = v.data();
    // std::from_chars does not accept a leading '+', so it is stepped over here.
    if (!v.empty() && v.front() == '+') ++begin;
    auto [end, ec] = std::from_chars(begin, v.data() + v.size(), out);
    // The number must use up the whole value: 40abc is refused, not read as 40.
    if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
    return out;
}

// <size=40>, <size=40px>, <size=150%>, <size=+4>, <size=-4>.
std::optional<float> ParseSize(std::string_view v, float current, float base) {
    v = Unquote(v);
    if (v.empty()) return std::nullopt;
    if (v.back() == '%') {
        // A percentage counts from the base size, not from the enclosing size tag: 150% of a base
        // of 36 is 54, even inside a size of 20.
        auto n = ParseNumber(v.substr(0, v.size() - 1));
        return n ? std::optional<float>(base * *n / 100.0f) : std::nullopt;
    }
    if (v.size() > 2 && AsciiLower(v.substr(v.size() - 2)) == "px") v.remove_suffix(2);
    auto n = ParseNumber(v);
    if (!n) return std::nullopt;
    // A sign makes the number a step from the enclosing size: with 36 in force, +4 gives 40 and -4
    // gives 32.
    if (v.front() == '+' || v.front() == '-') return std::max(0.0f, current + *n);
    return std::max(0.0f, *n);
}

// The value of attribute `name` in "sprite name=\"coin\" tint=1"; tolerates a missing closing quote.
std::optional<std::string> Attribute(std::string_view inner, std::string_view name) {
    // The search runs on a lowered copy and the value is cut from the original at the same index,
    // so a sprite name keeps its case. `name` itself must be passed in lower case.
    const std::string lower = AsciiLower(inner);
    size_t at = 0;
    while ((at = lower.find(name, at)) != std::string::npos) {
        // The name must begin a word, so that filename= is not taken for name=.
        const bool startsWord = at == 0 || std::isspace(static_cast<unsigned char>(lower[at - 1]));
        size_t eq = at + name.size();
        while (eq < lower.size() && std::isspace(static_cast<unsigned char>(lower[eq]))) ++eq;
        if (startsWord && eq < lower.size() && lower[eq] == '=') {
            std::string_view rest = inner.substr(eq + 1);
            rest = TrimAscii(rest);
            if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) return std::string(Unquote(rest));
            const size_t space = rest.find_first_of(" \t");
            return std::string(rest.substr(0, space));
        }
        at += name.size();
    }
    return std::nullopt;
}

// Holds the style in force while the text is read. Colours and sizes are stacks whose bottom entry
// is the base style and is never popped, so back() is valid at any time; bold and italic are
// nesting depths.
class Parser {
public:
    explicit Parser(const RichTextStyle& base) : _base(base) {
        _colors.push_back(base.color);
        _sizes.push_back(base.size);
    }

    void Text(std::string_view s) { _pending.append(s); }

    // True when the tag was understood (and consumed).
    bool Tag(std::string_view inner) {
        const std::string lower = AsciiLower(TrimAscii(inner));
        if (lower == "b") return Change([&] { ++_bold; });
        // A stray closing tag stops at zero. If the depth fell to -1, the next opening tag would
        // only bring it back to 0 and its text would not be bold.
        if (lower == "/b") return Change([&] { _bold = std::max(0, _bold - 1); });
        if (lower == "i") return Change([&] { ++_italic; });
        if (lower == "/i") return Change([&] { _italic = std::max(0, _italic - 1); });
        if (lower == "/color") return Change([&] { if (_colors.size() > 1) _colors.pop_back(); });
        if (lower == "/size") return Change([&] { if (_sizes.size() > 1) _sizes.pop_back(); });
        if (lower.starts_with("color=")) {
            auto color = ParseColor(TrimAscii(inner).substr(6));
            if (!color) return false;
            // Fades with the base text rather than the enclosing colour: a tag alpha of 0.8 on a
            // base alpha of 0.5 gives 0.4.
            color->a *= _base.color.a;
            return Change([&] { _colors.push_back(*color); });
        }
        if (lower.starts_with("size=")) {
            auto size = ParseSize(TrimAscii(inner).substr(5), _sizes.back(), _base.size);
            if (!size) return false;
            return Change([&] { _sizes.push_back(*size); });
        }
        if (lower.starts_with("sprite")) {
            std::string_view rest = TrimAscii(inner).substr(6);
            if (!rest.empty() && !std::isspace(static_cast<unsigned char>(rest.front())) && rest.front() != '=')
                return false;  // some other tag that merely starts with "sprite"
            std::optional<std::string> name = Attribute(rest, "name");
            // The short form, sprite=coin, is tried when there is no name attribute.
            if (!name && !TrimAscii(rest).empty() && TrimAscii(rest).front() == '=')
                name = std::string(Unquote(TrimAscii(rest).substr(1)));
            // An empty name must not pass, since a run with an empty sprite counts as text.
            if (!name || name->empty()) return false;
            // Text read before the icon has to enter the list ahead of it.
            Flush();
            TextRun run = Current();
            run.sprite = *name;
            run.color = Color(1, 1, 1, _base.color.a);  // icons fade with the text but keep their own colours
            _runs.push_back(std::move(run));
            return true;
        }
        return false;
    }

    std::vector<TextRun> Finish() {
        Flush();
        return std::move(_runs);
    }

private:
    // Closes the pending text before `f` touches the style; the other way round, text already read
    // would take on the new style.
    template <class F> bool Change(F&& f) {
        Flush();
        f();
        return true;
    }
    TextRun Current() const {
        TextRun run;
        run.color = _colors.back();
        run.size = _sizes.back();
        // The base flag is joined with the depth, so a closing tag cannot switch off bold that
        // comes from the base.
        run.bold = _base.bold || _bold > 0;
        run.italic = _base.italic || _italic > 0;
        return run;
    }
    void Flush() {
        if (_pending.empty()) return;
        TextRun run = Current();
        run.text = std::move(_pending);
        // A moved-from string has unspecified content, so it is emptied before more text is added.
        _pending.clear();
        // Tags that changed nothing leave neighbouring text in one run.
        if (!_runs.empty() && !_runs.back().isSprite()) {
            TextRun& last = _runs.back();
            // An opening and closing bold tag with nothing between them, set between a and b, thus
            // gives the single run ab. An icon in between keeps the two texts apart.
            if (last.color == run.color && last.size == run.size && last.bold == run.bold && last.italic == run.italic) {
                last.text += run.text;
                return;
            }
        }
        _runs.push_back(std::move(run));
    }

    RichTextStyle _base;
    std::vector<Color> _colors;
    std::vector<float> _sizes;
    int _bold = 0;
    int _italic = 0;
    std::string _pending;
    std::vector<TextRun> _runs;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const RichTextStyle& base, bool richText) {
    Parser parser(base);
    if (!richText) {
        // Empty text gives no run at all, here as in the marked-up case.
        parser.Text(text);
        return parser.Finish();
    }
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('<', i);
        if (open == std::string_view::npos) {
            parser.Text(text.substr(i));
            break;
        }
        parser.Text(text.substr(i, open - i));
        const size_t close = text.find('>', open + 1);
        // A '<' that starts another '<' before closing is literal; the later one may be a tag.
        const size_t nextOpen = text.find('<', open + 1);
        // In 1<2<b> the first bracket meets another before any closing one, so it is kept as text,
        // and the scan goes on at 2 and finds the bold tag.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            parser.Text("<");
            i = open + 1;
            continue;
        }
        if (parser.Tag(text.substr(open + 1, close - open - 1))) {
            i = close + 1;
        } else {
            // Only the bracket is added here; the rest of the refused tag is read again as plain
            // text, so it comes out unchanged.
            parser.Text("<");
            i = open + 1;
        }
    }
    return parser.Finish();
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const TextRun& run : ParseRichText(text, RichTextStyle{})) out += run.text;
    return out;
}

}  // namespace engine
