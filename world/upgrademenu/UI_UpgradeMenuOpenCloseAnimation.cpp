#include "world/upgrademenu/UI_UpgradeMenuOpenCloseAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/UiTweens.h"

void UI_UpgradeMenuOpenCloseAnimation::Show() {
    gameObject().SetActive(true);
    // A closing slide left running would deactivate the panel just reopened.
    _slide.Kill();
    _closing = false;
    if (!_animatedRectTransform) return;
    _animatedRectTransform->SetAnchoredPosition(_startPosition);
    _slide = engine::UiTween::AnchorPos(*_animatedRectTransform, _endPosition, _appearDuration).SetEase(_appearEase);
}

void UI_UpgradeMenuOpenCloseAnimation::Hide() {
    if (_closing || !gameObject().activeInHierarchy() || !_animatedRectTransform) return;
    _slide.Kill();
    // Marked at once rather than at the tween's first step, so a second Hide
    // in the same frame starts no second slide.
    _closing = true;
    _slide = engine::UiTween::AnchorPos(*_animatedRectTransform, _startPosition, _disappearDuration)
                 .SetEase(_disappearEase)
                 .OnComplete([this] {
                     gameObject().SetActive(false);
                     _closing = false;
                 });
}
