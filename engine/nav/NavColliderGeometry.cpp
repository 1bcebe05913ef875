/*
 * Turns colliders into world-space triangles tagged with an area and adds them to the navigation
 * build geometry. The collider's kind picks the route: boxes go through AddBox, spheres and
 * capsules share one ring builder, and meshes and height fields are walked triangle by triangle.
 * Character colliders add nothing. Rounded shapes and ground pass a point on their inner side
 * along with each triangle, while meshes pass their corners in stored order.
 */
#include "engine/nav/NavColliderGeometry.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Colliders.h"

namespace engine {

namespace {

// These counts give 10 rings of 12 points, hence 9 bands of 24 triangles, 216 per capsule or
// sphere. The points lie on the true surface and the flat faces between them slightly inside it.
constexpr int kSegments = 12;  // around the axis
constexpr int kRings = 4;      // per hemisphere

// A capsule (a sphere when halfLength is 0) around its local Y axis, carried by `toWorld`.
void AddCapsule(const glm::mat4& toWorld, float radius, float halfLength, NavBuildGeometry& geometry, int area) {
    std::vector<glm::vec3> rings;  // (kRings * 2 + 2) rings of kSegments points, bottom to top
    auto ring = [&](float y, float r) {
        for (int s = 0; s < kSegments; ++s) {
            const float a = 6.2831853f * static_cast<float>(s) / kSegments;
            rings.push_back(glm::vec3(toWorld * glm::vec4(std::cos(a) * r, y, std::sin(a) * r, 1.0f)));
        }
    };
    // The lower hemisphere runs from the pole, where the ring has radius 0, up to a full-radius
    // ring at -halfLength.
    for (int i = 0; i <= kRings; ++i) {
        const float t = -1.5707963f + 1.5707963f * static_cast<float>(i) / kRings;
        ring(-halfLength + std::sin(t) * radius, std::cos(t) * radius);
    }
    // The upper hemisphere starts with a full ring of its own, so the band between the two halves
    // forms the cylinder. For a sphere both rings coincide and that band has no area.
    for (int i = 0; i <= kRings; ++i) {
        const float t = 1.5707963f * static_cast<float>(i) / kRings;
        ring(halfLength + std::sin(t) * radius, std::cos(t) * radius);
    }
    const int ringCount = static_cast<int>(rings.size()) / kSegments;
    const glm::vec3 bottom(toWorld * glm::vec4(0, -halfLength, 0, 1));
    const glm::vec3 top(toWorld * glm::vec4(0, halfLength, 0, 1));
    for (int r = 0; r + 1 < ringCount; ++r)
        for (int s = 0; s < kSegments; ++s) {
            // The last segment joins back to the first, closing the ring.
            const int n = (s + 1) % kSegments;
            const glm::vec3& a = rings[static_cast<size_t>(r * kSegments + s)];
            const glm::vec3& b = rings[static_cast<size_t>(r * kSegments + n)];
            const glm::vec3& c = rings[static_cast<size_t>((r + 1) * kSegments + n)];
            const glm::vec3& d = rings[static_cast<size_t>((r + 1) * kSegments + s)];
            // Outward from the nearest point of the axis.
            const glm::vec3 inside = r < ringCount / 2 ? bottom : top;
            // With 10 rings, bands 0 to 3 use the bottom centre and 5 to 8 the top one. Band 4 is
            // the cylinder, which belongs to neither cap, so it uses the middle of the axis.
            geometry.AddOutwardTriangle(a, b, c, r + 1 == ringCount / 2 ? (bottom + top) * 0.5f : inside, area);
            geometry.AddOutwardTriangle(a, c, d, r + 1 == ringCount / 2 ? (bottom + top) * 0.5f : inside, area);
        }
}

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

}  // namespace

void AppendColliderGeometry(const Collider& collider, NavBuildGeometry& geometry, int area) {
    const Transform& t = collider.transform();
    const glm::mat4& toWorld = t.localToWorldMatrix();
    // The centre is an offset in the collider's local space, so it is applied before the object's
    // own scale, rotation and position.
    const glm::mat4 atCenter = glm::translate(toWorld, collider.center());
    switch (collider.kind()) {
        case ColliderKind::Box: {
            const auto& box = static_cast<const BoxCollider&>(collider);
            // The size is multiplied in last and so acts first, stretching the box about its own
            // centre.
            geometry.AddBox(glm::scale(atCenter, box.size()), area);
            break;
        }
        case ColliderKind::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(collider);
            const glm::vec3 s = t.lossyScale();
            // The largest absolute axis scale sets the radius, so the sphere stays round: radius
            // 0.5 under scale (1, -3, 2) becomes 1.5.
            const float radius = sphere.radius() * std::max(std::abs(s.x), MaxAbs(s.y, s.z));
            // Built from position and rotation only. The radius already contains the scale, and
            // toWorld would apply it a second time.
            const glm::mat4 placed = glm::translate(glm::mat4(1.0f), t.TransformPoint(collider.center())) *
                                     glm::mat4_cast(t.rotation());
            AddCapsule(placed, radius, 0.0f, geometry, area);
            break;
        }
        case ColliderKind::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            const glm::vec3 s = t.lossyScale();
            const int axis = std::clamp(capsule.direction(), 0, 2);
            const float along = std::abs(s[axis]);
            // The two axes across the capsule scale its radius, by the larger of them, while the
            // third scales its height.
            const float across = MaxAbs(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            const float radius = capsule.radius() * across;
            // The height includes both caps: height 2 and radius 0.5 at scale 1 leave 1 - 0.5 =
            // 0.5. A height below the diameter would go negative and is held at 0, which makes a
            // sphere.
            const float halfLength = std::max(capsule.height() * along * 0.5f - radius, 0.0f);
            // The local Y axis of the built capsule turned onto the collider's axis.
            glm::mat4 axisTurn(1.0f);
            // A quarter turn about Z takes Y onto X, and the one below about X takes Y onto Z;
            // direction 1 needs no turn.
            if (axis == 0) axisTurn = glm::rotate(glm::mat4(1.0f), -1.5707963f, glm::vec3(0, 0, 1));
            if (axis == 2) axisTurn = glm::rotate(glm::mat4(1.0f), 1.5707963f, glm::vec3(1, 0, 0));
            // Read right to left: turn onto the collider's axis, rotate with the object, then move
            // to the world centre.
            const glm::mat4 placed = glm::translate(glm::mat4(1.0f), t.TransformPoint(collider.center())) *
                                     glm::mat4_cast(t.rotation()) * axisTurn;
            AddCapsule(placed, radius, halfLength, geometry, area);
            break;
        }
        case ColliderKind::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(collider);
            const auto& v = mesh.vertices();
            const auto& idx = mesh.indices();
            // The bound drops an incomplete triple at the end of the index list.
            for (size_t i = 0; i + 2 < idx.size(); i += 3) {
                const int a = idx[i], b = idx[i + 1], c = idx[i + 2];
                const int n = static_cast<int>(v.size());
                // A triangle with an index outside the vertex list is skipped whole, and the rest
                // of the mesh is still added.
                if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
                geometry.AddTriangle(glm::vec3(atCenter * glm::vec4(v[static_cast<size_t>(a)], 1.0f)),
                                     glm::vec3(atCenter * glm::vec4(v[static_cast<size_t>(b)], 1.0f)),
                                     glm::vec3(atCenter * glm::vec4(v[static_cast<size_t>(c)], 1.0f)), area);
            }
            break;
        }
        case ColliderKind::HeightField: {
            const auto& field = static_cast<const HeightFieldCollider&>(collider);
            const glm::ivec2 res = field.resolution();
            const auto& heights = field.heights();
            // Fewer than two samples along a side leave no cell and would make the divisor res - 1
            // zero; too few heights would be read out of bounds. Such a field adds nothing.
            if (res.x < 2 || res.y < 2 || heights.size() < static_cast<size_t>(res.x) * static_cast<size_t>(res.y))
                break;
            const glm::vec3 size = field.size();
            auto point = [&](int x, int z) {
                const float h = heights[static_cast<size_t>(z) * static_cast<size_t>(res.x) + static_cast<size_t>(x)];
                // Heights are stored row by row with x running fastest. The grid starts at the
                // local origin and spans the full size: with 5 samples over a width of 8, x = 2
                // lies at 8 * 2 / 4 = 4.
                const glm::vec3 local(size.x * static_cast<float>(x) / static_cast<float>(res.x - 1), h * size.y,
                                      size.z * static_cast<float>(z) / static_cast<float>(res.y - 1));
                return glm::vec3(atCenter * glm::vec4(local, 1.0f));
            };
            for (int z = 0; z + 1 < res.y; ++z)
                for (int x = 0; x + 1 < res.x; ++x) {
                    const glm::vec3 a = point(x, z), b = point(x + 1, z), c = point(x + 1, z + 1), d = point(x, z + 1);
                    // Ground faces up, whatever way the grid runs.
                    const glm::vec3 below = (a + c) * 0.5f - glm::vec3(0, 1, 0);
                    // Both triangles share the diagonal a to c, so a cell whose corners differ in
                    // height has no gap.
                    geometry.AddOutwardTriangle(a, b, c, below, area);
                    geometry.AddOutwardTriangle(a, c, d, below, area);
                }
            break;
        }
        case ColliderKind::Character:
            break;
    }
}

}  // namespace engine
