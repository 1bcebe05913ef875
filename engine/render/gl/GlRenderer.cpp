/*
 * Draws the scene's cameras into an offscreen frame, which Present copies to the window and
 * ReadFrame reads back. Draw picks the main directional light, fills its shadow map, then renders
 * the cameras, those with a render texture first, and ends with the overlay. For both the shadow
 * pass and a camera, CollectItems culls renderers into a shared item list and DrawItems sorts it
 * and merges equal items into instanced calls. The light, shadow flag and light matrix are members
 * set once per Draw and read by the later steps. GL state such as the depth mask, blending and
 * face culling carries over between methods, so each pass restores what the next relies on.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cmath>
#include <tuple>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/Shaders.h"

namespace engine {

namespace {

// The six planes of a view-projection matrix (a, b, c, d with the normal pointing inside).
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    // glm stores columns, so m[column][row] with a fixed second index picks out a matrix row. A
    // point is inside when -w <= x <= w, which gives the planes r3 + r0 and r3 - r0, and likewise
    // for y and z. The planes are left unnormalised, as the box test only looks at a sign.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    return {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

bool BoxVisible(const std::array<glm::vec4, 6>& planes, const Bounds& b) {
    for (const glm::vec4& p : planes) {
        const glm::vec3 n(p);
        // The box's reach along the plane normal. For the plane x >= 0, a box centred at x = -2
        // with extent 3 gives -2 + 3 = 1 and stays, while extent 1 gives -1 and is culled. A box
        // outside near a frustum corner can still pass, which costs a draw but loses nothing.
        const float r = glm::dot(b.extents, glm::abs(n));
        if (glm::dot(n, b.center) + p.w + r < 0) return false;
    }
    return true;
}

// Mask 5 (binary 101) holds layers 0 and 2, and -1 holds layers 0 to 31. The layer must be in
// 0..31, or the shift is undefined.
bool LayerIn(std::int32_t mask, int layer) { return (static_cast<std::uint32_t>(mask) >> layer) & 1u; }

}  // namespace

// 16 floats of model matrix, 4 of tint and 9 of normal matrix. The struct is uploaded as raw
// bytes, so padding or a new field would shift what the shader reads.
static_assert(sizeof(GlRenderer::Instance) == 29 * sizeof(float), "the instance layout of GlResources");

// Needs a current OpenGL context. The shadow map's size is fixed here, while the frame and scene
// targets get theirs from Ensure in Draw.
GlRenderer::GlRenderer(Engine& engine) : _engine(engine) {
    _resources = std::make_unique<GlResources>();
    _meshProgram = std::make_unique<GlProgram>(shaders::kMeshVertex, shaders::kMeshFragment, "mesh");
    _shadowProgram = std::make_unique<GlProgram>(shaders::kShadowVertex, shaders::kShadowFragment, "shadow");
    _frame = std::make_unique<RenderTarget>();
    _scene = std::make_unique<RenderTarget>();

    glGenTextures(1, &_shadowMap);
    glBindTexture(GL_TEXTURE_2D, _shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, _shadowSize, _shadowSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling then returns the result of a depth comparison rather than the depth: lit where the
    // tested depth is less than or equal to the stored one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowMap, 0);
    // A depth-only framebuffer: no colour attachment exists to draw to or read from.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    _particleMesh = std::make_unique<GpuMesh>();
    glGenVertexArrays(1, &_particleMesh->vao);
    glGenBuffers(1, &_particleMesh->vbo);
    glGenBuffers(1, &_particleMesh->ibo);
    // Same vertex layout and instance attributes as the meshes, so the mesh program draws
    // particles without a shader of their own.
    SetVertexLayout(_particleMesh->vao, _particleMesh->vbo);
    _resources->BindInstanceAttributes(_particleMesh->vao);
    glBindVertexArray(0);
}

// The shadow texture and framebuffer are bare ids that ReleaseGpu deletes, so it has to be called
// first, while the context exists.
GlRenderer::~GlRenderer() = default;

// A second call does nothing. `_resources` goes last and doubles as the flag that makes Draw
// return early afterwards; Present and ReadFrame check `_frame` instead.
void GlRenderer::ReleaseGpu() {
    if (!_resources) return;
    _particleMesh.reset();
    _frame.reset();
    _scene.reset();
    glDeleteFramebuffers(1, &_shadowFbo);
    glDeleteTextures(1, &_shadowMap);
    _meshProgram.reset();
    _shadowProgram.reset();
    _resources.reset();
}

void GlRenderer::SetFrameSize(int width, int height) {
    // At least 1 by 1, since a window may report a zero size and the targets need real storage.
    // The targets themselves change at the next Draw.
    _frameWidth = std::max(width, 1);
    _frameHeight = std::max(height, 1);
}

// Returns the mesh's shared buffers, or buffers private to this renderer when blend shapes are
// active. The private ones are rebuilt just when the mesh version or a weight changes, so a held
// pose costs a hash per call.
const GpuMesh* GlRenderer::MeshFor(Renderer& renderer, Mesh& mesh) {
    GpuMesh& base = _resources->MeshBuffers(mesh);
    auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(&renderer);
    if (!skinned || !skinned->hasActiveBlendShapes() || mesh.blendShapeCount() == 0) return &base;

    // Blend shapes deform on the CPU into buffers of this renderer's own.
    GpuMesh& dyn = _resources->DynamicBuffers(renderer.GetInstanceID(), renderer.lifeToken());
    std::uint64_t hash = mesh.version() * 1469598103934665603ull;
    for (float w : skinned->blendShapeWeights()) {
        // Weights are hashed by their bits, so the smallest change triggers a rebuild.
        std::uint32_t bits;
        std::memcpy(&bits, &w, 4);
        hash = (hash ^ bits) * 1099511628211ull;
    }
    glBindVertexArray(dyn.vao);
    // The index buffer binding belongs to the bound vertex array, so this lets the deformed copy
    // share the base mesh's indices. It is done on each call, outside the version check, to follow
    // the base's current buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, base.ibo);
    if (dyn.version != hash) {
        std::vector<glm::vec3> positions = mesh.vertices();
        std::vector<glm::vec3> normals = mesh.normals();
        // Missing normals are filled with up, so the loops below can index normals as far as
        // positions.
        normals.resize(positions.size(), glm::vec3(0, 1, 0));
        const auto& weights = skinned->blendShapeWeights();
        for (int s = 0; s < mesh.blendShapeCount() && s < static_cast<int>(weights.size()); ++s) {
            // Weights are percentages: 50 adds half of the shape's deltas. Shapes add up on the
            // rest pose, and each must have a delta for every vertex.
            const float w = weights[s] / 100.0f;
            if (w == 0) continue;
            const BlendShape& shape = mesh.blendShapes()[s];
            for (size_t i = 0; i < positions.size(); ++i) positions[i] += shape.deltaVertices[i] * w;
            if (!shape.deltaNormals.empty())
                for (size_t i = 0; i < normals.size(); ++i) normals[i] += shape.deltaNormals[i] * w;
        }
        // 12 floats a vertex: position 3, normal 3, uv 2, colour 4, so vertex 2 starts at float
        // 24. DrawParticles writes the same order, and both must agree with the vertex layout.
        std::vector<float> data(positions.size() * 12);
        for (size_t i = 0; i < positions.size(); ++i) {
            // Added deltas can cancel a normal out; normalising a zero vector would give NaN.
            const glm::vec3 n = glm::length(normals[i]) > 1e-6f ? glm::normalize(normals[i]) : glm::vec3(0, 1, 0);
            const glm::vec2 uv = i < mesh.uv().size() ? mesh.uv()[i] : glm::vec2(0);
            const glm::vec4 c = i < mesh.colors().size() ? mesh.colors()[i] : glm::vec4(1);
            float* v = &data[i * 12];
            v[0] = positions[i].x, v[1] = positions[i].y, v[2] = positions[i].z;
            v[3] = n.x, v[4] = n.y, v[5] = n.z, v[6] = uv.x, v[7] = uv.y;
            v[8] = c.r, v[9] = c.g, v[10] = c.b, v[11] = c.a;
        }
        GlResources::UploadVertices(dyn, mesh, &data);
        dyn.version = hash;
    }
    return &dyn;
}

// Appends to `out` without clearing it, one item per submesh. `viewProj` decides the culling, so
// the shadow pass hands in the light's matrix, while the camera supplies layers and the eye for
// distances.
void GlRenderer::CollectItems(const Camera& camera, const glm::mat4& viewProj, std::vector<DrawItem>& out,
                              bool shadowPass) {
    RenderScene* scene = RenderScene::Find();
    if (!scene) return;
    const auto planes = FrustumPlanes(viewProj);
    const glm::vec3 eye = camera.transform().position();
    for (Renderer* r : scene->renderers()) {
        const int layer = r->gameObject().layer();
        if (shadowPass) {
            // Casters follow the light's culling mask, not the camera's layers. A ShadowsOnly
            // renderer gets through here and is dropped in the camera pass below.
            if (r->shadowCastingMode() == ShadowCastingMode::Off || !_light || !LayerIn(_light->cullingMask(), layer))
                continue;
        } else {
            if (!camera.SeesLayer(layer) || r->shadowCastingMode() == ShadowCastingMode::ShadowsOnly) continue;
        }
        Mesh* mesh = r->drawnMesh();
        if (!mesh || mesh->indices().empty()) continue;
        const Bounds bounds = r->bounds();
        if (!BoxVisible(planes, bounds)) continue;
        // After culling, so blend shapes out of view are not deformed.
        const GpuMesh* gpu = MeshFor(*r, *mesh);
        const glm::mat4& model = r->transform().localToWorldMatrix();
        // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2
        // scales the normal's x by 0.5. The shadow pass skips the inverse and passes identity.
        const glm::mat3 normal = shadowPass ? glm::mat3(1) : glm::transpose(glm::inverse(glm::mat3(model)));
        const auto& materials = r->sharedMaterials();
        // A mesh without submeshes still gets one pass, which takes in its whole index list.
        const int subMeshes = std::max(mesh->subMeshCount(), 1);
        for (int s = 0; s < subMeshes; ++s) {
            DrawItem item;
            item.mesh = gpu;
            if (mesh->subMeshCount() > 0) {
                item.indexStart = mesh->subMeshes()[s].indexStart;
                item.indexCount = mesh->subMeshes()[s].indexCount;
            } else {
                item.indexCount = static_cast<std::uint32_t>(mesh->indices().size());
            }
            // A submesh past the last material reuses the last one, as engines do.
            const Material* m = materials.empty() ? nullptr : materials[std::min<size_t>(s, materials.size() - 1)];
            item.instance.model = model;
            item.instance.normal[0] = normal[0];
            item.instance.normal[1] = normal[1];
            item.instance.normal[2] = normal[2];
            if (m) {
                item.instance.tint = m->color().ToVec4();
                // Leaving the texture at 0 in the shadow pass lets casters that differ just by
                // texture share a batch.
                item.texture = shadowPass ? 0 : _resources->TextureId(m->mainTexture());
                item.lit = m->shader() != "Unlit" && m->shader() != "Particles";
                item.transparent = m->transparent();
                const Material::UvTransform uv = m->MainTextureUv(Time::timeAsDouble());
                item.uvScale = uv.scale;
                item.uvOffset = uv.offset;
            } else {
                // No material: magenta, so a missing one shows.
                item.instance.tint = glm::vec4(1, 0, 1, 1);
                item.texture = _resources->whiteTexture();
            }
            item.receiveShadows = r->receiveShadows();
            // Transparent surfaces cast no shadow.
            if (shadowPass && item.transparent) continue;
            // Measured to the centre of the whole renderer's box, so its submeshes tie; the stable
            // sort then keeps them in submesh order.
            item.distance = glm::length(bounds.center - eye);
            out.push_back(item);
        }
        // Counted once per camera, so a renderer seen by two cameras adds 2.
        if (!shadowPass) ++_stats.visibleRenderers;
    }
}

// Reorders the list it is given. The caller must already have the matching program in use and its
// per-camera uniforms set, as this sets per-batch ones alone.
void GlRenderer::DrawItems(std::vector<DrawItem>& items, bool shadowPass) {
    auto key = [](const DrawItem& d) {
        return std::make_tuple(d.transparent, d.mesh, d.texture, d.indexStart, d.indexCount, d.lit, d.receiveShadows,
                               d.uvScale.x, d.uvScale.y, d.uvOffset.x, d.uvOffset.y);
    };
    // Opaque batched by state; transparent back to front, one by one.
    std::stable_sort(items.begin(), items.end(), [&](const DrawItem& a, const DrawItem& b) {
        // Opaque items go first so their depth is in place to hide transparent ones behind them.
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.transparent) return a.distance > b.distance;
        // Mesh pointers are compared for grouping; their order carries no meaning.
        return key(a) < key(b);
    });
    GlProgram& program = shadowPass ? *_shadowProgram : *_meshProgram;
    size_t i = 0;
    bool blending = false;
    while (i < items.size()) {
        size_t j = i + 1;
        // Extends the run while the key matches: after sorting, A A A B becomes two calls, of 3
        // instances and 1. A transparent item stays a run of one, because merging could break the
        // back-to-front order.
        if (!items[i].transparent)
            while (j < items.size() && !items[j].transparent && key(items[j]) == key(items[i])) ++j;
        _instanceData.clear();
        for (size_t k = i; k < j; ++k) _instanceData.push_back(items[k].instance);
        const DrawItem& first = items[i];
        if (!shadowPass) {
            // Blending is switched just when it changes, and the sort makes that at most once per
            // list.
            if (first.transparent != blending) {
                blending = first.transparent;
                if (blending) {
                    glEnable(GL_BLEND);
                    // Alpha gets its own factors so it accumulates coverage: 0.5 over an opaque 1
                    // gives 0.5 + 1 * 0.5 = 1. The colour factors would give 0.75 and leave the
                    // target partly clear.
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                    // Transparent surfaces still test depth but don't write it, so they can't hide
                    // what is drawn after them.
                    glDepthMask(GL_FALSE);
                } else {
                    glDisable(GL_BLEND);
                    glDepthMask(GL_TRUE);
                }
            }
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, first.texture ? first.texture : _resources->whiteTexture());
            glUniform1i(program.Uniform("uLit"), first.lit ? 1 : 0);
            // 0 is no shadow, 1 hard, 2 soft. The flag matters because the shadow map keeps an
            // earlier frame's contents when no pass ran in this one.
            const int mode = (_shadowsThisFrame && first.receiveShadows && _light)
                                 ? (_light->shadows() == LightShadows::Soft ? 2 : 1)
                                 : 0;
            glUniform1i(program.Uniform("uShadowMode"), mode);
            glUniform2f(program.Uniform("uUvScale"), first.uvScale.x, first.uvScale.y);
            glUniform2f(program.Uniform("uUvOffset"), first.uvOffset.x, first.uvOffset.y);
        }
        glBindBuffer(GL_ARRAY_BUFFER, _resources->instanceBuffer());
        // Giving the buffer new storage for each batch lets the driver keep the old data for draws
        // still in flight instead of waiting.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceData.size() * sizeof(Instance)),
                     _instanceData.data(), GL_STREAM_DRAW);
        glBindVertexArray(first.mesh->vao);
        // With an index buffer bound, the pointer argument is a byte offset into it: indexStart 36
        // becomes 144.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(first.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<size_t>(first.indexStart) * sizeof(std::uint32_t)),
                                static_cast<GLsizei>(_instanceData.size()));
        ++_stats.drawCalls;
        i = j;
    }
    // A depth mask left off would also stop later depth clears from working.
    if (blending) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

// Fits an orthographic box along the light around the area in front of the reference camera.
// Without a reference it is centred from the origin and no casters are collected, which leaves an
// empty map.
void GlRenderer::RenderShadowMap(const Camera* reference, const Light& light) {
    const float distance = RenderSettings::shadowDistance();
    // The box is centred one radius ahead of the eye: a shadow distance of 40 gives radius 20 and
    // covers from the eye to 40 units ahead along the view axis.
    const float radius = std::max(distance * 0.5f, 1.0f);
    const glm::vec3 eye = reference ? reference->transform().position() : glm::vec3(0);
    const glm::vec3 forward = reference ? reference->transform().forward() : glm::vec3(0, 0, 1);
    glm::vec3 centre = eye + forward * radius;
    glm::vec3 dir = light.transform().forward();
    if (glm::length(dir) < 1e-6f) dir = glm::vec3(0, -1, 0);
    dir = glm::normalize(dir);
    // An up vector parallel to the view direction has no valid cross product, so a light within
    // about 8 degrees of vertical uses z instead.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Snap the centre to whole shadow texels so edges don't crawl as the camera moves.
    const glm::mat4 orient = glm::lookAtLH(glm::vec3(0), dir, up);
    glm::vec3 c = glm::vec3(orient * glm::vec4(centre, 1));
    const float texel = 2 * radius / static_cast<float>(_shadowSize);
    // With a texel of 0.25, 10.30 becomes 10.25. The depth along the light is left alone, since
    // moving along it doesn't shift the texel grid.
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    centre = glm::vec3(glm::inverse(orient) * glm::vec4(c, 1));
    // Standing back three radii with a far plane at six makes the box reach about three radii
    // either side of the centre, so casters between the light and the view are caught.
    const glm::mat4 view = glm::lookAtLH(centre - dir * (radius * 3), centre, up);
    const glm::mat4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.1f, radius * 6);
    _lightViewProj = proj * view;

    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glViewport(0, 0, _shadowSize, _shadowSize);
    glDisable(GL_SCISSOR_TEST);
    // Relies on the depth mask being on, which Draw sets before this pass.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glEnable(GL_CULL_FACE);
    // Drawing the faces turned away from the light, pushed back by the polygon offset, keeps lit
    // surfaces from shadowing themselves through rounding.
    glCullFace(GL_FRONT);
    _shadowProgram->Use();
    glUniformMatrix4fv(_shadowProgram->Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(_lightViewProj));
    _items.clear();
    // Any camera works for the layer-free shadow pass; culling uses the light's box.
    if (reference) CollectItems(*reference, _lightViewProj, _items, true);
    DrawItems(_items, true);
    glCullFace(GL_BACK);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Set once the map is filled; DrawItems checks it before asking for shadows.
    _shadowsThisFrame = true;
}

// The program must be in use already, as glUniform writes to the current one. Texture unit 0 is
// made active again at the end, which the texture binding in DrawParticles depends on.
void GlRenderer::SetLightUniforms(GlProgram& program) {
    const Color ambient = RenderSettings::ambientLight();
    glUniform3f(program.Uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
    if (_light) {
        const glm::vec3 d = glm::normalize(_light->transform().forward());
        const Color c = _light->color();
        const float k = _light->intensity();
        glUniform3f(program.Uniform("uLightDirection"), d.x, d.y, d.z);
        // Intensity is folded into the colour and not clamped here: 0.8 at intensity 1.5 is sent
        // as 1.2.
        glUniform3f(program.Uniform("uLightColor"), c.r * k, c.g * k, c.b * k);
        glUniform1f(program.Uniform("uShadowStrength"), _light->shadowStrength());
    } else {
        // Without a light the colour is zero, and the direction stays a unit vector so shader
        // maths on it remains valid.
        glUniform3f(program.Uniform("uLightDirection"), 0, -1, 0);
        glUniform3f(program.Uniform("uLightColor"), 0, 0, 0);
        glUniform1f(program.Uniform("uShadowStrength"), 0);
    }
    glUniformMatrix4fv(program.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(_lightViewProj));
    glUniform1i(program.Uniform("uTexture"), 0);
    glUniform1i(program.Uniform("uShadowMap"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _shadowMap);
    glActiveTexture(GL_TEXTURE0);
}

// Builds camera-facing quads on the CPU, one draw call per system. It runs within RenderCamera and
// uses the mesh program, view matrix and light uniforms set there. Particles are drawn in list
// order, without depth sorting.
void GlRenderer::DrawParticles(const Camera& camera, const glm::mat4& viewProj) {
    RenderScene* scene = RenderScene::Find();
    if (!scene || scene->particleSystems().empty()) return;
    const glm::vec3 right = camera.transform().right(), up = camera.transform().up();
    const glm::vec3 normal = -camera.transform().forward();
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUniform1i(_meshProgram->Uniform("uLit"), 0);
    glUniform1i(_meshProgram->Uniform("uShadowMode"), 0);
    glUniform2f(_meshProgram->Uniform("uUvScale"), 1, 1);
    glUniform2f(_meshProgram->Uniform("uUvOffset"), 0, 0);
    const Instance identity{glm::mat4(1), glm::vec4(1), {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)}};
    for (ParticleSystem* system : scene->particleSystems()) {
        if (system->particles().empty() || system->drawnInCanvas() ||
            !camera.SeesLayer(system->gameObject().layer()))
            continue;
        const bool local = system->simulationSpace() == ParticleSimulationSpace::Local;
        const glm::mat4& toWorld = system->transform().localToWorldMatrix();
        _particleVertices.clear();
        _particleIndices.clear();
        for (const Particle& p : system->particles()) {
            // Local positions go through the system's matrix. The transform's scale moves the
            // particles apart but does not enlarge them, as the size is applied afterwards.
            const glm::vec3 centre = local ? glm::vec3(toWorld * glm::vec4(p.position, 1)) : p.position;
            const float half = system->SizeOf(p) * 0.5f;
            const Color c = system->ColorOf(p);
            // Index of this quad's first vertex: after 3 particles the list holds 144 floats, so
            // the fourth starts at vertex 12.
            const auto base = static_cast<std::uint32_t>(_particleVertices.size() / 12);
            const glm::vec2 corners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
            for (const glm::vec2& k : corners) {
                const glm::vec3 pos = centre + (right * k.x + up * k.y) * half;
                // The corner doubles as the uv: (-1, 1) maps to (0, 1).
                _particleVertices.insert(_particleVertices.end(), {pos.x, pos.y, pos.z, normal.x, normal.y, normal.z,
                                                                   (k.x + 1) * 0.5f, (k.y + 1) * 0.5f, c.r, c.g, c.b, c.a});
            }
            _particleIndices.insert(_particleIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        _stats.particles += system->particleCount();
        const Material* material = system->material();
        const GLuint texture = material && material->mainTexture() ? _resources->TextureId(material->mainTexture())
                                                                    : _resources->particleTexture();
        // The vertices are in world space already, so the model matrix stays identity and the
        // instance carries just the material's tint.
        Instance instance = identity;
        if (material) instance.tint = material->color().ToVec4();
        glBindVertexArray(_particleMesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, _particleMesh->vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_particleVertices.size() * sizeof(float)),
                     _particleVertices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _particleMesh->ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_particleIndices.size() * sizeof(std::uint32_t)),
                     _particleIndices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, _resources->instanceBuffer());
        glBufferData(GL_ARRAY_BUFFER, sizeof(Instance), &instance, GL_STREAM_DRAW);
        glBindTexture(GL_TEXTURE_2D, texture);
        // The quads are drawn from both sides, then culling returns for the systems and passes
        // that follow.
        glDisable(GL_CULL_FACE);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(_particleIndices.size()), GL_UNSIGNED_INT, nullptr, 1);
        glEnable(GL_CULL_FACE);
        ++_stats.drawCalls;
    }
    (void)viewProj;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// `scale` converts the camera's pixel rectangle to the target's resolution: at 0.5 a 1920-wide
// view becomes 960. It is 1 for render textures and the unscaled frame.
void GlRenderer::RenderCamera(const Camera& camera, GLuint fbo, int targetWidth, int targetHeight, float scale) {
    const glm::vec4 r = camera.pixelRect() * scale;
    const int x = static_cast<int>(std::round(r.x)), y = static_cast<int>(std::round(r.y));
    const int w = std::clamp(static_cast<int>(std::round(r.z)), 1, targetWidth);
    const int h = std::clamp(static_cast<int>(std::round(r.w)), 1, targetHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    // Clears ignore the viewport but obey the scissor, so a camera covering part of the target
    // doesn't wipe the rest.
    glEnable(GL_SCISSOR_TEST);
    const CameraClearFlags flags = camera.clearFlags();
    // Skybox is cleared to the background colour just like SolidColor. Flags other than these and
    // Depth keep both colour and depth from the cameras before.
    if (flags == CameraClearFlags::SolidColor || flags == CameraClearFlags::Skybox) {
        const Color& bg = camera.backgroundColor();
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (flags == CameraClearFlags::Depth) {
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    const glm::mat4 viewProj = camera.viewProjectionMatrix();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Left-handed frame, clockwise fronts.
    glFrontFace(GL_CW);
    _meshProgram->Use();
    glUniformMatrix4fv(_meshProgram->Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    SetLightUniforms(*_meshProgram);
    // The list is shared with the shadow pass, so its casters have to go first.
    _items.clear();
    CollectItems(camera, viewProj, _items, false);
    DrawItems(_items, false);
    // Last, so opaque depth hides particles behind it; transparent items leave no depth and are
    // drawn over.
    DrawParticles(camera, viewProj);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

// Does nothing while suspended or after ReleaseGpu, and the previous frame and stats then stay as
// they were.
void GlRenderer::Draw() {
    if (!_resources || _suspended) return;
    _stats = {};
    if (++_frames % 120 == 0) _resources->Collect();
    glFrontFace(GL_CW);

    const float scale = RenderSettings::renderScale();
    const bool scaled = std::abs(scale - 1.0f) > 1e-3f;
    _frame->Ensure(_frameWidth, _frameHeight, true);
    const int sceneW = std::max(1, static_cast<int>(std::round(_frameWidth * scale)));
    const int sceneH = std::max(1, static_cast<int>(std::round(_frameHeight * scale)));
    // The extra target is used just when the render scale differs from 1; otherwise cameras draw
    // straight into the frame.
    if (scaled) _scene->Ensure(sceneW, sceneH, true);

    // Frames start black, so a view without cameras is not left with old pixels.
    glBindFramebuffer(GL_FRAMEBUFFER, _frame->fbo);
    glViewport(0, 0, _frameWidth, _frameHeight);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (scaled) {
        glBindFramebuffer(GL_FRAMEBUFFER, _scene->fbo);
        glViewport(0, 0, sceneW, sceneH);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    RenderScene* scene = RenderScene::Find();
    std::vector<Camera*> cameras = scene ? scene->SortedCameras() : std::vector<Camera*>{};
    // Cameras with a render texture go first, so screen cameras can show this frame's texture. The
    // order within both groups is kept.
    std::stable_partition(cameras.begin(), cameras.end(), [](Camera* c) { return c->targetTexture() != nullptr; });

    _light = Light::MainDirectional();
    _shadowsThisFrame = false;
    _lightViewProj = glm::mat4(1);
    if (_light && _light->shadows() != LightShadows::None && !cameras.empty()) {
        const Camera* reference = Camera::main();
        // After the partition the last entry is a screen camera if there is one, so the shadows
        // favour the visible view.
        if (!reference) reference = cameras.back();
        RenderShadowMap(reference, *_light);
    }

    for (Camera* camera : cameras) {
        if (RenderTexture* rt = camera->targetTexture()) {
            // Drawn at the texture's own size; the render scale doesn't apply.
            RenderTarget& target = _resources->Target(*rt);
            RenderCamera(*camera, target.fbo, target.width, target.height, 1.0f);
            rt->MarkRendered(_engine.time().frameCount + 1);
        } else if (scaled) {
            RenderCamera(*camera, _scene->fbo, sceneW, sceneH, scale);
        } else {
            RenderCamera(*camera, _frame->fbo, _frameWidth, _frameHeight, 1.0f);
        }
    }
    if (scaled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _scene->fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _frame->fbo);
        // Just colour is copied, since a linear filter isn't allowed for depth. The overlay comes
        // after this, so the UI stays at full resolution whatever the render scale.
        glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, _frameWidth, _frameHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _frame->fbo);
    glViewport(0, 0, _frameWidth, _frameHeight);
    if (_overlay) _overlay();
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::Present(int windowWidth, int windowHeight) {
    if (!_frame || !_frame->fbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _frame->fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A scissor left on would clip the copy to the window.
    glDisable(GL_SCISSOR_TEST);
    // At equal sizes nearest copies pixels exactly; linear is for a window whose size differs from
    // the frame's.
    const bool same = windowWidth == _frame->width && windowHeight == _frame->height;
    glBlitFramebuffer(0, 0, _frame->width, _frame->height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Returns RGBA rows from the top down with the overlay included, or an empty vector when there is
// no frame. It waits for the GPU to finish drawing, so it is costly to call each frame.
std::vector<std::uint8_t> GlRenderer::ReadFrame() const {
    std::vector<std::uint8_t> pixels;
    if (!_frame || !_frame->fbo) return pixels;
    const int w = _frame->width, h = _frame->height;
    pixels.resize(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _frame->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run bottom up; images top down.
    const size_t row = static_cast<size_t>(w) * 4;
    // Swaps rows in pairs from the outside in: with 5 rows, 0 with 4 and 1 with 3, while row 2
    // stays.
    for (int y = 0; y < h / 2; ++y) std::swap_ranges(&pixels[y * row], &pixels[y * row] + row, &pixels[(h - 1 - y) * row]);
    return pixels;
}

}  // namespace engine
