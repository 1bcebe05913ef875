#pragma once
// A build site: needs several resources at once and takes each from the
// payer standing in its trigger on its own delay and interval, in amounts
// that grow with the time spent paying. Taken value counts at once (still in
// flight included); the collected amounts are saved per level, and the site
// hides once everything is paid.
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "core/tweens/TweenSettings.h"
#include "player/resourceobjects/ResourceObject.h"
#include "player/resourceobjects/ResourceObjectSource.h"
#include "player/resources/Resource.h"

class MultiResourceCollector : public engine::Behaviour {
public:
    struct ResourceToAmountMapping {
        ::Resource* Resource = nullptr;
        int Amount = 0;
        float CollectInterval = 0.1f;
        float CollectDelay = 0;
        static void Reflect(engine::TypeBuilder<ResourceToAmountMapping>& t);
    };

    struct ResourceCollectorSaveData {
        std::vector<int> CollectedAmounts;
        static void Reflect(engine::TypeBuilder<ResourceCollectorSaveData>& t);
    };

    BasicResourceObjectSource* ResourceSource() const { return _resourceSource.get(); }
    // Every change of payer (or leaving) restarts the timers, so the take
    // size starts again from the curve's beginning.
    void SetResourceSource(BasicResourceObjectSource* source);
    bool IsCollecting() const { return _resourceSource.get() != nullptr; }
    int ResourcesCount() const { return static_cast<int>(_resourceData.size()); }

    const std::vector<int>& RequiredValues() const { return _requiredValues; }
    const std::vector<::Resource*>& Resources() const { return _resources; }
    const std::vector<int>& CollectedValues() const { return _saveData.CollectedAmounts; }

    bool IsIndexCollected(int index) const { return GetIndexRemainingAmount(index) <= 0; }
    int GetIndexRemainingAmount(int index) const { return GetIndexDesiredAmount(index) - GetIndexCollectedAmount(index); }
    int GetIndexDesiredAmount(int index) const { return _requiredValues.at(static_cast<size_t>(index)); }
    int GetIndexCollectedAmount(int index) const { return _saveData.CollectedAmounts.at(static_cast<size_t>(index)); }
    // The take curve at the paying time so far, rounded half to even.
    int GetDesiredValueByTime() const;
    bool IsAllCollected() const;
    float CollectingTime() const { return _collectingTimer; }

    // Reads the saved amounts once; later calls do nothing (an unlocker may
    // ask before the site's own creation step).
    virtual void Load();

    engine::Event<> CollectBegan;
    engine::Event<> CollectEnded;
    engine::Event<> CollectCompleted;
    engine::Event<> CollectProgressed;
    engine::Event<ResourceObject*> ObjectReceiveBegan;
    engine::Event<ResourceObject*> ObjectReceiveCompleted;
    engine::Event<ResourceObject*> ObjectReceived;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<MultiResourceCollector>& t);

protected:
    virtual void HandleCollectCompleted();
    virtual void Save();
    virtual void UpdateTimers(float deltaTime);
    virtual void Collect();
    virtual bool CollectAtIndex(int index);
    virtual void AnimateReceivedObject(ResourceObject* object);
    virtual void ResetTimers();
    virtual bool IsDelayOver(int index) const;
    virtual void DeactivateSelf(float delay);

private:
    engine::Routine DeactivateAfter(float delay);
    engine::Transform* RandomDropPoint() const;

    std::string _saveSystemId;
    std::vector<engine::Ref<engine::Transform>> _resourceDropPoints;
    ObjectJumpTweenSettings _jumpTweenSettings;
    ObjectScaleTweenSettings _downscaleTweenSettings;
    std::vector<ResourceToAmountMapping> _resourceData;
    ResourceCollectorSaveData _saveData;
    engine::AnimationCurve _desiredAmountBySecondsCurve = engine::AnimationCurve::Linear(0, 10, 5, 200);
    float _disableDelay = 0;

    float _collectingTimer = 0;
    std::vector<float> _collectDelayTimer;
    std::vector<float> _collectIntervalTimer;
    engine::Ref<BasicResourceObjectSource> _resourceSource;
    std::vector<int> _requiredValues;
    std::vector<::Resource*> _resources;
    bool _loaded = false;
    engine::EventHandle _onUpload;
    engine::EventHandle _onCompleted;
};
