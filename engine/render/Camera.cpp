/*
 * Turns a camera's pose and lens settings into view and projection matrices, and converts points
 * between world, viewport and screen pixels with them. The conversions to the screen go through
 * the matrices and then pixelRect; the way back unprojects a ray and walks along it to the wanted
 * depth. Matrices and pixel sizes are computed afresh on each call, so a changed pose, lens or
 * target shows at once. Enabling and disabling keeps the render scene's camera list current, which
 * the static lookups read.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/RenderScene.h"
#include "engine/ui/Screen.h"

namespace engine {

// The list holds cameras between OnEnable and OnDisable, so with several tagged ones the first in
// list order wins.
Camera* Camera::main() {
    RenderScene* scene = RenderScene::Find();
    if (!scene) return nullptr;
    for (Camera* c : scene->cameras())
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

int Camera::allCamerasCount() {
    RenderScene* scene = RenderScene::Find();
    return scene ? static_cast<int>(scene->cameras().size()) : 0;
}

// The projection divides by the tangent of half this angle, which is 0 at 0 degrees and unbounded
// at 180.
void Camera::SetFieldOfView(float degrees) { _fieldOfView = std::clamp(degrees, 1e-5f, 179.0f); }

glm::vec2 Camera::TargetSize() const {
    if (RenderTexture* t = _targetTexture.get()) return {t->width(), t->height()};
    return {Screen::width(), Screen::height()};
}

glm::vec4 Camera::pixelRect() const {
    const glm::vec2 size = TargetSize();
    // A rect of (0.5, 0, 0.5, 1) on a 1920x1080 target gives (960, 0, 960, 1080), the right half.
    return {_rect.x * size.x, _rect.y * size.y, _rect.z * size.x, _rect.w * size.y};
}

// Rounds to the nearest pixel and never reports less than 1, even for an empty rect.
int Camera::pixelWidth() const { return std::max(1, static_cast<int>(pixelRect().z + 0.5f)); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(pixelRect().w + 0.5f)); }

float Camera::aspect() const {
    const glm::vec4 r = pixelRect();
    return r.w > 0 ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
    // The inverse of the camera's pose, scale left out.
    const Transform& t = transform();
    const glm::mat4 rotation = glm::mat4_cast(glm::inverse(t.rotation()));
    // Translating after the rotation in the product means a point is first moved relative to the
    // camera, then rotated. From (0, 0, -10) with no rotation, the world origin lands at view z
    // 10.
    return glm::translate(rotation, -t.position());
}

glm::mat4 Camera::projectionMatrix() const {
    // With orthographic size 5 and aspect 2 the view is 10 units high and 20 wide. Both
    // projections map depth to -1..1, which ViewportPointToRay relies on.
    const float a = aspect();
    if (_orthographic)
        return glm::orthoLH_NO(-_orthographicSize * a, _orthographicSize * a, -_orthographicSize, _orthographicSize,
                               _nearClipPlane, _farClipPlane);
    return glm::perspectiveLH_NO(glm::radians(_fieldOfView), a, _nearClipPlane, _farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1);
    const glm::vec4 clip = projectionMatrix() * view;
    const float w = clip.w != 0 ? clip.w : 1e-12f;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    const glm::vec4 r = pixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    const glm::mat4 inverse = glm::inverse(viewProjectionMatrix());
    const glm::vec2 ndc = viewport * 2.0f - 1.0f;
    // Unprojects the same viewport point at both ends of the depth range. Taking the direction
    // from the two points suits either projection: the rays fan out in perspective and run
    // parallel in orthographic. The division by w must come before the subtraction.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1, 1);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1, 1);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const glm::vec4 r = pixelRect();
    return ViewportPointToRay({(screen.x - r.x) / r.z, (screen.y - r.y) / r.w});
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    // The point on the ray whose distance along the camera's forward is z.
    const Ray ray = ViewportPointToRay({viewport.x, viewport.y});
    const glm::vec3 forward = transform().forward();
    const glm::vec3 camera = transform().position();
    // The ray's direction has length 1, so this is the depth gained per unit travelled. For z 10,
    // a start depth of 0.3 and a ray 60 degrees off forward, the step is (10 - 0.3) / 0.5 = 19.4
    // units.
    const float along = glm::dot(ray.direction, forward);
    const float startDepth = glm::dot(ray.origin - camera, forward);
    return ray.origin + ray.direction * ((viewport.z - startDepth) / (along != 0 ? along : 1e-12f));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec4 r = pixelRect();
    return ViewportToWorldPoint({(screen.x - r.x) / r.z, (screen.y - r.y) / r.w, screen.z});
}

void Camera::OnEnable() {
    if (auto* scene = RenderScene::Current()) RenderScene::Add(scene->_cameras, this);
}

void Camera::OnDisable() {
    if (auto* scene = RenderScene::Find()) RenderScene::Remove(scene->_cameras, this);
}

Camera::~Camera() {
    // The scene hands out plain pointers to its cameras, so this one must leave the list before
    // its memory goes.
    if (auto* scene = RenderScene::Find()) RenderScene::Remove(scene->_cameras, this);
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
    // The target texture isn't among the registered fields.
    t.Field("_clearFlags", &Camera::_clearFlags)
        .Field("_backgroundColor", &Camera::_backgroundColor)
        .Field("_orthographic", &Camera::_orthographic)
        .Field("_orthographicSize", &Camera::_orthographicSize)
        .Field("_fieldOfView", &Camera::_fieldOfView)
        .Field("_nearClipPlane", &Camera::_nearClipPlane)
        .Field("_farClipPlane", &Camera::_farClipPlane)
        .Field("_depth", &Camera::_depth)
        .Field("_cullingMask", &Camera::_cullingMask)
        .Field("_rect", &Camera::_rect);
}

}  // namespace engine
