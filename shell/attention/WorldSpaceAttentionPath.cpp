#include "shell/attention/WorldSpaceAttentionPath.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"

namespace {
// Shorter than this the ends meet: there is no direction to face.
constexpr float kShortestPath = 1e-4f;
}  // namespace

void WorldSpaceAttentionPath::Start() {
    if (!_meshTransform) return;
    const glm::vec3 scale = _meshTransform->localScale();
    _scaleMultiplier = scale.z != 0 ? _scaleAdjustMultiplier * (scale.x * scale.x / scale.z) : _scaleAdjustMultiplier;
}

void WorldSpaceAttentionPath::SetTarget(engine::Transform* destination) {
    _destinationTransform.Reset(destination);
    SetShown(destination != nullptr);
    Stretch();
}

void WorldSpaceAttentionPath::ClearTarget() { SetTarget(nullptr); }

void WorldSpaceAttentionPath::Update() {
    // A destination destroyed meanwhile reads as none: the path goes with it.
    if (!_destinationTransform && _pathTransform && _pathTransform->gameObject().activeSelf()) SetShown(false);
    Stretch();
}

void WorldSpaceAttentionPath::Stretch() {
    engine::Transform* destination = _destinationTransform.get();
    engine::Transform* path = _pathTransform.get();
    if (!destination || !path || !_sourceTransform) return;
    glm::vec3 a = _sourceTransform->position();
    glm::vec3 b = destination->position();
    a.y = b.y = _groundOffsetY;
    const float length = glm::distance(a, b);
    // Ends that meet (the player at the target) draw nothing rather than a
    // strip turned by a direction of zero length.
    if (_pathRenderer) _pathRenderer->SetEnabled(length >= kShortestPath);
    if (length < kShortestPath) return;
    glm::vec3 scale = path->localScale();
    scale.z = length;
    path->SetLocalScale(scale);
    path->SetPosition(a);
    path->LookAt(b);
    if (engine::Material* material = PathMaterial()) material->SetFloat(_materialScalePropId, scale.z * _scaleMultiplier);
}

void WorldSpaceAttentionPath::SetShown(bool shown) {
    if (_pathTransform) _pathTransform->gameObject().SetActive(shown);
}
