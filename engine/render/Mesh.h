#pragma once
// Triangle mesh data shared by mesh filters and skinned renderers: vertex
// streams, index ranges per material (submeshes) and blend shapes (morph
// targets). Built-in shapes come from PrimitiveMeshes, models from glTF
// files; the GPU copy is refreshed whenever `version()` changes.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/DataAsset.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

struct Bounds {
    glm::vec3 center{0};
    glm::vec3 extents{0};
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
};

struct BlendShape {
    std::string name;
    std::vector<glm::vec3> deltaVertices;  // one per vertex
    std::vector<glm::vec3> deltaNormals;   // one per vertex, or empty
};

struct SubMesh {
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
};

class Mesh : public DataAsset {
public:
    Mesh() = default;

    const std::vector<glm::vec3>& vertices() const { return _vertices; }
    const std::vector<glm::vec3>& normals() const { return _normals; }
    const std::vector<glm::vec2>& uv() const { return _uv; }
    const std::vector<glm::vec4>& colors() const { return _colors; }
    const std::vector<std::uint32_t>& indices() const { return _indices; }
    const std::vector<SubMesh>& subMeshes() const { return _subMeshes; }
    const std::vector<BlendShape>& blendShapes() const { return _blendShapes; }
    size_t vertexCount() const { return _vertices.size(); }
    int subMeshCount() const { return static_cast<int>(_subMeshes.size()); }
    int blendShapeCount() const { return static_cast<int>(_blendShapes.size()); }
    // Index of the named blend shape, or -1.
    int GetBlendShapeIndex(std::string_view name) const;

    void SetVertices(std::vector<glm::vec3> v);
    void SetNormals(std::vector<glm::vec3> n);
    void SetUV(std::vector<glm::vec2> uv);
    void SetColors(std::vector<glm::vec4> c);
    // One submesh over all indices; indices must be below the vertex count.
    void SetTriangles(std::vector<std::uint32_t> indices);
    void SetSubMeshes(std::vector<std::uint32_t> indices, std::vector<SubMesh> subMeshes);
    // Deltas must match the vertex count; a mismatch throws std::invalid_argument.
    void AddBlendShape(BlendShape shape);
    void ClearBlendShapes();

    // Smooth normals from the triangles.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return _bounds; }

    // Bumped on every change; the renderer re-uploads when it moves.
    std::uint64_t version() const { return _version; }

    // Checks that every stream matches the vertex count and every index is in range.
    bool IsValid(std::string* why = nullptr) const;

    static void Reflect(TypeBuilder<Mesh>&) {}

private:
    void Touch() { ++_version; }

    std::vector<glm::vec3> _vertices;
    std::vector<glm::vec3> _normals;
    std::vector<glm::vec2> _uv;
    std::vector<glm::vec4> _colors;
    std::vector<std::uint32_t> _indices;
    std::vector<SubMesh> _subMeshes;
    std::vector<BlendShape> _blendShapes;
    Bounds _bounds;
    std::uint64_t _version = 1;
};

}  // namespace engine

namespace engine {

// A mesh field in files: a built-in shape by name ("Cube", "Sphere",
// "Capsule", "Cylinder", "Plane", "Quad", "HexagonalPrism") or a model file
// {"asset": "models/chair.glb"}. Meshes made at run time are written as null.
template <> struct Serde<Mesh*> {
    static void Read(const Json& j, Mesh*& out, ReadContext& ctx);
    static Json Write(const Mesh* mesh, WriteContext&);
};

}  // namespace engine
