// When and where rewarded pickups appear: the start delays, the schedule and
// its requests, the countdown of an ignored pickup, the ring search onto
// "RV Spawnable" ground and the zone pickups.
#include <gtest/gtest.h>

#include "ads_shop/schedule/RVConditions.h"
#include "player/payspots/ResourceObjectCollectorUI_NoResourceWarning.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/Random.h"
#include "tests/ads_shop/pickups/PickupFixture.h"

namespace pickup_testing {
namespace {

// Each test steps simulated time to just before and just after the moment a pickup should appear,
// move or vanish, and checks both sides. BuildScheduledLevel provides one money and one speed
// pickup that share the schedule in rvs, so a test first has to pass the start delay and then
// drives the turns with Cancel, TriggerRV or a raised condition. Cancelling the shown pickup frees
// the schedule and starts the pause before the next turn. The zone test builds its own pickup and
// controller and does not wait for that schedule.
struct PickupScheduleTest : PickupFixture {
    RewardedAdPickupBase* money = nullptr;
    RewardedAdPickupBase* speed = nullptr;
    RewardedAdPickupController_Conditional* moneyController = nullptr;
    UI_RV_DisableTimerBox* moneyBox = nullptr;
    engine::GameObject* moneyBoxBody = nullptr;

    // The last* members are copied between the two BuildPickup calls so that they belong to the
    // money pickup. Copied after the second call, they would tie the countdown checks to speed.
    void BuildScheduledLevel() {
        BuildLevel();
        money = BuildPickup("RewardedAdPickupIncremental", {"Money1"});
        moneyController = lastController;
        moneyBox = lastBox;
        moneyBoxBody = lastBoxBody;
        speed = BuildPickup("RewardedAdPickupIncremental", {"SpeedBoost"}, "SpeedEvent", "SpeedSettings");
        tw.Step();
    }
};

TEST_F(PickupScheduleTest, TheFirstEverStartWaitsTheInitialDelayAndLaterStartsTheStartDelay) {
    BuildScheduledLevel();
    tw.StepSeconds(19.8);
    EXPECT_FALSE(money->IsActive());
    rvs->TriggerRV(RVType::Money);
    EXPECT_EQ(rvs->QueuedCount(), 0u) << "a request before the delay is ignored";
    tw.StepSeconds(0.4);
    EXPECT_TRUE(money->IsActive()) << "the schedule begins with money";
    EXPECT_EQ(rvs->State(), RVState::SpawningScheduled);
    // The default is false, so this passes only if the flag was really saved.
    EXPECT_TRUE(SaveManager::Download<bool>("first_ever_open", 0));

    // Restart shuts the world down, which leaves the fixture's pointers stale until
    // BuildScheduledLevel assigns them again. The store is kept, so this start counts as a later
    // one and its delay ends between 9.8 and 10.2 s instead of around 20 s.
    Restart();
    BuildScheduledLevel();
    tw.StepSeconds(9.8);
    EXPECT_FALSE(money->IsActive());
    tw.StepSeconds(0.4);
    EXPECT_TRUE(money->IsActive());
}

TEST_F(PickupScheduleTest, TheScheduleAlternatesKindsAndSkipsOneThatRuns) {
    BuildScheduledLevel();
    tw.StepSeconds(20.2);
    ASSERT_TRUE(money->IsActive());
    money->Cancel();
    EXPECT_EQ(rvs->State(), RVState::Idle);
    // The pause counts from the Cancel: nothing shows at 29.8 s, and speed is there by 30.1 s.
    tw.StepSeconds(29.8);
    EXPECT_FALSE(speed->IsActive()) << "a pause between pickups";
    tw.StepSeconds(0.3);
    ASSERT_TRUE(speed->IsActive());
    speed->Cancel();

    InUse().AddRVType(RVType::Speed);  // a speed boost runs
    tw.StepSeconds(30.2);
    EXPECT_TRUE(money->IsActive());
    money->Cancel();
    // This would be speed's turn. Money has to fill the same slot, so skipping a running kind
    // costs no second pause.
    tw.StepSeconds(30.2);
    EXPECT_FALSE(speed->IsActive());
    EXPECT_TRUE(money->IsActive()) << "speed is skipped, money still comes";
}

TEST_F(PickupScheduleTest, RequestsThatAreDuplicateForCapacityOrForARunningKindAreIgnored) {
    BuildScheduledLevel();
    tw.StepSeconds(20.2);
    // With no pickup showing, a valid request would spawn at once. The refusals below therefore
    // come from the kind asked for, not from a busy schedule.
    money->Cancel();
    ASSERT_EQ(rvs->NextScheduledKind(), RVType::Speed);

    InUse().AddRVType(RVType::Speed);
    rvs->TriggerRV(RVType::Speed);
    rvs->TriggerRV(RVType::Capacity);
    EXPECT_EQ(rvs->QueuedCount(), 0u);
    // An empty queue alone would not prove a refusal, because an accepted request can spawn
    // directly without staying queued.
    EXPECT_FALSE(speed->IsActive());
    InUse().RemoveRVType(RVType::Speed);

    // The condition component asks the same way; a pickup showing makes way.
    auto built = Build(R"([{"name": "Speed Condition", "components": [{"type": "RVCondition_Base", "fields": {"_RVType": 1}}]}])");
    // The request is served inside this call, so the pickup is checked without a Step.
    built[0]->GetComponent<RVCondition_Base>()->RaiseConditionSatisfied();
    EXPECT_TRUE(speed->IsActive());
    EXPECT_EQ(rvs->NextScheduledKind(), RVType::Money) << "the request took speed's turn";
    EXPECT_EQ(rvs->State(), RVState::SpawningTriggered);
    rvs->TriggerRV(RVType::Speed);
    EXPECT_EQ(rvs->QueuedCount(), 0u) << "the kind of the active pickup is refused";

    // A pay spot that finds the player short of money asks for money.
    auto spot = Build(R"([{"id": "warn", "name": "Pay Spot Warning", "components": [
        {"type": "ResourceObjectCollectorUI_NoResourceWarning"},
        {"type": "RVCondition_Money", "fields": {"_noResourceWarning": {"ref": "warn/ResourceObjectCollectorUI_NoResourceWarning"}}}]}])");
    spot[0]->GetComponent<ResourceObjectCollectorUI_NoResourceWarning>()->RaiseMoneyConditionSatisfied.Invoke();
    EXPECT_FALSE(speed->IsActive()) << "a new request removes a conditional pickup";
    EXPECT_TRUE(money->IsActive());
    rvs->TriggerRV(RVType::Money);
    rvs->TriggerRV(RVType::Money);
    // The bound allows a repeated request to be refused or to wait once, but never to pile up.
    EXPECT_LE(rvs->QueuedCount(), 1u);
}

TEST_F(PickupScheduleTest, TheCountdownPausesWhileThePlayerStandsInsideAndFlashesFromThreeSeconds) {
    BuildScheduledLevel();
    tw.StepSeconds(20.2);
    ASSERT_TRUE(money->IsActive());
    EXPECT_TRUE(moneyBoxBody->activeSelf());
    auto boxText = [this] { return moneyBoxBody->GetComponent<engine::Text>()->text(); };
    tw.StepSeconds(4);  // spawned about 0.2 s ago: 5.8 s left
    EXPECT_EQ(boxText(), "5s");
    // The player must be walking before entering, otherwise the countdown would pause at once. It
    // keeps running from 5.8 to 3.8 s, and the label drops the fraction and reads 3s.
    mover->SetMoveIntensity(1);
    Enter(*money);
    tw.StepSeconds(2);
    EXPECT_EQ(boxText(), "3s") << "a walking player does not pause it";
    mover->SetMoveIntensity(0);
    const float paused = moneyController->IgnoredSeconds();
    // Thirty seconds is three times the whole countdown, so a pause that leaked even slowly would
    // show in the exact comparison below.
    tw.StepSeconds(30);
    EXPECT_TRUE(money->IsActive()) << "never times out while the player stands in it";
    EXPECT_FLOAT_EQ(moneyController->IgnoredSeconds(), paused);
    panel->Cancel();  // the offer opened meanwhile; cancelling it despawns
    ASSERT_FALSE(money->IsActive());

    tw.StepSeconds(30.2 + 0.1);  // speed's turn; then money again
    speed->Cancel();
    tw.StepSeconds(30.3);
    ASSERT_TRUE(money->IsActive());
    // Stepping frame by frame stops on the first frame with the wanted label. The cap of 1200
    // frames ends the loop if that label never comes, and the checks after it then report the
    // failure.
    for (int frame = 0; frame < 1200 && boxText() != "4s"; ++frame) tw.Step();
    EXPECT_FALSE(moneyBox->IsFlashing()) << boxText();
    for (int frame = 0; frame < 1200 && boxText() != "3s"; ++frame) tw.Step();
    EXPECT_EQ(boxText(), "3s");
    EXPECT_TRUE(moneyBox->IsFlashing());
    // The 3s label first appears with just under 4 s left, so 4.1 s is enough to run the countdown
    // out.
    tw.StepSeconds(4.1);
    EXPECT_FALSE(money->IsActive()) << "ignored for ten seconds, it is cancelled";
    EXPECT_FALSE(moneyBoxBody->activeSelf());
}

TEST_F(PickupScheduleTest, TheRingSearchPlacesThePickupOnSpawnableGroundNearThePlayer) {
    WriteAsset("navigation.json", R"({"areas": {"3": {"name": "RV Spawnable", "cost": 1}}})");
    BuildScheduledLevel();
    // The strip is centred on x = 14 and 12 wide, so it covers x from 8 to 20 inside the larger
    // ground.
    Build(R"([
        {"name": "Surface", "components": [{"type": "NavMeshSurface", "fields": {"collectColliders": false}}]},
        {"name": "Ground", "components": [{"type": "NavMeshSource", "fields": {"shape": 1, "size": [60, 1, 60]}}]},
        {"name": "Spawnable", "position": [14, 0, 0], "components": [{"type": "NavMeshSource",
            "fields": {"shape": 2, "size": [12, 2, 40], "area": "RV Spawnable"}}]}])");
    tw.Step();
    // A fixed seed makes the ten random searches repeatable.
    engine::Random::InitState(3);
    player->transform().SetPosition({10, 0, 0});
    for (int i = 0; i < 10; ++i) {
        const glm::vec3 at = moneyController->ChooseSpawnPosition(player->transform().position());
        EXPECT_LE(glm::distance(at, player->transform().position()), 10.0f);
        // From x = 10 a radius of 10 also reaches plain ground down to x = 0, which the search
        // must reject. The limit of 7.5 leaves half a unit of slack at the strip's edge.
        EXPECT_GE(at.x, 7.5f) << "on the spawnable strip";
    }
    // The strip begins 33 units from here, out of reach. The origin is a plain fallback and is not
    // itself on the strip.
    EXPECT_EQ(moneyController->ChooseSpawnPosition({-25, 0, 0}), glm::vec3(0)) << "no spawnable ground near: the origin";
}

TEST_F(PickupScheduleTest, AZonePickupFollowsThePlayerToTheZoneEnteredLast) {
    BuildLevel();
    auto built = Build(R"([
        {"id": "zonePickup", "name": "Zone Pickup", "active": false, "components": [{"type": "RewardedAdPickupIncremental",
            "fields": {"_pickupId": "zone", "_activePickupHolder": {"asset": "assets/ActivePickup.json"},
              "_rewardedAdInfoHolders": [{"asset": "assets/Money1.json"}]}}]},
        {"id": "zones", "name": "Zones", "components": [{"type": "RewardedAdPickupController_ZoneBased", "fields": {
            "_pickup": {"ref": "zonePickup/RewardedAdPickupIncremental"}, "_settings": {"asset": "assets/MoneySettings.json"}}}],
         "children": [
            {"id": "zoneA", "name": "Zone A", "components": [{"type": "RewardedAdPickupZone", "fields": {"_pickupPoint": {"ref": "pointA"}}}],
             "children": [{"id": "pointA", "name": "Point A", "position": [3, 0, 0]}]},
            {"id": "zoneB", "name": "Zone B", "components": [{"type": "RewardedAdPickupZone", "fields": {"_pickupPoint": {"ref": "pointB"}}}],
             "children": [{"id": "pointB", "name": "Point B", "position": [-3, 0, 0]}]}]}])");
    auto* pickup = built[0]->GetComponent<RewardedAdPickupBase>();
    auto* controller = built[1]->GetComponent<RewardedAdPickupController_ZoneBased>();
    auto zones = built[1]->GetComponentsInChildren<RewardedAdPickupZone>();
    ASSERT_EQ(zones.size(), 2u);
    tw.StepSeconds(5);
    EXPECT_FALSE(pickup->IsActive()) << "no zone entered yet";

    // The trigger is called directly, without moving the player, and the controller acts on it in
    // the next Step.
    zones[0]->OnTriggerEnter(*playerCollider);
    tw.Step();
    ASSERT_TRUE(pickup->IsActive());
    EXPECT_EQ(pickup->transform().position(), glm::vec3(3, 0, 0));
    // Entering another zone does not move a pickup that is already showing. It stays at point A
    // until its time there is up, between 3.8 and 4.1 s from here.
    zones[1]->OnTriggerEnter(*playerCollider);
    tw.StepSeconds(3.8);
    EXPECT_EQ(pickup->transform().position(), glm::vec3(3, 0, 0));
    tw.StepSeconds(0.3);
    EXPECT_EQ(pickup->transform().position(), glm::vec3(-3, 0, 0)) << "moved once the zone duration passed";
    EXPECT_EQ(controller->ActiveZone(), zones[1]);

    // A pick hides the pickup at once, marks the settings active and sets the timer to 5 s. When
    // that runs out the pickup returns without a new zone entry, and the settings are inactive
    // again.
    pickup->Picked.Raise();
    EXPECT_FALSE(pickup->IsActive());
    EXPECT_TRUE(Asset<RewardedAdPickupControllerSettingsSO>("assets/MoneySettings.json").IsActive());
    EXPECT_FLOAT_EQ(controller->ZoneTimer(), 5);
    tw.StepSeconds(5.1);
    EXPECT_TRUE(pickup->IsActive()) << "back after the pick delay";
    EXPECT_FALSE(Asset<RewardedAdPickupControllerSettingsSO>("assets/MoneySettings.json").IsActive());
}

}  // namespace
}  // namespace pickup_testing
