#pragma once
// An axis-aligned rectangle: position of its lower-left corner and its size.
// UI space is y up, like screen coordinates (origin at the bottom left).
#include <glm/vec2.hpp>

#include "engine/core/Serde.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static Rect MinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    glm::vec2 position() const { return {x, y}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // Edges count as inside, so adjacent rectangles share their border.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool Overlaps(const Rect& o) const { return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax(); }
    // The overlap of two rectangles; zero-sized when they don't meet.
    Rect Intersect(const Rect& o) const;
    bool operator==(const Rect&) const = default;
};

// In files: [x, y, width, height].
template <> struct Serde<Rect> {
    static void Read(const Json& j, Rect& out, ReadContext& ctx) { ReadFloats(j, &out.x, 4, ctx, "[x, y, width, height]"); }
    static Json Write(const Rect& r, WriteContext&) { return WriteFloats(&r.x, 4); }
};

}  // namespace engine
