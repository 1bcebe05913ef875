#pragma once
// One row of the upgrade menu: the upgrade's icon, label, current and next
// value, level count and price, coloured by affordability; its button buys
// the next level and the ad button beside it grants one for free.
#include <memory>
#include <optional>
#include <string>

#include "ads_shop/offers/OfferInterfaces.h"
#include "ads_shop/rewarded/UI_RewardedAdButton.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "world/upgrades/IStatUpgradeAgent.h"

class UI_StatUpgradeItem : public engine::Behaviour, public IGemProductConsumer {
public:
    using IStatUpgradeAgent = StatSystem::Interfaces::IStatUpgradeAgent;

    // Binds the row to its upgrade (the menu calls it once).
    void Initialize(std::shared_ptr<IStatUpgradeAgent> upgradeAgent);
    // The buy button's handler.
    void Upgrade();
    // Bound to the ad button's success.
    void UpgradeFree();
    void SetRvButton(UI_RewardedAdButton* button);

    const std::shared_ptr<IStatUpgradeAgent>& UpgradeAgent() const { return _upgradeAgent; }
    engine::Image* ResourceIconImage() const { return _resourceIconImage.get(); }
    engine::Image* BlockedIconImage() const { return _blockedIconImage.get(); }
    engine::Text* ResourceCostText() const { return _resourceCostText.get(); }
    engine::Text* BlockedButtonText() const { return _blockedButtonText.get(); }
    UI_RewardedAdButton* RvButton() const { return _rvButton.get(); }
    engine::Button* Button() const { return _upgradeButton.get(); }
    void SetButton(engine::Button* button) { _upgradeButton.Reset(button); }

    ::GemProductGroup GemProductGroup() const override { return _gemProductGroup; }
    // The group's save key + "_" + the upgrade id.
    std::string OfferDetails() const override;

    void OnEnable() override;
    void OnDestroy() override;

    engine::Event<bool> InteractabilityChanged;
    engine::Event<std::optional<Price>> PricePassed;
    engine::Event<> MaxLevelReached;
    // For the buying options beside a row; the row itself never raises it.
    engine::Event<> RaiseMoneyRVConditionSatisfied;
    // Raised when the player presses buy short of money: the rewarded-pickup
    // manager listens and offers money.
    inline static engine::Event<> MoneyOfferRequested;

    static void Reflect(engine::TypeBuilder<UI_StatUpgradeItem>& t) {
        t.Implements("IGemProductConsumer")
            .Field("_playableId", &UI_StatUpgradeItem::_playableId)
            .Field("_gemProductGroup", &UI_StatUpgradeItem::_gemProductGroup)
            .Field("_iconImage", &UI_StatUpgradeItem::_iconImage)
            .Field("_upgradeLabelText", &UI_StatUpgradeItem::_upgradeLabelText)
            .Field("_upgradeInfoText", &UI_StatUpgradeItem::_upgradeInfoText)
            .Field("_levelCountText", &UI_StatUpgradeItem::_levelCountText)
            .Field("_upgradeInfoTextFormat", &UI_StatUpgradeItem::_upgradeInfoTextFormat)
            .Field("_freeUpgradeInfoText", &UI_StatUpgradeItem::_freeUpgradeInfoText)
            .Field("_maxUpgradeInfoText", &UI_StatUpgradeItem::_maxUpgradeInfoText)
            .Field("_resourceIconImage", &UI_StatUpgradeItem::_resourceIconImage)
            .Field("_blockedIconImage", &UI_StatUpgradeItem::_blockedIconImage)
            .Field("_resourceCostText", &UI_StatUpgradeItem::_resourceCostText)
            .Field("_blockedButtonText", &UI_StatUpgradeItem::_blockedButtonText)
            .Field("_upgradeButton", &UI_StatUpgradeItem::_upgradeButton)
            .Field("_rvButton", &UI_StatUpgradeItem::_rvButton)
            .Field("_disabledOpacity", &UI_StatUpgradeItem::_disabledOpacity)
            .Field("_priceTextColorDisabled", &UI_StatUpgradeItem::_priceTextColorDisabled)
            .Method("Upgrade", &UI_StatUpgradeItem::Upgrade)
            .Method("UpgradeFree", &UI_StatUpgradeItem::UpgradeFree);
    }

private:
    void DisplayStatUpgradeData();
    void HandleButtonsState();
    glm::vec3 ButtonPosition() const;

    std::shared_ptr<IStatUpgradeAgent> _upgradeAgent;
    std::string _playableId;
    ::GemProductGroup _gemProductGroup = ::GemProductGroup::Upgrades;
    engine::Ref<engine::Image> _iconImage;
    engine::Ref<engine::Text> _upgradeLabelText;
    engine::Ref<engine::Text> _upgradeInfoText;
    engine::Ref<engine::Text> _levelCountText;
    std::string _upgradeInfoTextFormat = "{0} > {1}";
    std::string _freeUpgradeInfoText = "FREE";
    std::string _maxUpgradeInfoText = "MAX";
    engine::Ref<engine::Image> _resourceIconImage;
    engine::Ref<engine::Image> _blockedIconImage;
    engine::Ref<engine::Text> _resourceCostText;
    engine::Ref<engine::Text> _blockedButtonText;
    engine::Ref<engine::Button> _upgradeButton;
    engine::Ref<UI_RewardedAdButton> _rvButton;
    float _disabledOpacity = 0.5f;
    engine::Color _priceTextColorDisabled = engine::Color(0.6f, 0.6f, 0.6f, 1);
    engine::Color _priceTextColorEnabled;
    engine::EventHandle _upgradedHandle;
    engine::EventHandle _affordabilityHandle;
};
