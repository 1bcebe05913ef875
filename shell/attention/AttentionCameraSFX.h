/*
 * Data supplies the two sound ids through Reflect, while the camera reference and the handles are
 * filled by Start and live only until OnDestroy.
 */
#pragma once
// Whooshes as the attention camera moves to a point of interest and back.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

class AttentionCamera;

class AttentionCameraSFX : public engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<AttentionCameraSFX>& t) {
        t.Field("_whooshInPlayableAudioId", &AttentionCameraSFX::_whooshInPlayableAudioId)
            .Field("_whooshOutPlayableAudioId", &AttentionCameraSFX::_whooshOutPlayableAudioId);
    }

private:
    std::string _whooshInPlayableAudioId;
    std::string _whooshOutPlayableAudioId;
    engine::Ref<AttentionCamera> _attentionCamera;
    // What AddListener returned in Start; RemoveListener needs the same handle to find the
    // listener.
    engine::EventHandle _changed;
    engine::EventHandle _ended;
};
