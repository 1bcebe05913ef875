#pragma once
// Rich-text markup of UI texts, parsed into runs the renderer draws in order:
//   <color=#RRGGBB>, <color=#RRGGBBAA>, <color=red> (and quoted) ... </color>
//   <b> ... </b>, <i> ... </i>, <size=40> or <size=150%> ... </size>
//   <sprite name="coin">  an inline icon (a missing closing quote is tolerated)
// Tags nest; a closing tag pops the innermost of its kind. Anything that is
// not a known tag stays literal text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct TextRun {
    std::string text;    // UTF-8; empty for an inline sprite
    std::string sprite;  // the inline sprite's name; empty for text
    Color color;
    bool bold = false;
    bool italic = false;
    float size = 0;
    bool isSprite() const { return !sprite.empty(); }
    bool operator==(const TextRun&) const = default;
};

struct RichTextStyle {
    Color color = Color::White();
    float size = 36;
    bool bold = false;
    bool italic = false;
};

// Runs of `text` starting from `base`. Without `richText` the whole text is one run.
std::vector<TextRun> ParseRichText(std::string_view text, const RichTextStyle& base, bool richText = true);
// The text without its markup (inline sprites dropped).
std::string StripRichText(std::string_view text);

}  // namespace engine
