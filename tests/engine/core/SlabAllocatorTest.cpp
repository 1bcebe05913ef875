/*
 * Checks where component memory ends up by comparing object addresses: neighbours for one class,
 * reuse after destruction, and alignment for small, over-aligned and very large classes. Placement
 * checks apply only while the slab allocator is enabled, since the global heap promises no such
 * layout.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SlabAllocator.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class Counter : public Behaviour {
public:
    int count = 0;
    void Update() override { ++count; }
};

// A size no other engine test's objects share: freed blocks left by earlier
// tests in the same process would otherwise be handed out first.
class Roomy : public Counter {
public:
    char payload[900] = {};
};

class Wide : public Behaviour {
public:
    alignas(64) float lanes[16] = {};
};

class Huge : public Behaviour {
public:
    // Twice the largest block, so this class cannot fit into a slab block.
    char bytes[SlabAllocator::kMaxBlock * 2] = {};
};

std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

TEST(SlabAllocatorTest, BehavioursOfOneClassLieSideBySideInCreationOrder) {
    if (!SlabAllocator::kEnabled) GTEST_SKIP() << "the global heap serves objects under AddressSanitizer";
    TestWorld world;
    std::vector<Roomy*> counters;
    // Every round also creates a GameObject, so the components are neighbours only if other
    // objects' memory stays out of their run.
    for (int i = 0; i < 64; ++i) counters.push_back(&GameObject::Create("c").AddComponent<Roomy>());
    constexpr std::uintptr_t kGrain = SlabAllocator::kGrain;
    // Rounds the object size up to a whole number of grains. With a grain of 16, for example, 950
    // bytes would take (950 + 15) / 16 * 16 = 960.
    constexpr std::uintptr_t kStride = (sizeof(Roomy) + kGrain - 1) / kGrain * kGrain;
    // 64 objects form 63 adjacent pairs, so the limit of 62 allows one break.
    int neighbours = 0;
    for (size_t i = 1; i < counters.size(); ++i) neighbours += Address(counters[i]) - Address(counters[i - 1]) == kStride;
    // Only a chunk boundary may break the run.
    EXPECT_GE(neighbours, 62);
}

TEST(SlabAllocatorTest, FreedBlocksAreReusedAndEveryClassKeepsItsAlignment) {
    TestWorld world;
    GameObject& go = GameObject::Create("holder");
    auto& wide = go.AddComponent<Wide>();
    auto& huge = go.AddComponent<Huge>();
    auto& counter = go.AddComponent<Counter>();
    EXPECT_EQ(Address(&wide) % 64, 0u);
    EXPECT_EQ(Address(&counter) % alignof(std::max_align_t), 0u);
    // Writing the last byte touches the far end of the block, which a memory checker would report
    // if the block were too short.
    huge.bytes[sizeof(huge.bytes) - 1] = 1;

    // Kept only as an address to compare; the object behind it is gone after the step.
    const void* freed = &counter;
    world.world().Destroy(&counter);
    world.Step();
    auto& next = go.AddComponent<Counter>();
    if (SlabAllocator::kEnabled) {
        EXPECT_EQ(&next, freed);
    }
    // Runs Update on the component that now lives in the reused block.
    world.Step();
}

}  // namespace
