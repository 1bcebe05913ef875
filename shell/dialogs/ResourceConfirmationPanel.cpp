/*
 * Asks the player before a spend, or spends directly when confirmations are off. SendRequest shows
 * the body and hangs the pending action on the Yes button; Yes leads to Spend, which checks the
 * wallet again, while No drops the listener. The pending request lives only in that listener.
 */
#include "shell/dialogs/ResourceConfirmationPanel.h"

#include <fmt/format.h>

#include "ads_shop/offers/PurchaseEvents.h"
#include "core/services/ZanthLogger.h"
#include "shell/panels/ToastMessageManager.h"

void ResourceConfirmationPanel::Awake() {
    Singleton<ResourceConfirmationPanel>::Awake();
    if (Instance() != this) return;
    if (engine::Button* no = _noButton.get()) _noHandle = no->onClick().AddListener([this] { Decline(); });
    SetBodyActive(false);
}

void ResourceConfirmationPanel::OnDestroy() {
    if (engine::Button* no = _noButton.get()) no->onClick().RemoveListener(_noHandle);
}

void ResourceConfirmationPanel::SendRequest(Resource* resource, int pendingAmount,
                                            IGemProductConsumer* gemProductConsumer,
                                            std::function<void()> pendingAction) {
    if (!resource) {
        ZanthLogger::LogError("ResourceConfirmationPanel: a spend request without a resource was refused", this);
        return;
    }
    const bool ask = !_confirmationEnabled || _confirmationEnabled->Value();
    if (ask) {
        SetBodyActive(true);
        if (engine::Text* text = _confirmationTextReference.get()) text->SetText(ConfirmationText(*resource, pendingAmount));
        if (engine::Button* yes = _yesButton.get()) {
            // One Yes runs one action: the request still pending gives way.
            yes->onClick().RemoveAllListeners();
            // The listener keeps the raw resource pointer, so the resource must live until the
            // player answers. The action is moved on this path only; the direct branch below still
            // has it.
            yes->onClick().AddListener([this, resource, pendingAmount, action = std::move(pendingAction)] {
                SetBodyActive(false);
                if (engine::Button* button = _yesButton.get()) button->onClick().RemoveAllListeners();
                Spend(*resource, pendingAmount, action);
            });
        }
    } else {
        Spend(*resource, pendingAmount, pendingAction);
    }
    PurchaseEvents::RaiseGemSpentEvent(gemProductConsumer);
}

void ResourceConfirmationPanel::Spend(Resource& resource, int amount, const std::function<void()>& action) {
    // The wallet may have changed while the dialog showed.
    if (!Price(&resource, amount).CanAfford()) {
        ToastMessageManager::ToastMessage("Not Enough " + resource.DisplayName());
        return;
    }
    // The action runs before the amount is taken: with 50 held and a price of 30 it still sees 50,
    // and the 30 go afterwards.
    if (action) action();
    resource.IncreaseAmount(-amount);
}

std::string ResourceConfirmationPanel::ConfirmationText(const Resource& resource, int amount) const {
    const std::string price = std::to_string(amount) + fmt::format(fmt::runtime(TEXT_ICON_FORMAT), resource.Id());
    try {
        // The text is a reflected field, so its format is checked at run time. A text that asks
        // for {1} throws, and the bare price is returned; one with no hole doesn't throw and
        // simply shows no price.
        return fmt::format(fmt::runtime(_confirmationText), price);
    } catch (const fmt::format_error& e) {
        ZanthLogger::LogError("ResourceConfirmationPanel: the confirmation text '" + _confirmationText +
                                  "' is not a format with one hole {0} (" + e.what() + ")",
                              this);
        return price;
    }
}

void ResourceConfirmationPanel::Decline() {
    SetBodyActive(false);
    // Removing the listeners discards the pending action without running it.
    if (engine::Button* yes = _yesButton.get()) yes->onClick().RemoveAllListeners();
}

void ResourceConfirmationPanel::SetBodyActive(bool active) {
    if (engine::GameObject* body = _body.get()) body->SetActive(active);
}
