/*
 * Turns engine meshes, textures and render textures into GL objects on demand and keeps them in
 * maps for later lookups. Mesh, texture and render target entries are keyed by the source object's
 * address, with a weak life token that tells whether that object still exists; a version number
 * tells whether the GPU copy of a mesh or image is stale. Lookups create or refresh entries as
 * they go, so they change GL bindings, and callers should bind what they need after the lookup,
 * not before. Collect later drops entries whose token has expired. Construction, lookups,
 * collection and destruction all call GL and need the context to be current.
 */
#include "engine/render/gl/GlResources.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/AssetProvider.h"
#include "engine/core/Serde.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Returns a shader object the caller must delete. On a compile error the shader is deleted before
// the throw, and the driver's log, cut to fit 2048 bytes, goes into the message.
GLuint Compile(GLenum kind, const char* source, const char* name) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader '") + name + "' does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertex, const char* fragment, const char* name) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name);
    _id = glCreateProgram();
    glAttachShader(_id, vs);
    glAttachShader(_id, fs);
    glLinkProgram(_id);
    // Deleting an attached shader just marks it: GL keeps it alive until the program goes, so the
    // destructor has the program alone to delete.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(_id, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader '") + name + "' does not link: " + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(_id); }

// Locations are fixed once the program is linked, so they can be cached for its lifetime. A name
// the linker doesn't know gives -1, which is cached as well; glUniform calls ignore that location.
GLint GlProgram::Uniform(const char* name) {
    auto it = _uniforms.find(name);
    if (it != _uniforms.end()) return it->second;
    GLint loc = glGetUniformLocation(_id, name);
    _uniforms.emplace(name, loc);
    return loc;
}

// Deletes GL names, so it must run with the context current. The index buffer stays 0 for meshes
// made by DynamicBuffers.
GpuMesh::~GpuMesh() {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    if (ibo) glDeleteBuffers(1, &ibo);
}

// A target that was never given storage still holds zeros here, which the GL delete calls ignore.
RenderTarget::~RenderTarget() {
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &color);
    glDeleteRenderbuffers(1, &depth);
}

// Creates GL names on first use and afterwards reallocates storage under the same names, so a
// colour texture name handed out earlier stays valid across a resize. When it does allocate, it
// leaves this framebuffer and colour texture bound.
void RenderTarget::Ensure(int w, int h, bool withDepth, bool linear) {
    // GL can't render into an empty image, so 0 x 0 becomes 1 x 1. Clamping comes before the
    // comparison below, so a repeated 0 x 0 request matches the stored 1 x 1 and returns early.
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (fbo && w == width && h == height && withDepth == hasDepth) return;
    if (!fbo) glGenFramebuffers(1, &fbo);
    if (!color) glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (withDepth) {
        if (!depth) glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    } else {
        // Attaching 0 detaches a depth buffer from an earlier call. The renderbuffer name is kept
        // and reused if depth is wanted again.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    }
    width = w;
    height = h;
    hasDepth = withDepth;
}

// Returns a new texture owned by the caller and leaves it bound. The pixels must be tightly
// packed, four bytes each.
GLuint UploadRgba(int width, int height, const std::uint8_t* pixels, bool mipmaps, bool linear, bool repeat) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // This is context-wide state and stays at 1 after the call.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // GL's default minifying filter expects mipmaps, and without them the texture would be
    // incomplete, so the filter is always set. Point filtering reads the base level even when
    // mipmaps were made.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    linear ? (mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR) : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    return id;
}

GlResources::GlResources() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    _white = UploadRgba(1, 1, white, false, false, true);
    // A soft round dot for particles without a texture.
    constexpr int kSize = 64;
    std::vector<std::uint8_t> dot(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Pixel centres map to -1..1 across the image: column 0 gives 0.5 / 64 * 2 - 1 =
            // -0.984.
            const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            std::uint8_t* p = &dot[(y * kSize + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // Alpha falls from the centre to 0 at distance 1. Pixel (31, 31) has d = 0.022 and a =
            // 0.978, giving alpha 250; corner pixel (0, 0) has d = 1.39, which clamps to a = 0 and
            // alpha 0. The colour stays white throughout, so only alpha shapes the dot.
            p[3] = static_cast<std::uint8_t>(255 * std::pow(a, 0.8f));
        }
    _particle = UploadRgba(kSize, kSize, dot.data(), true, true, false);
    glGenBuffers(1, &_instances);
}

// Clearing the maps frees meshes and targets through their destructors, while plain texture names
// are deleted by hand. Sprite entries are skipped because their names come from TextureId and
// belong to other entries.
GlResources::~GlResources() {
    _meshes.clear();
    _dynamic.clear();
    _targets.clear();
    for (auto& [t, e] : _textures) glDeleteTextures(1, &e.id);
    glDeleteTextures(1, &_white);
    glDeleteTextures(1, &_particle);
    glDeleteBuffers(1, &_instances);
}

// Each pointer call records the buffer bound at that moment in the vertex array, so the shared
// instance buffer may be refilled later but must keep its name. Leaves the vertex array bound.
void GlResources::BindInstanceAttributes(GLuint vao) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    // mat4 model (4..7), vec4 tint (8), mat3 normal matrix (9..11).
    constexpr GLsizei stride = 29 * sizeof(float);
    // A matrix attribute takes one location per column. Divisor 1 advances the data once per
    // instance instead of once per vertex.
    for (int c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(4 + c);
        glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(c * 4 * sizeof(float)));
        glVertexAttribDivisor(4 + c, 1);
    }
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16 * sizeof(float)));
    glVertexAttribDivisor(8, 1);
    // The normal matrix follows 16 floats of model and 4 of tint, so its columns start at floats
    // 20, 23 and 26. The end, 29, is the stride, and GlRenderer::Instance must keep this same
    // packed order.
    for (int c = 0; c < 3; ++c) {
        glEnableVertexAttribArray(9 + c);
        glVertexAttribPointer(9 + c, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>((20 + c * 3) * sizeof(float)));
        glVertexAttribDivisor(9 + c, 1);
    }
}

// Uploads the given interleaved floats, or builds them from the mesh when the pointer is null.
// Supplied data must use the same 12-float layout, since the vertex count is its size divided by
// 12. Indices are left to the caller.
void GlResources::UploadVertices(GpuMesh& gpu, const Mesh& mesh, const std::vector<float>* interleaved) {
    std::vector<float> data;
    if (!interleaved) {
        const size_t n = mesh.vertexCount();
        data.resize(n * 12);
        for (size_t i = 0; i < n; ++i) {
            float* v = &data[i * 12];
            const glm::vec3& p = mesh.vertices()[i];
            // Normals, uvs and colours may be shorter than the positions; missing ones become up,
            // zero and white.
            const glm::vec3 nn = i < mesh.normals().size() ? mesh.normals()[i] : glm::vec3(0, 1, 0);
            const glm::vec2 uv = i < mesh.uv().size() ? mesh.uv()[i] : glm::vec2(0);
            const glm::vec4 c = i < mesh.colors().size() ? mesh.colors()[i] : glm::vec4(1);
            v[0] = p.x, v[1] = p.y, v[2] = p.z, v[3] = nn.x, v[4] = nn.y, v[5] = nn.z;
            v[6] = uv.x, v[7] = uv.y, v[8] = c.r, v[9] = c.g, v[10] = c.b, v[11] = c.a;
        }
        interleaved = &data;
    }
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved->size() * sizeof(float)), interleaved->data(),
                 GL_DYNAMIC_DRAW);
    gpu.vertexCount = static_cast<GLsizei>(interleaved->size() / 12);
}

// The offsets come out as 0, 3, 6 and 8 floats, matching the order UploadVertices writes. Leaves
// the vertex array bound.
void SetVertexLayout(GLuint vao, GLuint vbo) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    constexpr GLsizei stride = 12 * sizeof(float);
    const int sizes[4] = {3, 3, 2, 4};
    size_t offset = 0;
    for (int a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
        offset += sizes[a];
    }
}

GpuMesh& GlResources::MeshBuffers(const Mesh& mesh) {
    // The lookup inserts an empty slot for a new mesh. It must be filled before returning, as
    // Collect dereferences slots without a null check.
    auto& slot = _meshes[&mesh];
    if (slot && slot->owner.expired()) slot.reset();  // an old mesh at a reused address
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        slot->owner = mesh.lifeToken();
        glGenVertexArrays(1, &slot->vao);
        glGenBuffers(1, &slot->vbo);
        glGenBuffers(1, &slot->ibo);
        SetVertexLayout(slot->vao, slot->vbo);
        BindInstanceAttributes(slot->vao);
    }
    if (slot->version != mesh.version()) {
        // The index buffer binding is stored in the vertex array, so this array must be bound
        // first; otherwise the bind below would alter whichever array was current.
        glBindVertexArray(slot->vao);
        UploadVertices(*slot, mesh, nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                     mesh.indices().data(), GL_STATIC_DRAW);
        slot->version = mesh.version();
    }
    return *slot;
}

// Creates buffers and layout but uploads nothing: the caller fills them through UploadVertices and
// supplies an index buffer when drawing indexed. The owner is held weakly, so the entry doesn't
// keep it alive.
GpuMesh& GlResources::DynamicBuffers(std::int64_t key, const std::shared_ptr<LifeToken>& owner) {
    auto& slot = _dynamic[key];
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        slot->owner = owner;
        glGenVertexArrays(1, &slot->vao);
        glGenBuffers(1, &slot->vbo);
        SetVertexLayout(slot->vao, slot->vbo);
        BindInstanceAttributes(slot->vao);
    }
    return *slot;
}

// Null, empty and unrecognised textures fall back to white, which leaves a tint unchanged when
// multiplied. A render texture goes through Target, which may reallocate and so change the bound
// framebuffer.
GLuint GlResources::TextureId(const Texture* texture) {
    if (!texture) return _white;
    if (auto* rt = dynamic_cast<const RenderTexture*>(texture)) return Target(*rt).color;
    auto* t2d = dynamic_cast<const Texture2D*>(texture);
    if (!t2d || t2d->width() == 0 || t2d->height() == 0) return _white;
    TextureEntry& e = _textures[texture];
    // A new texture can land at a dead one's address with the same version number, so the old
    // entry is reset before versions are compared.
    if (e.id && e.owner.expired()) {
        glDeleteTextures(1, &e.id);
        e = {};
    }
    // A changed version gets a newly made texture, which also picks up changes of size, filter and
    // wrap mode.
    if (!e.id || e.version != t2d->version()) {
        if (e.id) glDeleteTextures(1, &e.id);
        e.id = UploadRgba(t2d->width(), t2d->height(), t2d->pixels().data(), t2d->mipmaps(),
                          t2d->filterMode() != FilterMode::Point, t2d->wrapMode() == TextureWrapMode::Repeat);
        e.version = t2d->version();
        e.owner = t2d->lifeToken();
    }
    return e.id;
}

RenderTarget& GlResources::Target(const RenderTexture& texture) {
    // The map is keyed by address, so an expired owner means another texture now lives there and
    // the target is rebuilt.
    auto& [target, owner] = _targets[&texture];
    if (!target || owner.expired()) {
        target = std::make_unique<RenderTarget>();
        owner = texture.lifeToken();
    }
    // A camera's pass depth-tests even into a texture made without a depth
    // buffer (a UI preview's): the buffer is the pass's own, never sampled.
    target->Ensure(texture.width(), texture.height(), true, texture.filterMode() != FilterMode::Point);
    return *target;
}

// The throws inside the try lead to the catch below, so a missing asset source, a load error and a
// non-image all end as an entry with id 0 and size 0. That entry is cached too, so a failed path
// isn't tried again.
GLuint GlResources::SpriteTexture(const std::string& path, glm::ivec2* size) {
    auto it = _sprites.find(path);
    if (it == _sprites.end()) {
        SpriteEntry entry;
        AssetProvider* assets = World::Current() ? World::Current()->assets() : nullptr;
        try {
            if (!assets) throw ContentError(path + ": no content folder to load sprites from");
            auto* texture = dynamic_cast<Texture2D*>(&assets->LoadAsset(path));
            if (!texture) throw ContentError(path + ": not an image");
            entry.id = TextureId(texture);
            entry.size = {texture->width(), texture->height()};
        } catch (const std::exception& e) {
            // Logged once; the sprite draws as its colour alone.
            Log::Error(std::string("Can't load sprite: ") + e.what());
        }
        it = _sprites.emplace(path, entry).first;
    }
    if (size) *size = it->second.size;
    return it->second.id;
}

// Erasing a mesh or target entry frees its GL objects through the destructor, so references
// returned earlier for dead owners become invalid. Texture entries hold bare names and need the
// explicit delete. Sprite entries carry no owner and stay.
void GlResources::Collect() {
    for (auto it = _meshes.begin(); it != _meshes.end();)
        it = it->second->owner.expired() ? _meshes.erase(it) : std::next(it);
    for (auto it = _dynamic.begin(); it != _dynamic.end();)
        it = it->second->owner.expired() ? _dynamic.erase(it) : std::next(it);
    for (auto it = _targets.begin(); it != _targets.end();)
        it = it->second.second.expired() ? _targets.erase(it) : std::next(it);
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
