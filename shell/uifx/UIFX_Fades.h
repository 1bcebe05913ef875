#pragma once
// Fades of images and texts: the alpha from 0 to 1 (appear) or 1 to 0
// (disappear), made anew on every play, back and forth forever when looping.
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/uifx/UIFXBase.h"

class UIFX_ImageFade : public UIFXBase {
public:
    enum class AppearDisappearEnum : int { Appear = 0, Disappear = 1 };

    static void Reflect(engine::TypeBuilder<UIFX_ImageFade>& t) {
        t.Base<UIFXBase>().Field("_type", &UIFX_ImageFade::_type);
    }

protected:
    void AnimateObject() override;

private:
    AppearDisappearEnum _type = AppearDisappearEnum::Appear;
    std::vector<engine::Ref<engine::Image>> _images;
    std::unordered_map<const engine::Image*, engine::Color> _colors;
};

// As the image fade; a new play leaves the previous fades running and forgets them.
class UIFX_TextFade : public UIFXBase {
public:
    enum class AppearDisappearEnum : int { Appear = 0, Disappear = 1 };

    static void Reflect(engine::TypeBuilder<UIFX_TextFade>& t) {
        t.Base<UIFXBase>().Field("_type", &UIFX_TextFade::_type);
    }

protected:
    void AnimateObject() override;

private:
    AppearDisappearEnum _type = AppearDisappearEnum::Appear;
    std::vector<engine::Ref<engine::Text>> _texts;
    std::unordered_map<const engine::Text*, engine::Color> _colors;
};
