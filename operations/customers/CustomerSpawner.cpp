/*
 * A timer adds customers up to a limit, and the queue's leave event takes them off the count
 * again. The queue is looked up in Awake, subscribed to in Start and released in OnDestroy through
 * the same handle.
 */
#include "operations/customers/CustomerSpawner.h"

#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/loop/Time.h"
#include "operations/queues/ICustomerQueue.h"

void CustomerSpawner::SpawnCustomer() {
    if (!_customerTemplate) {
        ZanthLogger::LogError("The customer spawner " + gameObject().name() + " has no customer template", this);
        return;
    }
    engine::Instantiate(*_customerTemplate, _spawnPosition ? _spawnPosition.get() : &transform());
    ++_currentAmount;
}

void CustomerSpawner::Awake() {
    _customerQueue.Reset(GetComponent<ICustomerQueue>());
    if (!_customerQueue)
        ZanthLogger::LogError("The customer spawner " + gameObject().name() +
                                  " is not on a customer line; it never hears of customers leaving",
                              this);
}

void CustomerSpawner::Start() {
    if (ICustomerQueue* line = _customerQueue.get()) _leftHandle = line->OnCustomerLeft().Subscribe([this] { HandleCustomerLeave(); });
}

void CustomerSpawner::OnDestroy() {
    if (ICustomerQueue* line = _customerQueue.get()) line->OnCustomerLeft().Unsubscribe(_leftHandle);
}

void CustomerSpawner::Update() {
    // Time at capacity does not count, so after Update fills the last place, the next customer
    // comes a full interval after one leaves.
    if (_currentAmount >= _maxCapacity) return;
    _timer += engine::Time::deltaTime();
    if (_timer >= _spawnInterval) {
        // The overshoot is dropped: with 0.3 s frames and a 0.5 s interval, spawns come 0.6 s
        // apart.
        _timer = 0;
        SpawnCustomer();
    }
}
