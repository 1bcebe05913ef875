/*
 * Forwards a condition's kind to RVsManager as a request; the money condition does so from a
 * listener that lives between enable and disable.
 */
#include "ads_shop/schedule/RVConditions.h"

#include "ads_shop/schedule/RVsManager.h"

void RVCondition_Base::RaiseConditionSatisfied() { RVsManager::RaiseConditionSatisfied(_RVType); }

void RVCondition_Capacity::CheckConditionSatisfaction() {
    // An amount of 0 would make the remainder below a division by zero.
    if (_amountToFireCondition == 0) return;
    counter = (counter + 1) % _amountToFireCondition;
}

void RVCondition_Money::OnEnable() {
    if (_noResourceWarning)
        _warningHandle = _noResourceWarning->RaiseMoneyConditionSatisfied.AddListener([this] { RaiseConditionSatisfied(); });
}

void RVCondition_Money::OnDisable() {
    if (_noResourceWarning) _noResourceWarning->RaiseMoneyConditionSatisfied.RemoveListener(_warningHandle);
}
