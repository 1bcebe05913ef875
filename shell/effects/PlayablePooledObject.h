#pragma once
// A pooled one-shot effect (a particle burst, a floating number, a button
// alert) played by key through PlayableManager. It goes back to its pool by
// itself once its lifetime runs out, unless it has none.
//
// The tweens of an effect target the effect component, so giving it back
// (or playing it again) stops them: a reused object is never driven by the
// fade of its previous use.
#include <glm/vec3.hpp>

#include "core/pools/PooledObject.h"
#include "engine/core/TypeRegistry.h"

class PlayablePooledObject : public PooledObject {
public:
    void Create() override;
    void Spawn() override;
    void Despawn() override;

    virtual void Play() = 0;
    virtual void ResetTime();
    // Counts the lifetime down and returns the object when it runs out.
    virtual void UpdateLifetime();

    // Where a point of the 3D world belongs for this effect: on a screen-space
    // canvas, the pixel it shows at through the main camera; elsewhere the
    // point itself. Callers with a point in the level place texts by it.
    glm::vec3 PointOnItsCanvas(const glm::vec3& world) const;

    bool HasLifetime() const { return _hasLifetime; }
    float RemainingTime() const { return _remainingTime; }

    void Update() override { UpdateLifetime(); }

    static void Reflect(engine::TypeBuilder<PlayablePooledObject>& t) {
        t.Base<PooledObject>("PooledObject")
            .Field("_hasLifetime", &PlayablePooledObject::_hasLifetime)
            .Field("_lifeTime", &PlayablePooledObject::_lifeTime);
    }

protected:
    // Stops every tween this effect started (they target the effect).
    void KillTweens();
    // The time the lifetime counts in: game time unless a kind says otherwise.
    virtual float LifetimeStep() const;

    bool _hasLifetime = true;
    float _lifeTime = 1;
    float _remainingTime = 0;
};
