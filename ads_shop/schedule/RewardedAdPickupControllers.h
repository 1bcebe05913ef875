#pragma once
// Controllers that place one rewarded pickup: on a game event near the
// player (conditional), or at the pickup zone the player entered last after
// play-time delays (zone based). Both cancel a pickup ignored for a while.
#include <vector>

#include "ads_shop/schedule/RewardedAdPickupControllerCommon.h"
#include "ads_shop/schedule/RewardedAdPickupZone.h"
#include "core/events/GameEventParameterized.h"
#include "core/values/ValueAsset.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace ZanthGames::Monetization::RewardedAds {

class RewardedAdPickupController_Conditional : public RewardedAdPickupControllerCommon {
public:
    static constexpr int SpawnTries = 20;
    static constexpr float SpawnRadius = 5;
    static constexpr float NavSampleDistance = 5;
    static constexpr const char* SpawnAreaName = "RV Spawnable";

    void SpawnPickupAt(engine::Transform* player);
    // A point on the ring around `centre` on "RV Spawnable" ground, or the origin.
    glm::vec3 ChooseSpawnPosition(const glm::vec3& centre) const;
    float IgnoredSeconds() const { return _countdown.Elapsed(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<RewardedAdPickupController_Conditional>& t) {
        using S = RewardedAdPickupController_Conditional;
        t.Field("_pickup", &S::_pickup)
            .Field("_triggerCondition", &S::_triggerCondition)
            .Field("_disableTimerBox", &S::_disableTimerBox)
            .Field("_settings", &S::_settings);
    }

private:
    void OnPickupPicked() override;
    void OnPickupCanceled() override;
    void OnSettingsActive(bool active) override;
    bool PassesZoneTest(const glm::vec3& point) const;

    GameEventVector3* _triggerCondition = nullptr;
    engine::EventHandle _triggeredHandle, _conditionHandle;
};

class RewardedAdPickupController_ZoneBased : public RewardedAdPickupControllerCommon {
public:
    // Seconds until a blocked zone spawn is tried again, without a base flag.
    static constexpr float BlockedRetryDelay = 30;

    void ResetTimer();
    float ZoneTimer() const { return _pickupZoneActivationTimer; }
    RewardedAdPickupZone* ActiveZone() const { return _activeZone.get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<RewardedAdPickupController_ZoneBased>& t) {
        using S = RewardedAdPickupController_ZoneBased;
        t.Field("_pickup", &S::_pickup)
            .Field("_isInBase", &S::_isInBase)
            .Field("_disableTimerBox", &S::_disableTimerBox)
            .Field("_settings", &S::_settings)
            .Method("ResetTimer", &S::ResetTimer);
    }

private:
    void OnPickupPicked() override;
    void OnPickupCanceled() override;
    void OnSettingsActive(bool active) override;

    BoolAsset* _isInBase = nullptr;
    float _pickupZoneActivationTimer = 0;
    std::vector<engine::Ref<RewardedAdPickupZone>> _pickupZones;
    engine::Ref<RewardedAdPickupZone> _lastEnteredZone;
    engine::Ref<RewardedAdPickupZone> _activeZone;
    std::vector<engine::EventHandle> _zoneHandles;
};

}  // namespace ZanthGames::Monetization::RewardedAds
