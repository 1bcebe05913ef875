/*
 * Flattens a glTF model into a single Mesh. LoadGltfMesh parses the file, walks the node tree
 * while multiplying transforms, and appends each triangle primitive to shared vertex and index
 * arrays. Reader turns raw accessor bytes into floats or 32-bit indices and checks them against
 * their buffers. X is mirrored, v is flipped and triangle order is reversed as data is appended.
 * The finished arrays go into the Mesh at the end, vertices first because later setters check
 * against them.
 */
#include "engine/render/GltfLoader.h"

#include <cstring>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <tiny_gltf.h>

#include "engine/core/Serde.h"

namespace engine {

namespace {

// Images are not needed for meshes; skipping them keeps models with missing textures loadable.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    // Returning true reports success to tinygltf, so parsing carries on with no pixels decoded.
    return true;
}

struct Reader {
    const tinygltf::Model& model;
    const std::string& name;

    [[noreturn]] void Fail(const std::string& what) const { throw ContentError(name + ": " + what); }

    // Reads `count` elements of `components` floats each, converting integer
    // (normalised) components as glTF defines.
    std::vector<float> Floats(int accessorIndex, int components) const {
        // The index comes straight from the file, so it is checked before it is used to subscript
        // the vector.
        if (accessorIndex < 0 || accessorIndex >= static_cast<int>(model.accessors.size())) Fail("an accessor index is out of range");
        const tinygltf::Accessor& a = model.accessors[accessorIndex];
        if (a.sparse.isSparse) Fail("sparse accessors are not supported");
        if (tinygltf::GetNumComponentsInType(a.type) != components) Fail("an attribute has an unexpected element type");
        // Zero-filled up front, because an accessor without a buffer view returns this vector as
        // it is.
        std::vector<float> out(a.count * components, 0.0f);
        if (a.bufferView < 0) return out;  // all zeros by definition
        const tinygltf::BufferView& view = model.bufferViews.at(a.bufferView);
        const tinygltf::Buffer& buffer = model.buffers.at(view.buffer);
        const int size = tinygltf::GetComponentSizeInBytes(a.componentType);
        if (size <= 0) Fail("an accessor has an unknown component type");
        // A byteStride of 0 means tightly packed elements: a float vec3 then advances 4 * 3 = 12
        // bytes. Interleaved data gives a larger stride.
        const size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(size) * components;
        const size_t start = view.byteOffset + a.byteOffset;
        // The last element needs its own bytes but not a full stride. Three 12-byte elements at
        // stride 16 end at 32 + 12 = 44, not 48. The count test keeps the unsigned count - 1 from
        // wrapping on an empty accessor.
        if (a.count > 0 && start + stride * (a.count - 1) + static_cast<size_t>(size) * components > buffer.data.size())
            Fail("an accessor reaches past its buffer");
        for (size_t i = 0; i < a.count; ++i)
            for (int c = 0; c < components; ++c) {
                const unsigned char* p = buffer.data.data() + start + stride * i + static_cast<size_t>(size) * c;
                float v = 0;
                switch (a.componentType) {
                    // memcpy, here and for the 16-bit types, avoids reading through a pointer that
                    // may not be aligned for the type.
                    case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, p, 4); break;
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = a.normalized ? *p / 255.0f : *p; break;
                    case TINYGLTF_COMPONENT_TYPE_BYTE: {
                        const auto b = static_cast<std::int8_t>(*p);
                        // Signed bytes reach -128, and -128 / 127 is about -1.008, so the result
                        // is clamped to -1. The 16-bit case below does the same for -32768.
                        v = a.normalized ? std::max(b / 127.0f, -1.0f) : b;
                        break;
                    }
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                        std::uint16_t s;
                        std::memcpy(&s, p, 2);
                        v = a.normalized ? s / 65535.0f : s;
                        break;
                    }
                    case TINYGLTF_COMPONENT_TYPE_SHORT: {
                        std::int16_t s;
                        std::memcpy(&s, p, 2);
                        v = a.normalized ? std::max(s / 32767.0f, -1.0f) : s;
                        break;
                    }
                    default: Fail("an attribute has an unsupported component type");
                }
                out[i * components + c] = v;
            }
        return out;
    }

    // Widens 8-, 16- and 32-bit indices to one type. The values stay relative to their primitive;
    // addMesh checks them against its vertex count and adds the base offset.
    std::vector<std::uint32_t> Indices(int accessorIndex) const {
        const tinygltf::Accessor& a = model.accessors.at(accessorIndex);
        if (a.type != TINYGLTF_TYPE_SCALAR || a.bufferView < 0) Fail("indices must be a scalar buffer");
        const tinygltf::BufferView& view = model.bufferViews.at(a.bufferView);
        const tinygltf::Buffer& buffer = model.buffers.at(view.buffer);
        const int size = tinygltf::GetComponentSizeInBytes(a.componentType);
        const size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(size);
        const size_t start = view.byteOffset + a.byteOffset;
        // size is tested first, so the reach is not computed from an unknown component type.
        if (size <= 0 || (a.count > 0 && start + stride * (a.count - 1) + size > buffer.data.size()))
            Fail("the indices reach past their buffer");
        std::vector<std::uint32_t> out(a.count);
        for (size_t i = 0; i < a.count; ++i) {
            const unsigned char* p = buffer.data.data() + start + stride * i;
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out[i] = *p; break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t s;
                    std::memcpy(&s, p, 2);
                    out[i] = s;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: std::memcpy(&out[i], p, 4); break;
                default: Fail("indices must be unsigned integers");
            }
        }
        return out;
    }
};

// A node gives either a full 16-value matrix or separate parts. The parts combine as translation *
// rotation * scale, so a point is scaled first and moved last; a missing part counts as identity.
glm::mat4 NodeMatrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        glm::dmat4 m = glm::make_mat4(node.matrix.data());
        return glm::mat4(m);
    }
    glm::mat4 m(1);
    if (node.translation.size() == 3)
        m = glm::translate(m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
    // glTF stores quaternions as x, y, z, w while this glm constructor takes w first, hence
    // element 3 leading.
    if (node.rotation.size() == 4)
        m *= glm::mat4_cast(glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
    if (node.scale.size() == 3) m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

}  // namespace

std::unique_ptr<Mesh> LoadGltfMesh(const std::filesystem::path& file, const std::string& displayName) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(&SkipImage, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    const bool binary = file.extension() == ".glb";
    const bool ok = binary ? loader.LoadBinaryFromFile(&model, &err, &warn, file.string())
                           : loader.LoadASCIIFromFile(&model, &err, &warn, file.string());
    if (!ok) throw ContentError(displayName + ": can't read the model (" + (err.empty() ? "unknown error" : err) + ")");
    // Reader holds references to model and displayName, so both must outlive it.
    const Reader reader{model, displayName};

    // These vertex arrays run in parallel: after each primitive they all have the same length,
    // with filler where an attribute is absent. A primitive's base offset therefore fits every one
    // of them.
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    std::vector<BlendShape> shapes;
    bool anyColor = false;

    // glTF (right-handed) to this engine (left-handed): mirror X.
    const glm::mat4 mirror = glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1));

    auto addMesh = [&](const tinygltf::Mesh& mesh, const glm::mat4& world) {
        // Vertices are negated in x before this matrix is applied, so the transform has to be
        // mirrored on both sides. A vertex at x = 1 under a node moved by 2 belongs at 3, mirrored
        // -3; here -1 is moved by -2 and also gives -3.
        const glm::mat4 m = mirror * world * mirror;
        // The inverse transpose keeps normals perpendicular to their surface under non-uniform
        // scale, which the plain matrix would not.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
        for (const tinygltf::Primitive& prim : mesh.primitives) {
            // Points, lines, strips and fans are skipped. A mode of -1 is tinygltf's unset value
            // and is taken as triangles, the glTF default.
            if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) continue;
            auto pos = prim.attributes.find("POSITION");
            if (pos == prim.attributes.end()) reader.Fail("a primitive has no POSITION attribute");
            const auto base = static_cast<std::uint32_t>(positions.size());
            const std::vector<float> p = reader.Floats(pos->second, 3);
            const size_t count = p.size() / 3;
            for (size_t i = 0; i < count; ++i)
                positions.push_back(glm::vec3(m * glm::vec4(-p[i * 3], p[i * 3 + 1], p[i * 3 + 2], 1)));
            if (auto n = prim.attributes.find("NORMAL"); n != prim.attributes.end()) {
                const std::vector<float> v = reader.Floats(n->second, 3);
                if (v.size() != p.size()) reader.Fail("NORMAL does not match POSITION");
                for (size_t i = 0; i < count; ++i)
                    normals.push_back(glm::normalize(normalMatrix * glm::vec3(-v[i * 3], v[i * 3 + 1], v[i * 3 + 2])));
            } else {
                // Zero marks these normals as missing. The check near the end finds them and has
                // normals recalculated for the whole mesh, including primitives that supplied
                // their own.
                normals.resize(positions.size(), glm::vec3(0));
            }
            if (auto t = prim.attributes.find("TEXCOORD_0"); t != prim.attributes.end()) {
                const std::vector<float> v = reader.Floats(t->second, 2);
                if (v.size() / 2 != count) reader.Fail("TEXCOORD_0 does not match POSITION");
                // glTF puts v = 0 at the top of the image, so v is flipped: 0.25 becomes 0.75.
                for (size_t i = 0; i < count; ++i) uvs.push_back({v[i * 2], 1.0f - v[i * 2 + 1]});
            } else {
                uvs.resize(positions.size(), glm::vec2(0));
            }
            if (auto c = prim.attributes.find("COLOR_0"); c != prim.attributes.end()) {
                // COLOR_0 may have three or four components, so the count is read from the
                // accessor. With three, alpha becomes 1.
                const int comps = tinygltf::GetNumComponentsInType(model.accessors.at(c->second).type);
                const std::vector<float> v = reader.Floats(c->second, comps);
                if (v.size() / comps != count) reader.Fail("COLOR_0 does not match POSITION");
                colors.resize(base, glm::vec4(1));
                for (size_t i = 0; i < count; ++i)
                    colors.push_back({v[i * comps], v[i * comps + 1], v[i * comps + 2], comps == 4 ? v[i * comps + 3] : 1.0f});
                anyColor = true;
            } else {
                // White filler keeps the array in step; the colours reach the mesh only if some
                // primitive supplied real ones.
                colors.resize(positions.size(), glm::vec4(1));
            }

            // glTF fronts wind counter-clockwise, this engine's clockwise: each
            // triangle's order is reversed (the mirror keeps the shape, not the winding).
            const auto start = static_cast<std::uint32_t>(indices.size());
            std::vector<std::uint32_t> list;
            if (prim.indices >= 0) {
                list = reader.Indices(prim.indices);
            } else {
                list.resize(count);
                // Without an index accessor, vertices are used in order, three to a triangle.
                for (std::uint32_t i = 0; i < count; ++i) list[i] = i;
            }
            if (list.size() % 3 != 0) reader.Fail("a triangle list has a count not divisible by 3");
            for (size_t t = 0; t < list.size(); t += 3)
                for (size_t k : {0, 2, 1}) {
                    // Compared with this primitive's own count, since an index too large here
                    // could still land on another primitive's vertex and pass the mesh-wide check
                    // in SetSubMeshes.
                    if (list[t + k] >= count) reader.Fail("an index is past the primitive's last vertex");
                    indices.push_back(base + list[t + k]);
                }
            // The range covers just this primitive: if 36 indices were present and 12 were added,
            // it is {36, 12}.
            subMeshes.push_back({start, static_cast<std::uint32_t>(indices.size() - start)});

            // Target k of every primitive adds to blend shape k.
            if (shapes.size() < prim.targets.size()) {
                const size_t old = shapes.size();
                shapes.resize(prim.targets.size());
                // The primitive that first brings in slot k also names it, from the mesh's
                // targetNames extra if that is long enough, otherwise as Shape0, Shape1 and so on.
                for (size_t k = old; k < shapes.size(); ++k) {
                    shapes[k].name = "Shape" + std::to_string(k);
                    if (mesh.extras.Has("targetNames") && mesh.extras.Get("targetNames").IsArray() &&
                        static_cast<size_t>(mesh.extras.Get("targetNames").ArrayLen()) > k)
                        shapes[k].name = mesh.extras.Get("targetNames").Get(static_cast<int>(k)).Get<std::string>();
                }
            }
            // Runs over all known shapes, not just this primitive's targets, so a shape the
            // primitive lacks still gets zero deltas for its vertices.
            for (size_t k = 0; k < shapes.size(); ++k) {
                BlendShape& shape = shapes[k];
                // Pads a shape that first appears now with zero deltas for the earlier vertices.
                // For older shapes the size already equals base and nothing changes.
                shape.deltaVertices.resize(base, glm::vec3(0));
                shape.deltaNormals.resize(base, glm::vec3(0));
                std::vector<float> dp, dn;
                if (k < prim.targets.size()) {
                    if (auto t = prim.targets[k].find("POSITION"); t != prim.targets[k].end()) dp = reader.Floats(t->second, 3);
                    if (auto t = prim.targets[k].find("NORMAL"); t != prim.targets[k].end()) dn = reader.Floats(t->second, 3);
                }
                if ((!dp.empty() && dp.size() != p.size()) || (!dn.empty() && dn.size() != p.size()))
                    reader.Fail("a morph target does not match POSITION");
                for (size_t i = 0; i < count; ++i) {
                    const glm::vec3 d = dp.empty() ? glm::vec3(0) : glm::vec3(-dp[i * 3], dp[i * 3 + 1], dp[i * 3 + 2]);
                    const glm::vec3 e = dn.empty() ? glm::vec3(0) : glm::vec3(-dn[i * 3], dn[i * 3 + 1], dn[i * 3 + 2]);
                    // A delta is an offset, not a point, so the 3x3 part is used and the node's
                    // translation is left out.
                    shape.deltaVertices.push_back(glm::mat3(m) * d);
                    shape.deltaNormals.push_back(normalMatrix * e);
                }
            }
        }
    };

    // A std::function because the lambda calls itself for child nodes. A mesh used by two nodes is
    // appended twice, once with each node's transform.
    std::function<void(int, const glm::mat4&)> visit = [&](int index, const glm::mat4& parent) {
        if (index < 0 || index >= static_cast<int>(model.nodes.size())) reader.Fail("a node index is out of range");
        const tinygltf::Node& node = model.nodes[index];
        const glm::mat4 world = parent * NodeMatrix(node);
        if (node.mesh >= 0) {
            if (node.mesh >= static_cast<int>(model.meshes.size())) reader.Fail("a mesh index is out of range");
            addMesh(model.meshes[node.mesh], world);
        }
        for (int child : node.children) visit(child, world);
    };
    if (!model.scenes.empty()) {
        // Without a default scene the first one is used.
        const int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
        for (int root : model.scenes.at(sceneIndex).nodes) visit(root, glm::mat4(1));
    } else {
        // With no scenes there is no placement to follow, so each mesh is added once,
        // untransformed.
        for (const tinygltf::Mesh& mesh : model.meshes) addMesh(mesh, glm::mat4(1));
    }
    if (indices.empty()) throw ContentError(displayName + ": the model has no triangles");

    auto mesh = std::make_unique<Mesh>();
    // A single zero normal is enough to trigger recalculation. This must be worked out before
    // normals may be moved away below.
    const bool needNormals = std::any_of(normals.begin(), normals.end(), [](const glm::vec3& n) { return n == glm::vec3(0); });
    // Vertices go first: SetSubMeshes and AddBlendShape throw if their data does not fit the
    // current vertex count.
    mesh->SetVertices(std::move(positions));
    mesh->SetUV(std::move(uvs));
    if (anyColor) mesh->SetColors(std::move(colors));
    mesh->SetSubMeshes(std::move(indices), std::move(subMeshes));
    // Recalculation reads the index list, so it has to follow SetSubMeshes.
    if (needNormals) mesh->RecalculateNormals();
    else mesh->SetNormals(std::move(normals));
    for (BlendShape& shape : shapes) mesh->AddBlendShape(std::move(shape));
    return mesh;
}

}  // namespace engine
