/*
 * Builds the JSON text of one scene object by joining raw string pieces, with the component's
 * fields and its child objects nested inside. The ids of the children come from the caller's id
 * plus a suffix such as Point or Pile, and the function that writes a ref also writes its target,
 * so the two must change together. The result is a bare object: callers add the array brackets or
 * nest it under a parent.
 */
#pragma once
// Scene descriptions of the hand-over points, as level files write them.
#include <string>

#include "tests/operations/OperationsFixture.h"

namespace operations_test {

// `fields` is pasted in as it stands, so it must be a complete JSON object, braces included.
inline std::string PointJson(const std::string& id, const std::string& fields = "{}") {
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "components": [{"type": "SupplyActionPoint", "fields": )" +
           fields + "}]}";
}

inline std::string DispenserJson(const std::string& id, const SupplySpecification& kind, int capacity, int amount) {
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "components": [{"type": "SupplyDispenser", "fields": {
        "_capacity": )" + std::to_string(capacity) + R"(, "_currentAmount": )" + std::to_string(amount) +
           R"(, "_supplySpecification": )" + Spec(kind) + R"(, "_supplyActionPoint": {"ref": ")" + id + R"(Point"}}}],
        "children": [)" + PointJson(id + "Point") + "]}";
}

// `extra` lands inside the fields object straight after the `_stack` ref, so a non-empty value has
// to start with a comma, as in `, "_oneTime": false`.
inline std::string RequestJson(const std::string& id, const SupplySpecification& kind, int amount, int dealing,
                               const std::string& extra = "") {
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "components": [{"type": "SupplyRequestSpot", "fields": {
        "_requestAmount": )" + std::to_string(amount) + R"(, "_supplyDealingType": )" + std::to_string(dealing) +
           R"(, "_supplyRequest": )" + Spec(kind) + R"(, "_actionPoint": {"ref": ")" + id + R"(Point"}, "_stack": {"ref": ")" +
           id + R"(Pile"})" + extra + R"(}}], "children": [)" + PointJson(id + "Point") + R"(, {"id": ")" + id + R"(Pile", "name": ")" +
           id + R"(Pile", "components": [)" + PileComponent() + "]}]}";
}

inline std::string ProvidingJson(const std::string& id, const SupplySpecification& kind, int amount) {
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "components": [{"type": "SupplyProvidingSpot", "fields": {
        "_provideAmount": )" + std::to_string(amount) + R"(, "_supplySpecification": )" + Spec(kind) +
           R"(, "_actionPoint": {"ref": ")" + id + R"(Point"}, "_stack": {"ref": ")" + id + R"(Pile"}}}],
        "children": [)" + PointJson(id + "Point") + R"(, {"id": ")" + id + R"(Pile", "name": ")" + id + R"(Pile", "components": [)" +
           PileComponent() + "]}]}";
}

// A machine whose request spot takes `in` (handing each landed item on) and whose dispenser holds `out`.
inline std::string TransformatorJson(const std::string& id, const SupplySpecification& in, const SupplySpecification& out,
                                     int capacity, int amount, float conversion) {
    // Suffixes stack up: a machine called washer gets washerIn and washerOut, and below them
    // washerInPoint, washerInPile and washerOutPoint. Tests that look up a nested object need the
    // full chain.
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "components": [{"type": "SupplyTransformator", "fields": {
        "_conversionTime": )" + std::to_string(conversion) + R"(, "_requestSpot": {"ref": ")" + id + R"(In"},
        "_dispenser": {"ref": ")" + id + R"(Out"}}}], "children": [)" +
           RequestJson(id + "In", in, 1, 2, R"(, "_oneTime": false, "_register": false)") + ", " +
           DispenserJson(id + "Out", out, capacity, amount) + "]}";
}

}  // namespace operations_test
