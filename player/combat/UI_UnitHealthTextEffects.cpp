/*
 * Turns each health change into a pooled floating text. The event picks the gain or loss side,
 * which decides the pool, format and colour together; the text is then built and played at the
 * effect point, or at this object if none is set.
 */
#include "player/combat/UI_UnitHealthTextEffects.h"

#include <fmt/format.h>

#include "shell/effects/PlayableTextFadeAway.h"

namespace ZanthGames::CombatSystem::UI {

void UI_UnitHealthTextEffects::Awake() {
    if (_unitHealth)
        _changed = _unitHealth->HealthChanged.Subscribe(
            [this](const UnitHealthChangedEventData& data) { OnHealthChanged(data); });
}

void UI_UnitHealthTextEffects::Start() {
    _gainPool = PlayableManager::GetPool(_healthGainPlayableId);
    _losePool = PlayableManager::GetPool(_healthLosePlayableId);
}

void UI_UnitHealthTextEffects::OnDestroy() {
    if (_unitHealth) _unitHealth->HealthChanged.Unsubscribe(_changed);
}

void UI_UnitHealthTextEffects::OnHealthChanged(const UnitHealthChangedEventData& data) {
    // The fill at level start is no gain the player made.
    if (data.IsInitialFill) return;
    // Whatever is not an increase takes the loss side.
    const bool gain = data.Increased();
    PlayableManager::PlayableObjectPool* pool = gain ? _gainPool : _losePool;
    if (!pool) return;
    const std::string& format = gain ? _healthGainPlayableTextFormat : _healthLosePlayableTextFormat;
    std::string text;
    try {
        // The format is a field known only at run time, so a malformed one throws here. With
        // "+{0}" a delta of 5 reads "+5"; after a failure the bare number is shown.
        text = fmt::format(fmt::runtime(format), data.Delta());
    } catch (const fmt::format_error&) {
        text = std::to_string(data.Delta());
    }
    const glm::vec3 at = _playableEffectPoint ? _playableEffectPoint->position() : transform().position();
    const engine::Color& colour = gain ? _healthGainPlayableColor : _healthLosePlayableColor;
    if (PlayablePooledObject* object = pool->GetObject()) {
        if (auto* fade = dynamic_cast<PlayableTextFadeAway*>(object)) {
            fade->Play(fade->PointOnItsCanvas(at), text, colour);
        } else {
            // Other kinds of playable are only placed and played, without the text or colour.
            object->Transform().SetPosition(object->PointOnItsCanvas(at));
            object->Play();
        }
    }
}

}  // namespace ZanthGames::CombatSystem::UI
