/*
 * Turns a supply kind into text for messages, state first and type second, as in "Used
 * EmptyPlate".
 */
#include "operations/supplies/SupplySpecification.h"

namespace {
const char* StateName(SupplyState state) {
    switch (state) {
        case SupplyState::Unused: return "Unused";
        case SupplyState::Used: return "Used";
        // Takes the Undefined state and any number outside the enum alike, so a string always
        // comes back.
        default: return "Undefined";
    }
}
const char* TypeName(SupplyType type) {
    switch (type) {
        case SupplyType::Towel: return "Towel";
        case SupplyType::FoodPlate: return "FoodPlate";
        case SupplyType::EmptyPlate: return "EmptyPlate";
        default: return "Undefined";
    }
}
}  // namespace

std::string SupplySpecification::ToString() const { return std::string(StateName(State)) + " " + TypeName(Type); }
