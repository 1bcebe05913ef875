#pragma once
// The modal panel that presents one rewarded offer (label, text, 2D or 3D
// look, effect duration) with a watch button and a cancel button; reached
// as the IRewardedAdOfferDisplay service. It closes on the ad's success or
// failure, on Cancel, or when its opener cancels the token Show returned.
#include <functional>
#include <memory>
#include <string>

#include "ads_shop/rewarded/RewardedAdInterfaces.h"
#include "ads_shop/rewarded/UI_RewardedAdButton.h"
#include "customization/preview/UI3DRenderer.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/panels/UIPanel.h"

class UI_RewardedAdOfferDisplay : public UIPanel, public IRewardedAdOfferDisplay {
public:
    ZanthGames::Monetization::OperationCancellationToken* Show(const IRewardedAdDataHolder* rewardInfo,
                                                               Callback onSuccess, Callback onCancel,
                                                               Callback onFail) override;
    void Cancel();

    // "1h 30m", "1m", "45s": the largest unit that fits, as the panel writes an effect's length.
    static std::string DurationText(float seconds);
    // The offer's reward text, or the escalated amount of a money offer.
    static std::string RewardText(const IRewardedAdDataHolder& rewardInfo);

    const IRewardedAdDataHolder* RewardInfo() const { return _rewardInfo; }

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<UI_RewardedAdOfferDisplay>& t) {
        using P = UI_RewardedAdOfferDisplay;
        t.Base<UIPanel>("UIPanel")
            .Field("_rvButton", &P::_rvButton)
            .Field("_timerBox", &P::_timerBox)
            .Field("_defaultVisualObject2D", &P::_defaultVisualObject2D)
            .Field("_visualObject2DParent", &P::_visualObject2DParent)
            .Field("_timerText", &P::_timerText)
            .Field("_visualObject3DRenderer", &P::_visualObject3DRenderer)
            .Method("Cancel", &P::Cancel);
    }

private:
    void Display(const IRewardedAdDataHolder& rewardInfo);
    void ClearAndClose();

    engine::Ref<UI_RewardedAdButton> _rvButton;
    engine::Ref<engine::GameObject> _timerBox;
    const engine::Template* _defaultVisualObject2D = nullptr;
    engine::Ref<engine::RectTransform> _visualObject2DParent;
    engine::Ref<engine::Text> _timerText;
    engine::Ref<ZanthGames::Monetization::UI3DRenderer> _visualObject3DRenderer;

    Callback _successCallback;
    Callback _cancelCallback;
    Callback _failCallback;
    const IRewardedAdDataHolder* _rewardInfo = nullptr;
    std::unique_ptr<ZanthGames::Monetization::OperationCancellationToken> _closePanelOperation;

    engine::EventHandle _successHandle;
    engine::EventHandle _failureHandle;
};
