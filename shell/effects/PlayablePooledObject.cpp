#include "shell/effects/PlayablePooledObject.h"

#include "engine/loop/Time.h"
#include "engine/tween/Tween.h"

void PlayablePooledObject::Create() {
    PooledObject::Create();
    ResetTime();
}

void PlayablePooledObject::Spawn() {
    PooledObject::Spawn();
    ResetTime();
}

void PlayablePooledObject::Despawn() {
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
