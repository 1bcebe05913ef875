/*
 * Holds mesh geometry, derives bounds and normals from it, and reads and writes mesh references as
 * JSON. Vertices are the base that the rest is measured against, so they are set before indices
 * and blend shapes. Setting normals, uvs or colours does not compare lengths; IsValid does that on
 * request.
 */
#include "engine/render/Mesh.h"

#include <limits>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/render/PrimitiveMeshes.h"

namespace engine {

int Mesh::GetBlendShapeIndex(std::string_view name) const {
    for (size_t i = 0; i < _blendShapes.size(); ++i)
        if (_blendShapes[i].name == name) return static_cast<int>(i);
    return -1;
}

void Mesh::SetVertices(std::vector<glm::vec3> v) {
    _vertices = std::move(v);
    RecalculateBounds();
    Touch();
}
void Mesh::SetNormals(std::vector<glm::vec3> n) {
    _normals = std::move(n);
    Touch();
}
void Mesh::SetUV(std::vector<glm::vec2> uv) {
    _uv = std::move(uv);
    Touch();
}
void Mesh::SetColors(std::vector<glm::vec4> c) {
    _colors = std::move(c);
    Touch();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices) {
    const auto count = static_cast<std::uint32_t>(indices.size());
    SetSubMeshes(std::move(indices), {SubMesh{0, count}});
}

// Both checks run before anything is stored, so a throw leaves the old indices and submeshes in
// place.
void Mesh::SetSubMeshes(std::vector<std::uint32_t> indices, std::vector<SubMesh> subMeshes) {
    for (std::uint32_t i : indices)
        if (i >= _vertices.size()) throw std::invalid_argument("mesh index " + std::to_string(i) + " is past the last vertex");
    // The sum is done in size_t so that a large start plus count can't wrap around in 32 bits and
    // pass.
    for (const SubMesh& s : subMeshes)
        if (static_cast<size_t>(s.indexStart) + s.indexCount > indices.size())
            throw std::invalid_argument("a submesh reaches past the index list");
    _indices = std::move(indices);
    _subMeshes = std::move(subMeshes);
    Touch();
}

void Mesh::AddBlendShape(BlendShape shape) {
    // Normal deltas are optional, but if given they must cover every vertex, as position deltas
    // must.
    if (shape.deltaVertices.size() != _vertices.size() ||
        (!shape.deltaNormals.empty() && shape.deltaNormals.size() != _vertices.size()))
        throw std::invalid_argument("blend shape '" + shape.name + "' does not match the vertex count");
    _blendShapes.push_back(std::move(shape));
    Touch();
}

void Mesh::ClearBlendShapes() {
    _blendShapes.clear();
    Touch();
}

// Adds each triangle's unnormalised cross product to its three corners. Its length is twice the
// triangle's area, so larger triangles weigh more in a shared vertex's normal.
void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> normals(_vertices.size(), glm::vec3(0));
    for (size_t i = 0; i + 2 < _indices.size(); i += 3) {
        const std::uint32_t a = _indices[i], b = _indices[i + 1], c = _indices[i + 2];
        // Clockwise front faces in a left-handed frame: (b - a) x (c - a) points out.
        const glm::vec3 n = glm::cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (glm::vec3& n : normals) {
        const float len = glm::length(n);
        // Vertices used by no triangle, or only by degenerate ones, have no direction to normalise
        // and get straight up instead of a division by zero.
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
    SetNormals(std::move(normals));
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = {};
        return;
    }
    // Starting from the opposite extremes lets the first vertex set both corners.
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const glm::vec3& v : _vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // Extents are half sizes: x from -1 to 3 gives centre 1 and extent 2.
    _bounds.center = (lo + hi) * 0.5f;
    _bounds.extents = (hi - lo) * 0.5f;
}

bool Mesh::IsValid(std::string* why) const {
    auto fail = [why](const char* what) {
        if (why) *why = what;
        return false;
    };
    const size_t n = _vertices.size();
    if (!_normals.empty() && _normals.size() != n) return fail("normals do not match the vertex count");
    if (!_uv.empty() && _uv.size() != n) return fail("uvs do not match the vertex count");
    if (!_colors.empty() && _colors.size() != n) return fail("colours do not match the vertex count");
    // Still needed although SetSubMeshes checks indices, because a later SetVertices may shrink
    // the vertex list.
    for (std::uint32_t i : _indices)
        if (i >= n) return fail("an index is past the last vertex");
    return true;
}

}  // namespace engine

namespace engine {

// Accepts null, a built-in mesh name, or an object with an "asset" path.
void Serde<Mesh*>::Read(const Json& j, Mesh*& out, ReadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (j.is_string()) {
        auto type = ParsePrimitiveType(j.get_ref<const std::string&>());
        if (!type)
            ctx.Fail("unknown built-in mesh '" + j.get<std::string>() +
                     "' (Cube, Sphere, Capsule, Cylinder, Plane, Quad, HexagonalPrism)");
        out = &BuiltinMesh(*type);
        return;
    }
    std::string_view path = ExpectTaggedString(j, "asset", ctx);
    DataAsset* asset = nullptr;
    try {
        asset = ctx.LoadAsset(path);
    } catch (const ContentError& e) {
        // Say which scene wanted the model, not only what is wrong with it.
        ctx.Fail(e.what());
    }
    out = dynamic_cast<Mesh*>(asset);
    if (!out) ctx.Fail("asset '" + std::string(path) + "' is not a mesh");
}

Json Serde<Mesh*>::Write(const Mesh* mesh, WriteContext&) {
    if (!mesh) return nullptr;
    // Built-ins are recognised by address, which relies on BuiltinMesh returning the same object
    // for a type each time.
    for (int i = 0; i < 7; ++i)
        if (mesh == &BuiltinMesh(static_cast<PrimitiveType>(i))) return PrimitiveTypeName(static_cast<PrimitiveType>(i));
    if (!mesh->assetPath().empty()) return Json{{"asset", mesh->assetPath()}};
    // A mesh made at run time has neither a built-in name nor a path, so it is written as null and
    // reads back as no mesh.
    return nullptr;
}

}  // namespace engine
