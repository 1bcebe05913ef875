// The rewarded button: clicks while unavailable or cooling down, the
// cooldown by frame time and by UTC time across disabling and restarts,
// and its countdown text.
#include <gtest/gtest.h>

#include "ads_shop/rewarded/RewardedAdTimerText.h"
#include "ads_shop/rewarded/UI_RewardedAdButton.h"
#include "engine/ui/Text.h"
#include "tests/ads_shop/rewarded/RewardedFixture.h"

namespace {

// Builds the button from JSON after the app is started, then drives it by presses, stepped frames
// or a moved clock, and reads back its timer, its two look objects and the saved values.
// tw.StepSeconds passes frame time, while clock->Advance moves the UTC time by which saved
// cooldowns are measured. After a restart MakeButton has to run again, as it sets the fixture's
// pointers to the new objects. The saved keys are a prefix followed by the caller id, so this
// string recurs in the keys the tests read.
constexpr const char* Caller = "upgrade;speed";

// The pointers are null until MakeButton runs. A second MakeButton does not zero the two counters,
// so they run on through a test.
struct RewardedAdButtonTest : rewarded_testing::RewardedFixture {
    UI_RewardedAdButton* button = nullptr;
    engine::Text* timerText = nullptr;
    engine::GameObject* content = nullptr;
    engine::GameObject* cooldownLook = nullptr;
    int successes = 0;
    int failures = 0;

    // A button with a cooldown of `seconds`, saved or not.
    void MakeButton(float seconds, bool save, const std::string& callerId = Caller) {
        // Build returns the objects in the order of this array, and the indices below rely on it.
        // "cooling" starts inactive, so finding it active later shows that the button switched it
        // on.
        engine::Json objects = engine::Json::parse(R"([
            {"id": "rv", "name": "Ad Button", "components": [
                {"type": "Button"},
                {"type": "UI_RewardedAdButton", "fields": {"_button": {"ref": "rv/Button"}, "_hasCooldown": true,
                    "_buttonContentObject": {"ref": "content"}, "_buttonCooldownObject": {"ref": "cooling"},
                    "_timerText": {"ref": "cooling/Text"}}}]},
            {"id": "content", "name": "Content"},
            {"id": "cooling", "name": "Cooling", "active": false, "components": [{"type": "Text"}]}])");
        // Component 1 is the rewarded button, after the plain Button it refers to; a component put
        // before it would shift this index. The values go in as JSON, so dump() takes care of
        // quoting the caller id.
        auto& fields = objects[0]["components"][1]["fields"];
        fields["_intervalDuration"] = seconds;
        fields["_canSaveInterval"] = save;
        fields["_callerId"] = callerId;
        auto built = Build(objects.dump());
        button = built[0]->GetComponent<UI_RewardedAdButton>();
        content = built[1];
        cooldownLook = built[2];
        timerText = built[2]->GetComponent<engine::Text>();
        button->OnAdSuccess.AddListener([this] { ++successes; });
        button->OnAdFailure.AddListener([this] { ++failures; });
    }
    // Presses the engine Button on the same object, so the test also covers the link from the
    // _button field to the ad.
    void Click() { button->GetComponent<engine::Button>()->Press(); }
    void WatchAd() {
        Click();
        // Closing the test ad is what reports success. The check leaves it alone when the press
        // opened no ad.
        if (testAd->gameObject().activeSelf()) testAd->Close();
    }
};

TEST_F(RewardedAdButtonTest, AClickWhileUnavailableToastsAndWhileCoolingDownDoesNothing) {
    StartApp(/*rewardedAvailable=*/false);
    MakeButton(300, false);
    Click();
    EXPECT_EQ(toasts, std::vector<std::string>{"Ad Not Available"});
    EXPECT_FALSE(button->OnCooldown()) << "no ad, no cooldown";

    ads->SetIsRewardedAdAvailable(true);
    // An ad is available by now, so the second toast can come only from the disabled state.
    button->SetButtonEnabled(false);
    Click();
    EXPECT_EQ(toasts.size(), 2u) << "a disabled button is not available either";
    button->SetButtonEnabled(true);

    WatchAd();
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(button->OnCooldown());
    EXPECT_TRUE(cooldownLook->activeSelf());
    EXPECT_FALSE(content->activeSelf());
    // The button was built with _canSaveInterval false and no save cycle has run, yet the flag is
    // there. The time left follows other rules: see the unsaved cooldown test below.
    EXPECT_EQ(Saved("cooldown_upgrade;speed"), true) << "the flag is written at once";

    Click();
    EXPECT_FALSE(testAd->gameObject().activeSelf()) << "no ad while cooling down";
    EXPECT_EQ(toasts.size(), 2u) << "and no toast";
    EXPECT_EQ(ads->TotalRewardedCount(), 1);
}

TEST_F(RewardedAdButtonTest, TheCountdownEndsReadyShowingTheFullLengthAgain) {
    StartApp();
    MakeButton(3, false);
    // A forced failure is reported within the press itself, so there is no ad to close before
    // counting it.
    ads->SetForceFailRewardedAd(true);
    Click();
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(button->OnCooldown()) << "a failed ad keeps the cooldown";
    tw.StepSeconds(1.5);
    EXPECT_NEAR(button->Timer(), 1.5, 0.05);
    // 1.5 + 1.6 = 3.1 s, just past the 3 s length, so frame rounding can't leave the cooldown
    // unfinished.
    tw.StepSeconds(1.6);
    EXPECT_FALSE(button->OnCooldown());
    EXPECT_TRUE(content->activeSelf());
    // Running out by frames refills the timer to the full length, hence "00:03" and not "00:00".
    EXPECT_FLOAT_EQ(button->Timer(), 3);
    EXPECT_EQ(timerText->text(), "00:03");
}

TEST_F(RewardedAdButtonTest, ASavedCooldownCountsTheUtcTimeItWasDisabled) {
    StartApp();
    MakeButton(300, true);
    WatchAd();
    button->gameObject().SetActive(false);
    clock->Advance(120);
    button->gameObject().SetActive(true);
    // No frame passed before the disable, so 300 - 120 = 180 s are left.
    EXPECT_NEAR(button->Timer(), 180, 0.01);
    EXPECT_EQ(timerText->text(), "03:00");
    EXPECT_TRUE(button->OnCooldown());

    button->gameObject().SetActive(false);
    clock->Advance(181);
    button->gameObject().SetActive(true);
    EXPECT_FALSE(button->OnCooldown()) << "301 s after the click it is ready";
    EXPECT_TRUE(content->activeSelf());
    // 300 - 301 is below zero and is held at 0. Unlike a countdown that ends by frames, the timer
    // is not refilled here.
    EXPECT_FLOAT_EQ(button->Timer(), 0);
}

TEST_F(RewardedAdButtonTest, ACooldownShownWhenTheAppClosesSurvivesTheRestart) {
    StartApp();
    MakeButton(300, true);
    WatchAd();
    tw.StepSeconds(10);
    // The save cycle writes the time left while the button still shows.
    SaveManager::ForceSave();
    EXPECT_NEAR(Saved("interval_upgrade;speed").get<float>(), 290, 0.1);
    EXPECT_EQ(Saved("cooldown_upgrade;speed"), true);
    EXPECT_TRUE(Saved("LastRecordedTime_interval_upgrade;speed").is_number_integer());
    const std::int64_t packed = Saved("LastRecordedTime_interval_upgrade;speed").get<std::int64_t>();
    // The top two bits hold the kind of date-time, and 1 means UTC. The cast to unsigned makes the
    // shift bring in zeros, not copies of the sign bit.
    EXPECT_EQ(static_cast<std::uint64_t>(packed) >> 62, 1u) << "packed as a UTC date-time";
    EXPECT_EQ(engine::DateTime::FromBinary(packed), clock->UtcNow());

    // These 40 s come after the save, so the next run must deduct them from the saved 290 and show
    // 250.
    clock->Advance(40);
    tw.world().Shutdown();  // closed without another save cycle
    OpenStore();
    StartApp();
    MakeButton(300, true);
    EXPECT_TRUE(button->OnCooldown());
    EXPECT_NEAR(button->Timer(), 250, 0.1);
    EXPECT_TRUE(cooldownLook->activeSelf());
}

TEST_F(RewardedAdButtonTest, ADisabledButtonKeepsWhatItSavedAtDisable) {
    StartApp();
    MakeButton(300, true);
    WatchAd();
    tw.StepSeconds(5);
    button->gameObject().SetActive(false);
    clock->Advance(30);
    SaveManager::ForceSave();
    // Taken 30 s after the disable. The second save must leave the whole database equal to it: a
    // newer time stamp beside the same 295 s would lose the time already waited.
    const engine::Json atDisable = engine::Json::parse(*store().GetString(Key("global")));
    clock->Advance(30);
    SaveManager::ForceSave();
    EXPECT_EQ(engine::Json::parse(*store().GetString(Key("global"))), atDisable);
    EXPECT_NEAR(atDisable["interval_upgrade;speed"].get<float>(), 295, 0.1);

    Restart();
    MakeButton(300, true);
    EXPECT_NEAR(button->Timer(), 295 - 60, 0.1) << "the time since disabling counts";
}

TEST_F(RewardedAdButtonTest, ACooldownThatIsNotSavedGoesOnCountingWhenEnabledAgain) {
    StartApp();
    MakeButton(60, false);
    WatchAd();
    tw.StepSeconds(10);
    button->gameObject().SetActive(false);
    // These 10 s run while the button is disabled and are not made up for later: 60 - 10 = 50,
    // then 50 - 5 = 45 once it is enabled.
    tw.StepSeconds(10);
    EXPECT_NEAR(button->Timer(), 50, 0.05) << "no counting while disabled";
    button->gameObject().SetActive(true);
    tw.StepSeconds(5);
    EXPECT_NEAR(button->Timer(), 45, 0.05);
    EXPECT_FALSE(Saved("interval_upgrade;speed").is_number()) << "nothing of it is saved";
}

TEST_F(RewardedAdButtonTest, AnOwnerSettingTheCallerIdLaterGetsThatIdsSavedCooldown) {
    StartApp();
    MakeButton(300, true);
    WatchAd();
    Restart();
    MakeButton(300, true, "");
    EXPECT_FALSE(button->OnCooldown());
    // The button was built under a different id and shows no cooldown; setting the id loads the
    // one saved under it. The clock has not moved since the ad, so the full 300 s are left.
    button->SetCallerId(Caller);
    EXPECT_TRUE(button->OnCooldown());
    EXPECT_NEAR(button->Timer(), 300, 0.1);
    button->SetCallerId("upgrade;stack");
    EXPECT_FALSE(button->OnCooldown()) << "another id has a cooldown of its own";
}

TEST_F(RewardedAdButtonTest, ADamagedSavedTimeIsReportedAndTheCooldownCountsFromNow) {
    StartApp();
    // The three values must be in place before MakeButton, since the button reads them as it is
    // built. With the time unreadable nothing is deducted: the timer starts from the saved 100 s,
    // not from the 300 s length.
    SaveManager::Upload("cooldown_upgrade;speed", true, 0);
    SaveManager::Upload("interval_upgrade;speed", 100.0f, 0);
    SaveManager::Upload("LastRecordedTime_interval_upgrade;speed", std::int64_t{-1}, 0);
    MakeButton(300, true);
    EXPECT_TRUE(log.Contains("LastRecordedTime_interval_upgrade;speed"));
    EXPECT_NEAR(button->Timer(), 100, 0.01);
}

TEST(RewardedAdTimerText, TheFormatFollowsTheConfiguredLength) {
    struct Case {
        float left, length;
        const char* text;
    };
    // The length picks the format: from 3600 s on, hours are shown even when less than an hour is
    // left, as in 59 of 3600. Fractions are cut, so 61.9 gives 01:01, and the time left may exceed
    // the length: 7322 = 2 * 3600 + 2 * 60 + 2.
    for (const Case& c : {Case{3600, 3600, "01:00:00"}, Case{3599, 3599, "59:59"}, Case{59, 3600, "00:00:59"},
                          Case{61.9f, 300, "01:01"}, Case{0, 120, "00:00"}, Case{7322, 7200, "02:02:02"}})
        EXPECT_EQ(RewardedAdTimerText(c.left, c.length), c.text) << c.left << " of " << c.length;
}

}  // namespace
