#pragma once
// Small values shared by layout and text: where content sits in a box, and
// padding in whole canvas units.
#include "engine/core/TypeRegistry.h"

namespace engine {

enum class TextAnchor {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

// Fraction along an axis for an anchor: x 0 left .. 1 right; y 0 top .. 1 bottom.
inline float AlignmentOnAxis(TextAnchor a, int axis) {
    const int v = static_cast<int>(a);
    return axis == 0 ? static_cast<float>(v % 3) * 0.5f : static_cast<float>(v / 3) * 0.5f;
}

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
    static void Reflect(TypeBuilder<RectOffset>& t) {
        t.Field("left", &RectOffset::left)
            .Field("right", &RectOffset::right)
            .Field("top", &RectOffset::top)
            .Field("bottom", &RectOffset::bottom);
    }
};

}  // namespace engine
