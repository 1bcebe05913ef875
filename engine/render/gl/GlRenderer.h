#pragma once
// Draws the 3D view with OpenGL, once per engine frame (the Draw phase):
// a shadow map for the main directional light, then every enabled camera
// (those with a render texture first, then the screen cameras, each group
// by depth) with its clear, culling mask and viewport. Renderers sharing a
// mesh, texture and shader are drawn in one instanced call. Screen cameras
// draw at the render scale and are stretched onto the frame; the overlay
// (UI, debug windows) then draws on the full-size frame, which Present puts
// on the window. Needs a current OpenGL 3.3 context.
#include <functional>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/loop/Engine.h"
#include "engine/render/gl/GlResources.h"

namespace engine {

class Camera;
class Light;
class Renderer;
class Window;

class GlRenderer final : public EngineModule {
public:
    explicit GlRenderer(Engine& engine);
    ~GlRenderer() override;

    void Draw() override;
    // After everything else has drawn (other modules may queue UI).
    int Priority() const override { return 1000; }

    // The frame's size in pixels (the window's drawable size).
    void SetFrameSize(int width, int height);
    int frameWidth() const { return _frameWidth; }
    int frameHeight() const { return _frameHeight; }
    // Drawn into the frame after the cameras (the UI and debug windows).
    void SetOverlay(std::function<void()> overlay) { _overlay = std::move(overlay); }
    // While suspended (the window out of sight) frames are not drawn.
    void SetSuspended(bool suspended) { _suspended = suspended; }
    bool suspended() const { return _suspended; }
    // Copies the frame to the window's back buffer.
    void Present(int windowWidth, int windowHeight);
    // The last frame as RGBA rows, top row first.
    std::vector<std::uint8_t> ReadFrame() const;

    GlResources& resources() { return *_resources; }
    // Frees every GPU object while the context still exists; the renderer
    // draws nothing afterwards. The window calls it before it closes.
    void ReleaseGpu();

    struct Stats {
        int drawCalls = 0;
        int visibleRenderers = 0;
        int particles = 0;
    };
    const Stats& stats() const { return _stats; }

    // Per-instance attributes: model matrix, tint and the normal matrix
    // (made on the CPU once per object rather than per vertex).
    struct Instance {
        glm::mat4 model;
        glm::vec4 tint;
        glm::vec3 normal[3];
    };

private:
    struct DrawItem {
        const GpuMesh* mesh = nullptr;
        GLuint texture = 0;
        std::uint32_t indexStart = 0, indexCount = 0;
        bool lit = true;
        bool transparent = false;
        bool receiveShadows = true;
        glm::vec2 uvScale{1};
        glm::vec2 uvOffset{0};
        float distance = 0;  // for sorting the transparent ones
        Instance instance;
    };

    void RenderShadowMap(const Camera* reference, const Light& light);
    void RenderCamera(const Camera& camera, GLuint fbo, int targetWidth, int targetHeight, float scale);
    void CollectItems(const Camera& camera, const glm::mat4& viewProj, std::vector<DrawItem>& out, bool shadowPass);
    void DrawItems(std::vector<DrawItem>& items, bool shadowPass);
    void DrawParticles(const Camera& camera, const glm::mat4& viewProj);
    const GpuMesh* MeshFor(Renderer& renderer, Mesh& mesh);
    void SetLightUniforms(GlProgram& program);

    Engine& _engine;
    std::unique_ptr<GlResources> _resources;
    std::unique_ptr<GlProgram> _meshProgram;
    std::unique_ptr<GlProgram> _shadowProgram;
    std::unique_ptr<RenderTarget> _frame;
    std::unique_ptr<RenderTarget> _scene;
    GLuint _shadowFbo = 0, _shadowMap = 0;
    int _shadowSize = 2048;
    bool _shadowsThisFrame = false;
    glm::mat4 _lightViewProj{1};
    const Light* _light = nullptr;
    int _frameWidth = 1, _frameHeight = 1;
    std::function<void()> _overlay;
    std::vector<DrawItem> _items;
    std::vector<Instance> _instanceData;
    std::unique_ptr<GpuMesh> _particleMesh;
    std::vector<float> _particleVertices;
    std::vector<std::uint32_t> _particleIndices;
    Stats _stats;
    std::uint64_t _frames = 0;
    bool _suspended = false;
};

}  // namespace engine
