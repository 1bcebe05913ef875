#pragma once
// Makes customers at the hotel line, `_spawnInterval` apart, keeping at most
// `_maxCapacity` of them between their spawning and the start of their
// reception payment (the line's OnCustomerLeft).
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

class ICustomerQueue;

class CustomerSpawner : public engine::Behaviour {
public:
    bool IsFull() const { return _currentAmount >= _maxCapacity; }
    int CurrentAmount() const { return _currentAmount; }

    void SpawnCustomer();
    void HandleCustomerLeave() { --_currentAmount; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<CustomerSpawner>& t) {
        t.Field("_customerTemplate", &CustomerSpawner::_customerTemplate)
            .Field("_spawnPosition", &CustomerSpawner::_spawnPosition)
            .Field("_spawnInterval", &CustomerSpawner::_spawnInterval)
            .Field("_maxCapacity", &CustomerSpawner::_maxCapacity);
    }

private:
    const engine::Template* _customerTemplate = nullptr;
    engine::Ref<engine::Transform> _spawnPosition;
    float _spawnInterval = 0.5f;
    int _maxCapacity = 4;
    int _currentAmount = 0;
    float _timer = 0;
    engine::Ref<ICustomerQueue> _customerQueue;
    engine::EventHandle _leftHandle;
};
