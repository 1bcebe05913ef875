#pragma once
// The two announcements of the shop: an exchange that succeeded, and a
// premium-currency spend (raised when the spend is requested).
#include "engine/core/Event.h"
#include "ads_shop/offers/OfferInterfaces.h"

class PurchaseEvents {
public:
    static void RaisePurchaseSucceededEvent(IPurchaseDetailHolder* holder);
    static void RaiseGemSpentEvent(IGemProductConsumer* consumer);

    inline static engine::Event<IPurchaseDetailHolder*> PurchaseSucceeded;
    inline static engine::Event<IGemProductConsumer*> GemSpent;
};
