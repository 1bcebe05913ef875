#pragma once
// How a rewarded offer describes itself to the offer panel and the bar of
// running effects, and the offer panel as a service.
#include <functional>
#include <string>

#include "ads_shop/ads/OperationCancellationToken.h"
#include "engine/core/Template.h"
#include "engine/ui/Sprite.h"

// A running effect as the effects bar shows it.
class IDisplayableEffect {
public:
    virtual ~IDisplayableEffect() = default;
    virtual const engine::Sprite& Icon() const = 0;
    virtual bool HasLimitedEffectDuration() const = 0;
    // Seconds.
    virtual float EffectDuration() const = 0;
};

// One rewarded offer: the caller id of its ad, its words and its visuals
// (templates; null when it has none).
class IRewardedAdDataHolder : public virtual IDisplayableEffect {
public:
    virtual const std::string& RVId() const = 0;
    virtual const std::string& Label() const = 0;
    virtual const std::string& Text() const = 0;
    virtual const engine::Template* UiVisualObject2D() const = 0;
    virtual const engine::Template* UiVisualObject3D() const = 0;
};

// The modal panel that presents one rewarded offer.
class IRewardedAdOfferDisplay {
public:
    using Callback = std::function<void()>;
    virtual ~IRewardedAdOfferDisplay() = default;
    // Null, changing nothing, while an offer shows; otherwise the token
    // whose Cancel closes the panel again.
    virtual ZanthGames::Monetization::OperationCancellationToken* Show(const IRewardedAdDataHolder* rewardInfo,
                                                                       Callback onSuccess, Callback onCancel,
                                                                       Callback onFail) = 0;
};
