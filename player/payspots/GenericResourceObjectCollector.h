/*
 * Entering sources get a clock in a list that Update ticks, and a clock that runs out asks its
 * source for an object. That object goes to the absorber base, whose receive events move its value
 * first into the pending sum and then into the stored one. Whether to go on paying is judged by
 * both sums together, completion by the stored sum alone. Completion empties the list, runs the
 * wired callbacks and may deactivate the spot. A saved amount enters through the two-argument
 * Initialize, which raises no amount events.
 */
#pragma once
// The pay spot: every source inside its trigger pays into it, one take per
// interval after a first wait, each take growing with the time that source
// has spent paying and never more than is still needed. A take leaves the
// wallet at once, flies in and counts when it lands; the landing that
// reaches the price completes the spot.
#include <algorithm>
#include <vector>

#include "core/extensions/NumberExtensions.h"
#include "core/services/DelayedAction.h"
#include "core/values/ValueReference.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/CallbackList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/loop/Time.h"
#include "player/payspots/IValueCollector.h"
#include "player/resourceobjects/AnimatedPooledObjectAbsorber.h"
#include "player/resourceobjects/ResourceObjectSource.h"

// One paying source's clock: the wait until its next take and the paying time so far.
struct GenericResourceObjectCollectorCollectData {
    float RemainingTime = 0;
    // Grows by one interval per successful take, not by frame time, so neither the first wait nor
    // time spent without the resource makes the next take bigger.
    float TotalTime = 0;
};

template <class TResource, class TResourceObject>
class GenericResourceObjectCollector : public AnimatedPooledObjectAbsorber<TResourceObject>,
                                       public ISingleResourceTypeCollector {
    using Base = AnimatedPooledObjectAbsorber<TResourceObject>;

public:
    using Source = GenericResourceObjectSource<TResource, TResourceObject>;
    using CollectData = GenericResourceObjectCollectorCollectData;

    engine::CallbackList<> CollectCompleteEvent;

    // ---- IValueCollector ----------------------------------------------------------
    engine::Event<>& OnCollectStarted() override { return _onCollectStarted; }
    engine::Event<>& OnCollectEnded() override { return _onCollectEnded; }
    engine::Event<int>& OnValueReceived() override { return _onValueReceived; }
    engine::Event<int>& OnCollectAmountChanged() override { return _onCollectAmountChanged; }
    engine::Event<>& OnCollectCompleted() override { return _onCollectCompleted; }

    int NeededValue() const override { return _neededValue.Value(); }
    int CurrentValue() const override { return _currentValue; }
    int PendingValue() const override { return _pendingValue; }
    int RemainingValue() const override { return NeededValue() - _currentValue; }
    int CurrentValueIncludingPending() const override { return _currentValue + _pendingValue; }
    int RemainingValueIncludingPending() const override { return NeededValue() - _currentValue - _pendingValue; }
    bool IsCollected() const override { return _currentValue >= NeededValue(); }
    bool IsCollectedIncludingPending() const override { return _currentValue + _pendingValue >= NeededValue(); }
    bool IsCollectCompletedEventPending() const override { return _completionPending; }

    // Sets the saved amount directly instead of through SetCurrentValue, so listeners don't take a
    // restored amount for a fresh payment. A negative amount reads as 0.
    void Initialize(int value, bool hasInvokedCollectCompletedEvent) override {
        // Loading may come before Start, so the completion subscription is made here if it isn't
        // there yet.
        Initialize();
        _currentValue = std::max(0, value);
        if (!IsCollected()) return;
        if (hasInvokedCollectCompletedEvent) {
            HandleSelfActivationOnCollected();
            return;
        }
        // Saved complete but its completion never ran (the game ended first):
        // run it now, on the next frame, so its unlock and rewards happen.
        _completionPending = true;
        // The delayed call may run after the spot is gone, so it holds a Ref and checks it. Update
        // looks at the same flag; whichever comes first clears it, and the other then does
        // nothing.
        engine::Ref<GenericResourceObjectCollector> self(this);
        auto raise = [self] {
            if (self && self->_completionPending) self->RaisePendingCompletion();
        };
        if (DelayedAction::HasInstance())
            DelayedAction::ExecuteOnNextUpdate(raise);
    }

    // ---- ISingleResourceTypeCollector ----------------------------------------------
    Resource* GetResource() const override { return _resource; }
    MissingResourceEventHandler& ObjectAddedOrRemovedWithMissingResource() override { return _missingChanged; }

    void OnObjectEnter(engine::GameObject* object) override {
        if (Source* source = SourceOf(object)) BeginCollecting(source);
    }
    void OnObjectExit(engine::GameObject* object) override {
        if (Source* source = SourceOf(object)) EndCollecting(source);
        // Runs for an object without a source too; RemoveMissing ignores objects that aren't
        // listed.
        RemoveMissing(object);
    }

    // The sources paying now, in the order they came.
    size_t PayingSourceCount() const { return _remainingCollectTimes.size(); }
    const std::vector<engine::GameObject*>& GameObjectsWithMissingResources() const {
        return _gameObjectsWithMissingResources;
    }

    // ---- lifecycle -----------------------------------------------------------------
    void Awake() override {
        Base::Awake();
        _remainingCollectTimes.clear();
        _onCollectCompleted.Subscribe([this] { ClearSourcesAndEndCollecting(); });
        this->ObjectReceiveBegan.Subscribe([this](TResourceObject* object) { HandleReceiveBegin(object); });
        this->ObjectReceiveCompleted.Subscribe([this](TResourceObject* object) { HandleReceiveComplete(object); });
    }
    void Start() override { Initialize(); }

    void Update() override {
        if (_completionPending) RaisePendingCompletion();
        Tick(engine::Time::deltaTime());
    }

    static void Reflect(engine::TypeBuilder<GenericResourceObjectCollector>& t) {
        t.template Base<Base>(ShortTypeName<Base>())
            .Implements("IValueCollector")
            .Implements("ISingleResourceTypeCollector")
            .Field("_resource", &GenericResourceObjectCollector::_resource)
            .Field("_deactivateSelfIfCollected", &GenericResourceObjectCollector::_deactivateSelfIfCollected)
            .Field("_collectIntervalPerSource", &GenericResourceObjectCollector::_collectIntervalPerSource)
            .Field("_collectDelayPerSource", &GenericResourceObjectCollector::_collectDelayPerSource)
            .Field("_neededValue", &GenericResourceObjectCollector::_neededValue)
            .Field("_desiredValueByTime", &GenericResourceObjectCollector::_desiredValueByTime)
            .Field("CollectCompleteEvent", &GenericResourceObjectCollector::CollectCompleteEvent);
    }

protected:
    struct PayingSource {
        engine::Ref<Source> source;
        CollectData data;
    };

    // Lists a source once, and not at all when stored and in-flight value already cover the price.
    // With the default settings its first take comes after 0.1 + 1.0 = 1.1 seconds. The start
    // event is raised for the first payer alone, not for those who join it.
    virtual void BeginCollecting(Source* source) {
        if (IsCollectedIncludingPending() || Find(source)) return;
        _remainingCollectTimes.push_back({engine::Ref<Source>(source),
                                          {_collectIntervalPerSource + _collectDelayPerSource, 0.0f}});
        if (_remainingCollectTimes.size() == 1) _onCollectStarted.Raise();
    }
    virtual void EndCollecting(Source* source) {
        const auto removed = std::erase_if(_remainingCollectTimes, [source](const PayingSource& p) {
            return p.source.getUnchecked() == source;
        });
        // A source that was never listed can leave without raising an end that had no start.
        if (removed > 0 && _remainingCollectTimes.empty()) _onCollectEnded.Raise();
    }
    virtual void ClearSourcesAndEndCollecting() {
        // A completion with nobody paying, such as a restored one, raises no end event.
        if (_remainingCollectTimes.empty()) return;
        _remainingCollectTimes.clear();
        _onCollectEnded.Raise();
    }
    virtual void HandleReceiveComplete(TResourceObject* object) {
        // Pending goes down before the stored value goes up, because SetCurrentValue raises
        // events: a listener reading the sums with pending included would otherwise count this
        // object twice.
        _pendingValue -= object->Value();
        SetCurrentValue(_currentValue + object->Value());
    }
    virtual void HandleReceiveBegin(TResourceObject* object) { _pendingValue += object->Value(); }

    // One frame of paying: each source in turn (a snapshot, so entries and
    // exits meanwhile are safe) until what is paid or on its way covers the price.
    virtual void Tick(float deltaTime) {
        std::erase_if(_remainingCollectTimes, [](const PayingSource& p) { return !p.source; });
        const std::vector<PayingSource> snapshot = _remainingCollectTimes;
        for (const PayingSource& entry : snapshot) {
            // Asked again for each source, since an earlier one's take in this same frame may have
            // covered the price.
            if (IsCollectedIncludingPending()) break;
            Source* source = entry.source.get();
            // The snapshot can hold a source that left during an earlier source's take, so the
            // live list decides.
            if (!source || !Find(source)) continue;
            CollectData data = entry.data;
            data.RemainingTime -= deltaTime;
            if (data.RemainingTime <= 0) {
                // With a price of 100, 60 stored and 30 in flight, a wanted take of 25 is cut to
                // min(25, 10) = 10.
                const int take = std::min(DesiredValue(data.TotalTime), RemainingValueIncludingPending());
                TResourceObject* object = nullptr;
                bool outOfResource = false;
                if (source->TryGetObject(_resource, take, object, outOfResource)) {
                    this->ReceiveObject(object);
                    RemoveMissing(&source->gameObject());
                    // The wait restarts in full and overshoot isn't carried over, so a source
                    // makes at most one take per frame: a frame of 0.25 seconds at an interval of
                    // 0.1 still gives one.
                    data.RemainingTime = _collectIntervalPerSource;
                    data.TotalTime += _collectIntervalPerSource;
                } else {
                    // Other refusals are retried without listing the payer as out of the resource.
                    if (outOfResource) AddMissing(&source->gameObject());
                    // Held at 0, the clock runs out again on the next tick, so the source is asked
                    // every frame and paying resumes without a new wait.
                    data.RemainingTime = 0;
                }
            }
            // Looked up afresh because the take's listeners may have changed the list: a source
            // that left isn't put back, and the clock is never written through a stale pointer.
            if (PayingSource* live = Find(source)) live->data = data;
        }
    }

    // Both Start and a restore come through here. The flag keeps the subscription single; a second
    // one would run the completion callbacks twice.
    virtual void Initialize() {
        if (_initialized) return;
        _initialized = true;
        _onCollectCompleted.Subscribe([this] {
            // The wired callbacks run before the spot may be deactivated.
            CollectCompleteEvent.Invoke();
            HandleSelfActivationOnCollected();
        });
    }
    virtual void HandleCollectComplete() { _onCollectCompleted.Raise(); }
    virtual void HandleSelfActivationOnCollected() {
        if (_deactivateSelfIfCollected) this->gameObject().SetActive(false);
    }

    // Landed value: stored up to the price; the events carry what was stored.
    void SetCurrentValue(int value) {
        // Once the price is stored, later landings change nothing, so they can't raise the
        // completion again.
        if (value == _currentValue || IsCollected()) return;
        const int previous = _currentValue;
        // With a price of 100 and 95 stored, a landing of 10 stores 100 and reports 5 as received.
        _currentValue = std::min(value, NeededValue());
        _onCollectAmountChanged.Raise(_currentValue);
        _onValueReceived.Raise(_currentValue - previous);
        // Checked last, so listeners hear the final amount before the completion.
        if (_currentValue == NeededValue()) HandleCollectComplete();
    }

    // The curve's take at this paying time; at least 1, so a curve that dips
    // to nothing can't stall a payment.
    int DesiredValue(float totalTime) const {
        // A curve value of 0.3 rounds to 0 and is lifted to 1.
        return std::max(1, FloatExtensions::RoundToInt(_desiredValueByTime.Evaluate(totalTime)));
    }

    TResource* _resource = nullptr;
    bool _deactivateSelfIfCollected = true;
    float _collectIntervalPerSource = 0.1f;
    float _collectDelayPerSource = 1.0f;
    IntReference _neededValue;
    engine::AnimationCurve _desiredValueByTime = engine::AnimationCurve::Linear(0, 10, 5, 200);

private:
    static Source* SourceOf(engine::GameObject* object) { return object ? object->GetComponent<Source>() : nullptr; }
    // The pointer leads into the vector and holds only until an entry is added or removed, so use
    // it at once.
    PayingSource* Find(const Source* source) {
        for (PayingSource& p : _remainingCollectTimes)
            if (p.source.getUnchecked() == source) return &p;
        return nullptr;
    }
    // Raises the event only when the payer is new to the list; a source retried every frame would
    // otherwise raise it every frame.
    void AddMissing(engine::GameObject* object) {
        if (std::find(_gameObjectsWithMissingResources.begin(), _gameObjectsWithMissingResources.end(), object) !=
            _gameObjectsWithMissingResources.end())
            return;
        _gameObjectsWithMissingResources.push_back(object);
        _missingChanged.Raise(object, true);
    }
    void RemoveMissing(engine::GameObject* object) {
        auto it = std::find(_gameObjectsWithMissingResources.begin(), _gameObjectsWithMissingResources.end(), object);
        if (it == _gameObjectsWithMissingResources.end()) return;
        _gameObjectsWithMissingResources.erase(it);
        _missingChanged.Raise(object, false);
    }
    void RaisePendingCompletion() {
        // Cleared before raising, so listeners no longer see a pending completion and nothing
        // raises it a second time.
        _completionPending = false;
        HandleCollectComplete();
    }

    bool _initialized = false;
    int _currentValue = 0;
    // Value whose receiving has begun but not completed; it isn't part of _currentValue.
    int _pendingValue = 0;
    bool _completionPending = false;
    std::vector<PayingSource> _remainingCollectTimes;
    std::vector<engine::GameObject*> _gameObjectsWithMissingResources;
    engine::Event<> _onCollectStarted, _onCollectEnded, _onCollectCompleted;
    engine::Event<int> _onValueReceived, _onCollectAmountChanged;
    MissingResourceEventHandler _missingChanged;
};

// Fixes the template to Resource and ResourceObject, giving the type registry a concrete class to
// name.
class BasicResourceObjectCollector : public GenericResourceObjectCollector<Resource, ResourceObject> {
public:
    static void Reflect(engine::TypeBuilder<BasicResourceObjectCollector>& t) {
        using Base = GenericResourceObjectCollector<Resource, ResourceObject>;
        t.Base<Base>(ShortTypeName<Base>());
    }
};
