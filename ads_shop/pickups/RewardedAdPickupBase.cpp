/*
 * Runs a rewarded pickup from spawn to grant. SpawnAt asks the subclass for an offer, builds its
 * look and raises Spawned; trigger events then report pickers entering and leaving. ShowDisplay
 * opens the offer panel, and a successful ad raises Picked before OnSuccess grants the offer.
 * SpawnAt has to come first, since showing and granting do nothing while _currentData is null. The
 * incremental subclass chooses by a saved pick count, the random one by a draw.
 */
#include "ads_shop/pickups/RewardedAdPickupBase.h"

#include <algorithm>

#include "ads_shop/pickups/RewardedAdPickupPicker.h"
#include "core/save/SaveManager.h"
#include "core/services/ServiceLocator.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Random.h"

using ZanthGames::Services::ServiceLocator;

namespace ZanthGames::Monetization::RewardedAds {

// Stricter than HasActivePicker: the picker must be present and also ready for an offer.
bool RewardedAdPickupBase::ActivePickerIsValid() const {
    RewardedAdPickupPickerBase* picker = _picker.get();
    return picker && picker->IsActive();
}

RewardedAdDataHolderBaseSO* RewardedAdPickupBase::Info() const {
    return _rewardedAdInfoHolders.empty() ? nullptr : _rewardedAdInfoHolders.front();
}

void RewardedAdPickupBase::SpawnAt(const glm::vec3& position) {
    RewardedAdDataHolderBaseSO* data = ChooseData();
    if (!data) {
        ZanthLogger::LogError("Rewarded pickup " + gameObject().name() + " has no offers to carry; it is despawned", this);
        Despawn();
        return;
    }
    // The look is rebuilt only when the offer changes, so a respawn with the same offer keeps its
    // visual objects.
    if (data != _currentData) {
        _currentData = data;
        if (engine::Transform* parent = _visualObjectParent.get()) {
            for (engine::Transform* child : parent->children()) engine::Destroy(child->gameObject());
            if (const engine::Template* look = data->PickupVisualObject()) engine::Instantiate(*look, parent);
        }
    }
    gameObject().SetActive(true);
    transform().SetPosition(position);
    if (engine::Transform* parent = _visualObjectParent.get()) {
        // The tween starts from zero scale, so the look grows in on each spawn, even when it was
        // kept.
        parent->SetLocalScale(glm::vec3(0));
        _appearScaleSettings.CreateTween(*parent);
    }
    // Raised last, so subscribers find the pickup active, placed and carrying its offer.
    Spawned.Raise();
}

void RewardedAdPickupBase::Despawn() {
    if (_activePickupHolder) _activePickupHolder->SetActivePickup(nullptr);
    gameObject().SetActive(false);
    _picker.Reset();
}

void RewardedAdPickupBase::ShowDisplay(RewardedAdPickupPickerBase* picker) {
    if (!picker || !picker->enabled()) return;
    auto* display = ServiceLocator::Get<IRewardedAdOfferDisplay>();
    if (!display || !_currentData) return;
    // The panel's callbacks run later, when the pickup or picker may be gone, so they hold Refs
    // and test them instead of keeping raw pointers.
    engine::Ref<RewardedAdPickupPickerBase> target(picker);
    engine::Ref<RewardedAdPickupBase> self(this);
    display->Show(
        _currentData,
        [self, target] {
            if (!self) return;
            self->Picked.Raise();
            // A Picked handler may have destroyed the pickup, hence the second test. The target
            // may be null by now; OnSuccess then grants nothing.
            if (self) self->OnSuccess(target.get());
        },
        [self] {
            if (self) self->Canceled.Raise();
        },
        nullptr);
}

void RewardedAdPickupBase::OnSuccess(RewardedAdPickupPickerBase* picker) {
    if (!picker || !picker->enabled() || !_currentData) return;
    _currentData->Grant(picker->Unit());
}

void RewardedAdPickupBase::OnTriggerEnter(engine::Collider& other) {
    auto* picker = other.gameObject().GetComponent<RewardedAdPickupPickerBase>();
    if (!picker || !picker->enabled()) return;
    // Handlers run before _picker is set, so they must use the picker passed to them; Picker()
    // still gives the earlier value.
    PickerEntered.Raise(picker);
    _picker.Reset(picker);
}

void RewardedAdPickupBase::OnTriggerExit(engine::Collider& other) {
    auto* picker = other.gameObject().GetComponent<RewardedAdPickupPickerBase>();
    // Unlike entry, exit doesn't require an enabled picker, so one disabled while inside still has
    // its exit reported.
    if (!picker) return;
    PickerExited.Raise(picker);
    _picker.Reset();
}

// Loads the saved count on first use and keeps it in memory; without a save manager it starts at
// 0.
int RewardedAdPickupIncremental::PickedCount() {
    if (!_pickedCount) {
        int stored = 0;
        if (SaveManager::HasInstance()) SaveManager::TryDownload(SaveKey(), stored, -1);
        _pickedCount = stored;
    }
    return *_pickedCount;
}

void RewardedAdPickupIncremental::Awake() {
    _pickedHandle = Picked.Subscribe([this] {
        // Going through PickedCount() loads the stored count before adding, so a pick can't
        // restart the count from 1.
        _pickedCount = PickedCount() + 1;
        if (SaveManager::HasInstance()) SaveManager::Upload(SaveKey(), *_pickedCount, -1);
    });
}

void RewardedAdPickupIncremental::OnDestroy() { Picked.Unsubscribe(_pickedHandle); }

RewardedAdDataHolderBaseSO* RewardedAdPickupIncremental::ChooseData() {
    if (_rewardedAdInfoHolders.empty()) return nullptr;
    const int last = static_cast<int>(_rewardedAdInfoHolders.size()) - 1;
    // With three offers, counts 0, 1 and 2 give the first, second and third, and a count of 5 is
    // held at index 2.
    return _rewardedAdInfoHolders[static_cast<size_t>(std::min(PickedCount(), last))];
}

RewardedAdDataHolderBaseSO* RewardedAdPickupRandom::ChooseData() {
    if (_rewardedAdInfoHolders.empty()) return nullptr;
    const int count = static_cast<int>(_rewardedAdInfoHolders.size());
    // After the first, the offer just carried waits at the end and is never drawn.
    const int index = _currentData ? (count > 1 ? engine::Random::Range(0, count - 1) : 0) : engine::Random::Range(0, count);
    RewardedAdDataHolderBaseSO* chosen = _rewardedAdInfoHolders[static_cast<size_t>(index)];
    // Moves the chosen offer to the end, outside the next draw. From A, B, C a draw of A leaves C,
    // B, A, and the next draw is between C and B.
    std::swap(_rewardedAdInfoHolders[static_cast<size_t>(index)], _rewardedAdInfoHolders.back());
    return chosen;
}

}  // namespace ZanthGames::Monetization::RewardedAds
