#pragma once
// Sits next to an UnlockableObject and turns the camera to it when its guid
// unlocks during play (or at the start, when asked to).
#include <string>

#include "core/save/ILoadable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "shell/attention/AttentionCameraSettings.h"

class UnlockableObjectCameraAttention : public engine::Behaviour, public ILoadable {
public:
    int LoadOrder() const override { return AFTER_UNLOCKABLE_OBJECT; }
    void Load() override;
    void Start() override;
    void OnDestroy() override;

    const AttentionCameraSettings& settings() const { return _attentionCameraSettings; }
    bool subscribed() const { return _subscribed; }

    static void Reflect(engine::TypeBuilder<UnlockableObjectCameraAttention>& t) {
        t.Implements("ILoadable")
            .Field("_attentionCameraSettings", &UnlockableObjectCameraAttention::_attentionCameraSettings)
            .Field("_waitOneFrame", &UnlockableObjectCameraAttention::_waitOneFrame)
            .Field("_playOnStart", &UnlockableObjectCameraAttention::_playOnStart);
    }

private:
    void OnUnlocked();
    void Enqueue();
    // The guid of the UnlockableObject beside this, read at first use.
    const std::string& UnlockableId();

    AttentionCameraSettings _attentionCameraSettings;
    bool _waitOneFrame = false;
    bool _playOnStart = false;
    bool _subscribed = false;
    std::string _unlockableId;
    engine::EventHandle _unlockHandle;
};
