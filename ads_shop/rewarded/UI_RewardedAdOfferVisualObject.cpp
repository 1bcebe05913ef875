/*
 * Fills an offer's label and texts, wrapping words that start with a plus sign in rich-text colour
 * tags built from the look's own colour. The texts share one coloured string; the label is written
 * as it comes.
 */
#include "ads_shop/rewarded/UI_RewardedAdOfferVisualObject.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace {
// Clamping first keeps a channel at two hex digits: 0.5 becomes 127.5, rounds to 128 and prints as
// 80, while 1.7 prints as FF.
int Channel(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

std::string UI_RewardedAdOfferVisualObject::ColourPlusWords(const std::string& text, const engine::Color& colour) {
    const std::string open =
        fmt::format("<color=#{:02X}{:02X}{:02X}>", Channel(colour.r), Channel(colour.g), Channel(colour.b));
    std::string result;
    size_t start = 0;
    for (size_t index = 0;; ++index) {
        // Split at every single space: two in a row leave an empty word, which is kept.
        const size_t end = text.find(' ', start);
        const std::string word = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (index > 0) result += ' ';
        // The first word stays plain even with a plus: in "+5 gems +3" just "+3" is wrapped.
        if (index > 0 && word.starts_with('+')) result += open + word + "</color>";
        else result += word;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return result;
}

void UI_RewardedAdOfferVisualObject::SetData(const std::string& label, const std::string& text) {
    if (_label) _label->SetText(label);
    const std::string coloured = ColourPlusWords(text, _textColor);
    for (const auto& entry : _texts)
        if (entry) entry->SetText(coloured);
}
