#pragma once
// Movement effects: a spin, a position shake and the rattle, a periodic
// wiggle that draws the eye to a button.
#include <glm/vec3.hpp>

#include "shell/uifx/UIFXBase.h"

// Turns the local rotation by the given degrees (past 360 kept); looping, each
// turn adds the same again.
class UIFX_Spin : public UIFXBase {
public:
    static void Reflect(engine::TypeBuilder<UIFX_Spin>& t) {
        t.Base<UIFXBase>().Field("_rotationValue", &UIFX_Spin::_rotationValue);
    }

protected:
    void AnimateObject() override;

private:
    glm::vec3 _rotationValue{0, 0, 360};
};

class UIFX_Shake : public UIFXBase {
public:
    static void Reflect(engine::TypeBuilder<UIFX_Shake>& t) {
        t.Base<UIFXBase>()
            .Field("_shakeStrength", &UIFX_Shake::_shakeStrength)
            .Field("_shakeDuration", &UIFX_Shake::_shakeDuration)
            .Field("_vibrato", &UIFX_Shake::_vibrato)
            .Field("_randomness", &UIFX_Shake::_randomness);
    }

protected:
    void AnimateObject() override;

private:
    float _shakeStrength = 0.5f;
    float _shakeDuration = 0.5f;
    int _vibrato = 10;
    float _randomness = 90;
};

// Up, a wiggle left and right, down, a pause, forever; it never completes.
class UIFX_Rattle : public UIFXBase {
public:
    static void Reflect(engine::TypeBuilder<UIFX_Rattle>& t) {
        t.Base<UIFXBase>()
            .Field("_moveUpDistance", &UIFX_Rattle::_moveUpDistance)
            .Field("_moveDuration", &UIFX_Rattle::_moveDuration)
            .Field("_rattleAngle", &UIFX_Rattle::_rattleAngle)
            .Field("_rattleDuration", &UIFX_Rattle::_rattleDuration)
            .Field("_pauseDuration", &UIFX_Rattle::_pauseDuration);
    }

protected:
    void AnimateObject() override;

private:
    float _moveUpDistance = 2;
    float _moveDuration = 0.2f;
    float _rattleAngle = 10;
    float _rattleDuration = 0.1f;
    float _pauseDuration = 4;
};
