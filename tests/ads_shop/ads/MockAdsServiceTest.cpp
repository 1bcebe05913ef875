// The mock ad network: the order of callbacks, events and logs in each of its
// states, the test panel that grants once, the counters and the banner.
#include <gtest/gtest.h>

#include "ads_shop/ads/AdsManager.h"
#include "ads_shop/ads/MockAdsService.h"
#include "ads_shop/ads/UI_Debug_AdsService.h"
#include "core/services/ServiceLocator.h"
#include "core/values/LockSO.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "shell/LevelManager.h"
#include "tests/support/MemoryAssets.h"
#include "tests/support/TestWorld.h"

using namespace ZanthGames::Monetization;
using namespace ZanthGames::Monetization::Testing;
using ZanthGames::Services::ServiceLocator;

namespace {

// Builds an ads object and an inactive test ad panel, then records callbacks, shown events and log
// messages in one trace. Comparing that trace with an expected list checks the order across all
// three sources, not just that each one happened.
struct MockAdsServiceTest : testing::Test {
    testing_support::LogCapture log;
    testing_support::TestWorld tw;
    std::vector<std::string> trace;
    int logListener = 0;
    MockAdsService* service = nullptr;
    UI_MockAdDisplay* panel = nullptr;

    MockAdsServiceTest() {
        // The JSON in Build names components by string, so the types must be registered before it
        // runs.
        RegisterGameTypes();
        // Log lines join the same trace as callbacks and events, so their order shows.
        logListener = engine::Log::AddListener([this](const std::string& text, const std::string&, engine::LogType type) {
            // Warnings and errors stay out of the trace; only plain messages take part in the
            // order checks.
            if (type == engine::LogType::Message) trace.push_back("log " + text);
        });
    }
    // Runs before the members are destroyed. The trace is declared after the test world and so
    // dies first; a listener still attached would then push the world's last messages into a
    // vector that is gone.
    ~MockAdsServiceTest() override { engine::Log::RemoveListener(logListener); }

    // Takes the service's fields as the text of a JSON object, which is pasted in before parsing.
    // An empty object leaves the defaults.
    void Build(const char* serviceFields) {
        engine::BuildOptions options;
        options.file = "test";
        const std::string text = std::string(R"([
            {"id": "ads", "name": "Ads", "components": [{"type": "AdsManager"}, {"type": "MockAdsService", "fields": )") +
                                 serviceFields + R"(}]},
            {"id": "panel", "name": "Test Ad", "active": false, "components": [{"type": "UI_MockAdDisplay"}]}])";
        engine::Json objects = engine::Json::parse(text);
        // Component 1 of object 0 is the MockAdsService. Adding the panel reference after parsing
        // lets each caller list only the flags it cares about.
        objects[0]["components"][1]["fields"]["_mockAdvertisementDisplay"] = {{"ref", "panel/UI_MockAdDisplay"}};
        auto built = engine::BuildObjects(objects, options);
        service = built[0]->GetComponent<MockAdsService>();
        panel = built[1]->GetComponent<UI_MockAdDisplay>();
        tw.Step();
        ASSERT_EQ(ServiceLocator::Get<IAdsService>(), static_cast<IAdsService*>(service));
        // Drops the messages logged during construction, so a test's trace begins with its own
        // first request.
        trace.clear();
        service->RewardedAdShown().Subscribe([this](std::string id) { trace.push_back("shown " + id); });
        service->InterstitialAdShown().Subscribe([this](std::string id) { trace.push_back("shown " + id); });
    }
    // The lambda keeps the pointer, not a copy of the text, so pass string literals, which outlive
    // any callback.
    IAdsService::Callback Record(const char* what) {
        return [this, what] { trace.push_back(what); };
    }
};

// One state of the service and what it must produce: the trace right after the request, the trace
// added by closing the panel, and the final count. An empty atClose means the request was settled
// at once or ignored.
struct StateCase {
    const char* fields;
    bool interstitial;
    std::vector<std::string> atRequest;
    std::vector<std::string> atClose;
    int counted;
};

// A disabled ad type succeeds at once without a panel, a forced failure fails at once, and an
// unavailable ad does nothing at all. Only a normally shown ad is split in two: the shown event
// comes at the request, the success callback at the close.
TEST_F(MockAdsServiceTest, EachStateRunsItsCallbacksEventsAndLogsInOrder) {
    const std::vector<StateCase> cases = {
        {R"({"_isRewardedDisabled": true, "_rewardedAdAvailable": false})", false,
         {"success", "shown caller;1", "log MockAdsService.ShowRewardedAd > onSuccess()"}, {}, 1},
        {R"({"_rewardedAdAvailable": true, "_forceFailRewardedAd": true})", false,
         {"log MockAdsService.ShowRewardedAd()", "log MockAdsService.ShowRewardedAd > onFail()", "fail"}, {}, 0},
        {R"({"_rewardedAdAvailable": true})", false,
         {"log MockAdsService.ShowRewardedAd()", "shown caller;1", "log MockAdsService.ShowRewardedAd > onSuccess()"},
         {"success"}, 1},
        // Availability is tested before the failure flag.
        {R"({"_rewardedAdAvailable": false, "_forceFailRewardedAd": true})", false, {}, {}, 0},
        {R"({"_isInterstitialDisabled": true})", true,
         {"success", "shown caller;1", "log MockAdsService.ShowInterstitialAd > onSuccess()"}, {}, 1},
        {R"({"_interstitialAdAvailable": true, "_forceFailInterstitialAd": true})", true,
         {"log MockAdsService.ShowInterstitialAd()", "log MockAdsService.ShowInterstitialAd > onFail()", "fail"}, {},
         0},
        {R"({"_interstitialAdAvailable": true})", true,
         {"log MockAdsService.ShowInterstitialAd()", "shown caller;1",
          "log MockAdsService.ShowInterstitialAd > onSuccess()"},
         {"success"}, 1},
        {R"({})", true, {}, {}, 0},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.fields + std::string(c.interstitial ? " interstitial" : " rewarded"));
        Build(c.fields);
        if (c.interstitial) service->ShowInterstitialAd("caller;1", Record("success"), Record("fail"));
        else service->ShowRewardedAd("caller;1", Record("success"), Record("fail"));
        EXPECT_EQ(trace, c.atRequest);
        const int stageBeforeClose = c.interstitial ? service->StageInterstitialCount() : service->StageRewardedCount();
        // For the plain rewarded case atClose holds "success", so the count must still be 0 here
        // and reach 1 after the close. Where atClose is empty the final count must already stand.
        EXPECT_EQ(stageBeforeClose, c.atClose.empty() ? c.counted : 0) << "an open ad counts only once closed";
        trace.clear();
        // Requests settled at once leave the panel inactive, so there is nothing to close.
        if (panel->gameObject().activeSelf()) panel->Close();
        EXPECT_EQ(trace, c.atClose);
        EXPECT_EQ(c.interstitial ? service->StageInterstitialCount() : service->StageRewardedCount(), c.counted);
        EXPECT_EQ(c.interstitial ? service->TotalInterstitialCount() : service->TotalRewardedCount(), c.counted);
        // The counter of the other ad type must stay untouched.
        EXPECT_EQ(c.interstitial ? service->TotalRewardedCount() : service->TotalInterstitialCount(), 0);
        // Showing never uses availability up.
        EXPECT_EQ(service->IsRewardedAdAvailable(), std::string(c.fields).find("\"_rewardedAdAvailable\": true") !=
                                                        std::string::npos);
        // Each case builds its own service, and Build asserts that the locator returns that one,
        // so the old pair is removed and a step run before the next round.
        engine::Destroy(service->gameObject());
        engine::Destroy(panel->gameObject());
        tw.Step();
    }
}

// Two requests are made while one panel is open. The second replaces the first, whose success
// callback never runs, and closing twice still grants once, so the total is 1.
TEST_F(MockAdsServiceTest, ThePanelGrantsOnceAndOnlyTheLastCaller) {
    Build(R"({"_rewardedAdAvailable": true})");
    service->ShowRewardedAd("first", Record("first success"), nullptr);
    service->ShowRewardedAd("second", Record("second success"), nullptr);
    trace.clear();
    panel->Close();
    panel->Close();
    EXPECT_EQ(trace, (std::vector<std::string>{"second success"}));
    EXPECT_EQ(service->TotalRewardedCount(), 1);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

// Both ad types are disabled so that each request succeeds and counts immediately, with no panel
// to close. The null callbacks show that a caller may leave them out.
TEST_F(MockAdsServiceTest, ALevelSwitchZeroesTheStageCountersButNotTheTotals) {
    Build(R"({"_isRewardedDisabled": true, "_isInterstitialDisabled": true})");
    service->ShowRewardedAd("a", nullptr, nullptr);
    service->ShowInterstitialAd("b", nullptr, nullptr);
    LevelManager::LevelSwitched.Raise();
    EXPECT_EQ(service->StageRewardedCount(), 0);
    EXPECT_EQ(service->StageInterstitialCount(), 0);
    EXPECT_EQ(service->TotalRewardedCount(), 1);
    EXPECT_EQ(service->TotalInterstitialCount(), 1);

    // Once killed the service no longer listens.
    engine::Destroy(service->gameObject());
    // The kill message and the emptied locator are checked after this step, once the destruction
    // has gone through.
    tw.Step();
    EXPECT_TRUE(log.Contains("MockAdsService.Kill()"));
    EXPECT_EQ(ServiceLocator::Get<IAdsService>(), nullptr);
    LevelManager::LevelSwitched.Raise();
}

// Setting availability raises its event even when the value stays the same, whereas loading raises
// one only when it makes an interstitial available.
TEST_F(MockAdsServiceTest, AvailabilitySettersAndInterstitialLoading) {
    Build(R"({})");
    int rewardedEvents = 0, interstitialEvents = 0;
    service->RewardedAdAvailabilityChanged().Subscribe([&] { ++rewardedEvents; });
    service->InterstitialAdAvailabilityChanged().Subscribe([&] { ++interstitialEvents; });
    service->SetIsRewardedAdAvailable(false);
    EXPECT_EQ(rewardedEvents, 1) << "raised also without a change";
    EXPECT_EQ(trace.back(), "log MockAdsService.IsRewardedAdAvailable = False");

    service->SetForceFailLoadInterstitialAd(true);
    service->LoadInterstitialAd();
    EXPECT_FALSE(service->IsInterstitialAdAvailable());
    service->SetForceFailLoadInterstitialAd(false);
    service->LoadInterstitialAd();
    EXPECT_TRUE(service->IsInterstitialAdAvailable());
    EXPECT_EQ(trace.back(), "log MockAdsService.IsInterstitialAdAvailable = True");
    service->LoadInterstitialAd();
    // Three loads were made, and the forced failure and the repeat raised nothing, which leaves 1.
    EXPECT_EQ(interstitialEvents, 1) << "an interstitial already available is not loaded again";

    // The call goes to AdsManager but the message comes from the service, which shows that the
    // manager passes the pause on.
    service->gameObject().GetComponent<AdsManager>()->OnApplicationPause(true);
    EXPECT_EQ(trace.back(), "log MockAdsService.OnAppPause.(True)");
}

// Uses its own scene instead of Build, because the banner needs a lock asset and a panel with a
// text.
TEST_F(MockAdsServiceTest, TheBannerCountsFromOneAndWaitsWhileTheAdsLockIsHeld) {
    testing_support::MemoryAssets assets;
    // The path must equal the one in the banner's _adsLockSO field, since that is how the
    // reference finds this object.
    assets.assets["assets/ads/AdsLock.json"] = std::make_unique<LockSO>();
    auto& adsLock = static_cast<LockSO&>(*assets.assets["assets/ads/AdsLock.json"]);
    // Set before the objects are built, so the lock reference can be resolved.
    tw.world().SetAssetProvider(&assets);
    engine::BuildOptions options;
    options.file = "test";
    auto built = engine::BuildObjects(engine::Json::parse(R"([
        {"id": "ads", "name": "Ads", "components": [{"type": "AdsManager"},
            {"type": "MockAdsService", "fields": {"_mockBannerDisplay": {"ref": "banner/UI_MockBannerDisplay"}}}]},
        {"id": "banner", "name": "Banner", "components": [{"type": "UI_MockBannerDisplay", "fields": {
            "_adsLockSO": {"asset": "assets/ads/AdsLock.json"}, "_bannerPanel": {"ref": "bannerPanel"},
            "_bannerText": {"ref": "bannerPanel/Text"}}}]},
        {"id": "bannerPanel", "name": "Banner Panel", "active": false, "components": [{"type": "Text"}]}])"),
                                      options);
    tw.Step();
    auto* mock = built[0]->GetComponent<MockAdsService>();
    auto* banner = built[1]->GetComponent<UI_MockBannerDisplay>();
    auto* text = built[2]->GetComponent<engine::Text>();

    mock->ShowBanner();
    EXPECT_TRUE(built[2]->activeSelf());
    EXPECT_EQ(text->text(), "Test Banner #1");
    mock->KillBanner();
    EXPECT_FALSE(built[2]->activeSelf());
    // The test object serves as the lock's key, and the same key has to be given to Unlock.
    adsLock.Lock(this);
    mock->ShowBanner();
    EXPECT_FALSE(built[2]->activeSelf()) << "the ads lock holds the banner back";
    // The banner held back was not counted, which is why the next one shown is number 2 and not 3.
    EXPECT_EQ(banner->BannerCount(), 1);
    adsLock.Unlock(this);
    mock->ShowBanner();
    EXPECT_EQ(text->text(), "Test Banner #2");
}

// Rewarded availability is wired to the status text and interstitial availability to a separate
// label. The status text also shows request outcomes, so the label keeps the interstitial state
// readable when the status is overwritten.
TEST_F(MockAdsServiceTest, TheDebugPanelReportsAvailabilityAndOutcomes) {
    Build(R"({"_rewardedAdAvailable": true})");
    engine::BuildOptions options;
    options.file = "test";
    auto built = engine::BuildObjects(engine::Json::parse(R"([
        {"id": "debug", "name": "Debug Ads", "components": [{"type": "UI_Debug_AdsService", "fields": {
            "_statusText": {"ref": "debug/Text"},
            "_onRewardedAvailable": [{"target": "debug/Text", "method": "SetText", "arg": "rewarded yes"}],
            "_onRewardedUnavailable": [{"target": "debug/Text", "method": "SetText", "arg": "rewarded no"}],
            "_onInterstitialAvailable": [{"target": "label/Text", "method": "SetText", "arg": "interstitial yes"}],
            "_onInterstitialUnavailable": [{"target": "label/Text", "method": "SetText", "arg": "interstitial no"}]}},
            {"type": "Text"}]},
        {"id": "label", "name": "Label", "components": [{"type": "Text"}]}])"),
                                      options);
    auto* status = built[0]->GetComponent<engine::Text>();
    auto* label = built[1]->GetComponent<engine::Text>();
    auto* debug = built[0]->GetComponent<UI_Debug_AdsService>();
    // Checked without a step: both availability states are already reported when the objects have
    // been built.
    EXPECT_EQ(status->text(), "rewarded yes");
    EXPECT_EQ(label->text(), "interstitial no");
    service->SetIsRewardedAdAvailable(false);
    EXPECT_EQ(status->text(), "rewarded no");

    service->SetIsRewardedAdAvailable(true);
    debug->ShowRewardedAd();
    EXPECT_EQ(trace.back(), "log MockAdsService.ShowRewardedAd > onSuccess()");
    // Until the close the ad is only shown; the success outcome reaches the status text here.
    panel->Close();
    EXPECT_EQ(status->text(), "Rewarded Ad: Success");
    service->SetForceFailRewardedAd(true);
    debug->ShowRewardedAd();
    EXPECT_EQ(status->text(), "Rewarded Ad: Failed");
    debug->LoadInterstitial();
    // The status still says loading while the label already says available, because the mock
    // finishes the load within the call.
    EXPECT_EQ(status->text(), "Interstitial Ad: Loading");
    EXPECT_EQ(label->text(), "interstitial yes");

    // Without a service the panel shows what went wrong instead of throwing.
    engine::Destroy(service->gameObject());
    tw.Step();
    debug->ShowRewardedAd();
    EXPECT_EQ(status->text(), "Rewarded Ad: Exception - no ad service is registered");
}

}  // namespace
