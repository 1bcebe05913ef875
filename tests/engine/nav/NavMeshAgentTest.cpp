/*
 * Runs navigation agents over small baked levels and checks what a mover relies on: when a path is
 * pending, when it counts as arrived, and where the agent then stands. A test usually lays ground
 * and a surface, creates agents, and takes one Step so that the mesh is baked and the agents are
 * on it before destinations are set. Planning and walking then happen inside later Steps. Most
 * tests judge the outcome through the fixture's Arrived check, which needs a finished plan, a
 * small enough remaining distance and, while there is a path, zero velocity.
 */
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/ObjectBuilder.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavTypes.h"
#include "tests/engine/nav/NavFixture.h"

using namespace engine;
using testing_support::LogCapture;

namespace test_nav {
namespace {

using NavMeshAgentTest = NavFixture;

enum class Steering { Default, PathFollowingOnly, Finest };

// Turns the test parameter into crowd settings; Default uses the values of a freshly constructed
// NavCrowdSettings.
NavCrowdSettings SettingsFor(Steering steering) {
    switch (steering) {
        case Steering::PathFollowingOnly: return NavCrowdSettings::PathFollowingOnly();
        case Steering::Finest: return NavCrowdSettings::Finest();
        default: return NavCrowdSettings{};
    }
}

class ArrivalTest : public NavFixture, public testing::WithParamInterface<std::tuple<float, Steering>> {};

TEST_P(ArrivalTest, ArrivesOnceWithZeroVelocityWithinStoppingDistance) {
    const float stopping = std::get<0>(GetParam());
    // Set before the ground, the surface or the agent exist, so the whole run uses these settings.
    nav.SetCrowdSettings(SettingsFor(std::get<1>(GetParam())));
    Ground();
    Surface();
    NavMeshAgent& agent = Agent({-6, 0, 0});
    agent.SetStoppingDistance(stopping);
    // The first Step bakes the surface and puts the agent on the mesh, which the next check
    // confirms.
    tw.Step();
    ASSERT_TRUE(agent.isOnNavMesh());

    // The second goal is set while the agent still stands arrived at the first, the moment when a
    // stale arrival could show.
    for (const glm::vec3 goal : {glm::vec3(6, 0, 1), glm::vec3(-6, 0, -2)}) {
        ASSERT_TRUE(agent.SetDestination(goal));
        // The old arrival must not leak into the new destination.
        EXPECT_TRUE(agent.pathPending());
        // False at once, without a Step, because the pending plan alone rules an arrival out.
        EXPECT_FALSE(Arrived(agent));
        int arrivals = 0;
        bool was = false;
        // Runs all 600 frames, ten seconds at 60 a second, instead of stopping at the arrival, so
        // an agent that jitters in and out of it is counted twice.
        for (int frame = 0; frame < 600; ++frame) {
            tw.Step();
            const bool now = Arrived(agent);
            // Counts only the change from not arrived to arrived, and checks the position on that
            // very frame.
            if (now && !was) {
                ++arrivals;
                EXPECT_LE(FlatDistance(agent.transform().position(), goal), stopping + 1e-3f) << "frame " << frame;
            }
            was = now;
        }
        EXPECT_EQ(arrivals, 1);
        EXPECT_TRUE(was);
        EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
        EXPECT_LE(agent.remainingDistance(), stopping);
        // It stops at its stopping distance, not well short of it.
        EXPECT_GE(FlatDistance(agent.transform().position(), goal), stopping - 0.2f);
    }
}

// Three distances times three steering modes make nine runs.
INSTANTIATE_TEST_SUITE_P(StoppingDistances, ArrivalTest,
                         testing::Combine(testing::Values(0.0f, 0.02f, 1.5f),
                                          testing::Values(Steering::Default, Steering::PathFollowingOnly,
                                                          Steering::Finest)));

// Plans in the crowd step after Update: pending in Update, planned by LateUpdate.
class DestinationSetter : public Behaviour {
public:
    NavMeshAgent* agent = nullptr;
    glm::vec3 goal{0.0f};
    // The two pending flags start at the opposite of what the test expects, so a callback that
    // never ran would fail it.
    bool set = false, pendingInUpdate = false, pendingInLateUpdate = true, hasPathInLateUpdate = false;
    void Update() override {
        // Asks again each frame until a destination is accepted, then leaves the agent alone.
        if (set) return;
        set = agent->SetDestination(goal);
        pendingInUpdate = agent->pathPending();
    }
    void LateUpdate() override {
        // Waits for an accepted destination and stops recording once the plan is seen finished, so
        // later frames cannot overwrite the result.
        if (!set || !pendingInLateUpdate) return;
        pendingInLateUpdate = agent->pathPending();
        hasPathInLateUpdate = agent->hasPath();
    }
};

TEST_F(NavMeshAgentTest, PathIsPendingFromSetDestinationUntilTheFramesCrowdStep) {
    Ground();
    Surface();
    NavMeshAgent& agent = Agent({-6, 0, 0});
    EXPECT_FALSE(agent.pathPending());
    EXPECT_FALSE(agent.hasPath());
    auto& setter = GameObject::Create("setter").AddComponent<DestinationSetter>();
    setter.agent = &agent;
    setter.goal = {6, 0, 0};
    // A single Step covers Update, the crowd step and LateUpdate, so both callbacks report on the
    // same frame.
    tw.Step();
    ASSERT_TRUE(setter.set);
    EXPECT_TRUE(setter.pendingInUpdate);
    EXPECT_FALSE(setter.pendingInLateUpdate);
    EXPECT_TRUE(setter.hasPathInLateUpdate);
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    // From -6 to 6 is 12 m; the margin takes in the first frame's walking.
    EXPECT_NEAR(agent.remainingDistance(), 12.0f, 0.3f);
}

TEST_F(NavMeshAgentTest, DestinationOffTheMeshIsTakenToTheNearestPointOrRefused) {
    Ground();  // walkable to |x| = 9.5 once eroded by the agent radius
    Surface();
    NavMeshAgent& agent = Agent({0, 0, 0});
    tw.Step();

    // 2.5 m beyond the edge: the agent goes to the edge and arrives there.
    ASSERT_TRUE(agent.SetDestination({12, 0, 0}));
    // The agent reports the point it was moved to, about 9.5, and not the 12 that was asked for.
    // Callers comparing with their own goal must allow for this.
    EXPECT_NEAR(agent.destination().x, 9.5f, 0.25f);
    EXPECT_NEAR(agent.destination().z, 0.0f, 0.25f);
    ExpectArrival(agent, agent.destination());

    // Far beyond: refused, and the walk already under way goes on.
    ASSERT_TRUE(agent.SetDestination({-6, 0, 0}));
    // Ten frames get the walk going, so the refusal below has a live path that it could spoil.
    tw.Step(10);
    LogCapture log;
    // 40 is about 30 m past the edge, far outside the 5 m searched.
    EXPECT_FALSE(agent.SetDestination({40, 0, 0}));
    EXPECT_TRUE(log.Contains("no navigation mesh within 5 m of the destination (40, 0, 0)"));
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(agent.hasPath());
    // The refused call must leave the earlier destination in place, not only the path.
    EXPECT_LE(FlatDistance(agent.destination(), {-6, 0, 0}), 1e-3f);
    ExpectArrival(agent, {-6, 0, 0});
}

TEST_F(NavMeshAgentTest, WalksAroundAnObstacle) {
    Ground();
    Box("wall", {0, 1, 0}, {1, 2, 8});  // x -0.5..0.5, z -4..4
    Surface();
    NavMeshAgent& agent = Agent({-5, 0, 0});
    tw.Step();

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // A straight path has just its start and end; going round the wall needs at least one corner
    // more.
    EXPECT_GT(path.corners.size(), 2u);

    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    // Gathered over every frame, since a cut through the wall would show only while the agent is
    // inside it and not at the arrival.
    bool hitWall = false;
    ASSERT_TRUE(StepUntil([&] {
        const glm::vec3 p = agent.transform().position();
        hitWall |= std::abs(p.x) < 0.5f && std::abs(p.z) < 4.0f;
        return Arrived(agent);
    }));
    EXPECT_FALSE(hitWall);
    EXPECT_LE(FlatDistance(agent.transform().position(), {5, 0, 0}), 1e-3f);
}

// Two groups swap sides through one doorway: they squeeze past each other
// and the door posts, yet no two ever sink a tenth into each other, and
// everyone gets where it was going.
class CrowdPassingTest : public NavFixture, public testing::WithParamInterface<Steering> {};

TEST_P(CrowdPassingTest, GroupsSwappingSidesThroughADoorNeverSinkIntoEachOther) {
    nav.SetCrowdSettings(SettingsFor(GetParam()));
    Ground();
    // The walls leave a door 3 m wide, z -1.5 to 1.5. With a radius of 0.5, agent centres have
    // only about 2 m of it to pass through.
    Box("wall north", {0, 1, 5.75f}, {1, 2, 8.5f});   // z 1.5..10
    Box("wall south", {0, 1, -5.75f}, {1, 2, 8.5f});  // z -10..-1.5
    Surface();
    std::vector<NavMeshAgent*> agents;
    std::vector<glm::vec3> goals;
    // West agents start at z -3, -1, 1, 3 and east ones at -2, 0, 2, 4, each bound for the other
    // side at its own z. `goals[i]` belongs to `agents[i]`, so both lists are filled in step.
    for (int i = 0; i < 4; ++i) {
        const float z = -3.0f + 2.0f * static_cast<float>(i);
        agents.push_back(&Agent({-6, 0, z}, "west"));
        goals.emplace_back(6, 0, z);
        agents.push_back(&Agent({6, 0, z + 1}, "east"));
        goals.emplace_back(-6, 0, z + 1);
    }
    tw.Step();
    for (size_t i = 0; i < agents.size(); ++i) ASSERT_TRUE(agents[i]->SetDestination(goals[i]));

    // Starts at infinity so that the first pair measured replaces it.
    float closest = INFINITY;
    const bool allArrived = StepUntil(
        [&] {
            // Measures all 28 pairs of the eight agents each frame, before the arrival test, so
            // the last frame counts too.
            for (size_t i = 0; i < agents.size(); ++i)
                for (size_t j = i + 1; j < agents.size(); ++j)
                    closest = std::min(closest, FlatDistance(agents[i]->transform().position(),
                                                             agents[j]->transform().position()));
            return std::all_of(agents.begin(), agents.end(), [](const NavMeshAgent* a) { return Arrived(*a); });
        },
        40.0);
    EXPECT_TRUE(allArrived);
    // Centres closer than 1 mean overlap; squeezing by up to a tenth is allowed.
    EXPECT_GE(closest, 0.9f) << "in sums of radii (the agents' radii sum to 1)";
    for (size_t i = 0; i < agents.size(); ++i)
        EXPECT_LE(FlatDistance(agents[i]->transform().position(), goals[i]), 1e-3f) << "agent " << i;
}

INSTANTIATE_TEST_SUITE_P(Steering, CrowdPassingTest, testing::Values(Steering::Default, Steering::Finest));

TEST_F(NavMeshAgentTest, WarpMovesTheAgentAndDropsItsPath) {
    NavMeshAgent& agent = Walker({-6, 0, 0}, {6, 0, 0});
    tw.Step(30);
    // Makes sure the agent is really under way, as the zero velocity after the warp would
    // otherwise prove nothing.
    ASSERT_NE(agent.velocity(), glm::vec3(0.0f));

    // The target is half a metre up; the agent is put down on the mesh below it.
    ASSERT_TRUE(agent.Warp({0, 0.5f, 6}));
    EXPECT_NEAR(glm::distance(agent.transform().position(), glm::vec3(0, 0, 6)), 0.0f, 0.05f);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
    // Another second of frames shows that nothing of the old walk pulls the agent away.
    tw.Step(60);
    EXPECT_NEAR(glm::distance(agent.transform().position(), glm::vec3(0, 0, 6)), 0.0f, 0.05f);

    LogCapture log;
    EXPECT_FALSE(agent.Warp({50, 0, 50}));
    EXPECT_TRUE(log.Contains("no navigation mesh near (50, 0, 50)"));
}

TEST_F(NavMeshAgentTest, AgentStartedOffTheMeshWaitsUntilWarpedOnIt) {
    Ground();
    Surface();
    LogCapture log;
    NavMeshAgent& agent = Agent({40, 0, 0});
    tw.Step(5);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_TRUE(log.Contains("NavMeshAgent on 'agent' is not close enough to the navigation mesh"));
    // An agent that finds no mesh is left exactly where it was placed, not moved to the nearest
    // edge.
    EXPECT_EQ(agent.transform().position(), glm::vec3(40, 0, 0));
    // The target is on the mesh, but an agent that is not on it cannot take a destination.
    EXPECT_FALSE(agent.SetDestination({1, 0, 1}));

    // The warp puts the agent on the mesh at once, so the destination is accepted without a Step
    // between.
    ASSERT_TRUE(agent.Warp({-3, 0, 0}));
    ASSERT_TRUE(agent.SetDestination({3, 0, 0}));
    ExpectArrival(agent, {3, 0, 0});
}

TEST_F(NavMeshAgentTest, StoppedAgentBrakesToZeroAndWalksOnWhenReleased) {
    NavMeshAgent& agent = Walker({-6, 0, 0}, {6, 0, 0});
    tw.Step(30);
    agent.SetIsStopped(true);
    // Stopping brakes over some frames rather than cutting the velocity, so the test allows up to
    // two seconds.
    ASSERT_TRUE(StepUntil([&] { return agent.velocity() == glm::vec3(0.0f); }, 2.0));
    const glm::vec3 held = agent.transform().position();
    tw.Step(30);
    // Exact equality: a held agent may not drift at all.
    EXPECT_EQ(agent.transform().position(), held);
    EXPECT_TRUE(agent.hasPath());
    // Standing still is not arriving: the remaining distance is still above the stopping distance.
    EXPECT_FALSE(Arrived(agent));

    agent.SetIsStopped(false);
    ExpectArrival(agent, {6, 0, 0});
}

TEST_F(NavMeshAgentTest, MovingTheTransformFromCodePlacesTheAgentThereOnItsWay) {
    NavMeshAgent& agent = Walker({-6, 0, 0}, {6, 0, 0});
    tw.Step(20);
    agent.transform().SetPosition({0, 0, -7});
    tw.Step();
    // The agent is taken to the new place instead of being pulled back to its old one; the 0.2 m
    // leaves room for a frame of walking.
    EXPECT_LT(FlatDistance(agent.transform().position(), {0, 0, -7}), 0.2f);
    // Only the position was changed, so the destination stands and the agent walks to it from
    // there.
    ExpectArrival(agent, {6, 0, 0});
}

TEST_F(NavMeshAgentTest, TheSameDestinationAgainKeepsItsPlanAndAnArrivalStands) {
    const glm::vec3 goal(6, 0, 0);
    NavMeshAgent& agent = Walker({-6, 0, 0}, goal);
    float lastX = agent.transform().position().x;
    for (int frame = 0; frame < 30; ++frame) {
        ASSERT_TRUE(agent.SetDestination(goal));
        // Callers may set the same goal every frame. If that planned anew each time, the agent
        // would be pending at each check and might never get going.
        EXPECT_FALSE(agent.pathPending()) << "planned again at frame " << frame;
        tw.Step();
        // The way from -6 to 6 runs along +X, so x has to grow on every frame.
        EXPECT_GT(agent.transform().position().x, lastX) << "held up at frame " << frame;
        lastX = agent.transform().position().x;
    }
    ExpectArrival(agent, goal);

    // Arrived: asked again, it still counts as there and stands still.
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_TRUE(Arrived(agent));
    tw.Step();
    EXPECT_TRUE(Arrived(agent));
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));

    // Moved away by code, or told to stop closer, the same goal is walked to again.
    agent.transform().SetPosition({0, 0, 5});
    ASSERT_TRUE(agent.SetDestination(goal));
    // The goal is the same as before, but the agent no longer stands at it, so the old arrival may
    // not be reused.
    EXPECT_TRUE(agent.pathPending());
    ExpectArrival(agent, goal);

    // With 2.0 the agent may halt up to 2 m short of -6. Lowering the distance to 0 means it is no
    // longer there, so the same goal has to be planned again.
    agent.SetStoppingDistance(2.0f);
    ASSERT_TRUE(agent.SetDestination({-6, 0, 0}));
    ExpectArrival(agent, {-6, 0, 0});
    agent.SetStoppingDistance(0.0f);
    ASSERT_TRUE(agent.SetDestination({-6, 0, 0}));
    EXPECT_TRUE(agent.pathPending());
    ExpectArrival(agent, {-6, 0, 0});

    // Another area mask may take the target elsewhere: planned anew.
    agent.SetAreaMask(NavMesh::AllAreas & ~(1 << kRvArea));
    ASSERT_TRUE(agent.SetDestination({-6, 0, 0}));
    // The goal and position are unchanged; the mask without the area's bit is reason enough to
    // plan again.
    EXPECT_TRUE(agent.pathPending());
}

TEST_F(NavMeshAgentTest, AgentsSpawnedUnderASpawnPointLandOnTheMeshAndWalk) {
    Ground();
    Surface();
    // Bakes the mesh first, so that the agents made below find it as soon as they are
    // instantiated.
    tw.Step();
    GameObject& spawn = GameObject::Create("spawn point");
    spawn.transform().SetPosition({4, 0, -4});
    spawn.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    // The local offset is 2 m along +Z and 0.4 up. Turned 90 degrees about Y, +Z becomes +X, so
    // from (4, 0, -4) the agents land at (6, 0, -4).
    const Template customer("templates/customer.json", Json::parse(R"({"name": "customer", "position": [0, 0.4, 2],
        "components": [{"type": "NavMeshAgent", "fields": {"radius": 0.3}}]})"));
    RegisterNavTypes();
    std::vector<NavMeshAgent*> spawned;
    // All three are created on the same spot with no Step between, so none may push another aside
    // yet.
    for (int i = 0; i < 3; ++i) spawned.push_back(Instantiate(customer, &spawn.transform()).GetComponent<NavMeshAgent>());
    const glm::vec3 expected = spawn.transform().TransformPoint({0, 0, 2});
    for (NavMeshAgent* agent : spawned) {
        ASSERT_NE(agent, nullptr);
        // Checked before any Step: the agent joins the mesh while it is being instantiated.
        EXPECT_TRUE(agent->isOnNavMesh());
        EXPECT_LT(FlatDistance(agent->transform().position(), expected), 0.05f);
        EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.3f);
    }
    tw.Step();
    for (size_t i = 0; i < spawned.size(); ++i) {
        const glm::vec3 goal(-6.0f, 0, -3.0f + 3.0f * static_cast<float>(i));
        ASSERT_TRUE(spawned[i]->SetDestination(goal));
        // The agents walk one after another, so the later ones stay near the spawn point while the
        // first is on its way.
        ExpectArrival(*spawned[i], goal, 15.0);
    }
}

TEST_F(NavMeshAgentTest, CrowdGrowsAndRebakesKeepEveryAgentWalking) {
    Ground(30);
    NavMeshSurface& surface = Surface();
    std::vector<NavMeshAgent*> agents;
    // Four columns from x -10 to -5.5 and ten rows from z -12 to 9.6. Walking 18 m along X ends at
    // 12.5 at most, inside the ground's edge at 15.
    for (int i = 0; i < 40; ++i)
        agents.push_back(&Agent({-10.0f + static_cast<float>(i % 4) * 1.5f, 0, -12.0f + static_cast<float>(i / 4) * 2.4f}));
    tw.Step();
    for (NavMeshAgent* a : agents) {
        ASSERT_TRUE(a->isOnNavMesh());
        const glm::vec3 p = a->transform().position();
        ASSERT_TRUE(a->SetDestination({p.x + 18.0f, 0, p.z}));
    }
    // All forty must fit in the crowd at once, however small it was to begin with.
    EXPECT_GE(nav.crowdCapacity(), 40u);
    tw.Step(60);
    ASSERT_TRUE(surface.BuildNavMesh());
    // After a rebake in mid-walk an agent may keep its path or be waiting for a new one; losing
    // both would leave it stranded.
    for (NavMeshAgent* a : agents) EXPECT_TRUE(a->isOnNavMesh() && (a->hasPath() || a->pathPending()));
    EXPECT_TRUE(StepUntil(
        [&] {
            for (NavMeshAgent* a : agents)
                if (!Arrived(*a)) return false;
            return true;
        },
        30.0));
}

TEST_F(NavMeshAgentTest, FirstNeedBakesBeforeTheSurfacesStartAndUnloadingDropsTheMesh) {
    Ground();
    NavMeshAgent& agent = Agent({-3, 0, 0});
    NavMeshSurface& surface = Surface();
    EXPECT_FALSE(nav.hasNavMesh());
    // Before any Start: the destination is the first need.
    ASSERT_TRUE(agent.SetDestination({3, 0, 0}));
    EXPECT_TRUE(nav.hasNavMesh());
    ExpectArrival(agent, {3, 0, 0});

    Destroy(surface.gameObject());
    // The mesh is checked only after a Step, once the destroyed surface is gone.
    tw.Step();
    EXPECT_FALSE(nav.hasNavMesh());
    EXPECT_FALSE(agent.isOnNavMesh());
    NavMeshHit hit;
    // The origin was walkable a moment ago, so a failed lookup shows that queries no longer see
    // the old mesh.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1.0f, NavMesh::AllAreas));
}

TEST_F(NavMeshAgentTest, SceneFilesSetAgentsSurfacesAndSources) {
    RegisterNavTypes();
    const Json scene = Json::parse(R"([
        {"name": "surface", "components": [{"type": "NavMeshSurface", "fields": {"agentRadius": 0.4, "collectColliders": false}}]},
        {"name": "ground", "position": [0, 0, 0], "components": [{"type": "NavMeshSource", "fields": {"shape": 1, "size": [20, 1, 20]}}]},
        {"name": "parking", "position": [6, 0, 6], "components": [{"type": "NavMeshSource",
            "fields": {"shape": 2, "size": [4, 2, 4], "area": "RV Spawnable"}}]},
        {"name": "customer", "position": [-4, 0, 0], "components": [{"type": "NavMeshAgent", "fields": {
            "speed": 2.5, "angularSpeed": 360, "acceleration": 12, "stoppingDistance": 0.5, "radius": 0.3,
            "height": 1.8, "areaMask": ["Walkable", "RV Spawnable"], "updateRotation": false}}]}])");
    BuildOptions options;
    options.file = "scene.json";
    BuildObjects(scene, options);
    auto* agent = World::Current()->FindGameObject("customer")->GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->speed(), 2.5f);
    EXPECT_EQ(agent->angularSpeed(), 360.0f);
    EXPECT_EQ(agent->acceleration(), 12.0f);
    EXPECT_EQ(agent->stoppingDistance(), 0.5f);
    EXPECT_EQ(agent->radius(), 0.3f);
    EXPECT_EQ(agent->height(), 1.8f);
    // Area names become bits: bit 0 for "Walkable" and bit 3 for "RV Spawnable", 1 + 8 = 9. The
    // fixture has to name area 3 before the scene is built.
    EXPECT_EQ(agent->areaMask(), (1 << 0) | (1 << kRvArea));
    EXPECT_FALSE(agent->updateRotation());
    auto* surface = World::Current()->FindGameObject("surface")->GetComponent<NavMeshSurface>();
    EXPECT_EQ(surface->buildSettings().agentRadius, 0.4f);
    EXPECT_FALSE(surface->collectColliders());

    tw.Step();
    NavMeshHit hit;
    // Only the parking area counts here. Its nearest corner, (4, 4), is about 5.7 m from the
    // origin, so the 10 m search reaches past the closer plain ground.
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 10.0f, 1 << kRvArea));
    EXPECT_EQ(hit.mask, 1 << kRvArea);
    ASSERT_TRUE(agent->SetDestination({4, 0, 0}));
    ExpectArrival(*agent, {4, 0, 0});
    // The walk goes along +X, so an agent that turned to face its way would no longer have the
    // identity rotation.
    EXPECT_EQ(agent->transform().rotation(), glm::quat(1, 0, 0, 0));

    const Json bad = Json::parse(R"([{"name": "x", "components": [{"type": "NavMeshAgent", "fields": {"areaMask": ["Nope"]}}]}])");
    try {
        BuildObjects(bad, options);
        FAIL() << "expected a content error";
    } catch (const ContentError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("scene.json"));
        // The message names the entry within the list, so a wrong area can be found among several.
        EXPECT_THAT(e.what(), testing::HasSubstr("areaMask/0"));
        EXPECT_THAT(e.what(), testing::HasSubstr("no navigation area is named 'Nope'"));
    }
}

}  // namespace
}  // namespace test_nav
