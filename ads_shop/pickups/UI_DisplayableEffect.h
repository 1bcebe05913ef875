#pragma once
// One icon of the bar of running effects: the effect's sprite and, for a
// timed effect, a countdown ("mm:ss") and a draining filler. It ends itself
// when the time runs out, announcing it, and scales away.
#include <vector>

#include "ads_shop/pickups/RewardedAdTypes.h"
#include "core/tweens/TweenSettings.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ZanthGames::Monetization::RewardedAds {

class UI_DisplayableEffect : public engine::Behaviour {
public:
    void SetUpBoosterDisplay(const IDisplayableEffect* effect, RVType type);
    // Ends the icon: announces it and destroys the object once scaled away.
    void Destroy();

    bool HasEnded() const { return _destoryed; }
    float TimeLeft() const { return _timer; }
    // "mm:ss" of the time left; hours are not shown.
    static std::string TimerText(float seconds);

    void Update() override;

    engine::Event<const IDisplayableEffect*, RVType> Destroyed;

    static void Reflect(engine::TypeBuilder<UI_DisplayableEffect>& t) {
        using S = UI_DisplayableEffect;
        t.Field("_scaleUpTweenSettings", &S::_scaleUpTweenSettings)
            .Field("_scaleDownTweenSettings", &S::_scaleDownTweenSettings)
            .Field("_icon", &S::_icon)
            .Field("_timerBox", &S::_timerBox)
            .Field("_timerText", &S::_timerText)
            .Field("_timerFiller", &S::_timerFiller);
    }

private:
    ObjectScaleTweenSettings _scaleUpTweenSettings;
    ObjectScaleTweenSettings _scaleDownTweenSettings;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::GameObject> _timerBox;
    std::vector<engine::Ref<engine::Text>> _timerText;
    engine::Ref<engine::Image> _timerFiller;
    float _timer = 0;
    float _totalSeconds = 0;
    bool _hasTimer = false;
    bool _destoryed = false;
    const IDisplayableEffect* _effect = nullptr;
    RVType _RVType = RVType::Money;
};

}  // namespace ZanthGames::Monetization::RewardedAds
