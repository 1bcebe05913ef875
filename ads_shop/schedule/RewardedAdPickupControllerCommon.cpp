/*
 * Connects a controller to its pickup and settings and undoes this on destruction, while derived
 * classes supply the reactions. Placing a pickup restarts the ignore countdown, which
 * IgnoredTooLong advances by one frame per call.
 */
#include "ads_shop/schedule/RewardedAdPickupControllerCommon.h"

namespace ZanthGames::Monetization::RewardedAds {

void RewardedAdPickupControllerCommon::InitializePickup() {
    _pickedHandle = _pickup->Picked.Subscribe([this] { OnPickupPicked(); });
    _canceledHandle = _pickup->Canceled.Subscribe([this] { OnPickupCanceled(); });
    _pickup->Despawn();
}

void RewardedAdPickupControllerCommon::InitializeSettings() {
    if (!_settings) return;
    // Done before subscribing, because a pick may itself set the settings active and that
    // announcement would come straight back here.
    if (_settings->IsActive()) OnPickupPicked();
    _activeHandle = _settings->OnActive.Subscribe([this](bool active) { OnSettingsActive(active); });
}

void RewardedAdPickupControllerCommon::OnDestroy() {
    if (_settings) {
        _settings->OnActive.Unsubscribe(_activeHandle);
        // Comes after the unsubscribe, so this object does not hear its own announcement; other
        // controllers sharing the settings still do.
        _settings->SetIsActive(false);
    }
    if (_pickup) {
        _pickup->Picked.Unsubscribe(_pickedHandle);
        _pickup->Canceled.Unsubscribe(_canceledHandle);
    }
}

void RewardedAdPickupControllerCommon::PlacePickupAt(const glm::vec3& position) {
    _pickup->SpawnAt(position);
    _countdown.Reset();
    if (!_disableTimerBox) return;
    _disableTimerBox->SetPosition(position);
    _disableTimerBox->ActivateBox(true);
}

void RewardedAdPickupControllerCommon::HideBox() {
    if (_disableTimerBox) _disableTimerBox->ActivateBox(false);
}

bool RewardedAdPickupControllerCommon::IgnoredTooLong() {
    // Without settings the limit is 0, so an unattended pickup times out at the first check.
    return _countdown.Tick(_pickup.get(), _disableTimerBox.get(),
                           Setting(&RewardedAdPickupControllerSettingsSO::DisableAfterActivatedDelay));
}

}  // namespace ZanthGames::Monetization::RewardedAds
