// The rewarded-offer panel: one offer at a time, closed by the ad's outcome,
// by Cancel or by its token; its 2D look, 3D preview, duration and caller id.
#include <gtest/gtest.h>

#include "ads_shop/rewarded/UI_RewardedAdOfferDisplay.h"
#include "ads_shop/rewarded/UI_RewardedAdOfferVisualObject.h"
#include "core/services/ServiceLocator.h"
#include "tests/ads_shop/rewarded/RewardedFixture.h"
#include "tests/support/MemoryAssets.h"

namespace {

// Shows in-memory offers on a panel built from JSON and checks the callbacks, looks, timer box and
// preview that result. Open hands an offer's address to Show with three callbacks that each add a
// word to calls; the watch button, Cancel or the returned token then ends the showing. RewardInfo
// gives back that same address, so an offer has to outlive its showing. The body is wired to a
// listener on the panel's open/close event, which is how the tests see it open or closed. Offers
// start with null looks and no time limit, and a test sets just the fields it is about.
struct Offer : IRewardedAdDataHolder {
    engine::Sprite icon;
    bool limited = false;
    float duration = 0;
    std::string id = "Pickup;Coins", label = "Coins", text = "Get +100 coins";
    const engine::Template* look2D = nullptr;
    const engine::Template* look3D = nullptr;
    const engine::Sprite& Icon() const override { return icon; }
    bool HasLimitedEffectDuration() const override { return limited; }
    float EffectDuration() const override { return duration; }
    const std::string& RVId() const override { return id; }
    const std::string& Label() const override { return label; }
    const std::string& Text() const override { return text; }
    const engine::Template* UiVisualObject2D() const override { return look2D; }
    const engine::Template* UiVisualObject3D() const override { return look3D; }
};

struct OfferDisplayTest : rewarded_testing::RewardedFixture {
    // A member of the derived struct is destroyed before the base's tw, so without the Shutdown in
    // the destructor the scene would outlive the assets it uses.
    testing_support::MemoryAssets assets;
    UI_RewardedAdOfferDisplay* display = nullptr;
    UI_RewardedAdButton* watch = nullptr;
    engine::GameObject* body = nullptr;
    engine::GameObject* timerBox = nullptr;
    engine::Transform* looks = nullptr;
    ZanthGames::Monetization::UI3DRenderer* preview = nullptr;
    std::vector<std::string> calls;

    OfferDisplayTest() {
        assets.assets["assets/ui/OfferPanel.json"] = std::make_unique<OpenCloseEventSO>();
        auto ids = std::make_unique<DatabaseIdsSO>();
        ids->SetIds({"global"});
        assets.assets["assets/ids.json"] = std::move(ids);
        // The ids "self" and "words" can be the same in both templates, as each is parsed on its
        // own. Words must stay the first child, because ShownWords reads the text by position.
        const char* look = R"({"name": "%s", "components": [{"type": "UI_RewardedAdOfferVisualObject",
            "fields": {"_label": {"ref": "self/Text"}, "_textColor": "#FF8000", "_texts": [{"ref": "words/Text"}]}},
            {"type": "Text"}], "id": "self", "children": [{"id": "words", "name": "Words", "components": [{"type": "Text"}]}]})";
        for (const char* name : {"Default Look", "Coin Look"}) {
            std::string json = look;
            // Fills in the name by hand: 2 is the length of "%s", which occurs once in the text.
            json.replace(json.find("%s"), 2, name);
            assets.templates[std::string("templates/") + name + ".json"] =
                std::make_unique<engine::Template>(name, engine::Json::parse(json));
        }
        // A bare object is enough for the 3D look, since the tests check just whether the preview
        // holds one.
        assets.templates["templates/Boot.json"] =
            std::make_unique<engine::Template>("Boot", engine::Json::parse(R"({"name": "Boot"})"));
        // The scene below names assets and templates by path, so the provider must be set before
        // Build looks them up.
        tw.world().SetAssetProvider(&assets);
        StartApp();
        // The display and the listener name the same event asset, and that is what connects them.
        // The watch button gets no caller id here; it takes the id of the offer shown. The order
        // of the objects is the order of the indices below.
        auto built = Build(R"([
            {"id": "offer", "name": "Offer Panel", "components": [{"type": "UI_RewardedAdOfferDisplay", "fields": {
                "_panel": {"ref": "body"}, "_openCloseEvent": {"asset": "assets/ui/OfferPanel.json"},
                "_rvButton": {"ref": "watch/UI_RewardedAdButton"}, "_timerBox": {"ref": "timerBox"},
                "_defaultVisualObject2D": {"template": "templates/Default Look.json"},
                "_visualObject2DParent": {"ref": "looks/RectTransform"}, "_timerText": {"ref": "timerBox/Text"},
                "_visualObject3DRenderer": {"ref": "preview/UI3DRenderer"}}},
              {"type": "OpenCloseEventListener", "fields": {"OpenCloseEvent": {"asset": "assets/ui/OfferPanel.json"},
                "ResponseOnOpen": [{"target": "body", "method": "SetActive", "arg": true}],
                "ResponseOnClose": [{"target": "body", "method": "SetActive", "arg": false}]}}]},
            {"id": "body", "name": "Body", "active": false},
            {"id": "watch", "name": "Watch", "components": [{"type": "Button"},
                {"type": "UI_RewardedAdButton", "fields": {"_button": {"ref": "watch/Button"}}}]},
            {"id": "timerBox", "name": "Timer Box", "active": false, "components": [{"type": "Text"}]},
            {"id": "looks", "name": "Looks", "components": [{"type": "RectTransform"}]},
            {"id": "preview", "name": "Preview", "components": [{"type": "UI3DRenderer", "fields": {
                "_camera": {"ref": "previewCamera/Camera"}, "_templatesParent": {"ref": "stage"}, "_renderingLayerMask": 9}}]},
            {"id": "previewCamera", "name": "Preview Camera", "components": [{"type": "Camera"}]},
            {"id": "stage", "name": "Stage"}])");
        display = built[0]->GetComponent<UI_RewardedAdOfferDisplay>();
        body = built[1];
        watch = built[2]->GetComponent<UI_RewardedAdButton>();
        timerBox = built[3];
        looks = &built[4]->transform();
        preview = built[5]->GetComponent<ZanthGames::Monetization::UI3DRenderer>();
    }
    // The scene goes before the assets it listens to.
    ~OfferDisplayTest() override { tw.world().Shutdown(); }

    // Gives back Show's result, which is null while another offer is open, so a test has to close
    // one offer before it opens the next.
    ZanthGames::Monetization::OperationCancellationToken* Open(const Offer& offer) {
        return display->Show(
            &offer, [this] { calls.push_back("success"); }, [this] { calls.push_back("cancel"); },
            [this] { calls.push_back("fail"); });
    }
    // at() throws on a misspelled name. A null would go unnoticed, since an offer without a 2D
    // look gets the default one.
    const engine::Template* Look(const char* name) {
        return assets.templates.at(std::string("templates/") + name + ".json").get();
    }
    std::string ShownWords() {
        tw.Step();  // the looks replaced are gone at the end of the frame
        // Exactly one child shows that opening a new offer replaced the former look instead of
        // adding to it.
        EXPECT_EQ(looks->children().size(), 1u);
        return looks->children().at(0)->children().at(0)->gameObject().GetComponent<engine::Text>()->text();
    }
};

TEST_F(OfferDisplayTest, ItIsTheServiceAndShowsOneOfferAtATime) {
    // The cast compares pointers of the interface type, under which the display is registered.
    EXPECT_EQ(ZanthGames::Services::ServiceLocator::Get<IRewardedAdOfferDisplay>(),
              static_cast<IRewardedAdOfferDisplay*>(display));
    Offer coins, boost;
    auto* token = Open(coins);
    ASSERT_NE(token, nullptr);
    EXPECT_TRUE(body->activeSelf());
    // The refused offer must leave no trace: the offer and the caller id read below are still
    // those of coins.
    EXPECT_EQ(Open(boost), nullptr) << "an open panel keeps its offer";
    EXPECT_EQ(display->RewardInfo(), &coins);
    EXPECT_EQ(watch->CallerId(), "Pickup;Coins");

    token->Cancel();
    EXPECT_FALSE(body->activeSelf());
    EXPECT_TRUE(calls.empty()) << "the opener's cancel runs none of the offer's callbacks";
}

TEST_F(OfferDisplayTest, TheAdsOutcomeOrCancelRunsItsCallbackAndCloses) {
    Offer offer;
    Open(offer);
    watch->ShowRewardedAd();
    testAd->Close();
    // calls is not cleared between the three rounds, so the last comparison also proves that no
    // callback ran twice or out of order.
    EXPECT_EQ(calls, std::vector<std::string>{"success"});
    EXPECT_FALSE(body->activeSelf());

    ads->SetForceFailRewardedAd(true);
    Open(offer);
    // With failure forced, the outcome arrives within this call, so there is no Close before the
    // check.
    watch->ShowRewardedAd();
    EXPECT_EQ(calls.back(), "fail");
    EXPECT_FALSE(body->activeSelf());

    Open(offer);
    display->Cancel();
    EXPECT_EQ(calls, (std::vector<std::string>{"success", "fail", "cancel"}));
    EXPECT_FALSE(body->activeSelf());
}

TEST_F(OfferDisplayTest, TheLooksDurationAndPreviewFollowTheOffer) {
    Offer coins;
    // Only the 3D look is set, so the 2D one has to fall back to _defaultVisualObject2D.
    coins.look3D = Look("Boot");
    Open(coins);
    // The colour comes from the look's own _textColor, not from the offer.
    EXPECT_EQ(ShownWords(), "Get <color=#FF8000>+100</color> coins");
    EXPECT_EQ(looks->children()[0]->gameObject().name(), "Default Look");
    EXPECT_FALSE(timerBox->activeSelf());
    ASSERT_NE(preview->ActiveObject(), nullptr);
    display->Cancel();
    EXPECT_EQ(preview->ActiveObject(), nullptr) << "closing clears the preview";

    Offer boost;
    boost.look2D = Look("Coin Look");
    boost.limited = true;
    boost.duration = 5400;
    boost.text = "Speed +50%";
    // Coins is shown once more so that boost follows an offer with a 3D look and a different 2D
    // look; anything left over from it would show below.
    Open(coins);
    display->Cancel();
    Open(boost);
    EXPECT_EQ(ShownWords(), "Speed <color=#FF8000>+50%</color>");
    EXPECT_EQ(looks->children()[0]->gameObject().name(), "Coin Look");
    EXPECT_TRUE(timerBox->activeSelf());
    // 5400 s = 3600 + 30 * 60.
    EXPECT_EQ(timerBox->GetComponent<engine::Text>()->text(), "1h 30m");
    EXPECT_EQ(preview->ActiveObject(), nullptr) << "an offer without a 3D look shows none";
}

TEST(RewardedOfferTexts, PlusWordsAfterTheFirstAreColouredAndDurationsReadInTheirLargestUnit) {
    // The colour is written as its red, green and blue in hex, #00FF00; the alpha of 1 does not
    // appear in the tag.
    const engine::Color green(0, 1, 0, 1);
    struct Case {
        const char* text;
        const char* result;
    };
    // A word counts as coloured when it starts with a plus and is not the first, so "+2 speed"
    // stays as it is. The double space in "a  +1" must survive the splitting into words.
    for (const Case& c : {Case{"Get +100 more +5", "Get <color=#00FF00>+100</color> more <color=#00FF00>+5</color>"},
                          Case{"+2 speed", "+2 speed"}, Case{"a  +1", "a  <color=#00FF00>+1</color>"},
                          Case{"", ""}})
        EXPECT_EQ(UI_RewardedAdOfferVisualObject::ColourPlusWords(c.text, green), c.result) << c.text;

    struct Duration {
        float seconds;
        const char* text;
    };
    // From an hour on, minutes are shown even when 0; below that the smaller unit is dropped, so
    // 90 s reads 1m. Fractions are cut: 59.9 stays 59s and does not become 1m.
    for (const Duration& d : {Duration{5400, "1h 30m"}, Duration{3600, "1h 0m"}, Duration{90, "1m"},
                              Duration{45, "45s"}, Duration{59.9f, "59s"}})
        EXPECT_EQ(UI_RewardedAdOfferDisplay::DurationText(d.seconds), d.text) << d.seconds;
}

}  // namespace
