/*
 * Plays a pickup in layers: the longest Play overload sets burst counts and calls the one with
 * text, which calls the one that moves the object, which starts particles and sound. The pop-up
 * comes from a second pool, looked up once in Create; without that pool only the burst and sound
 * play.
 */
#include "shell/effects/PlayablePooledResourcePickup.h"

#include "shell/audio/AudioManager.h"
#include "shell/effects/PlayableTextWithImageAnimation.h"

void PlayablePooledResourcePickup::Create() {
    PlayablePooledObject::Create();
    _playableTextObjectPool = PlayableManager::GetPool(_playableTextId);
}

void PlayablePooledResourcePickup::Despawn() {
    Transform().SetParent(nullptr, true);
    PlayablePooledObject::Despawn();
}

void PlayablePooledResourcePickup::Play() {
    if (_particles) {
        _particles->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
        _particles->Play();
    }
    AudioManager::Play(_audioClipId);
}

void PlayablePooledResourcePickup::Play(const glm::vec3& worldPosition) {
    Transform().SetPosition(worldPosition);
    Play();
}

void PlayablePooledResourcePickup::Play(const glm::vec3& worldPosition, const std::string& text) {
    Play(worldPosition);
    if (!_playableTextObjectPool) return;
    auto* popup = _playableTextObjectPool->GetObject<PlayableTextWithImageAnimation>();
    if (!popup) return;
    // The pop-up converts the point itself, since it may sit on a screen canvas while this burst
    // stands in the level.
    popup->SetPosition(popup->PointOnItsCanvas(worldPosition)).SetText(text);
    if (_resource) popup->SetSprite(_resource->Icon());
    popup->Play();
}

void PlayablePooledResourcePickup::Play(const glm::vec3& worldPosition, const std::string& text,
                                        const std::vector<int>& emissionCounts) {
    // Counts {3, 8} set burst 0 to 3 and burst 1 to 8; an empty list changes nothing.
    for (int i = 0; i < static_cast<int>(emissionCounts.size()); ++i) UpdateBurstCount(i, emissionCounts[i]);
    Play(worldPosition, text);
}

void PlayablePooledResourcePickup::UpdateBurstCount(int index, int count) {
    if (_particles) _particles->SetBurstCount(index, count);
}

PlayablePooledResourcePickup& PlayablePooledResourcePickup::SetParent(engine::Transform* parent) {
    Transform().SetParent(parent, true);
    return *this;
}
