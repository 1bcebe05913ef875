// Spatial queries run every physics step, so they must not allocate: counts
// every operator new of this binary.
#include <gtest/gtest.h>

#include "core/triggers/ZanthPhysicsUtility.h"
#include "engine/physics/Physics.h"
#include "tests/core/triggers/TriggerFixture.h"
#include "tests/support/AllocationCounter.h"

namespace {

// The flag gives the queries something to filter on beyond the component's type.
class Pickup : public engine::Behaviour {
public:
    bool free = true;
};

struct QueryAllocation : triggers_test::TriggerWorld {};

TEST_F(QueryAllocation, SphereAndConeQueriesAllocateNothing) {
    for (int i = 0; i < 300; ++i) {
        engine::GameObject& go = engine::GameObject::Create("pickup");
        // Lays the 300 pickups out as 20 columns by 15 rows around the origin, x from -10 to 9 and
        // z from -7 to 7, so the queries find some inside their radius and some outside.
        go.transform().SetPosition({static_cast<float>(i % 20) - 10, 0, static_cast<float>(i / 20) - 7});
        go.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
        go.AddComponent<Pickup>().free = i % 3 != 0;
    }
    // Steps the world once before counting, so that the allocations of setup and of the first step
    // stay out of the total.
    Step();
    using Utility = ZanthPhysicsUtility;
    const glm::vec3 centre{0, 0, 0};
    auto isFree = [](const Pickup& p) { return p.free; };
    const long before = testing_support::AllocationCount();
    int found = 0;
    for (int round = 0; round < 20; ++round) {
        for (Pickup* p : Utility::InsideOverlapSphereNonAlloc<Pickup>(centre, 6, engine::Physics::AllLayers, isFree))
            found += p != nullptr;
        found += Utility::ClosestInOverlapSphereNonAlloc<Pickup>(centre, 6, engine::Physics::AllLayers, isFree) != nullptr;
        found += Utility::ClosestInOverlapConeNonAlloc<Pickup>(centre, {0, 0, 1}, 6, 90, engine::Physics::AllLayers) !=
                 nullptr;
    }
    EXPECT_EQ(testing_support::AllocationCount() - before, 0);
    // The two closest-queries can add at most 2 a round, 40 over the 20 rounds, so a larger count
    // proves that the sphere query found pickups too.
    EXPECT_GT(found, 40);
}

}  // namespace
