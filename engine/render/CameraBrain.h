#pragma once
// Sits next to a Camera and shows the virtual cameras through it: each frame
// (after LateUpdate, see CameraRigSystem) it takes the live virtual camera
// of highest priority, the one activated last among equals, blends to it
// when it changes (the default blend, or a custom one for the pair; a cut
// when the time is 0) and writes the pose into its transform and the lens
// into the Camera. Without any live virtual camera the Camera is left alone.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/CameraBlend.h"

namespace engine {

class Camera;
class VirtualCamera;

class CameraBrain final : public Behaviour {
public:
    // The brain on the main camera's object; null when there is none.
    static CameraBrain* ForMainCamera();

    VirtualCamera* ActiveVirtualCamera() const { return _active.get(); }
    bool IsBlending() const { return _blend.has_value(); }
    const CameraBlend* ActiveBlend() const { return _blend ? &*_blend : nullptr; }
    // Shown now: the active camera, or the one a blend is leaving.
    bool IsLive(const VirtualCamera& camera) const;
    // The pose and lens written last; meaningful once a virtual camera was live.
    const CameraState& currentState() const { return _state; }
    // The Camera on this object (null: only the transform is driven).
    Camera* outputCamera() const;

    const BlendDefinition& defaultBlend() const { return _defaultBlend; }
    void SetDefaultBlend(const BlendDefinition& blend) { _defaultBlend = blend; }
    const std::vector<CustomBlend>& customBlends() const { return _customBlends; }
    void SetCustomBlends(std::vector<CustomBlend> blends) { _customBlends = std::move(blends); }
    // The blend used from one camera to another: the exact pair, else any
    // camera to `to`, else `from` to any camera, else the default.
    BlendDefinition BlendBetween(const VirtualCamera* from, const VirtualCamera& to) const;
    BlendDefinition BlendBetween(std::string_view fromName, std::string_view toName) const;

    // (incoming, outgoing), raised when the active virtual camera changes;
    // either may be null (nothing live; the outgoing one destroyed).
    Event<VirtualCamera*, VirtualCamera*> activeCameraChanged;

    // One frame: pick, blend, write. The rig calls it after the virtual cameras updated.
    void ManualUpdate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    ~CameraBrain() override;

    static void Reflect(TypeBuilder<CameraBrain>& t);

private:
    VirtualCamera* PickLiveCamera() const;
    void Write(const CameraState& state);

    BlendDefinition _defaultBlend{BlendStyle::EaseInOut, 2};
    std::vector<CustomBlend> _customBlends;

    Ref<VirtualCamera> _active;
    bool _hadActive = false;  // a camera was live last frame, even if it is destroyed now
    std::string _activeName;  // for the custom blend away from a camera that is gone
    std::optional<CameraBlend> _blend;
    bool _blendStartedThisFrame = false;
    CameraState _state;
    bool _hasState = false;
};

}  // namespace engine
