/*
 * Keeps lists of active virtual cameras and camera brains and steps both once per AfterLateUpdate.
 * Cameras update first, using an aspect ratio taken from the first brain that has an output
 * camera, or from the screen if none has. Brains then run on the poses just computed. The
 * _stepping flag links the step to Remove, which must not shift the lists while they are being
 * walked.
 */
#include "engine/render/CameraRigSystem.h"

#include <algorithm>

#include "engine/core/SafeInvoke.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {
template <class T> void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T> void RemoveFrom(std::vector<T*>& list, T* item, bool stepping) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    // Erasing here would slide later entries down one slot, so the running loop would skip one and
    // index past the end.
    if (stepping) *it = nullptr;
    else list.erase(it);
}
}  // namespace

void CameraRigSystem::Add(VirtualCamera* camera) {
    // The number rises even when the camera is already listed, so the latest Add holds the highest
    // value.
    camera->_activationSequence = ++_activations;
    AddOnce(_cameras, camera);
}

void CameraRigSystem::Remove(VirtualCamera* camera) { RemoveFrom(_cameras, camera, _stepping); }
void CameraRigSystem::Add(CameraBrain* brain) { AddOnce(_brains, brain); }
void CameraRigSystem::Remove(CameraBrain* brain) { RemoveFrom(_brains, brain, _stepping); }

void CameraRigSystem::AfterLateUpdate() {
    const float dt = _engine.time().deltaTime;
    // The dead zone is measured on the screen the main brain draws to.
    float aspect = static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
    for (CameraBrain* brain : _brains)
        if (brain)
            if (Camera* camera = brain->outputCamera()) {
                aspect = camera->aspect();
                break;
            }

    _stepping = true;
    // Cameras or brains enabled by a handler during the step join next frame.
    const size_t cameraCount = _cameras.size();
    // Indexing survives a reallocation by push_back during the step, where an iterator would
    // dangle.
    for (size_t i = 0; i < cameraCount; ++i)
        if (VirtualCamera* camera = _cameras[i]; camera && !camera->IsMarkedForDestroy())
            SafeInvoke("virtual camera update", camera, [&] { camera->UpdateState(dt, aspect); });
    const size_t brainCount = _brains.size();
    for (size_t i = 0; i < brainCount; ++i)
        if (CameraBrain* brain = _brains[i]; brain && !brain->IsMarkedForDestroy())
            SafeInvoke("camera brain update", brain, [&] { brain->ManualUpdate(dt); });
    _stepping = false;
    std::erase(_cameras, nullptr);
    std::erase(_brains, nullptr);
}

}  // namespace engine
