#pragma once
// Plays a pooled effect at a point; Play is wired to designer callbacks.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

class PlayableEffect : public engine::Behaviour {
public:
    void Play();

    static void Reflect(engine::TypeBuilder<PlayableEffect>& t) {
        t.Field("_playablePoint", &PlayableEffect::_playablePoint)
            .Field("_playableId", &PlayableEffect::_playableId)
            .Method("Play", &PlayableEffect::Play);
    }

private:
    engine::Ref<engine::Transform> _playablePoint;
    std::string _playableId;
};
