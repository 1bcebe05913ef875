#pragma once
// The pop of a resource being picked up: a particle burst and a sound, and
// optionally a text-with-icon pop-up ("+5" beside the resource's icon) at
// the same place, taken from its own pool.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "player/resources/Resource.h"
#include "shell/effects/PlayableManager.h"
#include "shell/effects/PlayablePooledObject.h"

class PlayablePooledResourcePickup : public PlayablePooledObject {
public:
    void Create() override;
    // Unparented too, in case a user hung it under something of its own.
    void Despawn() override;

    void Play() override;
    void Play(const glm::vec3& worldPosition);
    void Play(const glm::vec3& worldPosition, const std::string& text);
    // Burst i takes emissionCounts[i] particles first.
    void Play(const glm::vec3& worldPosition, const std::string& text, const std::vector<int>& emissionCounts);
    void UpdateBurstCount(int index, int count);
    PlayablePooledResourcePickup& SetParent(engine::Transform* parent);

    engine::ParticleSystem* Particles() const { return _particles.get(); }

    static void Reflect(engine::TypeBuilder<PlayablePooledResourcePickup>& t) {
        t.Base<PlayablePooledObject>("PlayablePooledObject")
            .Field("_playableTextId", &PlayablePooledResourcePickup::_playableTextId)
            .Field("_audioClipId", &PlayablePooledResourcePickup::_audioClipId)
            .Field("_particles", &PlayablePooledResourcePickup::_particles)
            .Field("_resource", &PlayablePooledResourcePickup::_resource);
    }

private:
    std::string _playableTextId;
    std::string _audioClipId;
    engine::Ref<engine::ParticleSystem> _particles;
    Resource* _resource = nullptr;
    PlayableManager::PlayableObjectPool* _playableTextObjectPool = nullptr;
};
