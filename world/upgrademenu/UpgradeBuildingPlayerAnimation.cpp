/*
 * Starts a move and a rotation tween of equal duration, so both finish together; without a player
 * or target, nothing happens.
 */
#include "world/upgrademenu/UpgradeBuildingPlayerAnimation.h"

#include "engine/tween/Tween.h"

void UpgradeBuildingPlayerAnimation::AnimatePlayer(engine::GameObject* player) {
    if (!player || !_alignTransform) return;
    engine::Tween::Move(player->transform(), _alignTransform->position(), _duration);
    engine::Tween::RotateQuaternion(player->transform(), _alignTransform->rotation(), _duration);
}
