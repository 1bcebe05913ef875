#pragma once
// A line of actors served one at a time by a routine that runs for the
// line's life: every pass sends the waiting actors to their slots, takes the
// head as the current actor, waits for it to reach the front, hands it its
// action and waits for that action to end before calling the next one.
// The waiting ones keep their slots (1, 2, ...) while the current one is
// served and move up one slot at the start of the next pass.
#include <algorithm>
#include <deque>

#include <glm/vec3.hpp>

#include "core/extensions/TypeName.h"
#include "core/services/ZanthLogger.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nav/SplinePath.h"

template <class T>
class ActorQueue : public engine::Behaviour {
public:
    virtual bool IsPaused() const { return _isPaused; }
    virtual void SetIsPaused(bool paused) { _isPaused = paused; }
    bool HasActors() const { return ActorCount() > 0; }
    // Waiting actors, the current one not counted.
    int ActorCount() const {
        return static_cast<int>(
            std::count_if(_actorQueue.begin(), _actorQueue.end(), [](const engine::Ref<T>& a) { return static_cast<bool>(a); }));
    }
    bool CurrentActorReached() const { return _currentActorReachedDestination; }
    T* CurrentActor() const { return _currentActor.get(); }

    virtual void Join(T& actor) {
        _actorQueue.emplace_back(&actor);
        OnNewActorJoinedQueue(actor);
    }

    void Awake() override { _actorQueue.clear(); }
    void Start() override { StartServing(); }
    // Deactivating the line's object stops its routine: shown again (a hotel
    // unlocked after the level hid it), the line serves again, and the actor
    // it was calling, not yet acting, goes back to the head of the line.
    void OnEnable() override {
        if (_started && !_serving.IsRunning()) StartServing();
    }
    void OnDisable() override {
        // Disabling the component alone leaves its routine running.
        if (this->gameObject().activeInHierarchy() || !CurrentActor() || _currentActorBeganActing) return;
        _actorQueue.push_front(_currentActor);
        ReleaseCurrentActor();
        _currentActor.Reset();
    }
    void OnDestroy() override { ReleaseCurrentActor(); }

    static void Reflect(engine::TypeBuilder<ActorQueue>& t) {
        t.Field("_delayAfterActorReachesDestination", &ActorQueue::_delayAfterActorReachesDestination)
            .Field("_delayAfterActorFinishesActing", &ActorQueue::_delayAfterActorFinishesActing)
            .Field("_isPaused", &ActorQueue::_isPaused);
    }

protected:
    // Hands the current actor its action. False when that cannot be done
    // yet (nothing free to give): it is tried again every unpaused frame,
    // so the line waits rather than stalls.
    virtual bool OnBeforeCurrentActorActs() = 0;
    virtual void OnUpdateActorData(int index, T& actor) = 0;

    virtual void OnCurrentActorBeganActing() {
        if (T* actor = CurrentActor()) actor->ActionStarted.Unsubscribe(_startedHandle);
        _currentActorBeganActing = true;
    }
    virtual void OnCurrentActorReachedDestination() {
        if (T* actor = CurrentActor()) actor->DestinationReached.Unsubscribe(_reachedHandle);
        _currentActorReachedDestination = true;
    }
    virtual void OnCurrentActorFinishedActing() {
        if (T* actor = CurrentActor()) actor->ActionFinished.Unsubscribe(_finishedHandle);
        _currentActorFinishedActing = true;
    }
    // The newcomer walks to the slot behind the last waiting actor; the current actor holds slot 0.
    virtual void OnNewActorJoinedQueue(T& actor) {
        const int behindCurrent = CurrentActor() ? 0 : 1;
        OnUpdateActorData(ActorCount() - behindCurrent, actor);
    }
    virtual void UpdateEveryActorData() {
        int index = 0;
        for (const engine::Ref<T>& actor : _actorQueue)
            if (actor) OnUpdateActorData(index++, *actor);
    }

    bool CurrentActorBeganActing() const { return _currentActorBeganActing; }

    float _delayAfterActorReachesDestination = 0.1f;
    float _delayAfterActorFinishesActing = 0.1f;
    bool _isPaused = false;
    std::deque<engine::Ref<T>> _actorQueue;
    engine::Ref<T> _currentActor;
    bool _currentActorReachedDestination = false;
    bool _currentActorFinishedActing = false;
    bool _currentActorBeganActing = false;

private:
    void StartServing() {
        _started = true;
        _serving = StartRoutine(QueueManagementRoutine());
    }

    // An actor destroyed while it is served is given up, and the line calls the next.
    engine::Routine QueueManagementRoutine() {
        while (true) {
            _currentActorReachedDestination = false;
            _currentActorFinishedActing = false;
            _currentActorBeganActing = false;
            while (!HasActors()) co_await engine::NextFrame();
            UpdateEveryActorData();
            TakeHead();
            T* actor = CurrentActor();
            _reachedHandle = actor->DestinationReached.Subscribe([this] { OnCurrentActorReachedDestination(); });
            while (!_currentActorReachedDestination && CurrentActor()) co_await engine::NextFrame();
            if (!CurrentActor()) continue;
            co_await engine::WaitSeconds(_delayAfterActorReachesDestination);
            if (!CurrentActor()) continue;
            actor->ActionStarted.Unsubscribe(_startedHandle);
            actor->ActionFinished.Unsubscribe(_finishedHandle);
            _startedHandle = actor->ActionStarted.Subscribe([this] { OnCurrentActorBeganActing(); });
            _finishedHandle = actor->ActionFinished.Subscribe([this] { OnCurrentActorFinishedActing(); });
            while (CurrentActor() && (IsPaused() || !OnBeforeCurrentActorActs())) co_await engine::NextFrame();
            while (!_currentActorFinishedActing && CurrentActor()) co_await engine::NextFrame();
            if (!CurrentActor()) continue;
            co_await engine::WaitSeconds(_delayAfterActorFinishesActing);
        }
    }

    void TakeHead() {
        ReleaseCurrentActor();
        while (!_actorQueue.front()) _actorQueue.pop_front();
        _currentActor = _actorQueue.front();
        _actorQueue.pop_front();
    }
    void ReleaseCurrentActor() {
        if (T* actor = CurrentActor()) {
            actor->DestinationReached.Unsubscribe(_reachedHandle);
            actor->ActionStarted.Unsubscribe(_startedHandle);
            actor->ActionFinished.Unsubscribe(_finishedHandle);
        }
        _reachedHandle = _startedHandle = _finishedHandle = {};
    }

    engine::EventHandle _reachedHandle, _startedHandle, _finishedHandle;
    engine::RoutineHandle _serving;
    bool _started = false;
};

// A line whose slots lie along a path laid out in the scene: slot 0 just
// past the path's start, each further one `_distanceBetweenActors` on, the
// ones beyond the end piled on the end point, every actor facing the start.
template <class T>
class ActorQueueBase : public ActorQueue<T> {
    using Base = ActorQueue<T>;

public:
    virtual float GetActorDistanceByIndex(int index) const {
        return _stoppingDistance + _distanceBetweenActors * static_cast<float>(index);
    }
    // Without a path, or on one of no length, every slot is the path's start
    // (the line's own position without one), facing away from the line's forward.
    virtual glm::vec3 GetActorPositionByIndex(int index) const {
        if (!HasPath()) return this->transform().position();
        const engine::BezierPath& path = _queuePath->path();
        if (path.length() <= 0) return path.points().front();
        return path.GetPointAtDistance(std::clamp(GetActorDistanceByIndex(index), 0.0f, path.length()));
    }
    virtual glm::vec3 GetActorDirectionByIndex(int index) const {
        if (!HasPath() || _queuePath->path().length() <= 0) return -this->transform().forward();
        const engine::BezierPath& path = _queuePath->path();
        return -path.GetDirectionAtDistance(std::clamp(GetActorDistanceByIndex(index), 0.0f, path.length()));
    }

    void SetQueuePath(engine::SplinePath* path) { _queuePath.Reset(path); }

    void Awake() override {
        Base::Awake();
        if (!HasPath())
            ZanthLogger::LogError("The line " + this->gameObject().name() +
                                      " has no path with points; its actors all stand at the line's position",
                                  this);
    }

    static void Reflect(engine::TypeBuilder<ActorQueueBase>& t) {
        t.template Base<Base>(ShortTypeName<Base>())
            .Field("_queuePath", &ActorQueueBase::_queuePath)
            .Field("_distanceBetweenActors", &ActorQueueBase::_distanceBetweenActors)
            .Field("_stoppingDistance", &ActorQueueBase::_stoppingDistance);
    }

protected:
    bool HasPath() const { return _queuePath && !_queuePath->path().empty(); }

    engine::Ref<engine::SplinePath> _queuePath;
    float _distanceBetweenActors = 3;
    float _stoppingDistance = 0.001f;
};

// Actors walking on the nav mesh to their slots.
template <class T>
class ActorQueueNavmeshBase : public ActorQueueBase<T> {
    using Base = ActorQueueBase<T>;

public:
    static void Reflect(engine::TypeBuilder<ActorQueueNavmeshBase>& t) { t.template Base<Base>(ShortTypeName<Base>()); }

protected:
    void OnUpdateActorData(int index, T& actor) override {
        actor.UpdateDestination(this->GetActorPositionByIndex(index));
        actor.UpdateLookDirection(this->GetActorDirectionByIndex(index));
    }
    // From the moment the served actor starts acting it no longer counts as standing at the front.
    void OnCurrentActorBeganActing() override {
        Base::OnCurrentActorBeganActing();
        this->_currentActorReachedDestination = false;
    }
};

// Actors riding the line's path to their distance on it.
template <class T>
class ActorQueuePathBase : public ActorQueueBase<T> {
    using Base = ActorQueueBase<T>;

public:
    static void Reflect(engine::TypeBuilder<ActorQueuePathBase>& t) { t.template Base<Base>(ShortTypeName<Base>()); }

protected:
    void OnUpdateActorData(int index, T& actor) override { actor.UpdateDistanceOnPath(this->GetActorDistanceByIndex(index)); }
};
