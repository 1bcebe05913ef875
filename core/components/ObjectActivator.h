#pragma once
// Shows or hides a set of scene objects, now or after a delay of game time;
// meant for designer-wired callbacks.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

class ObjectActivator : public engine::Behaviour {
public:
    void ActivateObjects() { SetObjectsActive(true); }
    void DeactivateObjects() { SetObjectsActive(false); }
    void SetObjectsActive(bool active);
    // After _delay seconds of scaled time; dropped if this object is deactivated first.
    void ActivateDelayed();
    void DeactivateDelayed();

    static void Reflect(engine::TypeBuilder<ObjectActivator>& t) {
        t.Field("_delay", &ObjectActivator::_delay)
            .Field("_objects", &ObjectActivator::_objects)
            .Method("ActivateObjects", &ObjectActivator::ActivateObjects)
            .Method("DeactivateObjects", &ObjectActivator::DeactivateObjects)
            .Method("SetObjectsActive", &ObjectActivator::SetObjectsActive)
            .Method("ActivateDelayed", &ObjectActivator::ActivateDelayed)
            .Method("DeactivateDelayed", &ObjectActivator::DeactivateDelayed);
    }

private:
    float _delay = 0;
    std::vector<engine::Ref<engine::GameObject>> _objects;
};
