/*
 * Gives listeners a position for a pickup and an event that passes the zone itself, so one handler
 * can serve several zones.
 */
#pragma once
// A trigger area where a zone pickup may appear, at its pickup point.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace ZanthGames::Monetization::RewardedAds {

class RewardedAdPickupZone : public engine::Behaviour {
public:
    // Without an assigned point the zone's own position is used, so the field may stay empty.
    glm::vec3 PickupPosition() const { return _pickupPoint ? _pickupPoint->position() : transform().position(); }
    void OnTriggerEnter(engine::Collider& other) override;

    engine::Event<RewardedAdPickupZone*> Entered;

    static void Reflect(engine::TypeBuilder<RewardedAdPickupZone>& t) {
        t.Field("_pickupPoint", &RewardedAdPickupZone::_pickupPoint);
    }

private:
    engine::Ref<engine::Transform> _pickupPoint;
};

}  // namespace ZanthGames::Monetization::RewardedAds
