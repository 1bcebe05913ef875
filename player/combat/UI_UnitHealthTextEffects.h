/*
 * Declares a component that listens to one unit's health and shows changes through two effect
 * pools, one for gains and one for losses. Awake subscribes, Start fetches the pools by id, and
 * OnDestroy unsubscribes. Each side has its own id, format and colour, all reflected so they can
 * be set as data.
 */
#pragma once
// Floating "+N" / "-N" texts over a unit as its health changes.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "player/combat/UnitHealth.h"
#include "shell/effects/PlayableManager.h"

namespace ZanthGames::CombatSystem::UI {

class UI_UnitHealthTextEffects : public engine::Behaviour {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<UI_UnitHealthTextEffects>& t) {
        t.Field("_unitHealth", &UI_UnitHealthTextEffects::_unitHealth)
            .Field("_playableEffectPoint", &UI_UnitHealthTextEffects::_playableEffectPoint)
            .Field("_healthGainPlayableId", &UI_UnitHealthTextEffects::_healthGainPlayableId)
            .Field("_healthLosePlayableId", &UI_UnitHealthTextEffects::_healthLosePlayableId)
            .Field("_healthGainPlayableTextFormat", &UI_UnitHealthTextEffects::_healthGainPlayableTextFormat)
            .Field("_healthLosePlayableTextFormat", &UI_UnitHealthTextEffects::_healthLosePlayableTextFormat)
            .Field("_healthGainPlayableColor", &UI_UnitHealthTextEffects::_healthGainPlayableColor)
            .Field("_healthLosePlayableColor", &UI_UnitHealthTextEffects::_healthLosePlayableColor);
    }

private:
    void OnHealthChanged(const UnitHealthChangedEventData& data);

    engine::Ref<UnitHealth> _unitHealth;
    // Optional; without it the texts appear at this object's own position.
    engine::Ref<engine::Transform> _playableEffectPoint;
    std::string _healthGainPlayableId;
    std::string _healthLosePlayableId;
    // Both formats use fmt syntax, where {0} is the change's Delta().
    std::string _healthGainPlayableTextFormat = "+{0}";
    std::string _healthLosePlayableTextFormat = "-{0}";
    engine::Color _healthGainPlayableColor{0.3f, 1.0f, 0.3f, 1.0f};
    engine::Color _healthLosePlayableColor{1.0f, 0.3f, 0.3f, 1.0f};
    // Both pools are null until Start, and a change whose pool is null shows no text.
    PlayableManager::PlayableObjectPool* _gainPool = nullptr;
    PlayableManager::PlayableObjectPool* _losePool = nullptr;
    // Kept so that OnDestroy can remove the callback, which captures this.
    engine::EventHandle _changed;
};

}  // namespace ZanthGames::CombatSystem::UI
