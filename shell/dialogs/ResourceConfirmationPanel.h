#pragma once
// The yes/no dialog shown before premium currency is spent. A request runs
// its action and then takes the amount when the player says Yes (at once
// when confirmations are off); every request is announced as a gem spend.
//
//     ResourceConfirmationPanel::Instance()->SendRequest(gems, 30, &item, [&] { item.Unlock(); });
#include <functional>
#include <string>

#include "ads_shop/offers/OfferInterfaces.h"
#include "core/services/Singleton.h"
#include "core/values/ValueAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "player/resources/Resource.h"

class ResourceConfirmationPanel : public Singleton<ResourceConfirmationPanel> {
public:
    // An inline icon of the text renderer; {0} is the resource id.
    static constexpr const char* TEXT_ICON_FORMAT = "<sprite name=\"{0}\">";

    // A request made while the dialog shows replaces the one pending.
    void SendRequest(Resource* resource, int pendingAmount, IGemProductConsumer* gemProductConsumer,
                     std::function<void()> pendingAction);

    bool IsShowing() const { return _body && _body->activeSelf(); }

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<ResourceConfirmationPanel>& t) {
        t.Base<Singleton<ResourceConfirmationPanel>>("Singleton<ResourceConfirmationPanel>")
            .Field("_confirmationEnabled", &ResourceConfirmationPanel::_confirmationEnabled)
            .Field("_confirmationText", &ResourceConfirmationPanel::_confirmationText)
            .Field("_body", &ResourceConfirmationPanel::_body)
            .Field("_confirmationTextReference", &ResourceConfirmationPanel::_confirmationTextReference)
            .Field("_yesButton", &ResourceConfirmationPanel::_yesButton)
            .Field("_noButton", &ResourceConfirmationPanel::_noButton);
    }

private:
    // Runs the action, then takes the amount, unless the wallet no longer holds it.
    static void Spend(Resource& resource, int amount, const std::function<void()>& action);
    std::string ConfirmationText(const Resource& resource, int amount) const;
    void Decline();
    void SetBodyActive(bool active);

    // Ask first, or spend at once; no asset asks.
    BoolAsset* _confirmationEnabled = nullptr;
    // One hole, {0}: the amount followed by the resource's icon.
    std::string _confirmationText = "Spend {0}?";
    engine::Ref<engine::GameObject> _body;
    engine::Ref<engine::Text> _confirmationTextReference;
    engine::Ref<engine::Button> _yesButton;
    engine::Ref<engine::Button> _noButton;

    engine::EventHandle _noHandle;
};
