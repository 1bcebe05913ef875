#pragma once
// A save system, the mock ad service with its test panel, a settable UTC
// clock and a record of the toasts: what rewarded buttons and the offer
// panel stand on.
#include <memory>
#include <string>
#include <vector>

#include "ads_shop/ads/MockAdsService.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/platform/Clock.h"
#include "game/GameTypes.h"
#include "shell/panels/ToastMessageManager.h"
#include "tests/support/game/SaveFixture.h"

namespace rewarded_testing {

class RewardedFixture : public save_testing::SaveFixture {
protected:
    RewardedFixture() {
        RegisterGameTypes();
        _toastHandle = ToastMessageManager::MessageReceived.Subscribe(
            [this](std::string message, glm::vec2) { toasts.push_back(std::move(message)); });
    }
    ~RewardedFixture() override {
        tw.world().Shutdown();  // while the log is still captured
        ToastMessageManager::MessageReceived.Unsubscribe(_toastHandle);
    }

    // The save objects and the ad service, as one app start finds them.
    void StartApp(bool rewardedAvailable = true) {
        CreateSaveObjects();
        auto built = Build(R"([
            {"id": "ads", "name": "Ads", "components": [{"type": "AdsManager"}, {"type": "MockAdsService",
                "fields": {"_mockAdvertisementDisplay": {"ref": "testAd/UI_MockAdDisplay"}}}]},
            {"id": "testAd", "name": "Test Ad", "active": false, "components": [{"type": "UI_MockAdDisplay"}]}])");
        ads = built[0]->GetComponent<ZanthGames::Monetization::Testing::MockAdsService>();
        testAd = built[1]->GetComponent<ZanthGames::Monetization::Testing::UI_MockAdDisplay>();
        ads->SetIsRewardedAdAvailable(rewardedAvailable);
    }
    // Quits and starts again on the same store.
    void Restart() {
        SaveManager::ForceSave();
        tw.world().Shutdown();
        OpenStore();
        StartApp();
    }
    std::vector<engine::GameObject*> Build(const std::string& json) {
        engine::BuildOptions options;
        options.file = "test";
        return engine::BuildObjects(engine::Json::parse(json), options);
    }
    engine::Json Saved(const std::string& key) {
        auto text = store().GetString(Key("global"));
        if (!text) return nullptr;
        const engine::Json all = engine::Json::parse(*text);
        return all.contains(key) ? all[key] : engine::Json();
    }

    testing_support::LogCapture log;  // the mock service talks
    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
    engine::ScopedClockSource clockSource{clock};
    std::vector<std::string> toasts;
    ZanthGames::Monetization::Testing::MockAdsService* ads = nullptr;
    ZanthGames::Monetization::Testing::UI_MockAdDisplay* testAd = nullptr;

private:
    engine::EventHandle _toastHandle;
};

}  // namespace rewarded_testing
