#pragma once
// What every mover tells the rest of the game: how hard it is moving (0..1),
// how fast now and how fast at full intensity.
class IMovingObject {
public:
    virtual ~IMovingObject() = default;
    virtual float MoveIntensity() const = 0;
    virtual float CurrentMoveSpeed() const = 0;
    virtual float BaseMoveSpeed() const = 0;
};

// A mover whose current speed drives an animator (CharacterAnimationController).
class ICharacterMovementController {
public:
    virtual ~ICharacterMovementController() = default;
    virtual float CurrentMoveSpeed() const = 0;
};
