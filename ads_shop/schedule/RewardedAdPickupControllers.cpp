/*
 * Places pickups in two ways on top of the shared wiring and ignore countdown. The conditional
 * controller answers its game event, registers its pickup with RVsManager and looks for ground
 * around the player. The zone controller remembers the zone entered last, runs a timer down frame
 * by frame and spawns there once it has expired and nothing blocks the pickup. On a pick, a cancel
 * or active settings both put the pickup and box away, and the zone controller also sets its next
 * delay.
 */
#include "ads_shop/schedule/RewardedAdPickupControllers.h"

#include <cmath>
#include <numbers>

#include "ads_shop/ads/MonetizationDataCenter.h"
#include "ads_shop/schedule/RVsManager.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/Random.h"

namespace ZanthGames::Monetization::RewardedAds {

// ---- conditional ----

void RewardedAdPickupController_Conditional::Awake() {
    if (!_pickup) {
        ZanthLogger::LogError("Conditional rewarded pickup controller has no pickup", this);
        return;
    }
    InitializePickup();
    InitializeSettings();
}

void RewardedAdPickupController_Conditional::OnEnable() {
    // RVsManager raises this ahead of handling a request, so the pickup now showing is gone before
    // the next one is placed.
    _triggeredHandle = RVsManager::RVTriggered.Subscribe([this] { OnPickupCanceled(); });
    if (_triggerCondition)
        _conditionHandle = _triggerCondition->Raised.Subscribe([this](engine::Transform* player) { SpawnPickupAt(player); });
}

void RewardedAdPickupController_Conditional::OnDisable() {
    RVsManager::RVTriggered.Unsubscribe(_triggeredHandle);
    if (_triggerCondition) _triggerCondition->Raised.Unsubscribe(_conditionHandle);
}

void RewardedAdPickupController_Conditional::SpawnPickupAt(engine::Transform* player) {
    if (!_pickup || !player) return;
    // CanRun reads this holder to refuse a kind whose pickup is already the active one.
    if (RVsManager* manager = RVsManager::Instance())
        if (ActivePickupHolderSO* holder = manager->ActivePickupHolder()) holder->SetActivePickup(_pickup.get());
    PlacePickupAt(ChooseSpawnPosition(player->position()));
}

glm::vec3 RewardedAdPickupController_Conditional::ChooseSpawnPosition(const glm::vec3& centre) const {
    const int area = engine::NavMesh::GetAreaFromName(SpawnAreaName);
    // Must be ruled out before the shift below, which is undefined for a negative count.
    if (area < 0) {
        ZanthLogger::LogWarning("No navigation area is named \"RV Spawnable\"; the pickup goes to the origin", this);
        return glm::vec3(0);
    }
    // Each try takes a random point 5 from the centre at the same height, then snaps to ground up
    // to 5 from it. From (10, 0, 10), angle 0 gives (15, 0, 10), so the result can lie nearer to
    // the player or farther away than the ring.
    for (int attempt = 0; attempt < SpawnTries; ++attempt) {
        const float angle = engine::Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
        const glm::vec3 point = centre + glm::vec3(std::cos(angle), 0, std::sin(angle)) * SpawnRadius;
        engine::NavMeshHit hit;
        // The mask holds this one area's bit: area 3 gives 8, so other ground is not accepted.
        if (engine::NavMesh::SamplePosition(point, hit, NavSampleDistance, 1 << area) && PassesZoneTest(hit.position))
            return hit.position;
    }
    return glm::vec3(0);
}

bool RewardedAdPickupController_Conditional::PassesZoneTest(const glm::vec3&) const {
    // The projection onto "RV Spawnable" is the test: every such point is ground an offer may stand on.
    return true;
}

void RewardedAdPickupController_Conditional::OnPickupPicked() {
    if (_pickup) _pickup->Despawn();
    if (_settings) _settings->SetIsActive(true);
    HideBox();
}

void RewardedAdPickupController_Conditional::OnPickupCanceled() {
    if (_pickup) _pickup->Despawn();
    HideBox();
}

void RewardedAdPickupController_Conditional::OnSettingsActive(bool active) {
    if (!active) return;
    if (_pickup) _pickup->Despawn();
    HideBox();
}

void RewardedAdPickupController_Conditional::Update() {
    // A true result implies a non-null, active pickup, so the pointer needs no check of its own
    // here.
    if (IgnoredTooLong()) _pickup->Cancel();
}

// ---- zone based ----

void RewardedAdPickupController_ZoneBased::Awake() {
    for (RewardedAdPickupZone* zone : gameObject().GetComponentsInChildren<RewardedAdPickupZone>(true)) {
        // Zones and handles grow in step, because OnDestroy pairs them by index.
        _pickupZones.emplace_back(zone);
        _zoneHandles.push_back(zone->Entered.Subscribe([this](RewardedAdPickupZone* z) { _lastEnteredZone.Reset(z); }));
    }
    if (_pickup) {
        InitializePickup();
    } else {
        ZanthLogger::LogError("Zone rewarded pickup controller has no pickup", this);
    }
    const float played = MonetizationDataCenter::HasInstance() ? MonetizationDataCenter::TotalPlayTime() : 0;
    // With a play-time delay of 300, 120 played and an initial delay of 20, the timer starts at
    // 200. With 400 played the first part stops at 0 and the timer starts at 20.
    _pickupZoneActivationTimer = std::max(Setting(&RewardedAdPickupControllerSettingsSO::PlayTimeActivationDelay) - played, 0.0f) +
                                 Setting(&RewardedAdPickupControllerSettingsSO::InitialPlayTimeActivationDelay);
    // Comes last because settings already active count as a pick, whose delay must replace the
    // timer just computed.
    InitializeSettings();
}

void RewardedAdPickupController_ZoneBased::OnDestroy() {
    for (size_t i = 0; i < _pickupZones.size(); ++i)
        if (RewardedAdPickupZone* zone = _pickupZones[i].get()) zone->Entered.Unsubscribe(_zoneHandles[i]);
    // The override hides the shared cleanup, so it has to be called for the pickup and settings
    // subscriptions to be dropped.
    RewardedAdPickupControllerCommon::OnDestroy();
}

void RewardedAdPickupController_ZoneBased::ResetTimer() {
    _pickupZoneActivationTimer = Setting(&RewardedAdPickupControllerSettingsSO::PickupZoneActivationDuration);
}

void RewardedAdPickupController_ZoneBased::OnPickupPicked() {
    if (_pickup) _pickup->Despawn();
    // The announcement also reaches this controller's OnSettingsActive, which sets the same
    // after-pick delay as the next line.
    if (_settings) _settings->SetIsActive(true);
    _pickupZoneActivationTimer = Setting(&RewardedAdPickupControllerSettingsSO::AfterPickActivationDelay);
    HideBox();
}

void RewardedAdPickupController_ZoneBased::OnPickupCanceled() {
    if (_pickup) _pickup->Despawn();
    _pickupZoneActivationTimer = Setting(&RewardedAdPickupControllerSettingsSO::AfterCancelActivationDelay);
    HideBox();
}

void RewardedAdPickupController_ZoneBased::OnSettingsActive(bool active) {
    if (!active) return;
    if (_pickup) _pickup->Despawn();
    _pickupZoneActivationTimer = Setting(&RewardedAdPickupControllerSettingsSO::AfterPickActivationDelay);
    HideBox();
}

void RewardedAdPickupController_ZoneBased::Update() {
    if (!_pickup) return;
    // Raising the event leads to OnPickupCanceled through the shared subscription, which despawns
    // the pickup and starts the after-cancel delay.
    if (IgnoredTooLong()) _pickup->Canceled.Raise();

    // Counts down even before a zone has been entered, so the wait may already be over when the
    // player reaches one.
    _pickupZoneActivationTimer -= engine::Time::deltaTime();
    RewardedAdPickupZone* last = _lastEnteredZone.get();
    if (!last) return;
    // An active pickup stays where it is if its own zone was entered last, or while it has a
    // picker; otherwise it may move to the newly entered zone.
    if (_pickup->IsActive() && _activeZone.get() == last) return;
    if (_pickup->IsActive() && _pickup->HasActivePicker()) return;
    if (!_pickup->CanBeSpawned()) {
        // What matters is whether a flag is assigned, not its value. Without one, each blocked
        // frame sets 30 seconds anew, so the wait runs from the last blocked frame; with one, the
        // timer keeps running and the spawn can follow as soon as the block ends.
        if (!_isInBase) _pickupZoneActivationTimer = BlockedRetryDelay;
        return;
    }
    if (_pickupZoneActivationTimer > 0) return;
    // Announces false, which the controllers here ignore, and marks the earlier reward as over
    // before a new offer appears.
    if (_settings) _settings->SetIsActive(false);
    // Barring a pick or cancel, this is also the least time before the pickup can move to another
    // zone.
    _pickupZoneActivationTimer = Setting(&RewardedAdPickupControllerSettingsSO::PickupZoneActivationDuration);
    _activeZone.Reset(last);
    PlacePickupAt(last->PickupPosition());
}

}  // namespace ZanthGames::Monetization::RewardedAds
