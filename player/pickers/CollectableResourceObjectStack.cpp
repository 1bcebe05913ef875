/*
 * Remembers the picker standing in the trigger and hands it the pile. Entering collects at once,
 * and Update repeats the collection on a timer, which picks up objects added while the picker
 * stays. Collect returns early without a picker, a stack or an object, so the timer may run on
 * regardless.
 */
#include "player/pickers/CollectableResourceObjectStack.h"

#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/physics/Collider.h"

void CollectableResourceObjectStack::Awake() { _autoPickTimer = _autoPickCheckInterval; }

void CollectableResourceObjectStack::Update() {
    if (!_autoPickOnStay) return;
    // Counts down with or without a picker, so the first repeat after entering can come sooner
    // than a full interval.
    _autoPickTimer -= engine::Time::deltaTime();
    if (_autoPickTimer > 0) return;
    _autoPickTimer = _autoPickCheckInterval;
    Collect();
}

void CollectableResourceObjectStack::OnTriggerEnter(engine::Collider& other) {
    auto* picker = other.gameObject().GetComponent<CollectableResourceObjectPicker>();
    if (!picker) return;
    _picker = engine::Ref<CollectableResourceObjectPicker>(picker);
    Collect();
}

void CollectableResourceObjectStack::OnTriggerExit(engine::Collider& other) {
    auto* picker = other.gameObject().GetComponent<CollectableResourceObjectPicker>();
    // If a second picker has entered since, the first one leaving must not clear it.
    if (picker && picker == _picker.get()) _picker = {};
}

void CollectableResourceObjectStack::Collect() {
    CollectableResourceObjectPicker* picker = _picker.get();
    ObjectStackBase<ResourceObject>* stack = _resourceStack.get();
    if (!picker || !stack || !stack->HasObject()) return;
    picker->CollectObjects(stack->GetEveryObject());
}

void CollectableResourceObjectStack::Get(int count) {
    ObjectStackBase<ResourceObject>* stack = _resourceStack.get();
    if (!stack || !_resource) return;
    for (int i = 0; i < count; ++i) stack->ReceiveObject(ResourceObjectPool::Get(_resource, 1, transform().position()));
}
