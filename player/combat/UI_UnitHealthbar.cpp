/*
 * Drives two fill images from the unit's health portion. Awake subscribes and Start sets both
 * fills directly; after that a loss moves the quick fill at once and eases the slow one, while a
 * gain eases the quick fill and then sets the slow one.
 */
#include "player/combat/UI_UnitHealthbar.h"

#include "core/tweens/ZanthTweenExtensions.h"

namespace ZanthGames::CombatSystem::UI {

using ZanthGames::TweenExtensions::ZanthTweenExtensions;

void UI_UnitHealthbar::Awake() {
    if (_unitHealth)
        _changed = _unitHealth->HealthChanged.Subscribe(
            [this](const UnitHealthChangedEventData& data) { OnHealthChanged(data); });
}

// Whether the health filled up before or after this start, the bar shows it as it is.
void UI_UnitHealthbar::Start() {
    if (_unitHealth) SetBoth(_unitHealth->CurrentHealthPortion());
}

void UI_UnitHealthbar::OnDestroy() {
    if (_unitHealth) _unitHealth->HealthChanged.Unsubscribe(_changed);
    // The gain tween's completion callback captures this, so no tween may outlive the component.
    _quickTween.Kill();
    _slowTween.Kill();
}

void UI_UnitHealthbar::SetBoth(float portion) {
    // A running tween would overwrite the value set below.
    _quickTween.Kill();
    _slowTween.Kill();
    if (_qickFillImage) _qickFillImage->SetFillAmount(portion);
    if (_slowFillImage) _slowFillImage->SetFillAmount(portion);
}

void UI_UnitHealthbar::OnHealthChanged(const UnitHealthChangedEventData& data) {
    const float portion = _unitHealth->CurrentHealthPortion();
    if (data.IsInitialFill) {
        SetBoth(portion);
        return;
    }
    if (data.Increased()) {
        _quickTween.Kill();
        if (_qickFillImage && _healthGainTweenSettings) {
            _quickTween = ZanthTweenExtensions::DOFillAmount(*_qickFillImage, *_healthGainTweenSettings, portion)
                              .OnComplete([this, portion] {
                                  // The slow fill catches up only when the quick one arrives: on a
                                  // gain from 0.5 to 0.7 it is set to 0.7 at the end.
                                  if (_slowFillImage) _slowFillImage->SetFillAmount(portion);
                              });
        } else {
            SetBoth(portion);
        }
        return;
    }
    // On a loss from 0.8 to 0.5 the quick fill shows 0.5 immediately and the slow one eases down
    // to it, leaving the lost part visible meanwhile. Without loss settings both jump.
    _quickTween.Kill();
    if (_qickFillImage) _qickFillImage->SetFillAmount(portion);
    _slowTween.Kill();
    if (_slowFillImage && _healthLoseSlowFillSettings)
        _slowTween = ZanthTweenExtensions::DOFillAmount(*_slowFillImage, *_healthLoseSlowFillSettings, portion);
    else if (_slowFillImage)
        _slowFillImage->SetFillAmount(portion);
}

}  // namespace ZanthGames::CombatSystem::UI
