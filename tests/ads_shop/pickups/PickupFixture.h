/*
 * Builds a playable pickup scene from JSON text and drives it by direct calls. The constructor
 * writes the asset files and starts the app, BuildLevel creates the managers, panel and player,
 * and BuildPickup adds one pickup per call together with its countdown box and controller. Enter
 * opens the way to an offer and WatchAd takes it. Call BuildLevel first, because those helpers use
 * pointers that it fills in.
 */
#pragma once
// A small level for rewarded pickups: coins, three offers (money, a walking
// boost, a value boost), the shared holders and settings, the offer panel,
// the effects bar, the money escalation, the schedule and a player whose
// picker stands still unless told to move. Assets are files in the fixture's
// folder; the objects are built with BuildObjects.
#include <filesystem>
#include <fstream>
#include <string>

#include "ads_shop/pickups/RewardedAdOfferOverriderMoney.h"
#include "ads_shop/pickups/RewardedAdPickupBase.h"
#include "ads_shop/pickups/RewardedAdPickupPicker.h"
#include "ads_shop/pickups/UI_DisplayableEffectService.h"
#include "ads_shop/rewarded/UI_RewardedAdOfferDisplay.h"
#include "ads_shop/schedule/RVsManager.h"
#include "ads_shop/schedule/RewardedAdPickupControllers.h"
#include "engine/physics/Colliders.h"
#include "player/movement/CharacterControllerDirection.h"
#include "tests/ads_shop/rewarded/RewardedFixture.h"

namespace pickup_testing {

using namespace ZanthGames::Monetization::RewardedAds;

// Tests derive from this class and reach the built objects through its protected pointers. The
// files, the world and the test ad come from the base fixture.
class PickupFixture : public rewarded_testing::RewardedFixture {
protected:
    PickupFixture() {
        WriteAsset("assets/Coins.json", R"({"type": "Resource", "fields": {"_id": "coins", "_startingAmount": 0}})");
        WriteAsset("assets/Gems.json", R"({"type": "Resource", "fields": {"_id": "gems", "_startingAmount": 0}})");
        WriteAsset("assets/Speed.json", R"({"type": "FloatAsset", "fields": {"_value": 4.0}})");
        WriteAsset("assets/InUse.json", R"({"type": "InUseRVHolder"})");
        WriteAsset("assets/ActivePickup.json", R"({"type": "ActivePickupHolderSO"})");
        WriteAsset("assets/PickerHolder.json", R"({"type": "RewardedAdPickupPickerHolder"})");
        WriteAsset("assets/MoneyEvent.json", R"({"type": "GameEventVector3"})");
        WriteAsset("assets/SpeedEvent.json", R"({"type": "GameEventVector3"})");
        WriteAsset("assets/OfferPanel.json", R"({"type": "OpenCloseEventSO"})");
        // All six delays differ, so the moment at which a pickup changes tells which of them was
        // in force.
        WriteAsset("assets/MoneySettings.json", R"({"type": "RewardedAdPickupControllerSettingsSO", "fields": {
            "_disableAfterActivatedDelay": 10, "_afterPickActivationDelay": 5, "_afterCancelActivationDelay": 3,
            "_pickupZoneActivationDuration": 4, "_playTimeActivationDelay": 0, "_initialPlayTimeActivationDelay": 2}})");
        // Sets only the disable delay; the other fields keep the defaults of the type.
        WriteAsset("assets/SpeedSettings.json", R"({"type": "RewardedAdPickupControllerSettingsSO", "fields": {
            "_disableAfterActivatedDelay": 10}})");
        // The three money offers give 50, 70 and 90 coins, so the balance alone shows which was
        // granted. The second also gives a gem, which covers an offer with more than one resource.
        WriteAsset("assets/Money1.json", R"({"type": "RewardedAdResourceSO", "fields": {"Type": 0, "RVId": "Pickup;Coins",
            "Text": "Get +50 coins", "Settings": {"asset": "assets/MoneySettings.json"},
            "Resources": [{"Resource": {"asset": "assets/Coins.json"}, "Amount": 50}]}})");
        WriteAsset("assets/Money2.json", R"({"type": "RewardedAdResourceSO", "fields": {"Type": 0, "RVId": "Pickup;Coins2",
            "Resources": [{"Resource": {"asset": "assets/Coins.json"}, "Amount": 70},
                          {"Resource": {"asset": "assets/Gems.json"}, "Amount": 1}]}})");
        WriteAsset("assets/Money3.json", R"({"type": "RewardedAdResourceSO", "fields": {"Type": 0, "RVId": "Pickup;Coins3",
            "Resources": [{"Resource": {"asset": "assets/Coins.json"}, "Amount": 90}]}})");
        // The stat number 4 has to match the entry in the player's _statsByType in BuildLevel,
        // otherwise the modifier has no stat to act on.
        WriteAsset("assets/SpeedBoost.json", R"({"type": "RewardedAdUnitBoostSO", "fields": {"Type": 1, "RVId": "Pickup;Speed",
            "Settings": {"asset": "assets/SpeedSettings.json"},
            "Modifier": {"type": "UnitStatModifierFloat", "TargetUnitStatType": 4, "Type": 0, "ModifierValue": 2.0,
                         "HasDuration": true, "Duration": 20.0}}})");
        // Targets the shared Speed.json value rather than a stat of the player, so it is checked
        // on that asset.
        WriteAsset("assets/ValueBoost.json", R"({"type": "RewardedAdValueAssetModifier", "fields": {"Type": 1,
            "Settings": {"asset": "assets/SpeedSettings.json"}, "_floatAsset": {"asset": "assets/Speed.json"},
            "_additionalValue": 1.5, "_additionalValueDuration": 8}})");
        // The scale tweens last a tenth of a second, so tests need only short waits for an icon to
        // come or go.
        WriteAsset("templates/EffectIcon.json", R"({"name": "Effect Icon", "components": [
            {"type": "UI_DisplayableEffect", "fields": {"_scaleUpTweenSettings": {"Duration": 0.1, "EndScale": [1, 1, 1]},
              "_scaleDownTweenSettings": {"Duration": 0.1, "EndScale": [0, 0, 0]}}}]})");
        // Comes last, so that the files written above are on disk before the app starts.
        StartApp();
    }
    // Shuts the world down while the base fixture, with its folder and assets, still exists; the
    // base is destroyed only after this body has run.
    ~PickupFixture() override { tw.world().Shutdown(); }

    // Creates missing folders and replaces an existing file. The stream is a temporary, closed at
    // the end of the statement, so the file is complete on return.
    void WriteAsset(const std::string& path, const std::string& json) {
        std::filesystem::create_directories((dir.path() / path).parent_path());
        std::ofstream(dir.path() / path) << json;
    }
    template <class T> T& Asset(const std::string& path) { return _assets->Load<T>(path); }
    // Takes the bare file name: "Money1" loads assets/Money1.json.
    RewardedAdDataHolderBaseSO& Offer(const std::string& name) { return Asset<RewardedAdDataHolderBaseSO>("assets/" + name + ".json"); }
    Resource& Coins() { return Asset<Resource>("assets/Coins.json"); }
    InUseRVHolder& InUse() { return Asset<InUseRVHolder>("assets/InUse.json"); }

    // The scene's managers, the panel and the player. `overrideRows` is the
    // money table ("[]" for none).
    void BuildLevel(const std::string& overrideRows = R"([{"CollectedTimes": 1, "Price": 100},
            {"CollectedTimes": 2, "Price": 200}, {"CollectedTimes": 3, "Price": 300}])",
                    float initialDelay = 20, float startDelay = 10, float between = 30) {
        // The words in capitals are placeholders filled in below. References name an object id
        // and, after a slash, a component type, so renaming an id here means changing its
        // references too.
        std::string json = R"([
            {"id": "managers", "name": "Managers", "components": [{"type": "DelayedAction"},
                {"type": "RewardedAdOfferOverriderMoney", "fields": {"_overrideData": ROWS}},
                {"type": "RVsManager", "fields": {"_moneyRVEvent": {"asset": "assets/MoneyEvent.json"},
                  "_speedRVEvent": {"asset": "assets/SpeedEvent.json"}, "_initialRVDelay": INITIAL, "_startRVDelay": START,
                  "_timeBetweenRvs": BETWEEN, "_activeRVHolder": {"asset": "assets/ActivePickup.json"},
                  "_inUseRVsHolder": {"asset": "assets/InUse.json"}, "_picker": {"asset": "assets/PickerHolder.json"}}}]},
            {"id": "bar", "name": "Effects Bar", "components": [{"type": "UI_DisplayableEffectService", "fields": {
                "_activeBoosterTemplate": {"template": "templates/EffectIcon.json"}, "_activeBoostersCollector": {"ref": "bar"}}}]},
            {"id": "offer", "name": "Offer Panel", "components": [{"type": "UI_RewardedAdOfferDisplay", "fields": {
                "_panel": {"ref": "body"}, "_openCloseEvent": {"asset": "assets/OfferPanel.json"},
                "_rvButton": {"ref": "watch/UI_RewardedAdButton"}}},
              {"type": "OpenCloseEventListener", "fields": {"OpenCloseEvent": {"asset": "assets/OfferPanel.json"},
                "ResponseOnOpen": [{"target": "body", "method": "SetActive", "arg": true}],
                "ResponseOnClose": [{"target": "body", "method": "SetActive", "arg": false}]}}]},
            {"id": "body", "name": "Body", "active": false},
            {"id": "watch", "name": "Watch", "components": [{"type": "Button"},
                {"type": "UI_RewardedAdButton", "fields": {"_button": {"ref": "watch/Button"}}}]},
            {"id": "player", "name": "Player", "components": [{"type": "SphereCollider"},
                {"type": "Unit", "fields": {"_statsByType": [{"Type": 4, "Stat": {"type": "UnitStatFloat",
                    "BaseValue": {"_useValue": true, "_value": 4.0}}}]}},
                {"type": "UnitStatModifierManager"},
                {"type": "CharacterControllerDirection"},
                {"type": "RewardedAdPickupPicker", "fields": {"_hasHolder": true,
                  "_holder": {"asset": "assets/PickerHolder.json"}, "_unit": {"ref": "player/Unit"},
                  "_movementDirection": {"ref": "player/CharacterControllerDirection"}}}]}])";
        // Replaces the first match only, which suffices as each placeholder occurs once. The
        // search respects case, so BETWEEN does not hit _timeBetweenRvs. A key that is not in the
        // text makes replace throw.
        auto put = [&json](const std::string& key, const std::string& value) { json.replace(json.find(key), key.size(), value); };
        put("ROWS", overrideRows);
        // A delay of 20 becomes "20.000000", which is still a valid JSON number.
        put("INITIAL", std::to_string(initialDelay));
        put("START", std::to_string(startDelay));
        put("BETWEEN", std::to_string(between));
        auto built = Build(json);
        // The indexes follow the order of the top-level objects in the JSON: managers 0, bar 1,
        // offer 2, body 3, watch 4, player 5. Inserting an object there shifts those after it.
        rvs = built[0]->GetComponent<RVsManager>();
        overrider = built[0]->GetComponent<RewardedAdOfferOverriderMoney>();
        bar = built[1]->GetComponent<UI_DisplayableEffectService>();
        panel = built[2]->GetComponent<UI_RewardedAdOfferDisplay>();
        panelBody = built[3];
        watchButton = built[4]->GetComponent<UI_RewardedAdButton>();
        player = built[5];
        picker = player->GetComponent<RewardedAdPickupPicker>();
        mover = player->GetComponent<CharacterControllerDirection>();
        playerCollider = player->GetComponent<engine::SphereCollider>();
        // Runs one frame, so the scene has been through its first step before a test touches it.
        tw.Step();
    }

    // A pickup of the given chooser with the named offers, its panel checker
    // and (when `controlled`) a conditional controller on the money or speed event.
    RewardedAdPickupBase* BuildPickup(const std::string& chooser, const std::vector<std::string>& offers,
                                      const std::string& event = "MoneyEvent", const std::string& settings = "MoneySettings") {
        // Builds the JSON array's contents, with a comma before each entry but the first. Money1
        // and Money2 give two asset objects separated by one comma, and no offers give an empty
        // list.
        std::string list;
        for (const std::string& o : offers) list += (list.empty() ? "" : ", ") + std::string(R"({"asset": "assets/)") + o + R"(.json"})";
        // The first call gives pickup1, the next pickup2, so several pickups can share a world
        // without clashing ids.
        const std::string id = "pickup" + std::to_string(++_pickups);
        std::string json = R"([
            {"id": "ID", "name": "Pickup ID", "components": [{"type": "SphereCollider", "fields": {"isTrigger": true}},
                {"type": "CHOOSER", "fields": {PICKUPID"_activePickupHolder": {"asset": "assets/ActivePickup.json"},
                  "_visualObjectParent": {"ref": "ID-look"}, "_rewardedAdInfoHolders": [LIST],
                  "_appearScaleSettings": {"Duration": 0.1, "EndScale": [1, 1, 1]}}},
                {"type": "RewardedAdPickupDisplayChecker_PickerActive", "fields": {"_pickup": {"ref": "ID/CHOOSER"}}}],
             "children": [{"id": "ID-look", "name": "Look"}]},
            {"id": "ID-box", "name": "Countdown", "components": [{"type": "UI_RV_DisableTimerBox", "fields": {
                "_disableTimerBox": {"ref": "ID-box-body"}, "_disableTimerText": {"ref": "ID-box-body/Text"},
                "_background": {"ref": "ID-box-body/Image"}, "_flashTime": 0.5}}],
             "children": [{"id": "ID-box-body", "name": "Box", "active": false, "components": [{"type": "Image"}, {"type": "Text"}]}]},
            {"id": "ID-controller", "name": "Controller", "components": [{"type": "RewardedAdPickupController_Conditional",
                "fields": {"_pickup": {"ref": "ID/CHOOSER"}, "_triggerCondition": {"asset": "assets/EVENT.json"},
                  "_disableTimerBox": {"ref": "ID-box/UI_RV_DisableTimerBox"}, "_settings": {"asset": "assets/SETTINGS.json"}}}]}])";
        // Replaces every match and resumes after the inserted text, so a value that contains its
        // own key cannot cause an endless loop.
        auto putAll = [&json](const std::string& key, const std::string& value) {
            for (size_t at = json.find(key); at != std::string::npos; at = json.find(key, at + value.size()))
                json.replace(at, key.size(), value);
        };
        // Must go first, and ID must go last. PICKUPID itself contains ID, so the reverse order
        // would turn it into PICKUPpickup1 and this key would never be found. The inserted field
        // also holds an ID that the last replacement fills in.
        putAll("PICKUPID", chooser == "RewardedAdPickupIncremental" ? R"("_pickupId": "ID", )" : "");
        // The chooser is both the component's type and part of the references to it, so it must be
        // a registered type name derived from RewardedAdPickupBase.
        putAll("CHOOSER", chooser);
        putAll("LIST", list);
        putAll("EVENT", event);
        putAll("SETTINGS", settings);
        putAll("ID", id);
        auto built = Build(json);
        // These three describe the latest pickup only. A test with two pickups has to copy them
        // before the second call.
        lastBox = built[1]->GetComponent<UI_RV_DisableTimerBox>();
        // Nested children are not in the built list, so the box body is reached through its
        // parent; at() throws if it is absent.
        lastBoxBody = &built[1]->transform().children().at(0)->gameObject();
        lastController = built[2]->GetComponent<RewardedAdPickupController_Conditional>();
        return built[0]->GetComponent<RewardedAdPickupBase>();
    }

    // Calls the trigger handler directly, without moving the player or running physics. The
    // collider is null until BuildLevel has run.
    void Enter(RewardedAdPickupBase& pickup) { pickup.OnTriggerEnter(*playerCollider); }
    void Exit(RewardedAdPickupBase& pickup) { pickup.OnTriggerExit(*playerCollider); }
    bool PanelOpen() const { return panelBody->activeSelf(); }
    // Watches the ad the panel offers, to its end.
    void WatchAd() {
        // The button opens the test ad and closing it brings the reward, so both calls are needed,
        // in this order.
        watchButton->ShowRewardedAd();
        testAd->Close();
    }
    // Reads the live stat, whose base is 4.0. Speed.json also starts at 4.0 but is a separate
    // value, so a change to one does not show in the other.
    float MoveSpeed() {
        return player->GetComponent<ZanthGames::CombatSystem::Unit>()
            ->GetStat<float>(ZanthGames::CombatSystem::UnitStatType::MoveSpeed)
            ->Value();
    }

    // None of these pointers own anything: the objects belong to the world and are gone after its
    // shutdown. BuildLevel sets those down to the player's collider.
    RVsManager* rvs = nullptr;
    RewardedAdOfferOverriderMoney* overrider = nullptr;
    UI_DisplayableEffectService* bar = nullptr;
    UI_RewardedAdOfferDisplay* panel = nullptr;
    engine::GameObject* panelBody = nullptr;
    UI_RewardedAdButton* watchButton = nullptr;
    engine::GameObject* player = nullptr;
    RewardedAdPickupPicker* picker = nullptr;
    CharacterControllerDirection* mover = nullptr;
    engine::SphereCollider* playerCollider = nullptr;
    // Set by BuildPickup, and null before its first call.
    UI_RV_DisableTimerBox* lastBox = nullptr;
    engine::GameObject* lastBoxBody = nullptr;
    RewardedAdPickupController_Conditional* lastController = nullptr;

private:
    // Counts the pickups built so far in this fixture; it is raised before use, so ids start at 1.
    int _pickups = 0;
};

}  // namespace pickup_testing
