#pragma once
// GPU copies of what the engine describes in plain data: shader programs,
// meshes (vertex and index buffers, refreshed when a mesh's version moves),
// textures and framebuffers. Entries of destroyed objects are dropped.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include "engine/core/Object.h"

namespace engine {

class Mesh;
class Texture;
class Texture2D;
class RenderTexture;

// A linked GLSL program with its uniform locations looked up once.
class GlProgram {
public:
    GlProgram(const char* vertex, const char* fragment, const char* name);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    void Use() const { glUseProgram(_id); }
    GLint Uniform(const char* name);
    GLuint id() const { return _id; }

private:
    GLuint _id = 0;
    std::unordered_map<std::string, GLint> _uniforms;
};

// Interleaved vertex layout: position, normal, uv, colour (12 floats);
// locations 4..11 take a per-instance model matrix, tint and normal matrix.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::uint64_t version = 0;
    GLsizei vertexCount = 0;
    std::weak_ptr<LifeToken> owner;
    ~GpuMesh();
};

// A colour texture with an optional depth buffer to draw into.
struct RenderTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool hasDepth = false;
    ~RenderTarget();
    // (Re)allocates when the size or depth need changes.
    void Ensure(int w, int h, bool withDepth, bool linear = true);
};

class GlResources {
public:
    GlResources();
    ~GlResources();

    // The buffers of a mesh, uploaded or refreshed as needed.
    GpuMesh& MeshBuffers(const Mesh& mesh);
    // Vertex buffers of a deformed copy (blend shapes) that one renderer owns.
    GpuMesh& DynamicBuffers(std::int64_t key, const std::shared_ptr<LifeToken>& owner);
    static void UploadVertices(GpuMesh& gpu, const Mesh& mesh, const std::vector<float>* interleaved);
    // The GL name of a texture (a render texture's colour buffer); white when null.
    GLuint TextureId(const Texture* texture);
    // Render texture framebuffers, kept in step with their size.
    RenderTarget& Target(const RenderTexture& texture);
    // A texture from a content file (UI sprites); 0 when it can't be loaded.
    GLuint SpriteTexture(const std::string& path, glm::ivec2* size = nullptr);

    GLuint whiteTexture() const { return _white; }
    GLuint particleTexture() const { return _particle; }
    GLuint instanceBuffer() const { return _instances; }
    // Binds the per-instance attributes of `vao` to the shared instance buffer.
    void BindInstanceAttributes(GLuint vao);

    // Drops entries whose objects are gone.
    void Collect();

private:
    struct TextureEntry {
        GLuint id = 0;
        std::uint64_t version = 0;
        std::weak_ptr<LifeToken> owner;
    };
    struct SpriteEntry {
        GLuint id = 0;
        glm::ivec2 size{0};
    };
    std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> _meshes;
    std::unordered_map<std::int64_t, std::unique_ptr<GpuMesh>> _dynamic;
    std::unordered_map<const Texture*, TextureEntry> _textures;
    std::unordered_map<const RenderTexture*, std::pair<std::unique_ptr<RenderTarget>, std::weak_ptr<LifeToken>>> _targets;
    std::unordered_map<std::string, SpriteEntry> _sprites;
    GLuint _white = 0, _particle = 0, _instances = 0;
};

// Points the vertex array's attributes 0..3 at the interleaved layout of `vbo`.
void SetVertexLayout(GLuint vao, GLuint vbo);
GLuint UploadRgba(int width, int height, const std::uint8_t* pixels, bool mipmaps, bool linear, bool repeat);

}  // namespace engine
