/*
 * Checks grid stacks: where each index lies, that objects leave from the top only, how random
 * offsets repeat, and how a group shares objects among its member grids. The position tests ask an
 * empty grid directly, since a slot follows from its index and the fields alone. Two small types
 * derive from the stack templates so that they can be registered, which has to happen before JSON
 * names them. The group test then runs real flights on the stepped clock.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/vector_relational.hpp>

#include "engine/core/Transform.h"
#include "player/stacks/GroupedStack.h"
#include "player/stacks/RandomizedObjectStack.h"
#include "tests/player/stacks/StackFixture.h"

using namespace stacks_test;

namespace {

using GridStackTest = StackWorld;

TEST_F(GridStackTest, SlotsFillEachLayerRowByRowCentredOnTheStack) {
    struct Case {
        const char* fields;
        int index;
        glm::vec3 position;
    };
    // An index splits into layer, row and column. For 22 in a 3 x 3 grid, 22 / 9 gives layer 2
    // with 4 left over, which is row 1, column 1: the centre, at height 2 * (0.2 + 0.1) = 0.6. In
    // the 2 x 1 grid, index 5 is layer 2, column 1, so x is half the 0.5 pitch and y is 2 * (0.6 +
    // 0.1) = 1.4.
    const Case cases[] = {
        // The default 3 x 3 of 0.2 objects 0.1 apart.
        {"", 0, {-0.3f, 0, -0.3f}},
        {"", 2, {0.3f, 0, -0.3f}},
        {"", 3, {-0.3f, 0, 0}},
        {"", 4, {0, 0, 0}},
        {"", 8, {0.3f, 0, 0.3f}},
        {"", 9, {-0.3f, 0.3f, -0.3f}},
        {"", 22, {0, 0.6f, 0}},
        // 2 wide, 1 deep, 0.4 crates with 0.1 gaps and a taller step.
        {R"("_xRows": 2, "_zRows": 1, "_objectSize": [0.4, 0.6, 0.4], "_objectMargin": [0.1, 0.1, 0.1])", 0, {-0.25f, 0, 0}},
        {R"("_xRows": 2, "_zRows": 1, "_objectSize": [0.4, 0.6, 0.4], "_objectMargin": [0.1, 0.1, 0.1])", 1, {0.25f, 0, 0}},
        {R"("_xRows": 2, "_zRows": 1, "_objectSize": [0.4, 0.6, 0.4], "_objectMargin": [0.1, 0.1, 0.1])", 5, {0.25f, 1.4f, 0}},
    };
    for (const Case& c : cases) {
        // Names the failing case, as all of them share the same assertions.
        SCOPED_TRACE(std::string(c.fields) + " index " + std::to_string(c.index));
        auto& grid = Stack<StackableMultiColumnStack>("StackableMultiColumnStack", c.fields);
        const glm::vec3 p = grid.GetObjectPosition(c.index);
        EXPECT_NEAR(p.x, c.position.x, 1e-5f);
        EXPECT_NEAR(p.y, c.position.y, 1e-5f);
        EXPECT_NEAR(p.z, c.position.z, 1e-5f);
        EXPECT_EQ(grid.GetObjectRotation(c.index), glm::vec3(0));
    }
}

TEST_F(GridStackTest, AGridGivesFromTheTopOnlyAndLeavesTheRestInPlace) {
    auto& grid = Stack<StackableMultiColumnStack>("StackableMultiColumnStack");
    EventLog log;
    log.Listen(grid);
    std::vector<StackableObject*> crates;
    for (int i = 0; i < 4; ++i) crates.push_back(Crate("c" + std::to_string(i)));
    // Places the crates without raising events, so the log below holds nothing but the give.
    grid.InitializeWithObjects(crates);
    const glm::vec3 before = crates[0]->transform().localPosition();

    // A grid cannot give from the middle: the call logs an error, returns null and keeps all four
    // crates.
    testing_support::LogCapture capture;
    EXPECT_EQ(grid.GetObject(2), nullptr);
    EXPECT_TRUE(capture.Contains("GetObject(int index) is not supported by Object Stack of type StackableMultiColumnStack"));
    EXPECT_EQ(grid.ObjectCount(), 4);

    EXPECT_EQ(grid.GetObject(), crates[3]);
    EXPECT_EQ(log.lines, std::vector<std::string>{"give:c3"});
    EXPECT_EQ(crates[0]->transform().localPosition(), before);
    // Taking the top crate frees slot 3, which is then the next one to be filled.
    EXPECT_EQ(grid.GetNextObjectPosition(), grid.GetObjectPosition(3));
}

// Gives the template a concrete class that can be registered under a name of its own.
class TestRandomizedStack : public RandomizedObjectStack<StackableObject> {
public:
    static void Reflect(engine::TypeBuilder<TestRandomizedStack>& t) {
        t.Base<RandomizedObjectStack<StackableObject>>("RandomizedObjectStack<StackableObject>");
    }
};

TEST_F(GridStackTest, ARepeatedAxisGivesEverySlotSharingThatCoordinateTheSameOffset) {
    engine::TypeRegistry::Instance().Add<TestRandomizedStack>("StackTestRandomizedStack");
    // Offsets vary on x and z within 0.05 either way. Repeating on y ties the offset to the slot's
    // height, so a whole layer shares one.
    auto& grid = Stack<TestRandomizedStack>("StackTestRandomizedStack", R"("_positionOptions": {
        "min": [-0.05, 0, -0.05], "max": [0.05, 0, 0.05], "randomize": {"x": true, "z": true}, "repeat": {"y": true},
        "seedOffset": 7})");
    // The qualified call skips the randomized override and yields the plain grid position, so the
    // difference is the random part alone.
    auto offset = [&](int i) {
        return grid.GetObjectPosition(i) - grid.MultiColumnStack<StackableObject>::GetObjectPosition(i);
    };
    auto same = [](const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-5f))); };
    EXPECT_TRUE(same(offset(0), offset(4))) << "same layer";
    EXPECT_TRUE(same(offset(0), offset(0))) << "and on every call";
    // Nine slots fill a layer, so index 9 is the first slot of the second one and has a different
    // y.
    EXPECT_FALSE(same(offset(0), offset(9))) << "next layer";
    EXPECT_EQ(offset(3).y, 0) << "y is not randomized";
    EXPECT_LE(std::abs(offset(3).x), 0.05f);
    EXPECT_EQ(grid.GetObjectRotation(3), glm::vec3(0));
}

// The least a group needs to be usable: arrivals go to the emptiest member, takes come from the
// fullest. The two list methods return nothing, whatever the members hold.
class TestGroup : public GroupedStack<StackableMultiColumnStack, StackableObject> {
public:
    using Base = GroupedStack<StackableMultiColumnStack, StackableObject>;
    StackableObject* GetObject() override {
        auto* most = FindMostObjectStack();
        return most ? most->GetObject() : nullptr;
    }
    std::vector<StackableObject*> GetEveryObject() override { return {}; }
    const std::vector<StackableObject*>& GetObjectList() const override { return _none; }
    bool HasObject() const override { return ObjectCount() > 0; }
    // Summed from the members on each call, so there is no separate count to keep in step.
    int ObjectCount() const override {
        int n = 0;
        for (const auto& s : _stacks) n += s->ObjectCount();
        return n;
    }
    // When no member is found, the object is left untouched.
    void ReceiveObject(StackableObject* o) override {
        if (auto* fewest = FindFewestObjectStack()) fewest->ReceiveObject(o);
    }
    static void Reflect(engine::TypeBuilder<TestGroup>& t) { t.Base<Base>("GroupedStack<StackableMultiColumnStack, StackableObject>"); }

private:
    // Stays empty; it exists because GetObjectList returns a reference, which needs something that
    // outlives the call.
    std::vector<StackableObject*> _none;
};

TEST_F(GridStackTest, AGroupFillsItsEmptiestMemberFirstAndAnnouncesTheirLandings) {
    engine::TypeRegistry::Instance().Add<TestGroup>("StackTestGroup");
    engine::GameObject& root = Build(R"([{"id": "g", "name": "Group", "components": [
        {"type": "StackTestGroup", "fields": {"_stacks": [{"ref": "a"}, {"ref": "b"}]}}], "children": [
        {"id": "a", "name": "A", "components": [{"type": "StackableMultiColumnStack",
          "fields": {"_receiveAnimationSettings": {"TravelType": 1, "Duration": 0.2, "RotationDuration": 0.2}}}]},
        {"id": "b", "name": "B", "position": [2, 0, 0], "components": [{"type": "StackableMultiColumnStack",
          "fields": {"_receiveAnimationSettings": {"TravelType": 1, "Duration": 0.2, "RotationDuration": 0.2}}}]}]}])");
    auto& group = *root.GetComponent<TestGroup>();
    int landed = 0;
    group.ObjectReceiveCompleted().Subscribe([&](StackableObject*) { ++landed; });
    StackableObject* crates[] = {Crate("x"), Crate("y"), Crate("z")};
    // No time passes between these calls, so the choice rests on counts that include flying
    // objects. x meets 0 and 0 and goes to A, y meets 1 and 0 and goes to B, z meets 1 and 1 and
    // goes to A.
    for (StackableObject* c : crates) group.ReceiveObject(c);
    tw.StepSeconds(0.5);
    // The group relays its members' landings through its own event, so one subscription hears all
    // three.
    EXPECT_EQ(landed, 3);
    EXPECT_EQ(crates[0]->transform().parent()->gameObject().name(), "A") << "a tie goes to the first member";
    EXPECT_EQ(crates[1]->transform().parent()->gameObject().name(), "B");
    EXPECT_EQ(crates[2]->transform().parent()->gameObject().name(), "A");
    EXPECT_EQ(group.GetObject(), crates[2]) << "from the fullest";
}

}  // namespace
