#pragma once
// Slides the upgrade panel in from its start position when opened and back
// out when closed, deactivating it once out of sight.
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

class UI_UpgradeMenuOpenCloseAnimation : public engine::Behaviour {
public:
    // Also during a closing slide: that slide stops, so the panel stays open.
    void Show();
    // Nothing while closing or when the panel is inactive.
    void Hide();
    bool IsClosing() const { return _closing; }

    static void Reflect(engine::TypeBuilder<UI_UpgradeMenuOpenCloseAnimation>& t) {
        t.Field("_animatedRectTransform", &UI_UpgradeMenuOpenCloseAnimation::_animatedRectTransform)
            .Field("_startPosition", &UI_UpgradeMenuOpenCloseAnimation::_startPosition)
            .Field("_endPosition", &UI_UpgradeMenuOpenCloseAnimation::_endPosition)
            .Field("_appearEase", &UI_UpgradeMenuOpenCloseAnimation::_appearEase)
            .Field("_appearDuration", &UI_UpgradeMenuOpenCloseAnimation::_appearDuration)
            .Field("_disappearEase", &UI_UpgradeMenuOpenCloseAnimation::_disappearEase)
            .Field("_disappearDuration", &UI_UpgradeMenuOpenCloseAnimation::_disappearDuration)
            .Method("Show", &UI_UpgradeMenuOpenCloseAnimation::Show)
            .Method("Hide", &UI_UpgradeMenuOpenCloseAnimation::Hide);
    }

private:
    engine::Ref<engine::RectTransform> _animatedRectTransform;
    glm::vec2 _startPosition{0, -1600};
    glm::vec2 _endPosition{0, 0};
    engine::Ease _appearEase = engine::Ease::OutBack;
    float _appearDuration = 0.3f;
    engine::Ease _disappearEase = engine::Ease::InBack;
    float _disappearDuration = 0.25f;
    bool _closing = false;
    engine::Tween _slide;
};
