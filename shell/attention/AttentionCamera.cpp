/*
 * Requests wait in a queue, and Update counts down the focus being shown and asks TryPayAttention
 * for the next one once it is over. That step swaps the two cameras, points the new one and runs
 * the request's callback, or switches both off when nothing waits. The static attention flag holds
 * the queue back while a focus runs, and code outside the class can set it too.
 */
#include "shell/attention/AttentionCamera.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"

// Acts on the index as it stands, so Switch has to come first when moving on to the next request.
void AttentionCamera::DualCamera::EnableCurrent() {
    if (engine::VirtualCamera* previous = Previous()) previous->gameObject().SetActive(false);
    if (engine::VirtualCamera* current = Current()) current->gameObject().SetActive(true);
}

void AttentionCamera::DualCamera::DisableBoth() {
    for (auto& camera : _cameras)
        if (camera) camera->gameObject().SetActive(false);
}

bool AttentionCamera::DualCamera::IsActive() const {
    const engine::VirtualCamera* current = Current();
    return current && current->gameObject().activeInHierarchy();
}

void AttentionCamera::EnqueueAttentionTarget(const AttentionCameraSettings& target, std::function<void()> onCameraFocus) {
    Live().Enqueue(target, std::move(onCameraFocus));
}

void AttentionCamera::Enqueue(const AttentionCameraSettings& target, std::function<void()> onCameraFocus) {
    if (!target.TargetTransform) {
        ZanthLogger::LogError("Provided attention target transform is null", this);
        return;
    }
    // Requests whose target died while waiting go first, so a new settings
    // object at a freed one's address is not mistaken for it.
    std::erase_if(_targetsQueue, [](const AttentionTargetWithCallback& entry) { return entry.IsGone(); });
    // Compares addresses, not contents, so two settings objects with the same target may both
    // wait. The focus now on screen has left the queue and can be queued again.
    const bool queued = std::any_of(_targetsQueue.begin(), _targetsQueue.end(),
                                    [&](const AttentionTargetWithCallback& entry) { return entry.Source == &target; });
    if (queued) {
        ZanthLogger::LogWarning("Provided attention target is already in queue", this);
        return;
    }
    // The settings are copied, so later edits do not reach the queued request. The stored address
    // is just compared, never dereferenced.
    _targetsQueue.push_back({target, std::move(onCameraFocus), &target});
}

void AttentionCamera::Awake() {
    Singleton::Awake();
    if (Instance() != this) return;
    // A level left mid-focus must not hold the next level's camera back.
    _hasAttention = false;
    _dualCamera = DualCamera(_camera1.get(), _camera2.get());
}

void AttentionCamera::OnDestroy() {
    // A duplicate instance being destroyed must not end the focus of the live one.
    if (Instance() == this) _hasAttention = false;
}

void AttentionCamera::Update() {
    const float dt = engine::Time::deltaTime();
    if (_startTimer > 0) _startTimer -= dt;
    if (_hasAttention) {
        _attentionTimer -= dt;
        // A target destroyed while shown ends its focus now: nothing is left to look at.
        if (_attentionTimer <= 0 || !_currentTargetWithCallback || _currentTargetWithCallback->IsGone())
            _hasAttention = false;
    }
    // Runs in the same update that ends a focus, so the next request starts without an idle frame
    // between them.
    TryPayAttention();
}

void AttentionCamera::TryPayAttention() {
    if (_hasAttention || _startTimer > 0) return;
    while (!_targetsQueue.empty() && _targetsQueue.front().IsGone()) _targetsQueue.pop_front();
    // Before the switch, Current is still the camera of the focus that just ended.
    ClearCameraTargets(_dualCamera.Current());
    _currentTargetWithCallback.reset();

    if (!_targetsQueue.empty()) {
        _currentTargetWithCallback = std::move(_targetsQueue.front());
        _targetsQueue.pop_front();
        // Has to be tested before Switch, which makes the other, inactive camera current. Two
        // requests in a row thus give begin, changed, changed, end.
        if (!_dualCamera.IsActive()) OnAttentionBegin.Invoke();
        _dualCamera.Switch();
        _dualCamera.EnableCurrent();
        OnAttentionChanged.Invoke();
        PointCamera(_currentTargetWithCallback->TargetSettings);
        // Comes after PointCamera sets the attention flag, so a callback that clears the flag is
        // not overwritten and the focus ends on the next update.
        if (_currentTargetWithCallback->OnCameraFocus) _currentTargetWithCallback->OnCameraFocus();
        return;
    }
    // This point is reached on every idle frame; the check makes the end event fire once per
    // chain.
    if (_dualCamera.IsActive()) {
        ClearCameraTargets(_dualCamera.Previous());
        _dualCamera.DisableBoth();
        OnAttentionEnd.Invoke();
    }
}

void AttentionCamera::PointCamera(const AttentionCameraSettings& settings) {
    // Set before the null checks, so a request without a camera still takes its full time.
    _hasAttention = true;
    _attentionTimer = settings.AttentionTime;
    engine::VirtualCamera* camera = _dualCamera.Current();
    engine::Transform* target = settings.TargetTransform.get();
    if (!camera || !target) return;
    camera->SetLookAt(target);
    camera->SetFollow(target);
    // The follow offset is added along world axes, while the aim offset turns with the target. For
    // an unrotated target at the origin, a follow offset of (0, 3, -4) and no aim offset, the
    // camera sits at (0, 3, -4) and looks along (0, -0.6, 0.8).
    const glm::vec3 position = target->position() + settings.FollowOffset;
    const glm::vec3 aim = target->position() + target->rotation() * settings.TrackedObjectOffset;
    glm::quat rotation = camera->transform().rotation();
    const glm::vec3 towards = aim - position;
    // When camera and aim point coincide there is no direction to normalize, so the camera keeps
    // its present rotation.
    if (glm::dot(towards, towards) > 1e-12f) {
        const glm::vec3 forward = glm::normalize(towards);
        // Looking almost straight up or down makes the y axis parallel to the view, which leaves
        // the roll undefined; the z axis stands in as up.
        const glm::vec3 up = std::abs(forward.y) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        rotation = glm::quatLookAtLH(forward, up);
    }
    camera->ForceCameraPosition(position, rotation);
    camera->SetFollowOffset(settings.FollowOffset);
    camera->SetAimOffset(settings.TrackedObjectOffset);
}

void AttentionCamera::ClearCameraTargets(engine::VirtualCamera* camera) {
    if (!camera) return;
    camera->SetLookAt(nullptr);
    camera->SetFollow(nullptr);
}
