#pragma once
// A camera: how the world is projected (perspective or orthographic), what
// it clears to, which layers it sees (culling mask), its order among cameras
// (depth, lower first) and where it draws: the screen, or a render texture
// that a UI raw image shows. The screen conversions work headless too.
// Conventions: the camera looks along its +Z; screen pixels have their
// origin at the bottom-left, as the UI does.
#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Ray.h"
#include "engine/render/Texture.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera final : public Behaviour {
public:
    // The first enabled camera tagged "MainCamera"; null when there is none.
    static Camera* main();
    static int allCamerasCount();

    bool orthographic() const { return _orthographic; }
    void SetOrthographic(bool o) { _orthographic = o; }
    // Vertical, in degrees; clamped to 1e-5..179.
    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    // Half the view's height in world units.
    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float s) { _orthographicSize = s; }
    float nearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float d) { _nearClipPlane = d; }
    float farClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float d) { _farClipPlane = d; }

    CameraClearFlags clearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags f) { _clearFlags = f; }
    const Color& backgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const Color& c) { _backgroundColor = c; }

    // Bit i set: objects on layer i are drawn. -1 (all bits) by default.
    std::int32_t cullingMask() const { return _cullingMask; }
    void SetCullingMask(std::int32_t mask) { _cullingMask = mask; }
    bool SeesLayer(int layer) const { return (static_cast<std::uint32_t>(_cullingMask) >> layer) & 1u; }
    float depth() const { return _depth; }
    void SetDepth(float d) { _depth = d; }

    // Null: the screen.
    RenderTexture* targetTexture() const { return _targetTexture.get(); }
    void SetTargetTexture(RenderTexture* texture) { _targetTexture.Reset(texture); }

    // The part of the target drawn into, in 0..1 (x, y, width, height).
    const glm::vec4& rect() const { return _rect; }
    void SetRect(const glm::vec4& r) { _rect = r; }
    // The same in pixels of the target.
    glm::vec4 pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // View: world to camera space (the camera looking along +Z).
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

    // Screen points are pixels (x, y) with z the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // Viewport points are 0..1 across the camera's rect.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    // A ray from the near plane through the screen point.
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

    static void Reflect(TypeBuilder<Camera>& t);

private:
    glm::vec2 TargetSize() const;

    CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
    Color _backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    bool _orthographic = false;
    float _orthographicSize = 5;
    float _fieldOfView = 60;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000;
    float _depth = 0;
    std::int32_t _cullingMask = -1;
    glm::vec4 _rect{0, 0, 1, 1};
    Ref<RenderTexture> _targetTexture;
};

}  // namespace engine
