#pragma once
// The shape colliders: box, sphere and capsule for things and volumes, a
// static triangle mesh and a height field for ground. Sizes are in the
// object's space and scale with it.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(ColliderKind::Box) {}
    const glm::vec3& size() const { return _size; }
    void SetSize(const glm::vec3& size);
    static void Reflect(TypeBuilder<BoxCollider>& t);

private:
    friend class Collider;
    glm::vec3 _size{1.0f};
};

class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(ColliderKind::Sphere) {}
    float radius() const { return _radius; }
    void SetRadius(float radius);
    static void Reflect(TypeBuilder<SphereCollider>& t);

private:
    friend class Collider;
    float _radius = 0.5f;
};

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() : Collider(ColliderKind::Capsule) {}
    float radius() const { return _radius; }
    void SetRadius(float radius);
    // Full height, caps included; never less than the diameter.
    float height() const { return _height; }
    void SetHeight(float height);
    // Axis of the capsule in the object's space: 0 X, 1 Y, 2 Z.
    int direction() const { return _direction; }
    void SetDirection(int axis);
    static void Reflect(TypeBuilder<CapsuleCollider>& t);

private:
    friend class Collider;
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

// A static triangle mesh: `indices` are three per triangle into `vertices`.
class MeshCollider final : public Collider {
public:
    MeshCollider() : Collider(ColliderKind::Mesh) {}
    const std::vector<glm::vec3>& vertices() const { return _vertices; }
    const std::vector<int>& indices() const { return _indices; }
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<int> indices);
    static void Reflect(TypeBuilder<MeshCollider>& t);

private:
    friend struct PhysicsWorldImpl;
    std::vector<glm::vec3> _vertices;
    std::vector<int> _indices;
};

// A grid of heights over the rectangle from the object's origin (plus
// center) along +X and +Z: `resolution` samples per side (x, z), `heights`
// row by row along X (index z * resolution.x + x), each times size.y.
class HeightFieldCollider final : public Collider {
public:
    HeightFieldCollider() : Collider(ColliderKind::HeightField) {}
    const glm::ivec2& resolution() const { return _resolution; }
    const std::vector<float>& heights() const { return _heights; }
    const glm::vec3& size() const { return _size; }
    void SetHeights(glm::ivec2 resolution, std::vector<float> heights);
    void SetSize(const glm::vec3& size);
    static void Reflect(TypeBuilder<HeightFieldCollider>& t);

private:
    friend class Collider;
    friend struct PhysicsWorldImpl;
    glm::ivec2 _resolution{2, 2};
    std::vector<float> _heights{0, 0, 0, 0};
    glm::vec3 _size{1.0f};
};

}  // namespace engine
