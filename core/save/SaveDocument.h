#pragma once
// The JSON object of one save database: members in first-upload order, found
// by key in constant time, written in the indented layout. Each member keeps
// its written text, so a save re-serializes only what changed.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/Json.h"

namespace SaveSystem::Internal {

class SaveDocument {
public:
    // Far above anything the game writes, and low enough that every
    // recursive walk of a value (copy, write, conversion) stays shallow.
    static constexpr int MaxDepth = 256;

    // Reads an entry's text: a JSON object nested at most MaxDepth levels.
    // Anything else (bad syntax, numbers out of range, too deep, not an
    // object) gives nullopt and the reason in `error`.
    static std::optional<SaveDocument> Parse(std::string_view text, std::string& error);

    const engine::Json* Find(std::string_view key) const;
    // Replaces the member in its place, or appends it.
    void Set(std::string_view key, engine::Json value);
    void Erase(std::string_view key);
    size_t size() const { return _members.size(); }

    // Two spaces per level, ": " after names, no final line feed; "{}" when empty.
    std::string Write() const;
    engine::Json ToJson() const;

private:
    struct Member {
        std::string key;
        engine::Json value;
        std::string prefix;        // "  \"key\": ", written once
        mutable std::string text;  // prefix and value, empty until written
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::vector<Member> _members;
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> _index;
};

}  // namespace SaveSystem::Internal
