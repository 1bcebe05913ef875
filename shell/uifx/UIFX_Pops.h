#pragma once
// Pops: scaling in from nothing or out to nothing, and sliding a UI
// rectangle between two anchored positions.
#include <glm/vec3.hpp>

#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"
#include "shell/uifx/UIFXBase.h"

// Scale 0 to 1, with no delay.
class UIFX_PopIn : public UIFXBase {
public:
    static void Reflect(engine::TypeBuilder<UIFX_PopIn>& t) { t.Base<UIFXBase>().Field("_ease", &UIFX_PopIn::_ease); }

protected:
    void AnimateObject() override;

private:
    engine::Ease _ease = engine::Ease::OutBack;
};

// Scale 1 to 0, with no delay, made anew on every play.
class UIFX_PopOut : public UIFXBase {
public:
    static void Reflect(engine::TypeBuilder<UIFX_PopOut>& t) { t.Base<UIFXBase>().Field("_ease", &UIFX_PopOut::_ease); }

protected:
    void AnimateObject() override;

private:
    engine::Ease _ease = engine::Ease::InBack;
};

// The anchored position from start to end (x and y).
class UIFX_PopUp : public UIFXBase {
public:
    static void Reflect(engine::TypeBuilder<UIFX_PopUp>& t) {
        t.Base<UIFXBase>()
            .Field("_ease", &UIFX_PopUp::_ease)
            .Field("_startPosition", &UIFX_PopUp::_startPosition)
            .Field("_endPosition", &UIFX_PopUp::_endPosition);
    }

protected:
    void AnimateObject() override;
    virtual bool SnapsToEndAtCompletion() const { return false; }

    engine::Ease _ease = engine::Ease::OutQuad;
    glm::vec3 _startPosition{0};
    glm::vec3 _endPosition{0};
};

// As the pop-up, and the rectangle is put exactly at the end when it completes.
class UIFX_PopDown : public UIFX_PopUp {
public:
    static void Reflect(engine::TypeBuilder<UIFX_PopDown>& t) { t.Base<UIFX_PopUp>(); }

protected:
    bool SnapsToEndAtCompletion() const override { return true; }
};
