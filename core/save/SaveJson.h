#pragma once
// Conversion between saved JSON and game values: records by their
// registered fields (declaration order), floats in their shortest form,
// byte arrays as base64, enums as numbers.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "core/extensions/TypeName.h"
#include "engine/core/Serde.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Base64.h"

namespace SaveSystem {

// A byte array is one base64 string in a save.
struct ByteArray {
    std::vector<std::uint8_t> bytes;
    bool operator==(const ByteArray&) const = default;
};

template <class T> engine::Json ToSaveJson(const T& value) {
    engine::WriteContext ctx;
    return engine::Serde<T>::Write(value, ctx);
}

// Whether a JSON null stands for "no value" of T, as a missing object would.
template <class T> constexpr bool IsNullable = !std::is_arithmetic_v<T> && !std::is_enum_v<T>;

// Converts `json` into `out`; on failure returns false and leaves `out` as it was.
template <class T> bool FromSaveJson(const engine::Json& json, T& out, std::string& error) {
    engine::ReadContext ctx("save");
    ctx.SetIgnoreUnknownFields(true);
    T value{};
    try {
        engine::Serde<T>::Read(json, value, ctx);
    } catch (const engine::ContentError& e) {
        error = e.what();
        return false;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    out = std::move(value);
    return true;
}

}  // namespace SaveSystem

template <> struct engine::Serde<SaveSystem::ByteArray> {
    static void Read(const Json& j, SaveSystem::ByteArray& out, ReadContext& ctx);
    static Json Write(const SaveSystem::ByteArray& v, WriteContext&) { return Base64Encode(v.bytes); }
};
