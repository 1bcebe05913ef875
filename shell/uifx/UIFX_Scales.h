/*
 * Each class adds its own sizes, and some an easing, to what UIFXBase provides, and plays them
 * through AnimateObject. Reflect registers those fields under string names on top of the base's,
 * and the initialisers here are the values used unless something sets others.
 */
#pragma once
// Scale effects: a pulse that never ends, a scale to a size, a horizontal
// grow from nothing and a scale between two given sizes.
#include <glm/vec3.hpp>

#include "engine/tween/Ease.h"
#include "shell/uifx/UIFXBase.h"

// Back and forth between two sizes forever; it never completes.
class UIFX_Pulse : public UIFXBase {
public:
    // The strings are independent of the member names: a renamed member can keep its string, so
    // lookups by name still match.
    static void Reflect(engine::TypeBuilder<UIFX_Pulse>& t) {
        t.Base<UIFXBase>()
            .Field("_startingScale", &UIFX_Pulse::_startingScale)
            .Field("_finalScale", &UIFX_Pulse::_finalScale);
    }

protected:
    void AnimateObject() override;

private:
    float _startingScale = 1;
    // The far end of the swing, by default a tenth larger than the start.
    float _finalScale = 1.1f;
};

// One uniform target and no starting size, so it can grow or shrink an object depending on its
// present scale.
class UIFX_Scale : public UIFXBase {
public:
    static void Reflect(engine::TypeBuilder<UIFX_Scale>& t) {
        t.Base<UIFXBase>().Field("_finalScale", &UIFX_Scale::_finalScale).Field("_ease", &UIFX_Scale::_ease);
    }

protected:
    void AnimateObject() override;

private:
    float _finalScale = 1;
    engine::Ease _ease = engine::Ease::OutQuad;
};

// Works on x alone; with the defaults the width goes from 0 to 1 while height and depth stay.
class UIFX_HorizontalScale : public UIFXBase {
public:
    static void Reflect(engine::TypeBuilder<UIFX_HorizontalScale>& t) {
        t.Base<UIFXBase>()
            .Field("_startingScale", &UIFX_HorizontalScale::_startingScale)
            .Field("_finalScale", &UIFX_HorizontalScale::_finalScale);
    }

protected:
    void AnimateObject() override;

private:
    float _startingScale = 0;
    float _finalScale = 1;
};

// Sizes are given per axis, so {1, 2, 1} stretches the height alone.
class UIFX_ScaleValued : public UIFXBase {
public:
    static void Reflect(engine::TypeBuilder<UIFX_ScaleValued>& t) {
        t.Base<UIFXBase>()
            .Field("_startScale", &UIFX_ScaleValued::_startScale)
            .Field("_endScale", &UIFX_ScaleValued::_endScale)
            .Field("_ease", &UIFX_ScaleValued::_ease);
    }

protected:
    void AnimateObject() override;

private:
    glm::vec3 _startScale{1};
    glm::vec3 _endScale{1.5f};
    engine::Ease _ease = engine::Ease::InOutSine;
};
