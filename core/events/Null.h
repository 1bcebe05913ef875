#pragma once
// A unit payload for generic channels that carry nothing.
struct Null {
    static const Null Default;
    bool operator==(const Null&) const = default;
};

inline const Null Null::Default{};
