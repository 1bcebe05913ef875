#pragma once
// A small walkable level built from NavMeshSource boxes, baked by a surface.
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavMeshWorld.h"
#include "tests/support/TestWorld.h"

namespace test_nav {

using namespace engine;

constexpr int kRvArea = 3;

// The check a destination mover makes every frame.
inline bool Arrived(const NavMeshAgent& a) {
    return !a.pathPending() && a.remainingDistance() <= a.stoppingDistance() &&
           (!a.hasPath() || a.velocity() == glm::vec3(0.0f));
}

inline float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

struct NavFixture : testing::Test {
    testing_support::TestWorld tw;
    NavMeshWorld& nav = tw.engine().Module<NavMeshWorld>();

    NavFixture() {
        NavAreaTable areas;
        areas.names[kRvArea] = "RV Spawnable";
        nav.ApplyAreas(areas);
    }

    // A box whose top face is at `top`, spanning `size` in X and Z.
    NavMeshSource& Box(const std::string& name, const glm::vec3& center, const glm::vec3& size,
                       const std::string& area = "Walkable", NavMeshSourceShape shape = NavMeshSourceShape::Box) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(center);
        auto& source = go.AddComponent<NavMeshSource>();
        source.SetSize(size);
        source.SetArea(area);
        source.SetShape(shape);
        return source;
    }
    // Flat ground 20 x 20 around the origin, its top at y = 0.
    void Ground(float extent = 20.0f) { Box("ground", {0, -0.1f, 0}, {extent, 0.2f, extent}); }

    NavMeshSurface& Surface() {
        GameObject& go = GameObject::Create("surface");
        return go.AddComponent<NavMeshSurface>();
    }

    NavMeshAgent& Agent(const glm::vec3& at, const std::string& name = "agent") {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(at);
        return go.AddComponent<NavMeshAgent>();
    }

    // Ground, its surface, and an agent at `from` walking to `to` since the last frame.
    NavMeshAgent& Walker(const glm::vec3& from, const glm::vec3& to) {
        Ground();
        Surface();
        NavMeshAgent& agent = Agent(from);
        tw.Step();
        EXPECT_TRUE(agent.SetDestination(to));
        tw.Step();
        return agent;
    }

    // The agent's arrival check comes true, and it stands at `goal` (or its stopping distance).
    void ExpectArrival(NavMeshAgent& agent, const glm::vec3& goal, double seconds = 10.0) {
        ASSERT_TRUE(StepUntil([&] { return Arrived(agent); }, seconds)) << "never arrived";
        EXPECT_LE(FlatDistance(agent.transform().position(), goal), agent.stoppingDistance() + 1e-3f);
    }

    // Steps until `done` or `seconds` pass; true when done.
    template <class F> bool StepUntil(F done, double seconds = 10.0) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            tw.Step();
            if (done()) return true;
        }
        return false;
    }
};

}  // namespace test_nav
