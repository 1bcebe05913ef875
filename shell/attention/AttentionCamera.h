#pragma once
// Turns the view to queued points of interest, one at a time for a fixed
// time each, on two virtual cameras taken in turn so the rig's brain blends
// from one request to the next; when the queue runs dry both go off and the
// gameplay camera takes over again.
#include <array>
#include <deque>
#include <functional>
#include <optional>

#include "core/services/Singleton.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/VirtualCamera.h"
#include "shell/attention/AttentionCameraSettings.h"

class AttentionCamera : public Singleton<AttentionCamera> {
public:
    struct AttentionTargetWithCallback {
        AttentionCameraSettings TargetSettings;
        std::function<void()> OnCameraFocus;  // may be empty
        // Who asked: the same settings object may wait in the queue only once.
        const AttentionCameraSettings* Source = nullptr;

        // Its target was destroyed (or never set): nothing left to look at.
        bool IsGone() const { return !TargetSettings.TargetTransform; }
    };

    // The two cameras taken in turn.
    class DualCamera {
    public:
        DualCamera() = default;
        DualCamera(engine::VirtualCamera* first, engine::VirtualCamera* second) {
            _cameras[0].Reset(first);
            _cameras[1].Reset(second);
        }
        int CurrentIndex() const { return _currentCameraIndex; }
        int PreviousIndex() const { return (_currentCameraIndex + 1) % 2; }
        engine::VirtualCamera* Current() const { return _cameras[CurrentIndex()].get(); }
        engine::VirtualCamera* Previous() const { return _cameras[PreviousIndex()].get(); }
        void Switch() { _currentCameraIndex = PreviousIndex(); }
        void EnableCurrent();
        void DisableBoth();
        // A focus chain is running.
        bool IsActive() const;

    private:
        std::array<engine::Ref<engine::VirtualCamera>, 2> _cameras;
        int _currentCameraIndex = 0;
    };

    // Queues a focus. `target` identifies the request: asking again with the
    // same settings object while it waits is refused with a warning.
    static void EnqueueAttentionTarget(const AttentionCameraSettings& target, std::function<void()> onCameraFocus = {});

    static bool HasAttention() { return _hasAttention; }
    static void SetHasAttention(bool value) { _hasAttention = value; }

    static engine::EventHandle AddAttentionBeginListener(std::function<void()> listener) {
        return Live().OnAttentionBegin.AddListener(std::move(listener));
    }
    static void RemoveAttentionBeginListener(engine::EventHandle& handle) { Live().OnAttentionBegin.RemoveListener(handle); }
    static engine::EventHandle AddAttentionEndListener(std::function<void()> listener) {
        return Live().OnAttentionEnd.AddListener(std::move(listener));
    }
    static void RemoveAttentionEndListener(engine::EventHandle& handle) { Live().OnAttentionEnd.RemoveListener(handle); }

    void Setup(engine::VirtualCamera* camera1, engine::VirtualCamera* camera2, float startTimer = 0) {
        _camera1.Reset(camera1);
        _camera2.Reset(camera2);
        _startTimer = startTimer;
        _dualCamera = DualCamera(camera1, camera2);
    }
    const DualCamera& dualCamera() const { return _dualCamera; }
    size_t QueuedCount() const { return _targetsQueue.size(); }
    float startTimer() const { return _startTimer; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    engine::CallbackList<> OnAttentionBegin;
    engine::CallbackList<> OnAttentionChanged;
    engine::CallbackList<> OnAttentionEnd;

    static void Reflect(engine::TypeBuilder<AttentionCamera>& t) {
        t.Base<Singleton<AttentionCamera>>("Singleton<AttentionCamera>")
            .Field("_camera1", &AttentionCamera::_camera1)
            .Field("_camera2", &AttentionCamera::_camera2)
            .Field("_startTimer", &AttentionCamera::_startTimer)
            .Field("OnAttentionBegin", &AttentionCamera::OnAttentionBegin)
            .Field("OnAttentionChanged", &AttentionCamera::OnAttentionChanged)
            .Field("OnAttentionEnd", &AttentionCamera::OnAttentionEnd);
    }

private:
    void Enqueue(const AttentionCameraSettings& target, std::function<void()> onCameraFocus);
    void TryPayAttention();
    void PointCamera(const AttentionCameraSettings& settings);
    void ClearCameraTargets(engine::VirtualCamera* camera);

    engine::Ref<engine::VirtualCamera> _camera1;
    engine::Ref<engine::VirtualCamera> _camera2;
    float _startTimer = 0;
    float _attentionTimer = 0;
    DualCamera _dualCamera;
    std::optional<AttentionTargetWithCallback> _currentTargetWithCallback;
    std::deque<AttentionTargetWithCallback> _targetsQueue;

    inline static bool _hasAttention = false;
};
