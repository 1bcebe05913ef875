/*
 * Turns each loss of health into a number of pooled objects thrown around the unit. The health
 * event leads to a count, the count to random landing points, and each point to one flight made of
 * a shrink, a spin and a jump running together. The subscription made on waking is given back on
 * destruction, because the listener captures this object.
 */
#include "player/combat/UnitDamageResourceDropper.h"

#include "core/extensions/NumberExtensions.h"
#include "core/extensions/VectorUtils.h"
#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tween.h"
#include "player/resourceobjects/ResourceObject.h"

namespace ZanthGames::CombatSystem {

int UnitDamageResourceDropper::DropCount(float amountPerHitPoint, int healthLost) {
    // Rounding up happens per hit, not over the total: at 0.5 per point one loss of 2 gives 1
    // drop, while two losses of 1 give 1 each, so 2.
    const int count = FloatExtensions::CeilToInt(amountPerHitPoint * static_cast<float>(healthLost));
    return count < 0 ? 0 : count;
}

void UnitDamageResourceDropper::Awake() {
    if (_unitHealth)
        _changed = _unitHealth->HealthChanged.Subscribe(
            [this](const UnitHealthChangedEventData& data) { OnHealthChanged(data); });
}

void UnitDamageResourceDropper::OnDestroy() {
    if (_unitHealth) _unitHealth->HealthChanged.Unsubscribe(_changed);
}

void UnitDamageResourceDropper::OnHealthChanged(const UnitHealthChangedEventData& data) {
    // Delta is an absolute difference, so without this test healing would drop resources too.
    if (!data.Decreased()) return;
    const int count = DropCount(_resourceAmountPerHitPoint.Value(), data.Delta());
    for (int i = 0; i < count; ++i) {
        // The circle's second coordinate goes to z and the height offset is 0, so drops land level
        // with the unit's own position.
        const glm::vec2 offset = VectorUtils::RandomInsideCircle(_resourceDropRadius);
        Drop(transform().position() + glm::vec3(offset.x, 0, offset.y));
    }
}

void UnitDamageResourceDropper::Drop(const glm::vec3& landing) {
    if (!_resource) return;
    // Checked before the pool is asked for an object; the flag below keeps a missing pool from
    // logging again for every drop.
    if (!GlobalObjectPool<Resource*, ResourceObject>::HasInstance()) {
        if (!_reportedNoPool)
            ZanthLogger::LogError("'" + gameObject().name() + "' drops " + _resource->name() +
                                      " but the scene has no ResourceObjectPool; nothing drops",
                                  this);
        _reportedNoPool = true;
        return;
    }
    // Only the start of the flight uses the optional origin; the landing point is centred on the
    // unit.
    const glm::vec3 origin = _resourceDropsOrigin ? _resourceDropsOrigin->position() : transform().position();
    ResourceObject* object = ResourceObjectPool::Get(_resource, _resourceValue.Value(), origin);
    ObjectAnimationHandler& handler = object->AnimationHandler();
    engine::Transform& objectTransform = handler.Transform();
    const glm::vec3 spin(engine::Random::Range(-360.0f, 360.0f), engine::Random::Range(-360.0f, 360.0f),
                         engine::Random::Range(-90.0f, 90.0f));
    // The completion callback runs later, when the object may be gone, so it holds a Ref and tests
    // it.
    engine::Ref<ResourceObject> dropped(object);
    // Join starts the spin and the jump along with the appended shrink, so their durations overlap
    // instead of adding up.
    engine::Sequence flight = engine::Tween::Sequence();
    // Pickable once it has shrunk to its lying size, not while still in the air.
    flight.Append(_downScaleTweenSettings.CreateTween(objectTransform).OnComplete([dropped] {
        if (ResourceObject* landed = dropped.get()) landed->SetPickupable(true);
    }))
        .Join(engine::Tween::Rotate(objectTransform, spin, _jumpTweenSettings.Duration, engine::RotateMode::FastBeyond360))
        .Join(_jumpTweenSettings.CreateTween(objectTransform, landing));
    handler.BeginAnimation(flight, nullptr);
}

}  // namespace ZanthGames::CombatSystem
