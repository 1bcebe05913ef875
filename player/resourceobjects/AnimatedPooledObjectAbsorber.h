#pragma once
// Swallows animated pooled objects: each one jumps from where it is into the
// receive point, turning and optionally shrinking on the way, and goes back
// to its pool when it lands. Pay spots and build sites are absorbers.
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/extensions/VectorUtils.h"
#include "core/pools/ObjectAnimationHandler.h"
#include "core/services/ZanthLogger.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "shell/effects/PlayableManager.h"

template <class TPooledObject>
class AnimatedPooledObjectAbsorber : public engine::Behaviour {
public:
    engine::Event<TPooledObject*> ObjectReceiveBegan;
    engine::Event<TPooledObject*> ObjectReceived;
    engine::Event<TPooledObject*> ObjectReceiveCompleted;

    // Editor drop-down source of effect keys; nothing to list at run time.
    virtual std::vector<std::string> IdsQuery() const { return {}; }

    // Where an object lands, local to the receive point: a random spot of a
    // flat circle of the receive radius.
    virtual glm::vec3 GetReceivePosition() const {
        if (_receiveRadius <= 0) return glm::vec3(0.0f);
        const glm::vec2 point = VectorUtils::RandomInsideCircle(_receiveRadius);
        return {point.x, 0.0f, point.y};
    }
    // The world rotation that has `object` face the absorber as it sets off.
    virtual glm::quat GetReceiveRotation(const TPooledObject& object) const {
        engine::Transform& objectTransform = const_cast<TPooledObject&>(object).Transform();
        glm::vec3 direction = transform().position() - objectTransform.position();
        direction.y = 0;
        if (glm::dot(direction, direction) < 1e-8f) return objectTransform.rotation();
        return glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0));
    }

    void Awake() override {
        _receiveEffectPool = PlayableManager::GetPool(_receiveEffectPlayableId);
        if (_receiveEffectPool)
            ObjectReceiveCompleted.Subscribe([this](TPooledObject* object) { PlayReceiveEffectPlayable(object); });
    }

    virtual void PlayReceiveEffectPlayable(TPooledObject* object) {
        _receiveEffectPool->PlayAtPosition(object->Transform().position());
    }

    virtual void ReceiveObject(TPooledObject* object) {
        if (!object) {
            ZanthLogger::LogError("Received object is null in object absorber " + gameObject().name(), this);
            return;
        }
        ObjectReceiveBegan.Raise(object);
        ObjectReceived.Raise(object);

        engine::Transform& objectTransform = object->Transform();
        objectTransform.SetRotation(GetReceiveRotation(*object));
        ObjectAnimationHandler& handler = object->AnimationHandler();
        handler.Reparent(_receivePoint ? _receivePoint.get() : &transform());

        engine::Sequence flight = engine::Tween::Sequence();
        flight.Append(engine::Tween::LocalJump(objectTransform, GetReceivePosition(), _jumpPower, _jumpCount, _duration)
                          .SetEase(_ease));
        flight.Join(engine::Tween::LocalRotate(objectTransform, _endRotation, _rotationDuration,
                                               engine::RotateMode::FastBeyond360)
                        .SetRelative()
                        .SetEase(_rotationEase));
        if (_downscale) flight.Join(engine::Tween::Scale(objectTransform, _scale, _duration).SetEase(_downscaleEase));

        // The flight may outlive this component (its object stays a child of
        // the receive point, so a destroyed absorber takes the flight along).
        engine::Ref<AnimatedPooledObjectAbsorber> self(this);
        handler.BeginAnimation(flight, [self, object] {
            if (self) self->ObjectReceiveCompleted.Raise(object);
            object->ReturnToPool();
        });
    }

    static void Reflect(engine::TypeBuilder<AnimatedPooledObjectAbsorber>& t) {
        t.Field("_receivePoint", &AnimatedPooledObjectAbsorber::_receivePoint)
            .Field("_receiveRadius", &AnimatedPooledObjectAbsorber::_receiveRadius)
            .Field("_duration", &AnimatedPooledObjectAbsorber::_duration)
            .Field("_jumpPower", &AnimatedPooledObjectAbsorber::_jumpPower)
            .Field("_jumpCount", &AnimatedPooledObjectAbsorber::_jumpCount)
            .Field("_ease", &AnimatedPooledObjectAbsorber::_ease)
            .Field("_downscale", &AnimatedPooledObjectAbsorber::_downscale)
            .Field("_downscaleEase", &AnimatedPooledObjectAbsorber::_downscaleEase)
            .Field("_scale", &AnimatedPooledObjectAbsorber::_scale)
            .Field("_endRotation", &AnimatedPooledObjectAbsorber::_endRotation)
            .Field("_rotationDuration", &AnimatedPooledObjectAbsorber::_rotationDuration)
            .Field("_rotationEase", &AnimatedPooledObjectAbsorber::_rotationEase)
            .Field("_receiveEffectPlayableId", &AnimatedPooledObjectAbsorber::_receiveEffectPlayableId);
    }

protected:
    engine::Ref<engine::Transform> _receivePoint;
    float _receiveRadius = 0;
    float _duration = 1;
    float _jumpPower = 1;
    int _jumpCount = 1;
    engine::Ease _ease = engine::Ease::Linear;
    bool _downscale = false;
    engine::Ease _downscaleEase = engine::Ease::Linear;
    glm::vec3 _scale{0.0f};
    glm::vec3 _endRotation{0.0f};
    float _rotationDuration = 1;
    engine::Ease _rotationEase = engine::Ease::Linear;
    std::string _receiveEffectPlayableId;

private:
    PlayableManager::PlayableObjectPool* _receiveEffectPool = nullptr;
};
