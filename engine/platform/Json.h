#pragma once
// Every JSON document of the engine and the game is an ordered_json: members
// keep their insertion order, which the save format depends on.
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// A float as JSON in its shortest single-precision form (0.1, not
// 0.10000000149011612); the writer always prints a decimal point (1.0).
Json FloatToJson(float value);

// Whether arrays and objects nest at most `maxDepth` levels (a scalar is
// depth 0). Neither recurses, so either is safe on hostile input; the text
// form counts brackets outside strings, and is exact for valid JSON.
bool NestingWithin(std::string_view jsonText, int maxDepth);
bool NestingWithin(const Json& value, int maxDepth);

// Short type name of a JSON value for error messages ("number", "object").
const char* JsonTypeName(const Json& value);

}  // namespace engine
