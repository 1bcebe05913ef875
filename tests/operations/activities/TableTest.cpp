/*
 * Checks that a table passes its own money pile on to the seats placed under it in the scene.
 */
#include <gtest/gtest.h>

#include "operations/activities/Table.h"
#include "tests/operations/activities/ActivitiesFixture.h"

using namespace operations_test;

namespace {

TEST_F(ActivitiesWorld, EverySeatOfATableIsPaidIntoTheTablesMoneyPile) {
    Build(R"([{"id": "table", "name": "table", "components": [{"type": "Table", "fields": {"_moneyStack": {"ref": "money"}}}],
        "children": [{"id": "money", "name": "money", "components": [{"type": "MultiColumnResourceStack"}]}, )" +
          ActivityJson("left", "TableSpot", {}) + ", " + ActivityJson("right", "TableSpot", {}) + "]}]");
    // The seats' JSON names no pile, so a match can only come from the table. No frame is stepped:
    // the link must exist once Build returns.
    auto* money = Object("money").GetComponent<MultiColumnResourceStack>();
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(Get<TableSpot>("left").MoneyStack(), money);
    EXPECT_EQ(Get<TableSpot>("right").MoneyStack(), money);
}

}  // namespace
