/*
 * Checks that purchase events can be raised with nobody subscribed, and that a subscriber receives
 * the holder that was passed in.
 */
#include <vector>

#include <gtest/gtest.h>

#include "ads_shop/offers/PurchaseEvents.h"

namespace {

struct CoinBox : IPurchaseDetailHolder {
    std::string OfferDetails() const override { return "Coins x100"; }
    ProductGroup OfferGroup() const override { return ProductGroup::MoneyPack; }
};

TEST(PurchaseEventsTest, RaisingWithNoListenerDoesNothingAndListenersHearTheHolder) {
    CoinBox box;
    EXPECT_NO_THROW(PurchaseEvents::RaisePurchaseSucceededEvent(&box));
    // A null holder is accepted as well when nobody listens.
    EXPECT_NO_THROW(PurchaseEvents::RaiseGemSpentEvent(nullptr));

    std::vector<IPurchaseDetailHolder*> heard;
    engine::EventHandle handle = PurchaseEvents::PurchaseSucceeded.Subscribe([&](IPurchaseDetailHolder* h) { heard.push_back(h); });
    PurchaseEvents::RaisePurchaseSucceededEvent(&box);
    // The event outlives this test, while the listener captures the local vector by reference, so
    // it must be removed here.
    PurchaseEvents::PurchaseSucceeded.Unsubscribe(handle);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0]->OfferDetails(), "Coins x100");
}

}  // namespace
