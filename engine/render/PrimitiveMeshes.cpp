/*
 * Generates the built-in shapes by appending vertices and corner indices to a Builder, whose
 * Finish then moves everything into a Mesh. Round shapes sweep a profile around Y with Lathe, flat
 * ones place quads directly, and Cap closes the ends of cylinder and prism. Helpers may list
 * corners in either direction around a face, because Triangle settles the winding from the vertex
 * normals. BuiltinMesh keeps one mesh per type, built on first request and shared by the objects
 * CreatePrimitive makes.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <array>
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

constexpr float kPi = glm::pi<float>();

struct Builder {
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> idx;

    std::uint32_t Vertex(glm::vec3 p, glm::vec3 normal, glm::vec2 t) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(t);
        return static_cast<std::uint32_t>(v.size() - 1);
    }
    // Adds the triangle wound so that its front (clockwise, seen from
    // outside) faces the way its vertex normals point.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const glm::vec3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
        if (glm::dot(face, face) < 1e-14f) return;  // degenerate (a pole)
        // A negative dot product means the winding opposes the normals; swapping two corners
        // reverses it. The normals passed to Vertex therefore decide which side is the front.
        if (glm::dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        idx.insert(idx.end(), {a, b, c});
    }
    // Corners must follow the outline, because the split runs along the diagonal from a to c.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    void Finish(Mesh& out) {
        // Old blend shapes go first, since their deltas match the previous vertex count. Vertices
        // precede the triangles, whose indices must be below that count. The moves leave the
        // builder spent.
        out.ClearBlendShapes();
        out.SetVertices(std::move(v));
        out.SetNormals(std::move(n));
        out.SetUV(std::move(uv));
        out.SetColors({});
        out.SetTriangles(std::move(idx));
    }
};

// Rings around Y from a profile of (radius, height, normal in the radial plane).
struct ProfilePoint {
    float radius, y;
    glm::vec2 normal;  // (radial, up)
    float v;
};

void Lathe(Builder& b, const std::vector<ProfilePoint>& profile, int segments) {
    const auto base = static_cast<std::uint32_t>(b.v.size());
    for (const ProfilePoint& p : profile)
        for (int s = 0; s <= segments; ++s) {
            // s runs to segments inclusive, so a ring's last vertex repeats the first position
            // with u = 1 instead of 0; sharing one vertex would run the texture backwards across
            // the last segment.
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(a), sn = std::sin(a);
            b.Vertex({p.radius * c, p.y, p.radius * sn}, glm::normalize(glm::vec3(p.normal.x * c, p.normal.y, p.normal.x * sn)),
                     {static_cast<float>(s) / static_cast<float>(segments), p.v});
        }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (size_t r = 0; r + 1 < profile.size(); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // With 32 segments a row has 33 vertices, so r = 1, s = 2 gives lo = base + 35 and hi
            // = base + 68. Where a ring has radius 0, one triangle of the quad collapses and
            // Triangle drops it.
            const std::uint32_t lo = base + static_cast<std::uint32_t>(r) * row + s, hi = lo + row;
            b.Quad(lo, hi, hi + 1, lo + 1);
        }
}

// A flat disc at height y facing up (+1) or down (-1).
void Cap(Builder& b, float radius, float y, float facing, int segments, float angleOffset = 0) {
    // The cap gets its own vertices even where it touches a wall, because its normals point along
    // Y and a shared vertex could hold only one normal.
    const std::uint32_t centre = b.Vertex({0, y, 0}, {0, facing, 0}, {0.5f, 0.5f});
    std::vector<std::uint32_t> rim;
    for (int s = 0; s <= segments; ++s) {
        const float a = angleOffset + 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        rim.push_back(b.Vertex({radius * std::cos(a), y, radius * std::sin(a)}, {0, facing, 0},
                               {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}));
    }
    for (int s = 0; s < segments; ++s) b.Triangle(centre, rim[s], rim[s + 1]);
}

void Sphere(Builder& b, int segments = 32, int rings = 16) {
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= rings; ++r) {
        const float phi = -kPi / 2 + kPi * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back({0.5f * std::cos(phi), 0.5f * std::sin(phi), {std::cos(phi), std::sin(phi)},
                           static_cast<float>(r) / static_cast<float>(rings)});
    }
    Lathe(b, profile, segments);
}

void Capsule(Builder& b, int segments = 32, int capRings = 8) {
    // Radius 0.5, total height 2: hemispheres centred at y = +-0.5.
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= capRings; ++r) {
        const float phi = -kPi / 2 + (kPi / 2) * static_cast<float>(r) / static_cast<float>(capRings);
        const float y = -0.5f + 0.5f * std::sin(phi);
        profile.push_back({0.5f * std::cos(phi), y, {std::cos(phi), std::sin(phi)}, (y + 1) / 2});
    }
    // Starts again at phi = 0, so the profile holds the equator twice, at y = -0.5 and y = 0.5;
    // the band between them is the straight wall. v follows height, which puts that wall at 0.25
    // to 0.75.
    for (int r = 0; r <= capRings; ++r) {
        const float phi = (kPi / 2) * static_cast<float>(r) / static_cast<float>(capRings);
        const float y = 0.5f + 0.5f * std::sin(phi);
        profile.push_back({0.5f * std::cos(phi), y, {std::cos(phi), std::sin(phi)}, (y + 1) / 2});
    }
    Lathe(b, profile, segments);
}

void Cylinder(Builder& b, int segments = 32) {
    Lathe(b, {{0.5f, -1, {1, 0}, 0}, {0.5f, 1, {1, 0}, 1}}, segments);
    Cap(b, 0.5f, 1, 1, segments);
    Cap(b, 0.5f, -1, -1, segments);
}

void HexPrism(Builder& b) {
    // Six flat sides, each with its own normal; corners at 90 + 60k degrees
    // measured from +X toward +Z, so one corner points along +Z.
    std::array<glm::vec2, 6> corner;
    for (int k = 0; k < 6; ++k) {
        const float a = kPi / 2 + static_cast<float>(k) * kPi / 3;
        corner[k] = {0.5f * std::cos(a), 0.5f * std::sin(a)};
    }
    for (int k = 0; k < 6; ++k) {
        const glm::vec2 p = corner[k], q = corner[(k + 1) % 6];
        // On a centred regular hexagon the direction to the middle of a side is its outward
        // normal: corners at 90 and 150 degrees give 120.
        const glm::vec2 mid = glm::normalize((p + q) * 0.5f);
        const glm::vec3 normal(mid.x, 0, mid.y);
        const float u0 = static_cast<float>(k) / 6, u1 = static_cast<float>(k + 1) / 6;
        const std::uint32_t a = b.Vertex({p.x, -0.5f, p.y}, normal, {u0, 0});
        const std::uint32_t c = b.Vertex({p.x, 0.5f, p.y}, normal, {u0, 1});
        const std::uint32_t d = b.Vertex({q.x, 0.5f, q.y}, normal, {u1, 1});
        const std::uint32_t e = b.Vertex({q.x, -0.5f, q.y}, normal, {u1, 0});
        b.Quad(a, c, d, e);
    }
    // The offset of 90 degrees puts the rim on the prism's corners; without it the cap would be
    // turned 30 degrees against them.
    Cap(b, 0.5f, 0.5f, 1, 6, kPi / 2);
    Cap(b, 0.5f, -0.5f, -1, 6, kPi / 2);
}

void Cube(Builder& b) {
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // Two axes spanning the face.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(-n.z, 0, n.x);
        // n, u and w are mutually perpendicular unit vectors. The side-face formula would give a
        // zero u for top and bottom, hence the fixed X axis there.
        const glm::vec3 w = glm::cross(n, u);
        const glm::vec3 c = n * 0.5f;
        const std::uint32_t a = b.Vertex(c - u * 0.5f - w * 0.5f, n, {0, 0});
        const std::uint32_t d = b.Vertex(c - u * 0.5f + w * 0.5f, n, {0, 1});
        const std::uint32_t e = b.Vertex(c + u * 0.5f + w * 0.5f, n, {1, 1});
        const std::uint32_t f = b.Vertex(c + u * 0.5f - w * 0.5f, n, {1, 0});
        b.Quad(a, d, e, f);
    }
}

void Plane(Builder& b, int cells = 10) {
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(cells), v = static_cast<float>(z) / static_cast<float>(cells);
            b.Vertex({10 * u - 5, 0, 10 * v - 5}, {0, 1, 0}, {u, v});
        }
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cells); ++z)
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cells); ++x) {
            // With 10 cells a row has 11 vertices: z = 2, x = 3 gives i = 25 and the quad 25, 36,
            // 37, 26.
            const std::uint32_t i = z * row + x;
            b.Quad(i, i + row, i + row + 1, i + 1);
        }
}

void QuadShape(Builder& b) {
    const glm::vec3 n(0, 0, -1);
    const std::uint32_t a = b.Vertex({-0.5f, -0.5f, 0}, n, {0, 0});
    const std::uint32_t c = b.Vertex({-0.5f, 0.5f, 0}, n, {0, 1});
    const std::uint32_t d = b.Vertex({0.5f, 0.5f, 0}, n, {1, 1});
    const std::uint32_t e = b.Vertex({0.5f, -0.5f, 0}, n, {1, 0});
    b.Quad(a, c, d, e);
}

// The order must follow the values of PrimitiveType, which are cast to and from positions here; a
// new shape also needs both counts of 7 below raised.
constexpr const char* kNames[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad", "HexagonalPrism"};

}  // namespace

std::optional<PrimitiveType> ParsePrimitiveType(std::string_view name) {
    for (int i = 0; i < 7; ++i)
        if (name == kNames[i]) return static_cast<PrimitiveType>(i);
    return std::nullopt;
}

const char* PrimitiveTypeName(PrimitiveType type) { return kNames[static_cast<int>(type)]; }

void BuildPrimitiveMesh(PrimitiveType type, Mesh& out) {
    Builder b;
    switch (type) {
        case PrimitiveType::Sphere: Sphere(b); break;
        case PrimitiveType::Capsule: Capsule(b); break;
        case PrimitiveType::Cylinder: Cylinder(b); break;
        case PrimitiveType::Cube: Cube(b); break;
        case PrimitiveType::Plane: Plane(b); break;
        case PrimitiveType::Quad: QuadShape(b); break;
        case PrimitiveType::HexagonalPrism: HexPrism(b); break;
    }
    b.Finish(out);
}

Mesh& BuiltinMesh(PrimitiveType type) {
    // Each mesh is held by pointer and not replaced once built, so the returned reference stays
    // valid until static destruction at exit.
    static std::array<std::unique_ptr<Mesh>, 7> meshes;
    auto& slot = meshes[static_cast<int>(type)];
    if (!slot) {
        slot = std::make_unique<Mesh>();
        BuildPrimitiveMesh(type, *slot);
        slot->SetName(PrimitiveTypeName(type));
    }
    return *slot;
}

GameObject& CreatePrimitive(PrimitiveType type) {
    GameObject& go = GameObject::Create(PrimitiveTypeName(type));
    // Objects of one type draw the same mesh; MeshFilter::mesh() gives an object its own copy for
    // editing.
    go.AddComponent<MeshFilter>().SetSharedMesh(&BuiltinMesh(type));
    go.AddComponent<MeshRenderer>();
    return go;
}

}  // namespace engine
