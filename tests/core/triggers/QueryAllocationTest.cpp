// Spatial queries run every physics step, so they must not allocate: counts
// every operator new of this binary.
#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "core/ZanthPhysicsUtility.h"
#include "engine/physics/Physics.h"
#include "tests/core/triggers/TriggerFixture.h"

// The replacement below pairs malloc with free; GCC can't see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

class Pickup : public engine::Behaviour {
public:
    bool free = true;
};

struct QueryAllocation : triggers_test::TriggerWorld {};

TEST_F(QueryAllocation, SphereAndConeQueriesAllocateNothing) {
    for (int i = 0; i < 300; ++i) {
        engine::GameObject& go = engine::GameObject::Create("pickup");
        go.transform().SetPosition({static_cast<float>(i % 20) - 10, 0, static_cast<float>(i / 20) - 7});
        go.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
        go.AddComponent<Pickup>().free = i % 3 != 0;
    }
    Step();
    using Utility = ZanthPhysicsUtility;
    const glm::vec3 centre{0, 0, 0};
    auto isFree = [](const Pickup& p) { return p.free; };
    const long before = g_allocations.load();
    int found = 0;
    for (int round = 0; round < 20; ++round) {
        for (Pickup* p : Utility::InsideOverlapSphereNonAlloc<Pickup>(centre, 6, engine::Physics::AllLayers, isFree))
            found += p != nullptr;
        found += Utility::ClosestInOverlapSphereNonAlloc<Pickup>(centre, 6, engine::Physics::AllLayers, isFree) != nullptr;
        found += Utility::ClosestInOverlapConeNonAlloc<Pickup>(centre, {0, 0, 1}, 6, 90, engine::Physics::AllLayers) !=
                 nullptr;
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_GT(found, 40);
}

}  // namespace
