/*
 * Takes resources from a source in timed portions until each required amount is paid, then saves
 * and hides the site. Setting a source restarts the timers; each update first tries one take per
 * resource and then advances the timers. A taken object is counted at once, while its flight to a
 * drop point runs on separately and ends with its return to the pool. Required amounts, collected
 * amounts and timers are parallel lists sharing one index, which Load must size before anything
 * else reads them.
 */
#include "player/buildsites/MultiResourceCollector.h"

#include <algorithm>

#include <glm/vec3.hpp>

#include "core/extensions/NumberExtensions.h"
#include "core/save/SaveManager.h"
#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tween.h"
#include "shell/effects/PlayableManager.h"

void MultiResourceCollector::ResourceToAmountMapping::Reflect(engine::TypeBuilder<ResourceToAmountMapping>& t) {
    using M = ResourceToAmountMapping;
    t.Field("Resource", &M::Resource)
        .Field("Amount", &M::Amount)
        .Field("CollectInterval", &M::CollectInterval)
        .Field("CollectDelay", &M::CollectDelay);
}

void MultiResourceCollector::ResourceCollectorSaveData::Reflect(engine::TypeBuilder<ResourceCollectorSaveData>& t) {
    // Amounts are matched to resources by position, so reordering the site's resource list would
    // assign saved payments to other resources.
    t.Field("CollectedAmounts", &ResourceCollectorSaveData::CollectedAmounts);
}

void MultiResourceCollector::Reflect(engine::TypeBuilder<MultiResourceCollector>& t) {
    using C = MultiResourceCollector;
    t.Field("_saveSystemId", &C::_saveSystemId)
        .Field("_resourceDropPoints", &C::_resourceDropPoints)
        .Field("_jumpTweenSettings", &C::_jumpTweenSettings)
        .Field("_downscaleTweenSettings", &C::_downscaleTweenSettings)
        .Field("_resourceData", &C::_resourceData)
        .Field("_desiredAmountBySecondsCurve", &C::_desiredAmountBySecondsCurve)
        .Field("_disableDelay", &C::_disableDelay);
}

void MultiResourceCollector::Load() {
    // Later calls return here, so payments made since the first load are not overwritten by the
    // saved ones.
    if (_loaded) return;
    _loaded = true;
    _requiredValues.clear();
    _resources.clear();
    for (const ResourceToAmountMapping& mapping : _resourceData) {
        _requiredValues.push_back(mapping.Amount);
        _resources.push_back(mapping.Resource);
    }

    _saveData = {};
    const bool saved = SaveManager::HasInstance() && SaveManager::TryDownload(_saveSystemId, _saveData);
    std::vector<int>& amounts = _saveData.CollectedAmounts;
    const size_t required = _resourceData.size();
    // The site's requirements changed since the save: keep what matches by
    // position, so a player never pays twice for what they already paid.
    if (saved && amounts.size() != required)
        ZanthLogger::LogWarning("Build site '" + gameObject().name() + "' found " + std::to_string(amounts.size()) +
                                    " saved collected amounts under '" + _saveSystemId + "' for " +
                                    std::to_string(required) + " required resources; padded with 0 or cut to fit",
                                this);
    // Also covers a site without a save: the empty list becomes one 0 per resource. A save of 5
    // and 3 for three resources becomes 5, 3, 0.
    amounts.resize(required, 0);

    _collectDelayTimer.assign(required, 0.0f);
    _collectIntervalTimer.assign(required, 0.0f);
    _collectingTimer = 0;
}

void MultiResourceCollector::Awake() {
    Load();
    _onCompleted = CollectCompleted.Subscribe([this] { HandleCollectCompleted(); });
    if (SaveManager::HasInstance()) _onUpload = SaveManager::AddOnUpload([this] { Save(); });
    else ZanthLogger::LogError("Build site '" + gameObject().name() + "' found no SaveManager; its payments are not saved", this);
    // A site already paid for hides at once without raising CollectCompleted. A site with no
    // required resources counts as paid.
    if (IsAllCollected()) gameObject().SetActive(false);
}

void MultiResourceCollector::OnDestroy() {
    // Both callbacks capture this object, so they must be gone before it is.
    SaveManager::RemoveOnUpload(_onUpload);
    CollectCompleted.Unsubscribe(_onCompleted);
}

void MultiResourceCollector::SetResourceSource(BasicResourceObjectSource* source) {
    // Each new source waits out the delays again and starts at the beginning of the amount curve.
    ResetTimers();
    _resourceSource = engine::Ref<BasicResourceObjectSource>(source);
    if (source) CollectBegan.Raise();
    else CollectEnded.Raise();
}

// The longer the collecting lasts, the further along the curve the portion is read. A curve value
// of 0.4 rounds to 0, and CollectAtIndex then takes nothing.
int MultiResourceCollector::GetDesiredValueByTime() const {
    return FloatExtensions::RoundToInt(_desiredAmountBySecondsCurve.Evaluate(_collectingTimer));
}

bool MultiResourceCollector::IsAllCollected() const {
    for (int i = 0; i < ResourcesCount(); ++i)
        if (!IsIndexCollected(i)) return false;
    return true;
}

void MultiResourceCollector::Update() {
    Collect();
    UpdateTimers(engine::Time::deltaTime());
}

// Each resource waits out its own delay before its interval timer runs: a delay of 0.5 and an
// interval of 0.2 give a first take after about 0.7 s. The shared curve timer advances once per
// frame as soon as one resource is past its delay.
void MultiResourceCollector::UpdateTimers(float deltaTime) {
    if (!IsCollecting()) return;
    bool anyPastDelay = false;
    for (int i = 0; i < ResourcesCount(); ++i) {
        _collectDelayTimer[static_cast<size_t>(i)] += deltaTime;
        if (!IsDelayOver(i)) continue;
        _collectIntervalTimer[static_cast<size_t>(i)] += deltaTime;
        anyPastDelay = true;
    }
    if (anyPastDelay) _collectingTimer += deltaTime;
}

void MultiResourceCollector::Collect() {
    // The second test keeps CollectCompleted from being raised again while a finished site waits
    // out its disable delay.
    if (!IsCollecting() || IsAllCollected()) return;
    bool anyTaken = false;
    for (int i = 0; i < ResourcesCount(); ++i)
        if (CollectAtIndex(i)) anyTaken = true;
    // Completion is raised before progress, so progress listeners may run when the site has
    // already been saved and deactivated.
    if (IsAllCollected()) CollectCompleted.Raise();
    if (anyTaken) CollectProgressed.Raise();
}

bool MultiResourceCollector::CollectAtIndex(int index) {
    const size_t i = static_cast<size_t>(index);
    const float interval = _resourceData[i].CollectInterval;
    if (!IsDelayOver(index) || _collectIntervalTimer[i] < interval) return false;
    // Spent even when the take fails: an empty wallet is asked again next interval.
    _collectIntervalTimer[i] -= interval;
    if (IsIndexCollected(index)) return false;
    // Never asks for more than is still owed: with 4 remaining and a desired 10, the request is 4.
    const int take = std::min(GetIndexRemainingAmount(index), GetDesiredValueByTime());
    BasicResourceObjectSource* source = _resourceSource.get();
    if (take <= 0 || !source) return false;
    ResourceObject* object = nullptr;
    bool outOfResource = false;
    if (!source->TryGetObject(_resources[i], take, object, outOfResource) || !object) return false;
    // Read before the flight starts, because landing returns the object to the pool.
    const int value = object->Value();
    AnimateReceivedObject(object);
    // Added after ObjectReceived was raised, so its listeners still see the old amount;
    // CollectProgressed listeners see the new one. The object's own value counts, not the amount
    // requested.
    _saveData.CollectedAmounts[i] += value;
    return true;
}

// Skips empty references, and falls back to the site's own transform when no drop point is left.
engine::Transform* MultiResourceCollector::RandomDropPoint() const {
    std::vector<engine::Transform*> points;
    for (const auto& point : _resourceDropPoints)
        if (point) points.push_back(point.get());
    if (points.empty()) return &const_cast<MultiResourceCollector*>(this)->transform();
    return points[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(points.size())))];
}

void MultiResourceCollector::AnimateReceivedObject(ResourceObject* object) {
    ObjectReceiveBegan.Raise(object);
    ObjectReceived.Raise(object);

    ObjectAnimationHandler& handler = object->AnimationHandler();
    // Reparenting comes first so that the local target of zero in the jump below means the drop
    // point itself.
    handler.Reparent(RandomDropPoint());
    engine::Transform& objectTransform = handler.Transform();
    const glm::vec3 spin(engine::Random::Range(-360.0f, 360.0f), engine::Random::Range(-360.0f, 360.0f),
                         engine::Random::Range(-360.0f, 360.0f));
    engine::Sequence flight = engine::Tween::Sequence();
    // Jump, spin and shrink play together; the spin takes its length from the jump so both end at
    // the same time.
    flight.Append(_jumpTweenSettings.CreateLocalTween(objectTransform, glm::vec3(0.0f)))
        .Join(engine::Tween::LocalRotate(objectTransform, spin, _jumpTweenSettings.Duration,
                                         engine::RotateMode::FastBeyond360)
                  .SetEase(engine::Ease::Linear))
        .Join(_downscaleTweenSettings.CreateTween(objectTransform));

    // The site may be hidden, or gone with its scene, before the object lands.
    engine::Ref<MultiResourceCollector> self(this);
    engine::Ref<ResourceObject> landing(object);
    handler.BeginAnimation(flight, [self, landing] {
        ResourceObject* landed = landing.get();
        if (!landed) return;
        // Position and resource are fetched before the object goes back to the pool, since the
        // landing effect still needs them afterwards. The object is returned even if the site no
        // longer exists.
        const glm::vec3 where = landed->Transform().position();
        Resource* resource = landed->GetResource();
        if (MultiResourceCollector* site = self.get()) site->ObjectReceiveCompleted.Raise(landed);
        landed->ReturnToPool();
        if (resource && !resource->DropPlayableId().empty()) PlayableManager::PlayAtPosition(resource->DropPlayableId(), where);
    });
}

void MultiResourceCollector::ResetTimers() {
    _collectingTimer = 0;
    std::fill(_collectDelayTimer.begin(), _collectDelayTimer.end(), 0.0f);
    std::fill(_collectIntervalTimer.begin(), _collectIntervalTimer.end(), 0.0f);
}

// A delay of 0 is over immediately, because the timer starts at 0 and the comparison includes
// equality.
bool MultiResourceCollector::IsDelayOver(int index) const {
    const size_t i = static_cast<size_t>(index);
    return _collectDelayTimer[i] >= _resourceData[i].CollectDelay;
}

void MultiResourceCollector::HandleCollectCompleted() {
    // Stores the finished state right away instead of waiting for the next upload callback.
    Save();
    DeactivateSelf(_disableDelay);
}

void MultiResourceCollector::Save() {
    if (SaveManager::HasInstance()) SaveManager::Upload(_saveSystemId, _saveData);
}

void MultiResourceCollector::DeactivateSelf(float delay) {
    // With a delay of 0 or less the site is hidden within the same call.
    if (delay > 0) StartRoutine(DeactivateAfter(delay));
    else gameObject().SetActive(false);
}

// The delay is passed by value, so the suspended routine keeps its own copy while it waits.
engine::Routine MultiResourceCollector::DeactivateAfter(float delay) {
    co_await engine::WaitSeconds(delay);
    gameObject().SetActive(false);
}
