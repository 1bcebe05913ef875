#pragma once
// How hard something is moving, 0..1, for effects that sway or look around
// while their carrier walks.
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "player/movement/MovementInterfaces.h"

class MoveIntensitySource : public engine::Behaviour {
public:
    virtual float MoveIntensity() const = 0;

    static void Reflect(engine::TypeBuilder<MoveIntensitySource>&) {}
};

// The mover on the same object: its current speed over its base speed.
class CharacterMoveIntensityTracker : public MoveIntensitySource {
public:
    float MoveIntensity() const override;
    bool IsMoving() const { return MoveIntensity() > 0.001f; }

    void Awake() override;

    static void Reflect(engine::TypeBuilder<CharacterMoveIntensityTracker>& t) {
        t.Base<MoveIntensitySource>("MoveIntensitySource");
    }

private:
    IMovingObject* _movingObject = nullptr;
};
