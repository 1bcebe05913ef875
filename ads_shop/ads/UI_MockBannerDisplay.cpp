/*
 * Shows, numbers and hides the test banner.
 */
#include "ads_shop/ads/UI_MockBannerDisplay.h"

#include <fmt/format.h>

namespace ZanthGames::Monetization::Testing {

void UI_MockBannerDisplay::Show() {
    if (_adsLockSO && _adsLockSO->IsLocked()) return;
    if (_bannerPanel) _bannerPanel->SetActive(true);
    // Counts each unlocked call, even if the banner is already visible; after Show, Kill, Show the
    // text reads "Test Banner #2".
    ++_bannerCount;
    if (_bannerText) _bannerText->SetText(fmt::format("Test Banner #{0}", _bannerCount));
}

void UI_MockBannerDisplay::Kill() {
    if (_bannerPanel) _bannerPanel->SetActive(false);
}

}  // namespace ZanthGames::Monetization::Testing
