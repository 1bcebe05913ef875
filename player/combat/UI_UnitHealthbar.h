#pragma once
// A unit's health bar: a quick fill that jumps on a loss (and eases up on a
// gain) over a slow fill that trails it.
#include "core/tweens/SharedImageFillTweenSettingsSO.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "player/combat/UnitHealth.h"

namespace ZanthGames::CombatSystem::UI {

class UI_UnitHealthbar : public engine::Behaviour {
public:
    // Set up from code (tests, tools) before the object goes live.
    void Configure(UnitHealth* health, SharedImageFillTweenSettingsSO* loseSettings,
                   SharedImageFillTweenSettingsSO* gainSettings, engine::Image* quick, engine::Image* slow) {
        _unitHealth = health;
        _healthLoseSlowFillSettings = loseSettings;
        _healthGainTweenSettings = gainSettings;
        _qickFillImage = quick;
        _slowFillImage = slow;
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<UI_UnitHealthbar>& t) {
        t.Field("_unitHealth", &UI_UnitHealthbar::_unitHealth)
            .Field("_healthLoseSlowFillSettings", &UI_UnitHealthbar::_healthLoseSlowFillSettings)
            .Field("_healthGainTweenSettings", &UI_UnitHealthbar::_healthGainTweenSettings)
            .Field("_qickFillImage", &UI_UnitHealthbar::_qickFillImage)
            .Field("_slowFillImage", &UI_UnitHealthbar::_slowFillImage);
    }

private:
    void OnHealthChanged(const UnitHealthChangedEventData& data);
    void SetBoth(float portion);

    engine::Ref<UnitHealth> _unitHealth;
    SharedImageFillTweenSettingsSO* _healthLoseSlowFillSettings = nullptr;
    SharedImageFillTweenSettingsSO* _healthGainTweenSettings = nullptr;
    engine::Ref<engine::Image> _qickFillImage;
    engine::Ref<engine::Image> _slowFillImage;
    engine::Tween _quickTween;
    engine::Tween _slowTween;
    engine::EventHandle _changed;
};

}  // namespace ZanthGames::CombatSystem::UI
