#pragma once
// Controllers that place one rewarded pickup: on a game event near the
// player (conditional), or at the pickup zone the player entered last after
// play-time delays (zone based). Both cancel a pickup ignored for a while.
#include <vector>

#include "ads_shop/pickups/RewardedAdPickupBase.h"
#include "ads_shop/schedule/PickupIgnoreCountdown.h"
#include "ads_shop/schedule/RewardedAdPickupControllerSettingsSO.h"
#include "ads_shop/schedule/RewardedAdPickupZone.h"
#include "ads_shop/schedule/UI_RV_DisableTimerBox.h"
#include "core/events/GameEventParameterized.h"
#include "core/values/ValueAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace ZanthGames::Monetization::RewardedAds {

class RewardedAdPickupController_Conditional : public engine::Behaviour {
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
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<RewardedAdPickupController_Conditional>& t) {
        using S = RewardedAdPickupController_Conditional;
        t.Field("_pickup", &S::_pickup)
            .Field("_triggerCondition", &S::_triggerCondition)
            .Field("_disableTimerBox", &S::_disableTimerBox)
            .Field("_settings", &S::_settings);
    }

private:
    void OnPickupPicked();
    void OnPickupCanceled();
    void OnSettingsActive(bool active);
    bool PassesZoneTest(const glm::vec3& point) const;

    engine::Ref<RewardedAdPickupBase> _pickup;
    GameEventVector3* _triggerCondition = nullptr;
    engine::Ref<UI_RV_DisableTimerBox> _disableTimerBox;
    RewardedAdPickupControllerSettingsSO* _settings = nullptr;
    PickupIgnoreCountdown _countdown;
    engine::EventHandle _pickedHandle, _canceledHandle, _activeHandle, _triggeredHandle, _conditionHandle;
};

class RewardedAdPickupController_ZoneBased : public engine::Behaviour {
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
    void OnPickupPicked();
    void OnPickupCanceled();
    void OnSettingsActive(bool active);
    void SpawnPickupAt(const glm::vec3& position);
    float Setting(float (RewardedAdPickupControllerSettingsSO::*getter)() const) const {
        return _settings ? (_settings->*getter)() : 0;
    }

    engine::Ref<RewardedAdPickupBase> _pickup;
    BoolAsset* _isInBase = nullptr;
    engine::Ref<UI_RV_DisableTimerBox> _disableTimerBox;
    RewardedAdPickupControllerSettingsSO* _settings = nullptr;
    float _pickupZoneActivationTimer = 0;
    PickupIgnoreCountdown _countdown;
    std::vector<engine::Ref<RewardedAdPickupZone>> _pickupZones;
    engine::Ref<RewardedAdPickupZone> _lastEnteredZone;
    engine::Ref<RewardedAdPickupZone> _activeZone;
    std::vector<engine::EventHandle> _zoneHandles;
    engine::EventHandle _pickedHandle, _canceledHandle, _activeHandle;
};

}  // namespace ZanthGames::Monetization::RewardedAds
