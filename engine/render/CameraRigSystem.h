#pragma once
// Runs the camera rig once a frame, after every LateUpdate and before scene
// loading and UI layout: first each enabled virtual camera follows and aims
// (so it sees where its targets went this frame), then each enabled camera
// brain picks its live camera, blends and writes the main camera. Drawing
// comes later in the frame and sees the result.
#include <cstdint>
#include <vector>

#include "engine/loop/Engine.h"

namespace engine {

class CameraBrain;
class VirtualCamera;

class CameraRigSystem final : public EngineModule {
public:
    explicit CameraRigSystem(Engine& engine) : _engine(engine) {}

    void AfterLateUpdate() override;
    // Ahead of scene loading (100) and canvases (100), which may read the camera.
    int Priority() const override { return -100; }

    // Enabled virtual cameras in enable order; null where one left during a step.
    const std::vector<VirtualCamera*>& cameras() const { return _cameras; }
    const std::vector<CameraBrain*>& brains() const { return _brains; }

    void Add(VirtualCamera* camera);
    void Remove(VirtualCamera* camera);
    void Add(CameraBrain* brain);
    void Remove(CameraBrain* brain);

private:
    Engine& _engine;
    std::vector<VirtualCamera*> _cameras;
    std::vector<CameraBrain*> _brains;
    std::uint64_t _activations = 0;
    bool _stepping = false;
};

}  // namespace engine
