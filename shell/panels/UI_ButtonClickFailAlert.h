#pragma once
// Floats an alert ("Not enough coins") over a button that can't be pressed
// when it is pressed anyway. Sits beside the button: the event system hands
// clicks to every click handler on the object, interactable or not.
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"

class UI_ButtonClickFailAlert : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    // Editor drop-down query name; the drop-down source is empty at run time.
    static constexpr const char* PlayableIdsQuery = "";
    static constexpr glm::vec2 HalfVector{0.5f, 0.5f};

    void UpdateAlertText(const std::string& newText) { _alertText = newText; }
    void OnPointerClick(engine::PointerEventData& eventData) override;

    static void Reflect(engine::TypeBuilder<UI_ButtonClickFailAlert>& t) {
        t.Field("_playableId", &UI_ButtonClickFailAlert::_playableId)
            .Field("_alertText", &UI_ButtonClickFailAlert::_alertText)
            .Field("_button", &UI_ButtonClickFailAlert::_button)
            .Field("_color", &UI_ButtonClickFailAlert::_color)
            .Method("UpdateAlertText", &UI_ButtonClickFailAlert::UpdateAlertText);
    }

private:
    std::string _playableId;
    std::string _alertText;
    engine::Ref<engine::Button> _button;
    engine::Color _color = engine::Color::White();
};
