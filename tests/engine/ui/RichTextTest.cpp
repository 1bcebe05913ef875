/*
 * Checks ParseRichText by comparing the runs it returns, in order, with hand-written expectations.
 * Each test passes markup to ExpectRuns, which parses it with a base colour and a base size of 40
 * and compares the result field by field. The cases cover style tags, inline sprites and malformed
 * input that has to stay literal text. The last ones call the parser directly, to switch markup
 * off, and StripRichText for plain text.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace engine {
// For failure messages.
std::ostream& operator<<(std::ostream& os, const TextRun& r) {
    // Sits in the namespace of TextRun so that argument-dependent lookup finds it when a failed
    // check prints a run.
    return os << "{'" << r.text << "' sprite '" << r.sprite << "' rgba " << r.color.r << "," << r.color.g << ","
              << r.color.b << "," << r.color.a << " bold " << r.bold << " size " << r.size << "}";
}
}  // namespace engine

using namespace engine;

namespace {

struct Expected {
    // The defaults describe untagged text under ExpectRuns's own defaults: white, not bold, size
    // 40. A case therefore spells out only what its tags change.
    Expected(std::string text_, std::string sprite_ = {}, Color color_ = Color::White(), bool bold_ = false,
             float size_ = 40)
        : text(std::move(text_)), sprite(std::move(sprite_)), color(color_), bold(bold_), size(size_) {}
    std::string text;
    std::string sprite;
    Color color;
    bool bold;
    float size;
};

void ExpectRuns(std::string_view markup, const std::vector<Expected>& expected, Color base = Color::White()) {
    SCOPED_TRACE(std::string(markup));
    RichTextStyle style;
    style.color = base;
    style.size = 40;
    const auto runs = ParseRichText(markup, style);
    // A wrong count ends the helper here, since the loop below indexes both lists with the same i.
    ASSERT_EQ(runs.size(), expected.size()) << testing::PrintToString(runs);
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "run " << i << " " << runs[i]);
        EXPECT_EQ(runs[i].text, expected[i].text);
        EXPECT_EQ(runs[i].sprite, expected[i].sprite);
        // Colours are compared with a tolerance because hex channels become fractions, such as 80
        // hex to 128 / 255.
        EXPECT_NEAR(runs[i].color.r, expected[i].color.r, 1e-3);
        EXPECT_NEAR(runs[i].color.g, expected[i].color.g, 1e-3);
        EXPECT_NEAR(runs[i].color.b, expected[i].color.b, 1e-3);
        EXPECT_NEAR(runs[i].color.a, expected[i].color.a, 1e-3);
        EXPECT_EQ(runs[i].bold, expected[i].bold);
        EXPECT_NEAR(runs[i].size, expected[i].size, 1e-3);
    }
}

const Color kRed{1, 0, 0, 1};

TEST(RichTextTest, StyleTagsSplitTheTextIntoRuns) {
    ExpectRuns("plain", {{"plain"}});
    ExpectRuns("<b>Big</b> deal", {{"Big", "", Color::White(), true}, {" deal"}});
    ExpectRuns("<color=#FF0000>red</color> and <color=\"green\">green</color>",
               {{"red", "", kRed}, {" and "}, {"green", "", {0, 1, 0, 1}}});
    // Nested tags pop back to the colour outside them.
    ExpectRuns("<color=red>r<color=#0000FF80>b</color>r</color>",
               {{"r", "", kRed}, {"b", "", {0, 0, 1, 128 / 255.0f}}, {"r", "", kRed}});
    // Sizes work from the base of 40: 50% gives 20, a bare 60 replaces it, and +5 gives 45.
    ExpectRuns("<size=50%>small</size><size=60>big</size><size=+5>more</size>",
               {{"small", "", Color::White(), false, 20}, {"big", "", Color::White(), false, 60},
                {"more", "", Color::White(), false, 45}});
    // A tag colour fades with the text.
    ExpectRuns("<color=red>r</color>", {{"r", "", {1, 0, 0, 0.5f}}}, Color(1, 1, 1, 0.5f));
    // Tags that change nothing keep the text in one run.
    ExpectRuns("a<b></b>b", {{"ab"}});
}

TEST(RichTextTest, InlineSpritesToleratingAMissingClosingQuote) {
    const Color icon = Color::White();
    ExpectRuns("Pay 50<sprite name=\"coin\">", {{"Pay 50"}, {"", "coin", icon}});
    // How the confirmation dialog writes its icon tag.
    ExpectRuns("Pay 50<sprite name=\"gem>?", {{"Pay 50"}, {"", "gem", icon}, {"?"}});
    // Values may be unquoted or in single quotes, and tag and attribute names may be upper case.
    // The space between two icons remains a run of its own.
    ExpectRuns("<sprite name=star> <SPRITE NAME='moon'>", {{"", "star", icon}, {" "}, {"", "moon", icon}});
    ExpectRuns("<sprite=3>", {{"", "3", icon}});
    // Icons are not tinted by colour tags, but fade with the text.
    ExpectRuns("<color=red><sprite name=\"coin\"></color>", {{"", "coin", {1, 1, 1, 0.25f}}}, Color(1, 1, 1, 0.25f));
}

TEST(RichTextTest, AnythingElseStaysLiteral) {
    ExpectRuns("a < b and <unknown> tag", {{"a < b and <unknown> tag"}});
    ExpectRuns("5 <", {{"5 <"}});
    ExpectRuns("<color=#12>x</color>", {{"<color=#12>x"}});  // a bad colour; the stray closer is dropped
    ExpectRuns("<sprite>", {{"<sprite>"}});                 // no name
    // The first bracket opens no tag and stays as text, while the second still starts the bold
    // one.
    ExpectRuns("<<b>x</b>", {{"<"}, {"x", "", Color::White(), true}});
    ExpectRuns("</b>x", {{"x"}});
    RichTextStyle style;
    // With the last argument false, tags are not interpreted and the markup comes back whole as
    // one run.
    ASSERT_EQ(ParseRichText("<b>x</b>", style, false).size(), 1u);
    EXPECT_EQ(ParseRichText("<b>x</b>", style, false)[0].text, "<b>x</b>");
    // Stripping drops the icon as well as the tags, but the space before it stays.
    EXPECT_EQ(StripRichText("<b>Not</b> <color=red>Enough</color> <sprite name=\"coin\">"), "Not Enough ");
}

}  // namespace
