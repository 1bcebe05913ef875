#include "ads_shop/schedule/RVConditions.h"

#include "ads_shop/schedule/RVsManager.h"

void RVCondition_Base::RaiseConditionSatisfied() { RVsManager::RaiseConditionSatisfied(_RVType); }

void RVCondition_Capacity::CheckConditionSatisfaction() {
    if (_amountToFireCondition == 0) return;
    counter = (counter + 1) % _amountToFireCondition;
}
