#pragma once
// Clips everything below it to its rectangle: graphics outside are neither
// drawn there nor hit by pointers (scroll view viewports).
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectMask2D : public Behaviour {
public:
    // The clip rectangle in UI world space (screen pixels).
    Rect worldClipRect() const;
    static void Reflect(TypeBuilder<RectMask2D>& t);
};

}  // namespace engine
