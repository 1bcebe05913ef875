/*
 * Sends a walker over a flat nav mesh and checks when arrivals are reported, which callbacks run
 * and how fast it goes. SetDestination stores a target with an optional callback, and the arrival
 * is reported in a later step through the callback and the DestinationReached event. The agent's
 * speed comes from the unit's MoveSpeed stat, so the stat must be in place before the mover wakes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/GameTypes.h"
#include "player/movement/CharacterControllerDestination.h"
#include "player/stats/UnitStatModifier.h"
#include "tests/support/TestWorld.h"

using ZanthGames::CombatSystem::Unit;
using ZanthGames::CombatSystem::UnitStatType;

namespace {

// A walker on a flat 30 x 30 nav mesh, its speed from its unit's MoveSpeed.
struct DestinationMover : testing::Test {
    testing_support::TestWorld tw;
    UnitMovementDestination* mover = nullptr;
    Unit* unit = nullptr;

    DestinationMover() {
        RegisterGameTypes();
        engine::GameObject& ground = engine::GameObject::Create("Ground");
        auto& source = ground.AddComponent<engine::NavMeshSource>();
        source.SetShape(engine::NavMeshSourceShape::Quad);
        source.SetSize({30, 1, 30});
        ground.AddComponent<engine::NavMeshSurface>();

        engine::GameObject& walker = engine::GameObject::Create("Walker");
        // Kept inactive while it is put together, so its components become active with agent, unit
        // and stat already set.
        walker.SetActive(false);
        walker.transform().SetPosition({-6, 0, 0});
        auto& agent = walker.AddComponent<engine::NavMeshAgent>();
        unit = &walker.AddComponent<Unit>();
        auto speed = std::make_shared<ZanthGames::CombatSystem::Stats::UnitStatFloat>();
        speed->BaseValue.SetValue(3.0f);
        unit->AddTypedStat(UnitStatType::MoveSpeed, speed);
        mover = &walker.AddComponent<UnitMovementDestination>();
        mover->SetAgent(&agent);
        mover->SetUnit(unit);
        walker.SetActive(true);
        tw.Step();
    }
    glm::vec3 Position() const { return mover->transform().position(); }
};

TEST_F(DestinationMover, ASecondDestinationBeforeArrivalCallsOnlyItsOwnCallbackOnce) {
    int first = 0, second = 0, reached = 0;
    mover->DestinationReached.Subscribe([&] { ++reached; });
    mover->SetRotationUpdateHandler(CharacterControllerDestinationBase::RotationUpdater::Controller);
    mover->SetDestination({6, 0, 0}, [&] { ++first; });
    // The way is 12 units at speed 3, about 4 s, so after one second the walker is under way and
    // not yet there.
    tw.StepSeconds(1);
    EXPECT_EQ(reached, 0);
    // A dot product above 0.95 means within about 18 degrees of the walking direction.
    EXPECT_GT(glm::dot(mover->transform().forward(), glm::vec3(1, 0, 0)), 0.95f) << "turned toward its walk";

    mover->SetDestination({0, 0, 6}, [&] { ++second; });
    // Less than 7 units are left to the new target, under 3 s at speed 3, so 8 s leave ample room
    // for a wrong second report to show up.
    tw.StepSeconds(8);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(reached, 1);
    EXPECT_LT(glm::distance(Position(), glm::vec3(0, 0, 6)), 0.1f);
    EXPECT_TRUE(mover->ReachedDestination());

    // Without a callback the earlier one is gone, and each arrival is reported once.
    mover->SetDestination({-4, 0, -4});
    tw.StepSeconds(8);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(reached, 2);
}

TEST_F(DestinationMover, ReissuedEveryFrameItArrivesAndASlotSentAgainReportsTheArrivalAgain) {
    int reached = 0, callbacks = 0;
    mover->DestinationReached.Subscribe([&] { ++reached; });
    const glm::vec3 slot(4, 0, 2);
    int frame = 0;
    // The target is set again before each step, which must not restart the walk or put off the
    // arrival. About 10.2 units at speed 3 take some 3.4 s, near 204 frames, hence the limit of
    // 300 below; 600 just keeps the loop from running on.
    for (; frame < 600 && reached == 0; ++frame) {
        mover->SetDestination(slot);
        tw.Step();
    }
    EXPECT_EQ(reached, 1) << "an idle caller re-issuing its target still gets there";
    EXPECT_LT(frame, 300);
    EXPECT_LT(glm::distance(Position(), slot), 0.1f);

    // Standing at the slot, sending it again is a new arrival, callback included.
    mover->SetDestination(slot, [&] { ++callbacks; });
    // Setting a destination clears the reached state at once, even when the walker already stands
    // there; the next step reports the arrival.
    EXPECT_FALSE(mover->ReachedDestination());
    tw.Step();
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(callbacks, 1);
    // Ten more steps without a new destination must bring no further report.
    tw.Step(10);
    EXPECT_EQ(reached, 2);
}

TEST_F(DestinationMover, AgentSpeedIsTheIntensityTimesTheLiveMoveSpeed) {
    engine::NavMeshAgent& agent = *mover->Agent();
    EXPECT_EQ(agent.speed(), 3.0f);
    mover->SetMoveIntensity(0.5f);
    EXPECT_EQ(agent.speed(), 1.5f);
    ZanthGames::CombatSystem::UnitStatModifierFloat boost;
    boost.TargetUnitStatType = UnitStatType::MoveSpeed;
    // The modifier adds to the stat before the intensity is applied: (3 + 1) * 0.5 = 2.
    boost.ModifierValue = 1;
    boost.ModifierHasDuration = false;
    auto shared = std::make_shared<ZanthGames::CombatSystem::UnitStatModifierFloat>(boost);
    unit->AddStatModifier(*shared);
    EXPECT_EQ(agent.speed(), 2.0f) << "the stat's change reaches the agent";
    mover->SetDestination({6, 0, 0});
    tw.StepSeconds(1.5);
    // In 1.5 s at speed 2 the walker covers at most 3 of the 12 units, so it is measured in full
    // walk and not while slowing down to arrive.
    EXPECT_NEAR(mover->CurrentMoveSpeed(), 2.0f, 0.05f);
}

}  // namespace
