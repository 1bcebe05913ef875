#pragma once
// The kind of a supply item: what it is (towel, plate) and its state (clean
// or used). Kinds compare by value everywhere; an absent kind (an item in
// the pool, a holder with none) is an empty optional, so two absent kinds
// are equal and an absent one differs from any present one.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/TypeRegistry.h"

enum class SupplyState : std::int32_t { Undefined = 0, Unused = 1, Used = 2 };
enum class SupplyType : std::int32_t { Undefined = 0, Towel = 1, FoodPlate = 2, EmptyPlate = 3 };

struct SupplySpecification {
    SupplyState State = SupplyState::Undefined;
    SupplyType Type = SupplyType::Undefined;

    bool Equals(const std::optional<SupplySpecification>& other) const { return other && *other == *this; }
    bool operator==(const SupplySpecification&) const = default;
    std::size_t GetHashCode() const {
        return std::hash<std::int64_t>{}((static_cast<std::int64_t>(State) << 32) ^ static_cast<std::int64_t>(Type));
    }
    // "Unused Towel", for messages.
    std::string ToString() const;

    static void Reflect(engine::TypeBuilder<SupplySpecification>& t) {
        t.Field("State", &SupplySpecification::State).Field("Type", &SupplySpecification::Type);
    }
};

using OptionalSupply = std::optional<SupplySpecification>;

template <>
struct std::hash<SupplySpecification> {
    std::size_t operator()(const SupplySpecification& kind) const { return kind.GetHashCode(); }
};
