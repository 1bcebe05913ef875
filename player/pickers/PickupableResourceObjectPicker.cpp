/*
 * Works in two passes per physics step: the overlap hits that are pickupable are gathered in a
 * list, then Pick sends each of them flying. Pick clears the pickupable flag before the flight
 * starts, so later steps pass over an object already on its way.
 */
#include "player/pickers/PickupableResourceObjectPicker.h"

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

void PickupableResourceObjectPicker::FixedUpdate() {
    // Loose drops lie on trigger colliders; a disabled one (flying, carried,
    // already picked) is out of the physics world and never found.
    const int count = engine::Physics::OverlapSphere(transform().position(), _detectionRadius, _overlaps,
                                                     _resourcesLayer, engine::QueryTriggerInteraction::Collide);
    _found.clear();
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = _overlaps[static_cast<size_t>(i)];
        if (!collider) continue;
        auto* object = collider->gameObject().GetComponent<ResourceObject>();
        if (object && object->IsPickupable()) _found.push_back(object);
    }
    // The flag is tested again because an object with two colliders is listed twice, and the first
    // Pick has already cleared it.
    for (ResourceObject* object : _found)
        if (object->IsPickupable()) Pick(*object);
}

void PickupableResourceObjectPicker::Pick(ResourceObject& object) {
    object.SetPickupable(false);
    ObjectAnimationHandler& handler = object.AnimationHandler();
    handler.Reparent(_resourcePickPoint ? _resourcePickPoint.get() : &transform());
    engine::Ref<ResourceObject> flying(&object);
    handler.BeginAnimation(_jumpSettings.CreateLocalTween(handler.Transform(), glm::vec3(0.0f)), [flying] {
        ResourceObject* landed = flying.get();
        if (!landed) return;
        // Credited before the return to the pool, while the object still holds its resource and
        // value.
        if (Resource* resource = landed->GetResource()) resource->IncreaseAmount(landed->Value());
        landed->ReturnToPool();
    });
}
