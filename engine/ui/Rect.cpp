/*
 * Computes the overlap of two rectangles from their larger minimums and smaller maximums.
 */
#include "engine/ui/Rect.h"

#include <algorithm>

namespace engine {

Rect Rect::Intersect(const Rect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    // Without the clamp, x ranges 0..2 and 5..7 would give width -3.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace engine
