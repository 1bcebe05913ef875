/*
 * Describes a one-time burst as data: effect ids with repeat counts, and an optional place to play
 * them.
 */
#pragma once
// Plays a few pooled UI particle effects when a screen opens.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

class UI_ParticlesInitializer : public engine::Behaviour {
public:
    struct PlayableIdAndCount {
        std::string PlayableId;
        // One play unless the data says otherwise; zero or a negative count plays nothing.
        int Count = 1;
        static void Reflect(engine::TypeBuilder<PlayableIdAndCount>& t) {
            t.Field("PlayableId", &PlayableIdAndCount::PlayableId).Field("Count", &PlayableIdAndCount::Count);
        }
    };

    void Start() override;

    static void Reflect(engine::TypeBuilder<UI_ParticlesInitializer>& t) {
        t.Field("_uiParticleIds", &UI_ParticlesInitializer::_uiParticleIds)
            .Field("_playPosition", &UI_ParticlesInitializer::_playPosition);
    }

private:
    std::vector<PlayableIdAndCount> _uiParticleIds;
    // Optional; when unset, the effects play at this object's own transform.
    engine::Ref<engine::Transform> _playPosition;
};
