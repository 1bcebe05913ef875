/*
 * Passes the given pointer on to the listeners of the matching static event.
 */
#include "ads_shop/offers/PurchaseEvents.h"

void PurchaseEvents::RaisePurchaseSucceededEvent(IPurchaseDetailHolder* holder) { PurchaseSucceeded.Raise(holder); }

void PurchaseEvents::RaiseGemSpentEvent(IGemProductConsumer* consumer) { GemSpent.Raise(consumer); }
