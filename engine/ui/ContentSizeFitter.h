#pragma once
// Sizes its own rectangle to the minimum or preferred size of what is on it
// (a text, a layout group), per axis.
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class ContentSizeFitter final : public Behaviour {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit() const { return _horizontalFit; }
    void SetHorizontalFit(FitMode m) { _horizontalFit = m; }
    FitMode verticalFit() const { return _verticalFit; }
    void SetVerticalFit(FitMode m) { _verticalFit = m; }

    // Called by the layout pass for axis 0 (width) then 1 (height).
    void SetLayoutAlongAxis(int axis);

    static void Reflect(TypeBuilder<ContentSizeFitter>& t);

private:
    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
