#pragma once
// Axis flags (X 1, Y 2, Z 4), as fields name the axes a component ignores.
namespace engine {

enum class Axis : int { None = 0, X = 1, Y = 2, Z = 4 };

constexpr Axis operator|(Axis a, Axis b) { return static_cast<Axis>(static_cast<int>(a) | static_cast<int>(b)); }
constexpr bool HasAxis(Axis flags, Axis axis) { return (static_cast<int>(flags) & static_cast<int>(axis)) != 0; }

}  // namespace engine
