#include "player/movement/MoveIntensitySource.h"

#include "engine/core/GameObject.h"

void CharacterMoveIntensityTracker::Awake() { _movingObject = GetComponent<IMovingObject>(); }

float CharacterMoveIntensityTracker::MoveIntensity() const {
    if (!_movingObject) return 0.0f;
    // A mover with no base speed stands still rather than dividing by zero.
    const float base = _movingObject->BaseMoveSpeed();
    return base > 0.0f ? _movingObject->CurrentMoveSpeed() / base : 0.0f;
}
