/*
 * Runs one endless spawn routine that serves requested kinds first and otherwise walks the
 * schedule. After raising a kind's event it waits until the state is Idle again, which SetIdle
 * brings about once the pickup is gone. A request joins the queue and restarts the routine, so it
 * also cuts short a wait or a pause in progress.
 */
#include "ads_shop/schedule/RVsManager.h"

#include <algorithm>

#include "ads_shop/pickups/RewardedAdPickupBase.h"
#include "ads_shop/pickups/RewardedAdPickupPicker.h"
#include "core/save/SaveManager.h"

using namespace ZanthGames::Monetization::RewardedAds;

void RVsManager::Start() {
    float delay = _initialRVDelay;
    if (SaveManager::HasInstance()) {
        bool stored = false;
        // The result of the lookup, not the stored flag, picks the delay: when nothing is found
        // the initial delay stands and the key is written for later launches.
        if (SaveManager::TryDownload(FIRST_EVER_OPEN_KEY, stored, 0)) {
            delay = _startRVDelay;
        } else {
            SaveManager::Upload(FIRST_EVER_OPEN_KEY, true, 0);
        }
    }
    StartRoutine(StartSpawning(delay));
}

engine::Routine RVsManager::StartSpawning(float delay) {
    co_await engine::WaitSeconds(delay);
    // Until this is set, TriggerRV drops requests instead of keeping them for later.
    _canSpawn = true;
    RestartSpawnSequence();
}

void RVsManager::RaiseConditionSatisfied(RVType type) {
    // Goes out even if TriggerRV then rejects the kind, so a conditional pickup can disappear
    // without a new one taking its place.
    RVTriggered.Raise();
    if (RVsManager* self = Instance()) self->TriggerRV(type);
}

void RVsManager::SetIdle() {
    if (RVsManager* self = Instance()) self->_state = RVState::Idle;
}

void RVsManager::TriggerRV(RVType type) {
    if (!_rvAreaDictionary.contains(type) || !IsForCurrentArea(type) || IsRunning(type) || !_canSpawn) return;
    if (std::find(_triggeredRVTypeQueue.begin(), _triggeredRVTypeQueue.end(), type) != _triggeredRVTypeQueue.end())
        return;
    // The request uses up the kind's scheduled turn: if Money is next and Money is requested, the
    // schedule moves on to Speed.
    if (NextScheduledKind() == type) Advance();
    _triggeredRVTypeQueue.push_back(type);
    _state = RVState::Idle;
    RestartSpawnSequence();
}

void RVsManager::RestartSpawnSequence() {
    // The old routine must end first, or two loops would take kinds from the same queue and fight
    // over the state.
    StopRoutine(_spawnRoutine);
    _spawnRoutine = StartRoutine(SpawnSequence());
}

engine::Routine RVsManager::SpawnSequence() {
    auto idle = [this] { return _state == RVState::Idle; };
    while (true) {
        if (!_triggeredRVTypeQueue.empty()) {
            _state = RVState::SpawningTriggered;
            const RVType type = _triggeredRVTypeQueue.front();
            _triggeredRVTypeQueue.pop_front();
            // Checked again because the area or the running rewards may have changed since
            // queueing, and CanRun also refuses the kind of the pickup now active. A refused
            // request is dropped, not queued again.
            if (!CanRun(type)) {
                ZanthLogger::LogMessage("Requested rewarded pickup cannot show now, setting state to idle", this);
                _state = RVState::Idle;
            } else {
                RaiseEventFor(type);
            }
            co_await engine::WaitUntil(idle);
            continue;
        }
        _state = RVState::Idle;
        _state = RVState::SpawningScheduled;
        while (true) {
            const RVType type = NextScheduledKind();
            // Moves on before the test, so a kind that cannot run loses its turn and the next
            // frame tries the following one.
            Advance();
            if (CanRun(type)) {
                RaiseEventFor(type);
                co_await engine::WaitUntil(idle);
                break;
            }
            // Outside the base no kind fits: keep looking until the player is back.
            co_await engine::NextFrame();
        }
        if (_triggeredRVTypeQueue.empty()) co_await engine::WaitSeconds(_timeBetweenRvs);
        co_await engine::NextFrame();
    }
}

RVsManager::RVAreaType RVsManager::CurrentArea() const {
    // With no base flag assigned, the player counts as being in the base.
    return (!_isInBase || _isInBase->Value()) ? RVAreaType::Base : RVAreaType::Forest;
}

bool RVsManager::IsForCurrentArea(RVType type) const {
    auto it = _rvAreaDictionary.find(type);
    return it != _rvAreaDictionary.end() && it->second == CurrentArea();
}

bool RVsManager::IsRunning(RVType type) const { return _inUseRVsHolder && _inUseRVsHolder->Contains(type); }

bool RVsManager::IsActivePickupKind(RVType type) const {
    RewardedAdPickupBase* active = _activeRVHolder ? _activeRVHolder->ActivePickup() : nullptr;
    RewardedAdDataHolderBaseSO* info = active ? active->Info() : nullptr;
    return info && info->Type() == type;
}

void RVsManager::Advance() {
    // With two kinds the index runs 0, 1, 0; the list must not be empty, since its size is the
    // divisor.
    _rvEventIndex = (_rvEventIndex + 1) % static_cast<int>(_scheduledRVTypeList.size());
}

void RVsManager::RaiseEventFor(RVType type) {
    RewardedAdPickupPickerBase* picker = _picker ? _picker->Picker() : nullptr;
    if (!picker) {
        // Nothing can show, so the schedule must not wait for a pickup to go.
        ZanthLogger::LogError("RVsManager has no player picker to place a pickup near", this);
        _state = RVState::Idle;
        return;
    }
    GameEventVector3* event = type == RVType::Money ? _moneyRVEvent : _speedRVEvent;
    if (event) event->Raise(&picker->transform());
}
