/*
 * Drives trees and a chopper through fixed frames and checks damage, regrowth, targeting, death,
 * rounding and the health bar. Factories build each object inactive, give it stats and settings,
 * and then activate it. The weapon looks for trees on one physics layer, and the tests trigger the
 * hits themselves or damage the tree directly. Most results are read from the events that
 * `UnitHealth` raises, so subscriptions must be in place before the step or hit that raises them.
 */
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsTypes.h"
#include "core/tweens/SharedImageFillTweenSettingsSO.h"
#include "engine/ui/Image.h"
#include "player/PlayerTypes.h"
#include "player/combat/CombatTypes.h"
#include "player/combat/UI_UnitHealthbar.h"
#include "player/combat/UnitDamageResourceDropper.h"
#include "player/combat/UnitHealth.h"
#include "player/combat/UnitHealthMeshActivator.h"
#include "player/combat/UnitDeath.h"
#include "player/combat/UnitHealthRegenHandler.h"
#include "player/combat/UnitWeaponVisionManager.h"
#include "player/movement/MoveIntensitySource.h"
#include "player/stats/Unit.h"
#include "tests/support/TestWorld.h"

using namespace ZanthGames::CombatSystem;
using testing::ElementsAre;
using testing_support::LogCapture;
using testing_support::TestWorld;

namespace {

// The tree is put on this layer and the weapon's mask is `1u << 10`; if the two differ, the weapon
// finds no target.
constexpr int kTreeLayer = 10;
constexpr float kFrame = 0.125f;  // one fixed step per frame, exact in binary

// A mover whose speed the test sets.
class FakeMover : public engine::Behaviour, public IMovingObject {
public:
    float speed = 0;
    float MoveIntensity() const override { return speed; }
    float CurrentMoveSpeed() const override { return speed; }
    // With a base of 1, a test that sets `speed` to 1 has the chopper moving at its full base
    // speed.
    float BaseMoveSpeed() const override { return 1; }
};

// `TStat` must have a `BaseValue` that accepts `TValue`. The value is set before the unit receives
// the stat, so the unit does not see it half made.
template <class TStat, class TValue> void AddStat(Unit& unit, UnitStatType type, TValue value) {
    auto stat = std::make_shared<TStat>();
    stat->BaseValue.SetValue(value);
    unit.AddTypedStat(type, stat);
}

// Plain pointers that keep nothing alive; they are invalid once the tree has been destroyed.
struct Tree {
    engine::GameObject* go = nullptr;
    UnitHealth* health = nullptr;
    engine::SphereCollider* collider = nullptr;
};

struct Chopping : testing::Test {
    TestWorld tw;

    // Types are registered before any object is created. The fixed step equals the frame length,
    // so a stepped frame runs one physics step and tests can count frames.
    Chopping() {
        engine::RegisterPhysicsTypes();
        RegisterPlayerTypes();
        RegisterCombatTypes();
        engine::Time::SetFixedDeltaTime(kFrame);
    }

    // A non-mortal tree of health `max`, regrowing `regen` points a second,
    // a target again at half health; a null stat is left out.
    Tree MakeTree(const glm::vec3& at, std::optional<int> max = 10, std::optional<float> regen = 1.0f) {
        Tree tree;
        tree.go = &engine::GameObject::Create("tree");
        // Kept inactive until the stats and `Configure` are done, so that the components start
        // with their final settings.
        tree.go->SetActive(false);
        tree.go->SetLayer(kTreeLayer);
        tree.go->transform().SetPosition(at);
        tree.collider = &tree.go->AddComponent<engine::SphereCollider>();
        tree.collider->SetRadius(0.5f);
        tree.collider->SetIsTrigger(true);  // trees are triggers; the queries must still see them
        auto& unit = tree.go->AddComponent<Unit>();
        if (max) AddStat<Stats::UnitStatInt>(unit, UnitStatType::MaxHealth, *max);
        if (regen) AddStat<Stats::UnitStatFloat>(unit, UnitStatType::HealthRegen, *regen);
        tree.health = &tree.go->AddComponent<UnitHealth>();
        auto passive = std::make_shared<UnitHealthRegenHandler_ConstantPassive>();
        passive->_regenInterval = 0;
        // The portion 0.5 lets a felled tree become a target again at 5 of 10, and `false` makes
        // it non-mortal: it stays at zero and regrows.
        tree.health->Configure(passive, 0.5f, false);
        tree.go->SetActive(true);
        return tree;
    }

    // `manager` receives the hit calls, `vision` tells whether there is a target or an attack, and
    // `axe` shows the result on screen.
    struct Chopper {
        engine::GameObject* go = nullptr;
        FakeMover* mover = nullptr;
        UnitWeaponVisionManager* manager = nullptr;
        UnitWeaponVision_SimpleAnimated* vision = nullptr;
        engine::GameObject* axe = nullptr;
    };

    Chopper MakeChopper(const glm::vec3& at, int attackDamage = 3) {
        Chopper c;
        c.go = &engine::GameObject::Create("chopper");
        c.go->SetActive(false);
        c.go->transform().SetPosition(at);
        auto& unit = c.go->AddComponent<Unit>();
        AddStat<Stats::UnitStatInt>(unit, UnitStatType::AttackDamage, attackDamage);
        AddStat<Stats::UnitStatFloat>(unit, UnitStatType::AttackSpeed, 1.0f);
        c.mover = &c.go->AddComponent<FakeMover>();
        auto& tracker = c.go->AddComponent<CharacterMoveIntensityTracker>();
        c.axe = &engine::GameObject::Create("axe");
        c.axe->transform().SetParent(&c.go->transform());
        auto vision = std::make_shared<UnitWeaponVision_SimpleAnimated>();
        vision->_attackLayer = engine::LayerMask(1u << kTreeLayer);
        // Listing the axe here ties its active state to the attack, which the tests read through
        // `activeSelf()`.
        vision->_objectsToActivate.push_back(c.axe);
        // A borrowed pointer: the local shared pointer ends with this function, so it relies on
        // the share handed to `Configure` below.
        c.vision = vision.get();
        c.manager = &c.go->AddComponent<UnitWeaponVisionManager>();
        c.manager->Configure(&tracker, {vision});
        c.go->SetActive(true);
        return c;
    }

    void Step(int frames = 1) { tw.Step(frames, kFrame); }
};

// The chopper stands 2 away, within reach, and does 3 damage a hit. The tree's health is 10, which
// 3 does not divide, so the last hit also shows the clamp at zero.
TEST_F(Chopping, ThreeDamageHitsTakeTenToZeroThenRegrowthMakesItATargetAgainAtHalf) {
    Tree tree = MakeTree({0, 0, 2});
    Chopper chopper = MakeChopper({0, 0, 0});
    std::vector<int> healths;
    int died = 0;
    tree.health->HealthChanged.Subscribe([&](const UnitHealthChangedEventData& d) { healths.push_back(d.CurrentHealth); });
    tree.health->Died.Subscribe([&](const UnitHealthChangedEventData&) { ++died; });
    Step(3);  // start, sense, enable and attack
    ASSERT_EQ(tree.health->CurrentHealth(), 10);
    healths.clear();  // the fill at start
    EXPECT_TRUE(chopper.vision->IsAttacking());
    EXPECT_TRUE(chopper.axe->activeSelf());

    // Five hits give four changes: 10 - 3 = 7, then 4, 1 and 0 in place of -2. The fifth finds no
    // damageable tree and raises neither a change nor a second death.
    for (int hit = 0; hit < 5; ++hit) chopper.manager->AttackNearbyEnemyUnits();  // the clip's hit events
    EXPECT_THAT(healths, ElementsAre(7, 4, 1, 0));
    EXPECT_EQ(died, 1);
    EXPECT_FALSE(tree.health->IsDamageable());
    // The weapon notices the lost target in its next update, so a frame must pass before the
    // checks.
    Step();
    EXPECT_FALSE(chopper.vision->HasTargetInRange());
    EXPECT_FALSE(chopper.vision->IsAttacking());
    EXPECT_FALSE(chopper.axe->activeSelf());

    // Two seconds of pause after the hit, then a point a second.
    healths.clear();
    while (tree.health->CurrentHealth() < 4) Step();
    // 4 of 10 is below the half, and one point later 5 of 10 reaches it, so the limit itself
    // counts as enough.
    EXPECT_FALSE(tree.health->IsDamageable());
    while (tree.health->CurrentHealth() < 5) Step();
    EXPECT_TRUE(tree.health->IsDamageable());
    EXPECT_THAT(healths, ElementsAre(1, 2, 3, 4, 5));
    Step(2);
    EXPECT_TRUE(chopper.vision->HasTargetInRange());
    // Becoming a target again is not a new death.
    EXPECT_EQ(died, 1);
}

// Finding a target and attacking are separate: the first depends on the collider and the distance,
// the second also on standing still.
TEST_F(Chopping, NoAttackWhileMovingAndNoTargetOutOfRangeOrWithItsColliderOff) {
    Tree tree = MakeTree({0, 0, 2});
    Chopper chopper = MakeChopper({0, 0, 0});
    chopper.mover->speed = 1;
    Step(20);
    // The moving chopper already has its target, which is why one frame after stopping is enough
    // to attack.
    EXPECT_TRUE(chopper.vision->HasTargetInRange());
    EXPECT_FALSE(chopper.vision->IsAttacking());
    EXPECT_FALSE(chopper.axe->activeSelf());

    chopper.mover->speed = 0;
    Step();
    EXPECT_TRUE(chopper.vision->IsAttacking());

    tree.collider->SetEnabled(false);
    Step();
    EXPECT_FALSE(chopper.vision->HasTargetInRange());
    EXPECT_FALSE(chopper.vision->IsAttacking());
    tree.collider->SetEnabled(true);
    tree.go->transform().SetPosition({0, 0, 6});  // beyond the reach of 5
    Step(2);
    EXPECT_FALSE(chopper.vision->HasTargetInRange());
}

// These functions are called without a world. Halves go to the even neighbour, so 2.5 becomes 2
// while 1.5 becomes 2; plain rounding up would fail some of the cases.
TEST(ChoppingRounding, StagesDamageAndDropsRoundAsDesigned) {
    struct StageCase {
        int current, max, count, stage;
    };
    // The stage is current / max x count, rounded and held to the last index. 3 of 8 over 4 is 1.5
    // and gives 2, 1 of 8 is 0.5 and gives 0, and a full 10 of 10 is 4, held to 3. A zero maximum
    // or count gives 0.
    for (const StageCase& c : std::vector<StageCase>{
             {5, 10, 4, 2}, {3, 8, 4, 2}, {1, 8, 4, 0}, {10, 10, 4, 3}, {0, 10, 4, 0}, {5, 0, 4, 0}, {5, 10, 0, 0}})
        EXPECT_EQ(UnitHealthMeshActivator::StageIndex(c.current, c.max, c.count), c.stage)
            << c.current << " of " << c.max << " over " << c.count;

    struct DamageCase {
        float multiplier;
        int attack, damage;
    };
    // 1.5 x 5 = 7.5 gives 8, 0.5 x 5 = 2.5 gives 2, and 0.5 x 3 = 1.5 gives 2.
    for (const DamageCase& c : std::vector<DamageCase>{{1.5f, 5, 8}, {0.5f, 5, 2}, {0.5f, 3, 2}, {0.3f, 10, 3}})
        EXPECT_EQ(BaseUnitWeaponVision::Damage(c.multiplier, c.attack), c.damage) << c.multiplier << " x " << c.attack;

    EXPECT_EQ(UnitDamageResourceDropper::DropCount(0.5f, 3), 2);
    EXPECT_EQ(UnitDamageResourceDropper::DropCount(0.5f, 4), 2);
    EXPECT_EQ(UnitDamageResourceDropper::DropCount(0.0f, 4), 0);
}

TEST_F(Chopping, AMortalUnitDiesOnceAtZeroThenSinksAndIsDestroyed) {
    Tree tree = MakeTree({0, 0, 0});
    // Switched off again to turn the regrowing tree into a mortal unit: no regeneration handler,
    // and `UnitDeath` added before it wakes.
    tree.go->SetActive(false);
    tree.health->Configure(nullptr, 0.5f, true);
    tree.go->AddComponent<UnitDeath>();
    tree.go->SetActive(true);
    int unitDied = 0, healthDied = 0;
    tree.go->GetComponent<Unit>()->Died.Subscribe([&] { ++unitDied; });
    tree.health->Died.Subscribe([&](const UnitHealthChangedEventData&) { ++healthDied; });
    Step();
    EXPECT_TRUE(tree.health->IsDamageable());
    // The handle turns false once the object is destroyed, which the plain pointer in `tree`
    // cannot show.
    engine::Ref<engine::GameObject> body = tree.go;
    tree.health->Damage(4);
    // 10 - 4 leaves 6, so 40 goes far past zero, yet each of the two death events must come once.
    tree.health->Damage(40);
    tree.health->Damage(1);  // already at zero: no change, no second death
    EXPECT_EQ(unitDied, 1);
    EXPECT_EQ(healthDied, 1);
    EXPECT_FALSE(tree.health->IsDamageable());
    tw.StepSeconds(4.5, kFrame);  // the 3 s delay and most of the 2 s sink
    EXPECT_TRUE(body);
    // 5.5 s in all, past the 5 s that delay and sinking take together.
    tw.StepSeconds(1, kFrame);
    EXPECT_FALSE(body);
}

// Each case leaves out or zeroes one stat and then damages the tree and waits, so a message
// repeated by a later frame or hit would be counted.
TEST_F(Chopping, MissingOrZeroMaximumAndMissingRegenAreLoggedOnceAndStayFinite) {
    struct Case {
        std::optional<int> max;
        std::optional<float> regen;
        const char* logged;
    };
    for (const Case& c : std::vector<Case>{{std::nullopt, 1.0f, "no MaxHealth stat"},
                                           {0, 1.0f, "maximum health of 0"},
                                           {10, std::nullopt, "no HealthRegen stat"}}) {
        SCOPED_TRACE(c.logged);
        // Starts before the tree is made, so a message logged during creation or activation is
        // caught too.
        LogCapture log;
        Tree tree = MakeTree({0, 0, 0}, c.max, c.regen);
        Step(2);
        tree.health->Damage(3);
        Step(40);  // past the regeneration pause
        tree.health->Damage(1);
        Step(2);
        int matching = 0;
        // The comparison yields 0 or 1, so this counts the lines that contain the text.
        for (const std::string& line : log.errors()) matching += line.find(c.logged) != std::string::npos;
        EXPECT_EQ(matching, 1);
        EXPECT_TRUE(std::isfinite(tree.health->CurrentHealthPortion()));
        EXPECT_TRUE(std::isfinite(tree.health->CurrentHealthPercentage()));
        EXPECT_GE(tree.health->CurrentHealth(), 0);
        // Without a usable maximum the stage is 0. With 10 and no regrowth, 10 - 3 - 1 leaves 6,
        // and 6 / 10 x 4 = 2.4 gives stage 2.
        EXPECT_EQ(UnitHealthMeshActivator::StageIndex(tree.health->CurrentHealth(), tree.health->MaxHealth(), 4),
                  c.max.value_or(0) > 0 ? 2 : 0);  // 6 of 10
        engine::Destroy(*tree.go);
        Step();
    }
}

// The bar has two images: `quick` jumps to the new health and `slow` trails behind it.
// `IsInitialFill` separates the fill at the start, which both must take at once, from later
// damage.
TEST_F(Chopping, TheLevelStartFillIsMarkedAndTheBarTakesItWithoutAnimating) {
    static SharedImageFillTweenSettingsSO settings;  // assets outlive the world, as in the game
    settings.Settings.Duration = 1.0f;
    auto& quick = engine::GameObject::Create("quick").AddComponent<engine::Image>();
    auto& slow = engine::GameObject::Create("slow").AddComponent<engine::Image>();
    // Both start empty, so a full bar after one frame must have been set by the first health
    // event.
    quick.SetFillAmount(0);
    slow.SetFillAmount(0);
    Tree tree = MakeTree({0, 0, 0});
    engine::GameObject& bar = engine::GameObject::Create("bar");
    bar.SetActive(false);
    bar.AddComponent<UI::UI_UnitHealthbar>().Configure(tree.health, &settings, &settings, &quick, &slow);
    bar.SetActive(true);
    std::vector<bool> initial;
    tree.health->HealthChanged.Subscribe([&](const UnitHealthChangedEventData& d) { initial.push_back(d.IsInitialFill); });
    Step();
    // One frame is 0.125 s of a tween set to last 1 s, so an animated fill could not be full yet.
    EXPECT_FLOAT_EQ(quick.fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(slow.fillAmount(), 1.0f);

    tree.health->Damage(2);
    EXPECT_THAT(initial, ElementsAre(true, false));
    EXPECT_FLOAT_EQ(quick.fillAmount(), 0.8f);  // the loss shows at once, the trail follows
    Step();
    EXPECT_GT(slow.fillAmount(), 0.8f);
    // With the frame before, 11 x 0.125 = 1.375 s have passed, more than the tween's duration, so
    // the trail has arrived at 8 / 10.
    Step(10);
    EXPECT_FLOAT_EQ(slow.fillAmount(), 0.8f);
}

}  // namespace
