#pragma once
// A UI text: content with optional rich-text markup, font, size, style and
// alignment. Parsing is cached; the renderer draws parsedRuns(). Measuring
// needs a font, so layout asks a measure function the renderer installs;
// without one a plain estimate (half an em per character) stands in.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutTypes.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class Text : public Graphic, public ILayoutElement {
public:
    const std::string& text() const { return _text; }
    void SetText(std::string text);
    const std::string& font() const { return _font; }
    void SetFont(std::string font) { _font = std::move(font); }
    float fontSize() const { return _fontSize; }
    void SetFontSize(float size);
    FontStyle fontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyle style);
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    bool richText() const { return _richText; }
    void SetRichText(bool on);
    bool wordWrap() const { return _wordWrap; }
    void SetWordWrap(bool on) { _wordWrap = on; }

    // Runs with the text's colour and size as the base. The run colours are
    // the authored ones; the renderer multiplies in drawColor()'s tint and alpha.
    const std::vector<TextRun>& parsedRuns() const;
    std::string plainText() const { return StripRichText(_text); }

    // Size of the runs laid out on one line per text line, in canvas units.
    using MeasureFunction = std::function<glm::vec2(const std::vector<TextRun>& runs, const Text& text)>;
    static void SetMeasureFunction(MeasureFunction measure);
    glm::vec2 Measure() const;

    float minWidth() const override { return 0; }
    float preferredWidth() const override { return Measure().x; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override { return Measure().y; }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

    static void Reflect(TypeBuilder<Text>& t);

private:
    std::string _text;
    std::string _font;
    float _fontSize = 36;
    FontStyle _fontStyle = FontStyle::Normal;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _richText = true;
    bool _wordWrap = true;

    mutable std::vector<TextRun> _runs;
    mutable std::string _parsedText;
    mutable Color _parsedColor;
    mutable bool _parsed = false;
};

}  // namespace engine
