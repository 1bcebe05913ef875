#pragma once
// What the rewarded pickup controllers share: the one pickup they place, its
// countdown box and settings, and the subscriptions to the pickup's pick and
// cancel and to the settings' activity, made at creation and dropped at
// destruction (which also marks the settings' reward as no longer running).
#include <glm/vec3.hpp>

#include "ads_shop/pickups/RewardedAdPickupBase.h"
#include "ads_shop/schedule/PickupIgnoreCountdown.h"
#include "ads_shop/schedule/RewardedAdPickupControllerSettingsSO.h"
#include "ads_shop/schedule/UI_RV_DisableTimerBox.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace ZanthGames::Monetization::RewardedAds {

class RewardedAdPickupControllerCommon : public engine::Behaviour {
public:
    void OnDestroy() override;

protected:
    // Hears the pickup's pick and cancel, and despawns it. Needs the pickup.
    void InitializePickup();
    // Hears the settings' activity; settings already active count as a pick.
    void InitializeSettings();

    virtual void OnPickupPicked() = 0;
    virtual void OnPickupCanceled() = 0;
    virtual void OnSettingsActive(bool active) = 0;

    // Spawns the pickup at `position` with the countdown box beside it, from 0.
    void PlacePickupAt(const glm::vec3& position);
    void HideBox();
    // One frame of the ignore countdown: true when the pickup waited too long.
    bool IgnoredTooLong();
    float Setting(float (RewardedAdPickupControllerSettingsSO::*getter)() const) const {
        return _settings ? (_settings->*getter)() : 0;
    }

    engine::Ref<RewardedAdPickupBase> _pickup;
    engine::Ref<UI_RV_DisableTimerBox> _disableTimerBox;
    RewardedAdPickupControllerSettingsSO* _settings = nullptr;
    PickupIgnoreCountdown _countdown;

private:
    engine::EventHandle _pickedHandle, _canceledHandle, _activeHandle;
};

}  // namespace ZanthGames::Monetization::RewardedAds
