#pragma once
// Drops resource objects around a unit as it loses health: a number of
// drops per lost hit point, each a pooled resource object that jumps out to
// a random point within a radius and can be picked up once it has landed.
#include <glm/vec3.hpp>

#include "core/tweens/TweenSettings.h"
#include "core/values/ValueReference.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "player/combat/UnitHealth.h"
#include "player/resources/Resource.h"

namespace ZanthGames::CombatSystem {

class UnitDamageResourceDropper : public engine::Behaviour {
public:
    // ceil(per point x points lost); never negative.
    static int DropCount(float amountPerHitPoint, int healthLost);

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<UnitDamageResourceDropper>& t) {
        t.Field("_resourceDropsOrigin", &UnitDamageResourceDropper::_resourceDropsOrigin)
            .Field("_resource", &UnitDamageResourceDropper::_resource)
            .Field("_resourceValue", &UnitDamageResourceDropper::_resourceValue)
            .Field("_resourceAmountPerHitPoint", &UnitDamageResourceDropper::_resourceAmountPerHitPoint)
            .Field("_resourceDropRadius", &UnitDamageResourceDropper::_resourceDropRadius)
            .Field("_jumpTweenSettings", &UnitDamageResourceDropper::_jumpTweenSettings)
            .Field("_downScaleTweenSettings", &UnitDamageResourceDropper::_downScaleTweenSettings)
            .Field("_unitHealth", &UnitDamageResourceDropper::_unitHealth);
    }

private:
    void OnHealthChanged(const UnitHealthChangedEventData& data);
    void Drop(const glm::vec3& landing);

    engine::Ref<engine::Transform> _resourceDropsOrigin;
    Resource* _resource = nullptr;
    IntReference _resourceValue{1};
    FloatReference _resourceAmountPerHitPoint{1.0f};
    float _resourceDropRadius = 2;
    ObjectJumpTweenSettings _jumpTweenSettings;
    ObjectScaleTweenSettings _downScaleTweenSettings;
    engine::Ref<UnitHealth> _unitHealth;
    engine::EventHandle _changed;
    bool _reportedNoPool = false;
};

}  // namespace ZanthGames::CombatSystem
