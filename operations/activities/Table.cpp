/*
 * Hands the table's money pile to its seats once, on waking.
 */
#include "operations/activities/Table.h"

#include "engine/core/GameObject.h"
#include "operations/activities/TableSpot.h"

void Table::Awake() {
    for (TableSpot* seat : gameObject().GetComponentsInChildren<TableSpot>()) seat->SetMoneyStack(_moneyStack.get());
}
