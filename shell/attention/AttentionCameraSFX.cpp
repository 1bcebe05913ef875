/*
 * Start hangs two listeners on the AttentionCamera found on the same object, each playing its
 * sound at this object's position, and OnDestroy takes them off through the saved handles.
 */
#include "shell/attention/AttentionCameraSFX.h"

#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"
#include "shell/attention/AttentionCamera.h"
#include "shell/audio/AudioManager.h"

void AttentionCameraSFX::Start() {
    _attentionCamera.Reset(gameObject().GetComponent<AttentionCamera>());
    if (!_attentionCamera) {
        ZanthLogger::LogError("there was no Attention camera here", this);
        return;
    }
    // Both lambdas hold a raw this, so they must not stay on the camera's events after this
    // component is gone.
    _changed = _attentionCamera->OnAttentionChanged.AddListener(
        [this] { AudioManager::PlayAtPosition(_whooshInPlayableAudioId, transform().position()); });
    _ended = _attentionCamera->OnAttentionEnd.AddListener(
        [this] { AudioManager::PlayAtPosition(_whooshOutPlayableAudioId, transform().position()); });
}

void AttentionCameraSFX::OnDestroy() {
    // Null when Start found no camera or the camera went first; there is nothing to unhook then.
    if (AttentionCamera* camera = _attentionCamera.get()) {
        camera->OnAttentionChanged.RemoveListener(_changed);
        camera->OnAttentionEnd.RemoveListener(_ended);
    }
}
