#pragma once
// Flashes of images and texts: from the colours they had at the first flash
// to the flash colour, back and forth forever when looping.
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/uifx/UIFXBase.h"

class UIFX_ImageFlash : public UIFXBase {
public:
    static void Reflect(engine::TypeBuilder<UIFX_ImageFlash>& t) {
        t.Base<UIFXBase>().Field("_flashColor", &UIFX_ImageFlash::_flashColor);
    }

protected:
    void AnimateObject() override;

private:
    engine::Color _flashColor = engine::Color::White();
    std::vector<engine::Ref<engine::Image>> _images;
    std::vector<engine::Color> _defaultColors;
};

class UIFX_TextFlash : public UIFXBase {
public:
    static void Reflect(engine::TypeBuilder<UIFX_TextFlash>& t) {
        t.Base<UIFXBase>().Field("_flashColor", &UIFX_TextFlash::_flashColor);
    }

protected:
    void AnimateObject() override;

private:
    engine::Color _flashColor = engine::Color::White();
    std::vector<engine::Ref<engine::Text>> _texts;
    std::vector<engine::Color> _defaultColors;
};
