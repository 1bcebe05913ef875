/*
 * Converts floats to JSON numbers with short text, measures how deeply JSON nests, and names value
 * types. The two nesting checks count alike, with the outermost array or object as level 1, one on
 * raw text before parsing and the other on a parsed tree.
 */
#include "engine/platform/Json.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>

namespace engine {

// Widening 0.1f directly would print 0.10000000149011612. Here it becomes the text "0.1" first and
// then the double 0.1, which prints as 0.1.
Json FloatToJson(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return Json(static_cast<double>(value));
    *end = '\0';
    // The shortest decimal that reads back as this float, widened to the double
    // nearest that decimal, so the double printer emits the same short text.
    return Json(std::strtod(buffer, nullptr));
}

// Stops at the first bracket that goes too deep: "[[1]]" with a limit of 1 fails at the second
// bracket.
bool NestingWithin(std::string_view jsonText, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < jsonText.size(); ++i) {
        const char c = jsonText[i];
        if (inString) {
            // Skips the escaped character, so a \" inside a string does not end it.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

bool NestingWithin(const Json& value, int maxDepth) {
    if (!value.is_structured()) return true;
    // A heap-allocated list of nodes still to visit replaces the call stack, so deep nesting
    // cannot overflow it. Scalars are never queued.
    std::vector<std::pair<const Json*, int>> pending{{&value, 1}};
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (depth > maxDepth) return false;
        for (const Json& child : *node)
            if (child.is_structured()) pending.emplace_back(&child, depth + 1);
    }
    return true;
}

const char* JsonTypeName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "object";
        case Json::value_t::array: return "array";
        case Json::value_t::string: return "string";
        case Json::value_t::boolean: return "boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "integer";
        case Json::value_t::number_float: return "number";
        default: return "value";
    }
}

}  // namespace engine
