/*
 * A plain value of four floats, opaque white by default; nothing here clamps them, so callers keep
 * the range.
 */
#pragma once
// Linear RGBA colour with components in 0..1.
#include <glm/vec4.hpp>

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    glm::vec4 ToVec4() const { return {r, g, b, a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Compares the floats exactly, so a rounding difference makes colours unequal.
    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // t is not clamped: from 0 to 1, t = 1.5 gives 1.5.
    static Color Lerp(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

}  // namespace engine
