/*
 * Writes the live amount: a spend from 10 to 7 raises AmountChanged(7), then
 * AmountChangedWithDifference(-3).
 */
#include "player/resources/Resource.h"

void Resource::SetAmount(int value) {
    if (value == _amount) return;
    _amount = value;
    AmountChanged.Raise(value);
    AmountChangedWithDifference.Raise(value - _lastAmount);
    _lastAmount = value;
}

void Resource::InitializeValue(int amount) {
    _amount = amount;
    _lastAmount = amount;
    AmountChanged.Clear();
}
