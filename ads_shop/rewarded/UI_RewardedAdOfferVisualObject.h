#pragma once
// The 2D look of an offer in the offer panel: a label and texts whose
// "+N" words (after the first word) stand out in the look's colour.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

class UI_RewardedAdOfferVisualObject : public engine::Behaviour {
public:
    void SetData(const std::string& label, const std::string& text);

    // The text with its plus words coloured, as SetData writes it.
    static std::string ColourPlusWords(const std::string& text, const engine::Color& colour);

    static void Reflect(engine::TypeBuilder<UI_RewardedAdOfferVisualObject>& t) {
        t.Field("_label", &UI_RewardedAdOfferVisualObject::_label)
            .Field("_textColor", &UI_RewardedAdOfferVisualObject::_textColor)
            .Field("_texts", &UI_RewardedAdOfferVisualObject::_texts);
    }

private:
    engine::Ref<engine::Text> _label;
    engine::Color _textColor{1, 1, 1, 1};
    std::vector<engine::Ref<engine::Text>> _texts;
};
