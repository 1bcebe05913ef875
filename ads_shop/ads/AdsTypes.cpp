/*
 * Enters the ad components and the saved monetization record in the engine's type registry, each
 * under a text name.
 */
#include "ads_shop/ads/AdsTypes.h"

#include "ads_shop/ads/AdsManager.h"
#include "ads_shop/ads/MockAdsService.h"
#include "ads_shop/ads/MonetizationDataCenter.h"
#include "ads_shop/ads/UI_Debug_AdsService.h"
#include "ads_shop/ads/UI_MockAdDisplay.h"
#include "ads_shop/ads/UI_MockBannerDisplay.h"
#include "engine/core/TypeRegistry.h"

void RegisterAdsTypes() {
    using namespace ZanthGames::Monetization;
    using namespace ZanthGames::Monetization::Testing;
    auto& registry = engine::TypeRegistry::Instance();
    // The name is a separate string, so renaming the C++ class does not change what is registered
    // here.
    registry.Add<AdsManager>("AdsManager");
    registry.Add<MockAdsService>("MockAdsService");
    registry.Add<UI_MockAdDisplay>("UI_MockAdDisplay");
    registry.Add<UI_MockBannerDisplay>("UI_MockBannerDisplay");
    registry.Add<UI_Debug_AdsService>("UI_Debug_AdsService");
    registry.Add<MonetizationDataCenter>("MonetizationDataCenter");
    // The nested record is a type of its own and needs its own entry beside its owner's.
    registry.Add<MonetizationDataCenter::MonetizationData>("MonetizationDataCenter.MonetizationData");
}
