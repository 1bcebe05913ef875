/*
 * Declares a behaviour that keeps two kinds of state apart. The tuning values and the references
 * to other components are registered by name through Reflect, so they can be set from outside. The
 * pool pointer, the punch tween and the event handle are left out of it and exist at run time
 * only.
 */
#pragma once
// A hit's feedback on a unit: a scale punch of its visual and a pooled hit
// effect, on every health loss.
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "player/combat/UnitHealth.h"
#include "shell/effects/PlayableManager.h"

namespace ZanthGames::CombatSystem {

class UnitDamageEffect : public engine::Behaviour {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The strings are the registered names and are independent of the C++ identifiers, so renaming
    // a member here does not rename the field for data that refers to it.
    static void Reflect(engine::TypeBuilder<UnitDamageEffect>& t) {
        t.Field("_pulseTransform", &UnitDamageEffect::_pulseTransform)
            .Field("_duration", &UnitDamageEffect::_duration)
            .Field("_ease", &UnitDamageEffect::_ease)
            .Field("_scale", &UnitDamageEffect::_scale)
            .Field("_hitEffectPosition", &UnitDamageEffect::_hitEffectPosition)
            .Field("_hitPlayableId", &UnitDamageEffect::_hitPlayableId)
            .Field("_unitHealth", &UnitDamageEffect::_unitHealth);
    }

private:
    void OnHealthChanged(const UnitHealthChangedEventData& data);

    engine::Ref<engine::Transform> _pulseTransform;
    float _duration = 0.35f;
    engine::Ease _ease = engine::Ease::InSine;
    // Signed per axis: y has the opposite sign to x and z and twice their size.
    glm::vec3 _scale{-0.05f, 0.1f, -0.05f};
    engine::Ref<engine::Transform> _hitEffectPosition;
    std::string _hitPlayableId;
    engine::Ref<UnitHealth> _unitHealth;

    PlayableManager::PlayableObjectPool* _hitEffectPool = nullptr;
    engine::Tween _punch;
    engine::EventHandle _changed;
};

}  // namespace ZanthGames::CombatSystem
