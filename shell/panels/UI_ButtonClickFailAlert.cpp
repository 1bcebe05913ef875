/*
 * Answers a click on a disabled button by playing an alert at the button's centre. The centre is
 * turned from a screen point into a world point, and the alert found under _playableId gets this
 * component's text and colour before it plays. A missing button or rectangle, or a failed
 * conversion, ends the click silently; a missing alert logs a warning.
 */
#include "shell/panels/UI_ButtonClickFailAlert.h"

#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "shell/effects/PlayableManager.h"
#include "shell/effects/PlayableUIButtonAlert.h"

void UI_ButtonClickFailAlert::OnPointerClick(engine::PointerEventData&) {
    engine::Button* button = _button.get();
    if (!button || button->IsInteractable()) return;
    auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    // The rectangle's centre whatever its pivot, measured in screen pixels so
    // a scaled canvas doesn't shift it.
    const glm::vec2 centre = rect->worldRect().center();
    glm::vec3 world;
    if (!rect->ScreenPointToWorldPoint(centre, world)) return;

    auto* alert = PlayableManager::GetPlayable<PlayableUIButtonAlert>(_playableId);
    if (!alert) {
        ZanthLogger::LogWarning("UI_ButtonClickFailAlert: no button alerts under the key '" + _playableId + "'", this);
        return;
    }
    alert->SetPosition(world.x, world.y).SetText(_alertText).SetColor(_color);
    alert->Play();
}
