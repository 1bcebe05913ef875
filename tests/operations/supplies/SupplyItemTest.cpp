/*
 * Checks that supply kinds compare by value, and that a pooled item shows only the visual of its
 * present kind and loses that kind when it is returned.
 */
#include <gtest/gtest.h>

#include "tests/operations/OperationsFixture.h"

using namespace operations_test;

namespace {

TEST(SupplySpecification, KindsCompareByValueAndAbsentKindsEqualEachOther) {
    const OptionalSupply none;
    struct Case {
        OptionalSupply a, b;
        bool equal;
    } cases[] = {
        {kTowel, SupplySpecification{SupplyState::Unused, SupplyType::Towel}, true},
        {kTowel, kUsedTowel, false},
        {kTowel, kFoodPlate, false},
        {none, none, true},
        {none, kTowel, false},
        {kTowel, none, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
        // The method is called through the left side, so an absent left kind can be compared only
        // with the operators.
        if (c.a) {
            EXPECT_EQ(c.a->Equals(c.b), c.equal);
        }
    }
    EXPECT_EQ(kTowel.GetHashCode(), SupplySpecification(kTowel).GetHashCode());
    // Hashes may collide in general, but these two common kinds should be told apart.
    EXPECT_NE(kTowel.GetHashCode(), kUsedTowel.GetHashCode());
}

struct SupplyItem : OperationsWorld {};

TEST_F(SupplyItem, ShowsTheVisualOfItsKindAndForgetsTheKindInThePool) {
    SupplyObject* item = SupplyFactory::Create(kUsedTowel, {1, 2, 3});
    EXPECT_EQ(item->SupplySpecification(), kUsedTowel);
    EXPECT_FLOAT_EQ(item->Transform().position().y, 2);
    auto visible = [&](const char* name) {
        for (engine::Transform* child : item->Transform().children())
            if (child->gameObject().name() == name) return child->gameObject().activeSelf();
        // A child that does not exist reads as hidden, so the check that expects true also proves
        // that the lookup by name works.
        return false;
    };
    EXPECT_TRUE(visible("Used Towel"));
    EXPECT_FALSE(visible("Towel"));
    EXPECT_FALSE(visible("Plate"));

    // A kind with no visual: nothing shows and the item keeps no kind.
    item->Setup({SupplyState::Used, SupplyType::Towel});
    // The item has a valid kind beforehand, so this call must actively clear it and hide its
    // visual.
    item->Setup({SupplyState::Undefined, SupplyType::FoodPlate});
    EXPECT_FALSE(item->SupplySpecification());
    EXPECT_FALSE(visible("Used Towel"));

    item->Setup(kTowel);
    item->ReturnToPool();
    EXPECT_FALSE(item->SupplySpecification());
    EXPECT_EQ(SupplyFactory::Create(), item) << "the pool hands the returned item out again";
}

}  // namespace
