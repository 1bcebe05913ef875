/*
 * Draws one upgrade row from its agent and passes button presses back to it. Binding subscribes to
 * two agent events: a bought level redraws the whole row, while an affordability flip only
 * refreshes the buttons and price colours. A press never redraws the row itself; the new texts
 * arrive through the agent's Upgraded event. The two display methods use the agent unchecked, so
 * each caller makes sure that one is bound.
 */
#include "world/upgrademenu/UI_StatUpgradeItem.h"

#include "ads_shop/schedule/RVsManager.h"
#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"
#include "shell/effects/PlayableManager.h"
#include "shell/panels/ToastMessageManager.h"
#include "shell/widgets/DesignerFormat.h"

namespace {
const engine::Color kAffordableButtonText(1, 1, 1, 1);
const engine::Color kUnaffordableButtonText(1, 0, 0, 1);
}  // namespace

void UI_StatUpgradeItem::Initialize(std::shared_ptr<IStatUpgradeAgent> upgradeAgent) {
    // Read before the first redraw below recolours the text, so the affordable state can restore
    // this colour later.
    if (_resourceCostText) _priceTextColorEnabled = _resourceCostText->color();
    // The handles belong to the old agent, so they must be given back before it is replaced.
    if (_upgradeAgent) {
        _upgradeAgent->Upgraded.Unsubscribe(_upgradedHandle);
        _upgradeAgent->AffordabilityChanged.Unsubscribe(_affordabilityHandle);
    }
    _upgradeAgent = std::move(upgradeAgent);
    if (!_upgradeAgent) return;
    _upgradedHandle = _upgradeAgent->Upgraded.Subscribe([this] { DisplayStatUpgradeData(); });
    _affordabilityHandle = _upgradeAgent->AffordabilityChanged.Subscribe([this](bool) { HandleButtonsState(); });
    if (!PricePassed.empty())
        if (auto price = _upgradeAgent->NextUpgradePrice()) PricePassed.Raise(price);
    DisplayStatUpgradeData();
}

// The menu creates a row before binding it, so there may be no agent yet.
void UI_StatUpgradeItem::OnEnable() {
    if (_upgradeAgent) HandleButtonsState();
}

// The subscribed lambdas capture this row, and the shared agent can outlive it.
void UI_StatUpgradeItem::OnDestroy() {
    if (!_upgradeAgent) return;
    _upgradeAgent->Upgraded.Unsubscribe(_upgradedHandle);
    _upgradeAgent->AffordabilityChanged.Unsubscribe(_affordabilityHandle);
}

// UpgradeGroup "hero" with UpgradeId "speed" gives "hero_speed"; an unbound row gives an empty
// string.
std::string UI_StatUpgradeItem::OfferDetails() const {
    if (!_upgradeAgent) return {};
    const auto args = _upgradeAgent->UpgradeEventArgs();
    return args.UpgradeGroup + "_" + args.UpgradeId;
}

void UI_StatUpgradeItem::DisplayStatUpgradeData() {
    IStatUpgradeAgent& agent = *_upgradeAgent;
    if (_iconImage) _iconImage->SetSprite(agent.UpgradeIcon());
    HandleButtonsState();
    if (_resourceIconImage) _resourceIconImage->gameObject().SetActive(!agent.IsMaxLevel());
    if (_upgradeLabelText) _upgradeLabelText->SetText(agent.UpgradeLabel());

    // Reached on the first draw too when the upgrade is already finished, so MaxLevelReached does
    // not always mean a purchase just happened.
    if (agent.IsMaxLevel()) {
        if (_resourceCostText) _resourceCostText->SetText("MAX");
        if (_upgradeInfoText) _upgradeInfoText->SetText(_maxUpgradeInfoText);
        if (_levelCountText) _levelCountText->SetText(_maxUpgradeInfoText);
        MaxLevelReached.Raise();
        return;
    }
    // With the default format, values "10" and "12" read "10 > 12".
    if (_upgradeInfoText)
        _upgradeInfoText->SetText(FormatDesignerText(_upgradeInfoTextFormat, agent.CurrentUpgradeValueString(),
                                                     agent.NextUpgradeValueString().value_or("")));
    if (_levelCountText)
        _levelCountText->SetText(FormatDesignerText("Level {0}/{1}", agent.CurrentUpgradeLevel(), agent.MaxUpgradeLevel()));
    // Two-valued stats don't fit one line of values: the levels stand in.
    if (agent.IsMultipleValuedStat() && _upgradeInfoText)
        _upgradeInfoText->SetText(FormatDesignerText("From Lvl {0} to Lvl  <color=#13F056>{1}</color>",
                                                     agent.CurrentUpgradeLevel(), agent.CurrentUpgradeLevel() + 1));

    const std::optional<Price> price = agent.NextUpgradePrice();
    if (!price) return;
    if (_resourceIconImage && price->Resource()) _resourceIconImage->SetSprite(price->Resource()->Icon());
    if (_resourceCostText)
        _resourceCostText->SetText(price->IsFree() ? _freeUpgradeInfoText : std::to_string(price->Amount()));
    PricePassed.Raise(price);
}

// At the maximum the row counts as unaffordable, so the price is dimmed and the button text turns
// red. The ad button is hidden when the next level is already free; at the maximum it is disabled
// instead, since the agent reports no free level there.
void UI_StatUpgradeItem::HandleButtonsState() {
    IStatUpgradeAgent& agent = *_upgradeAgent;
    const bool atMax = agent.IsMaxLevel();
    const bool can = !atMax && agent.CanAffordUpgrade();
    InteractabilityChanged.Raise(can);
    if (_upgradeButton)
        if (auto* text = _upgradeButton->GetComponentInChildren<engine::Text>(true))
            text->SetColor(can ? kAffordableButtonText : kUnaffordableButtonText);
    if (_rvButton) {
        _rvButton->SetButtonEnabled(!atMax);
        if (!atMax) _rvButton->SetCallerId(agent.Id());
        _rvButton->gameObject().SetActive(!agent.IsFree());
    }
    // With the default settings, an unaffordable row has its resource icon at 0.5 alpha and its
    // price in opaque 0.6 grey.
    const float alpha = can ? 1.0f : _disabledOpacity;
    if (_resourceCostText) _resourceCostText->SetAlpha(alpha);
    if (_resourceIconImage) _resourceIconImage->SetAlpha(alpha);
    // The two price colours carry their own alpha, so the cost text ends with them.
    if (_resourceCostText) _resourceCostText->SetColor(can ? _priceTextColorEnabled : _priceTextColorDisabled);
}

glm::vec3 UI_StatUpgradeItem::ButtonPosition() const {
    return _upgradeButton ? _upgradeButton->transform().position() : transform().position();
}

void UI_StatUpgradeItem::Upgrade() {
    if (!_upgradeAgent) return;
    const glm::vec3 at = ButtonPosition();
    // Tested before affordability, which is also false at the maximum and would lead to the "Not
    // Enough" message.
    if (_upgradeAgent->IsMaxLevel()) {
        ToastMessageManager::ToastMessage("MAX", at);
        return;
    }
    if (_upgradeAgent->CanAffordUpgrade()) {
        _upgradeAgent->Upgrade();
        if (!_playableId.empty()) PlayableManager::PlayAtPosition(_playableId, at);
        return;
    }
    const std::optional<Price> price = _upgradeAgent->NextUpgradePrice();
    ToastMessageManager::ToastMessage("Not Enough " + (price && price->Resource() ? price->Resource()->DisplayName() : ""), at);
    MoneyOfferRequested.Raise();
    RVsManager::RaiseConditionSatisfied(RVsManager::RVType::Money);
}

void UI_StatUpgradeItem::UpgradeFree() {
    if (_upgradeAgent) _upgradeAgent->UpgradeFree();
}

// A bound row sets up the new button at once; otherwise Initialize does it later.
void UI_StatUpgradeItem::SetRvButton(UI_RewardedAdButton* button) {
    _rvButton.Reset(button);
    if (_upgradeAgent) HandleButtonsState();
}
