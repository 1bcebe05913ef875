/*
 * Keeps the delays that pickup controllers read, in seconds, next to a running flag that is
 * broadcast through OnActive. Controllers sharing one asset affect each other through the flag: a
 * pick in one sets it, and the others then put their own pickups away.
 */
#pragma once
// Timings shared by the pickup controllers of one offer, and whether a
// reward of these settings runs (which keeps their pickups away).
#include "engine/core/DataAsset.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"

namespace ZanthGames::Monetization::RewardedAds {

class RewardedAdPickupControllerSettingsSO : public engine::DataAsset {
public:
    // The limit of the ignore countdown, for conditional and zone pickups alike.
    float DisableAfterActivatedDelay() const { return _disableAfterActivatedDelay; }
    // Play time already gathered is subtracted from this: 100 with 40 played leaves 60, and with
    // 150 played leaves 0.
    float PlayTimeActivationDelay() const { return _playTimeActivationDelay; }
    // Added in full to that remainder, however long the player has played.
    float InitialPlayTimeActivationDelay() const { return _initialPlayTimeActivationDelay; }
    // The zone timer's new value when a pickup is placed, and in ResetTimer.
    float PickupZoneActivationDuration() const { return _pickupZoneActivationDuration; }
    // Zone wait after a pick, or after hearing that the flag was set active.
    float AfterPickActivationDelay() const { return _afterPickActivationDelay; }
    float AfterCancelActivationDelay() const { return _afterCancelActivationDelay; }

    bool IsActive() const { return _isActive; }
    // Every set is announced, changed or not.
    void SetIsActive(bool active) {
        // Stored before the raise, so a listener that reads IsActive sees the new value.
        _isActive = active;
        OnActive.Raise(active);
    }
    engine::Event<bool> OnActive;

    static void Reflect(engine::TypeBuilder<RewardedAdPickupControllerSettingsSO>& t) {
        using S = RewardedAdPickupControllerSettingsSO;
        t.Field("_disableAfterActivatedDelay", &S::_disableAfterActivatedDelay)
            .Field("_playTimeActivationDelay", &S::_playTimeActivationDelay)
            .Field("_initialPlayTimeActivationDelay", &S::_initialPlayTimeActivationDelay)
            .Field("_pickupZoneActivationDuration", &S::_pickupZoneActivationDuration)
            .Field("_afterPickActivationDelay", &S::_afterPickActivationDelay)
            .Field("_afterCancelActivationDelay", &S::_afterCancelActivationDelay)
            .Field("_isActive", &S::_isActive);
    }

private:
    float _disableAfterActivatedDelay = 10;
    // With this and the initial delay at 0, the zone timer starts out expired and the first zone
    // entered can spawn at once.
    float _playTimeActivationDelay = 0;
    float _initialPlayTimeActivationDelay = 0;
    float _pickupZoneActivationDuration = 10;
    float _afterPickActivationDelay = 30;
    float _afterCancelActivationDelay = 30;
    bool _isActive = false;
};

}  // namespace ZanthGames::Monetization::RewardedAds
