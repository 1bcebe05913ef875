#pragma once
// Hierarchy helpers over transforms.
namespace engine {
class Transform;
}

class TransformExtensions {
public:
    // Destroys the object of every direct child (at the end of the frame).
    static void DestroyChildren(engine::Transform& transform);
};
