/*
 * Turns a physics trigger contact into the zone's Entered event, raised only when the object
 * behind the collider carries an enabled picker component.
 */
#include "ads_shop/schedule/RewardedAdPickupZone.h"

#include "ads_shop/pickups/RewardedAdPickupPicker.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace ZanthGames::Monetization::RewardedAds {

void RewardedAdPickupZone::OnTriggerEnter(engine::Collider& other) {
    auto* picker = other.gameObject().GetComponent<RewardedAdPickupPickerBase>();
    if (picker && picker->enabled()) Entered.Raise(this);
}

}  // namespace ZanthGames::Monetization::RewardedAds
