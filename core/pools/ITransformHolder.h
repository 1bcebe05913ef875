#pragma once
// Anything that exposes a transform: pooled objects, jobs, animated objects.
namespace engine {
class Transform;
}

class ITransformHolder {
public:
    virtual ~ITransformHolder() = default;
    virtual engine::Transform& Transform() = 0;
};
