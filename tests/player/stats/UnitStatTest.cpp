/*
 * Checks how a unit's stats combine a base value with modifiers, and how a unit dies or walks into
 * a pickup. A test gives the unit a template modifier; the unit adds a clone of it to the stat
 * that the template names and returns the clone. The stat adds its additive modifiers to the base
 * before multiplying, and reports a new value through its change event. Timed clones run out as
 * the world is stepped, which needs the manager component beside the unit.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/PhysicsTypes.h"
#include "player/PlayerTypes.h"
#include "engine/core/ObjectBuilder.h"
#include "player/stats/Unit.h"
#include "tests/support/TestWorld.h"

using namespace ZanthGames::CombatSystem;
using testing::ElementsAre;
using testing_support::LogCapture;
using testing_support::TestWorld;

namespace {

// Makes a template for the speed stat. Tests that want a modifier to stay pass hasDuration as
// false, with 0 as a duration that then plays no part.
std::shared_ptr<UnitStatModifierFloat> SpeedModifier(UnitStatModifierType type, float value, float duration = 2.0f,
                                                     bool hasDuration = true) {
    auto m = std::make_shared<UnitStatModifierFloat>();
    m->TargetUnitStatType = UnitStatType::MoveSpeed;
    m->ModifierType = type;
    m->ModifierValue = value;
    m->ModifierDuration = duration;
    m->ModifierHasDuration = hasDuration;
    return m;
}

struct UnitStats : testing::Test {
    FloatAsset speedAsset;  // assets outlive the world, as they do in the game
    TestWorld tw;
    // The unit shares this very object, so tests can subscribe to it and read it without asking
    // the unit.
    std::shared_ptr<Stats::UnitStatFloat> speed = std::make_shared<Stats::UnitStatFloat>();
    Unit* unit = nullptr;

    UnitStats() {
        RegisterPlayerTypes();
        speedAsset.SetValue(5.0f);
        // With its own value switched off, the stat takes its base from the asset, and a later
        // change of the asset reaches it.
        speed->BaseValue.SetUseValue(false);
        speed->BaseValue.SetAssetReference(&speedAsset);
        auto& go = engine::GameObject::Create("unit");
        // Kept inactive until both components and both stats are in place, so that activation
        // finds a complete unit.
        go.SetActive(false);
        unit = &go.AddComponent<Unit>();
        go.AddComponent<UnitStatModifierManager>();
        unit->AddTypedStat(UnitStatType::MoveSpeed, speed);
        auto hp = std::make_shared<Stats::UnitStatInt>();
        hp->BaseValue.SetValue(10);
        unit->AddTypedStat(UnitStatType::MaxHealth, hp);
        go.SetActive(true);
    }
};

TEST_F(UnitStats, AdditiveBeforeMultiplicativeWhateverTheOrderAdded) {
    auto plus = SpeedModifier(UnitStatModifierType::Additive, 1, 0, false);
    auto times = SpeedModifier(UnitStatModifierType::Multiplicative, 2, 0, false);
    // The multiplier goes in first on purpose: (5 + 1) * 2 is 12, while applying them in the order
    // added would give 5 * 2 + 1 = 11.
    unit->AddStatModifier(*times);
    unit->AddStatModifier(*plus);
    EXPECT_EQ(unit->GetStat<float>(UnitStatType::MoveSpeed)->Value(), 12.0f);
}

TEST_F(UnitStats, BaseAssetChangeRaisesWithModifiersStillApplied) {
    auto plus = SpeedModifier(UnitStatModifierType::Additive, 1, 0, false);
    unit->AddStatModifier(*plus);
    std::vector<float> seen;
    speed->ValueChanged.Subscribe([&](float v) { seen.push_back(v); });
    speedAsset.SetValue(7.0f);
    // The event carries the finished value, 7 + 1, not the bare base of 7, and is raised once.
    EXPECT_THAT(seen, ElementsAre(8.0f));
}

TEST_F(UnitStats, TimedModifierRunsOutInTheFirstFrameAtItsDuration) {
    auto boost = SpeedModifier(UnitStatModifierType::Additive, 3, 2.0f);
    tw.Step();  // the manager starts
    unit->AddStatModifier(*boost);
    std::vector<float> seen;
    // Subscribed after the modifier was added, so the rise to 8 isn't recorded and the drop back
    // to 5 is the single event.
    speed->ValueChanged.Subscribe([&](float v) { seen.push_back(v); });
    const float dt = 0.25f;  // exact steps: 2 s is the eighth frame
    // Seven frames make 1.75 s, still short of the duration. The next one reaches exactly 2 s, as
    // 0.25 adds up without rounding.
    tw.Step(7, dt);
    EXPECT_EQ(speed->Value(), 8.0f);
    tw.Step(1, dt);
    EXPECT_EQ(speed->Value(), 5.0f);
    EXPECT_THAT(seen, ElementsAre(5.0f));
}

TEST_F(UnitStats, SameTemplateStacksAndClonesRemoveOneByOne) {
    auto plus = SpeedModifier(UnitStatModifierType::Additive, 1, 0, false);
    IUnitStatModifier* first = unit->AddStatModifier(*plus);
    // The same template may be added again. Each call makes its own clone, so the speed is 5 + 1 +
    // 1 = 7.
    IUnitStatModifier* second = unit->AddStatModifier(*plus);
    EXPECT_EQ(speed->Value(), 7.0f);
    EXPECT_TRUE(IUnitStatModifier::AreOfSameOrigin(*first, *second));
    // Removal takes the clone that was returned, not the template. The second clone stays although
    // both have the same origin, which leaves 6.
    speed->RemoveModifier(dynamic_cast<UnitStatModifierFloat*>(first));
    EXPECT_EQ(speed->Value(), 6.0f);
}

TEST_F(UnitStats, LookupsAndRefusalsAsTable) {
    LogCapture log;
    EXPECT_EQ(unit->GetStat<float>(UnitStatType::AttackSpeed), nullptr);
    EXPECT_TRUE(log.lines().empty());  // an absent stat is silent
    // A stat that exists with another value type also gives null, but this time with an error,
    // unlike the absent one above.
    EXPECT_EQ(unit->GetStat<int>(UnitStatType::MoveSpeed), nullptr);
    EXPECT_THAT(log.errors(), ElementsAre("unable to cast stat of type UnitStatFloat to UnitStat"));
    auto plus = SpeedModifier(UnitStatModifierType::Additive, 1, 0, false);
    IUnitStatModifier* clone = unit->AddStatModifier(*plus);
    log.Clear();
    // Just a template can be added; a clone that is already in use is refused.
    EXPECT_EQ(clone->AddTo(*unit), nullptr);
    EXPECT_THAT(log.errors(), ElementsAre("unable to add modifier that is not original"));
    Stats::UnitStatFloat fresh;
    log.Clear();
    // A stat with no base set up reads as 0 and logs an error instead of failing.
    EXPECT_EQ(fresh.Value(), 0.0f);
    EXPECT_THAT(log.errors(), ElementsAre("You are trying to access value of uninitialized unit stat"));
}

TEST_F(UnitStats, ModifierWithoutUnitTicksOutSafely) {
    UnitStatModifierFloat loose;
    loose.ModifierDuration = 0.01f;
    tw.Step();
    loose.Tick();  // never applied: nothing to remove it from
    // Reaching this point is the whole check: the tick must return though the modifier belongs to
    // no stat.
    SUCCEED();
}

TEST_F(UnitStats, StatsReadFromAUnitInASceneFile) {
    engine::BuildOptions options;
    // Type holds the number of the stat's enum value: 4 is read back below as MoveSpeed and 5 as
    // StackCapacity. With _useValue set, the inline number is the base and no asset is needed.
    auto roots = engine::BuildObjects(engine::Json::parse(R"([{"components": [
        {"type": "Unit", "fields": {"_statsByType": [
            {"Type": 4, "Stat": {"type": "UnitStatFloat", "BaseValue": {"_useValue": true, "_value": 4.5}}},
            {"Type": 5, "Stat": {"type": "UnitStatInt", "BaseValue": {"_useValue": true, "_value": 12}}}]}},
        {"type": "UnitStatModifierManager"}]}])"),
                                      options);
    auto* u = roots[0]->GetComponent<Unit>();
    EXPECT_EQ(u->GetStat<float>(UnitStatType::MoveSpeed)->Value(), 4.5f);
    EXPECT_EQ(u->GetStat<int>(UnitStatType::StackCapacity)->Value(), 12);
}

TEST(UnitAlive, DiedOnceWhenLifeEnds) {
    TestWorld tw;
    auto& unit = engine::GameObject::Create("u").AddComponent<Unit>();
    int died = 0;
    unit.Died.Subscribe([&] { ++died; });
    unit.SetAlive(false);
    // The event belongs to the change from alive to dead. Repeating the same state adds nothing,
    // and neither does coming back to life.
    unit.SetAlive(false);
    unit.SetAlive(true);
    EXPECT_EQ(died, 1);
    EXPECT_TRUE(unit.IsAlive());
}

}  // namespace

namespace {

TEST(UnitPickup, AUnitWalkingInGetsAModifierAndASelfDestroyingPickupGoes) {
    TestWorld tw;
    engine::RegisterPhysicsTypes();
    RegisterPlayerTypes();
    engine::BuildOptions options;
    // The walker starts 5 away with radius 0.5 and the trigger has radius 1, so a gap of 3.5 keeps
    // them apart at first. Type 1 multiplies, as the result below shows: 3 * 2 = 6.
    auto roots = engine::BuildObjects(engine::Json::parse(R"([
      {"id": "pickup", "position": [0, 0, 0], "components": [
        {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 1}},
        {"type": "UnitPickupModifier", "fields": {"_destroySelf": true, "_modifier": {"type": "UnitStatModifierFloat",
          "TargetUnitStatType": 4, "Type": 1, "ModifierValue": 2, "HasDuration": false}}}]},
      {"id": "walker", "position": [5, 0, 0], "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.5}},
        {"type": "Rigidbody"},
        {"type": "Unit", "fields": {"_statsByType": [
          {"Type": 4, "Stat": {"type": "UnitStatFloat", "BaseValue": {"_useValue": true, "_value": 3}}}]}},
        {"type": "UnitStatModifierManager"}]}])"),
                                      options);
    // A Ref turns false once its object is destroyed. The raw pointer in roots couldn't tell, and
    // must not be used after the pickup is gone.
    engine::Ref<engine::GameObject> pickup(roots[0]);
    auto* unit = roots[1]->GetComponent<Unit>();
    // Steps before the move show that the modifier isn't applied from a distance.
    tw.Step(2, 0.02f);
    EXPECT_EQ(unit->GetStat<float>(UnitStatType::MoveSpeed)->Value(), 3.0f);
    roots[1]->transform().SetPosition({0, 0, 0});
    tw.Step(2, 0.02f);
    EXPECT_EQ(unit->GetStat<float>(UnitStatType::MoveSpeed)->Value(), 6.0f);
    EXPECT_FALSE(pickup);
}

}  // namespace
