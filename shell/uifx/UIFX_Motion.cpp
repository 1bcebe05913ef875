/*
 * Spin and shake build one tween per object while the base's list is empty, and on later plays
 * just restart them. The rattle keeps an endless sequence per object instead and decides for each
 * one whether to restart or resume it. Rotation and height are read when the tweens are built, so
 * later plays reuse those values.
 */
#include "shell/uifx/UIFX_Motion.h"

#include "engine/core/GameObject.h"

void UIFX_Spin::AnimateObject() {
    if (_effectTweens.empty())
        for (engine::Transform* object : LiveObjects()) {
            // The target is fixed here: an object at z 30 with the default 360 turns to 390.
            // FastBeyond360 keeps that full turn, where a shortest-path rotation would not move at
            // all.
            engine::Tween spin = engine::Tween::LocalRotate(*object, object->localEulerAngles() + _rotationValue,
                                                            _effectDuration, engine::RotateMode::FastBeyond360)
                                     .SetEase(engine::Ease::Linear)
                                     .SetDelay(_delay);
            if (_loop) spin.SetLoops(-1, engine::LoopType::Incremental);
            // The flag is false for a looping spin, which never completes.
            Own(spin, !_loop);
        }
    RestartTweens();
}

void UIFX_Shake::AnimateObject() {
    if (_effectTweens.empty())
        for (engine::Transform* object : LiveObjects())
            Own(engine::Tween::ShakePosition(*object, _shakeDuration, _shakeStrength, _vibrato, _randomness, false, true,
                                             engine::ShakeRandomnessMode::Full)
                    .SetDelay(_delay)
                    .Pause());
    RestartTweens();
}

void UIFX_Rattle::AnimateObject() {
    if (!_effectTweens.empty()) {
        for (engine::Tween& sequence : _effectTweens) {
            // A sequence already running starts over; a stopped one carries on.
            if (sequence.IsPlaying())
                sequence.Restart(true);
            else
                sequence.Play();
        }
        return;
    }
    for (engine::Transform* object : LiveObjects()) {
        // An object out of sight can't be measured for its rest position; the
        // ones before it keep their sequences, and nothing plays this time.
        if (!object->gameObject().activeInHierarchy()) return;
        // Both moves are based on this height, so the loop doesn't drift: from 10 with the default
        // distance, up to 12 and back to 10.
        const float y0 = object->localPosition().y;
        engine::Sequence sequence = engine::Tween::Sequence();
        sequence.Append(engine::Tween::LocalMoveY(*object, y0 + _moveUpDistance, _moveDuration).SetEase(engine::Ease::OutQuad));
        // Absolute local angles, ending at zero. With the defaults the four turns take 0.4 s and a
        // whole cycle 0.2 + 0.4 + 0.2 + 4 = 4.8 s.
        for (float angle : {_rattleAngle, -_rattleAngle, _rattleAngle, 0.0f})
            sequence.Append(
                engine::Tween::LocalRotate(*object, {0, 0, angle}, _rattleDuration).SetEase(engine::Ease::InOutSine));
        sequence.Append(engine::Tween::LocalMoveY(*object, y0, _moveDuration).SetEase(engine::Ease::InQuad));
        sequence.AppendInterval(_pauseDuration);
        sequence.SetDelay(_delay).SetLoops(-1).Pause();
        Own(sequence, false);
    }
    // Sequences are built paused and started together here, so the early return above leaves none
    // of the new ones moving.
    for (engine::Tween& sequence : _effectTweens) sequence.Play();
}
