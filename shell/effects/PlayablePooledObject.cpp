/*
 * Keeps the lifetime countdown of a pooled effect: creating and spawning refill the remaining
 * time, updating drains it by LifetimeStep, and at zero the object asks to go back to its pool.
 */
#include "shell/effects/PlayablePooledObject.h"

#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"

void PlayablePooledObject::Create() {
    PooledObject::Create();
    ResetTime();
}

void PlayablePooledObject::Spawn() {
    PooledObject::Spawn();
    ResetTime();
}

void PlayablePooledObject::Despawn() {
    // Tweens stop before the base despawn, so none keeps moving an object that is already handed
    // back.
    KillTweens();
    PooledObject::Despawn();
}

void PlayablePooledObject::ResetTime() { _remainingTime = _lifeTime; }

void PlayablePooledObject::UpdateLifetime() {
    if (!_hasLifetime) return;
    _remainingTime -= LifetimeStep();
    if (_remainingTime <= 0) ReturnToPool();
}

void PlayablePooledObject::KillTweens() { engine::Tween::Kill(this); }

float PlayablePooledObject::LifetimeStep() const { return engine::Time::deltaTime(); }

glm::vec3 PlayablePooledObject::PointOnItsCanvas(const glm::vec3& world) const {
    const engine::Canvas* canvas = GetComponentInParent<engine::Canvas>(true);
    const engine::Camera* camera = engine::Camera::main();
    // With no canvas above the effect, or no main camera, the world point comes back unchanged.
    if (!canvas || !camera) return world;
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y, 0};
}
