#include "player/input/GroundClickDestinationProvider.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

void GroundClickDestinationProvider::Update() {
    if (!_target || engine::Input::touchCount() < 2) return;
    const engine::Touch& first = engine::Input::GetTouch(0);
    // The first touch must begin while another is already counted, so holding one finger and
    // adding a second sends nothing.
    if (first.phase != engine::TouchPhase::Began) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(first.position);
    engine::RaycastHit hit;
    // A ray that hits nothing leaves the previous destination in place.
    if (engine::Physics::Raycast(ray.origin, ray.direction, hit)) _target->SetDestination(hit.point);
}
