#pragma once
// Decides when rewarded pickups appear near the player: a schedule of offer
// kinds (Money, then Speed) after a start delay and between pauses, and a
// queue of kinds that gameplay requests. Each kind raises its own event,
// which a conditional controller answers by placing its pickup.
#include <deque>
#include <map>
#include <vector>

#include "ads_shop/pickups/PickupHolders.h"
#include "ads_shop/pickups/RewardedAdTypes.h"
#include "core/events/GameEventParameterized.h"
#include "core/services/Singleton.h"
#include "core/values/ValueAsset.h"
#include "engine/core/Routine.h"

enum class RVState : std::int32_t { Idle = 0, SpawningScheduled = 1, SpawningTriggered = 2 };

class RVsManager : public Singleton<RVsManager> {
public:
    using RVType = ZanthGames::Monetization::RewardedAds::RVType;
    using RVAreaType = ZanthGames::Monetization::RewardedAds::RVAreaType;
    static constexpr const char* FIRST_EVER_OPEN_KEY = "first_ever_open";

    // Raised before each gameplay request, so a conditional pickup showing
    // makes way for it.
    inline static engine::Event<> RVTriggered;

    // Raises RVTriggered, then requests the kind.
    static void RaiseConditionSatisfied(RVType type);
    // Ignored for a kind outside the schedule (Capacity), of another area,
    // running, already queued, or before the start delay has passed.
    void TriggerRV(RVType type);
    // The pickup shown is gone: the schedule goes on.
    static void SetIdle();

    RVState State() const { return _state; }
    bool CanSpawn() const { return _canSpawn; }
    float ActivationDelay() const { return _initialRVDelay; }
    ZanthGames::Monetization::RewardedAds::InUseRVHolder* InUseRVsHolder() const { return _inUseRVsHolder; }
    ZanthGames::Monetization::RewardedAds::ActivePickupHolderSO* ActivePickupHolder() const { return _activeRVHolder; }
    RVType NextScheduledKind() const { return _scheduledRVTypeList[static_cast<size_t>(_rvEventIndex)]; }
    size_t QueuedCount() const { return _triggeredRVTypeQueue.size(); }

    void Start() override;

    static void Reflect(engine::TypeBuilder<RVsManager>& t) {
        t.Base<Singleton<RVsManager>>("Singleton<RVsManager>")
            .Field("_moneyRVEvent", &RVsManager::_moneyRVEvent)
            .Field("_speedRVEvent", &RVsManager::_speedRVEvent)
            .Field("_initialRVDelay", &RVsManager::_initialRVDelay)
            .Field("_startRVDelay", &RVsManager::_startRVDelay)
            .Field("_timeBetweenRvs", &RVsManager::_timeBetweenRvs)
            .Field("_activeRVHolder", &RVsManager::_activeRVHolder)
            .Field("_isInBase", &RVsManager::_isInBase)
            .Field("_inUseRVsHolder", &RVsManager::_inUseRVsHolder)
            .Field("_picker", &RVsManager::_picker);
    }

private:
    RVAreaType CurrentArea() const;
    bool IsForCurrentArea(RVType type) const;
    bool IsRunning(RVType type) const;
    bool IsActivePickupKind(RVType type) const;
    bool CanRun(RVType type) const { return IsForCurrentArea(type) && !IsRunning(type) && !IsActivePickupKind(type); }
    void Advance();
    void RaiseEventFor(RVType type);
    void RestartSpawnSequence();
    engine::Routine StartSpawning(float delay);
    engine::Routine SpawnSequence();

    GameEventVector3* _moneyRVEvent = nullptr;
    GameEventVector3* _speedRVEvent = nullptr;
    float _initialRVDelay = 30;
    float _startRVDelay = 30;
    float _timeBetweenRvs = 60;
    ZanthGames::Monetization::RewardedAds::ActivePickupHolderSO* _activeRVHolder = nullptr;
    BoolAsset* _isInBase = nullptr;
    ZanthGames::Monetization::RewardedAds::InUseRVHolder* _inUseRVsHolder = nullptr;
    ZanthGames::Monetization::RewardedAds::RewardedAdPickupPickerHolder* _picker = nullptr;

    std::deque<RVType> _triggeredRVTypeQueue;
    std::vector<RVType> _scheduledRVTypeList{RVType::Money, RVType::Speed};
    std::map<RVType, RVAreaType> _rvAreaDictionary{{RVType::Money, RVAreaType::Base}, {RVType::Speed, RVAreaType::Base}};
    RVState _state = RVState::Idle;
    engine::RoutineHandle _spawnRoutine;
    int _rvEventIndex = 0;
    bool _canSpawn = false;
};
