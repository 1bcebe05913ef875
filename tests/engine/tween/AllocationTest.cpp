// Stepping running tweens must not allocate: counts every operator new of this binary.
#include <gtest/gtest.h>

#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace engine;
using AllocationTest = TweenFixture;

TEST_F(AllocationTest, SteppingRunningTweensAllocatesNothing) {
    std::vector<Transform*> movers;
    for (int i = 0; i < 50; ++i) movers.push_back(&GameObject::Create("m").transform());
    std::vector<float> values(50, 0.0f);
    int updates = 0;
    for (int i = 0; i < 50; ++i) {
        Tween::Move(*movers[i], {1, 2, 3}, 1.0f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
        Tween::PunchScale(*movers[i], {1, 1, 1}, 0.5f).SetLoops(-1);
        // The lambdas below hold this reference while the tween loops, so the vector is sized up
        // front; growing it later would move the floats.
        float& v = values[i];
        Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.3f).SetLoops(-1).OnUpdate([&updates] { ++updates; });
    }
    Sequence s = Tween::Sequence()
                     .Append(Tween::LocalRotate(*movers[0], {0, 90, 0}, 0.5f))
                     .AppendCallback([&updates] { ++updates; })
                     .SetLoops(-1, LoopType::Yoyo);
    TweenManager& m = manager();
    m.AfterUpdate(0.01f, 0.01f);  // first steps take their start values
    // Read after creation and the first step, so the cost of building the tweens stays out of the
    // difference.
    const long before = testing_support::AllocationCount();
    // 200 steps cover about 3.3 s, so the 0.3, 0.5 and 1 s tweens pass several loop ends as well
    // as plain steps.
    for (int i = 0; i < 200; ++i) m.AfterUpdate(1.0f / 60, 1.0f / 60);
    EXPECT_EQ(testing_support::AllocationCount() - before, 0);
    // Guards against an empty pass: tweens that never ran would allocate nothing either.
    EXPECT_GT(updates, 0);
    EXPECT_TRUE(s.IsPlaying());
}

}  // namespace
