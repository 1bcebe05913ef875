/*
 * Turns a string into styled runs and measures them. Setters that affect parsing clear _parsed,
 * and parsedRuns() rebuilds the runs on the next request, so several changes in a row cost one
 * parse. Measure() passes the runs to the installed measure function, which all texts share, or
 * else to the built-in estimate.
 */
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

namespace {
Text::MeasureFunction& Measurer() {
    // Created on first use, so it can be installed from other static initialisers whatever their
    // order.
    static Text::MeasureFunction measure;
    return measure;
}

// Half an em per code point, an em per icon, 1.2 em per line.
glm::vec2 EstimateSize(const std::vector<TextRun>& runs, const Text& text) {
    float width = 0, lineWidth = 0, height = 0, lineHeight = 0;
    auto endLine = [&] {
        width = std::max(width, lineWidth);
        // A line that has seen no run size falls back to the text's own font size.
        height += (lineHeight > 0 ? lineHeight : text.fontSize()) * 1.2f;
        lineWidth = 0;
        lineHeight = 0;
    };
    for (const TextRun& run : runs) {
        lineHeight = std::max(lineHeight, run.size);
        if (run.isSprite()) {
            lineWidth += run.size;
            continue;
        }
        for (unsigned char c : run.text) {
            if (c == '\n') {
                endLine();
                // The run goes on after the break, so a trailing newline counts as another line:
                // "ab\n" at size 20 measures 20 wide and 24 + 24 = 48 high.
                lineHeight = run.size;
            } else if ((c & 0xC0) != 0x80) {
                // UTF-8 continuation bytes have the top bits 10 and are skipped, so a two-byte
                // letter such as "é" is counted once.
                lineWidth += run.size * 0.5f;
            }
        }
    }
    if (lineWidth > 0 || lineHeight > 0 || height == 0) endLine();
    // endLine above has counted one line even without runs; an empty text still takes no space.
    if (runs.empty()) return {0, 0};
    return {width, height};
}
}  // namespace

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    _parsed = false;
}

void Text::SetFontSize(float size) {
    _fontSize = std::max(0.0f, size);
    _parsed = false;
}

void Text::SetFontStyle(FontStyle style) {
    _fontStyle = style;
    _parsed = false;
}

void Text::SetRichText(bool on) {
    _richText = on;
    _parsed = false;
}

const std::vector<TextRun>& Text::parsedRuns() const {
    // Text and colour are compared by value as well, since the flag alone misses some changes:
    // color() belongs to the base class, and _text is also exposed as a reflected field.
    if (!_parsed || _parsedText != _text || !(_parsedColor == color())) {
        RichTextStyle base;
        base.color = color();
        base.size = _fontSize;
        base.bold = _fontStyle == FontStyle::Bold || _fontStyle == FontStyle::BoldAndItalic;
        base.italic = _fontStyle == FontStyle::Italic || _fontStyle == FontStyle::BoldAndItalic;
        _runs = ParseRichText(_text, base, _richText);
        _parsedText = _text;
        _parsedColor = color();
        _parsed = true;
    }
    // A reference into the cache: the next reparse replaces its contents, so callers should not
    // hold on to it across changes.
    return _runs;
}

void Text::SetMeasureFunction(MeasureFunction measure) { Measurer() = std::move(measure); }

glm::vec2 Text::Measure() const {
    const auto& runs = parsedRuns();
    // An empty std::function tests false, so installing one brings the estimate back.
    if (const MeasureFunction& measure = Measurer()) return measure(runs, *this);
    return EstimateSize(runs, *this);
}

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Base<Graphic>("Graphic")
        .Implements("ILayoutElement")
        .Field("_text", &Text::_text)
        .Field("_font", &Text::_font)
        .Field("_fontSize", &Text::_fontSize)
        .Field("_fontStyle", &Text::_fontStyle)
        .Field("_alignment", &Text::_alignment)
        .Field("_richText", &Text::_richText)
        .Field("_wordWrap", &Text::_wordWrap)
        .Method("SetText", &Text::SetText);
}

}  // namespace engine
