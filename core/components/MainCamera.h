#pragma once
// Marks the main camera: at its creation it publishes its camera component
// and transform, which labels, icons and screen queries read.
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

class MainCamera : public engine::Behaviour {
public:
    // The camera component of the object (the component registered as
    // "Camera"), or null; the transform, or null once it is gone.
    static engine::Component* Camera() { return _camera.get(); }
    static engine::Transform* Transform() { return _transform.get(); }
    // The world position of that transform; the origin while there is none.
    static glm::vec3 Position();

    void Awake() override;

    static void Reflect(engine::TypeBuilder<MainCamera>& t) { t.Order(-100); }

private:
    inline static engine::Ref<engine::Component> _camera;
    inline static engine::Ref<engine::Transform> _transform;
};
