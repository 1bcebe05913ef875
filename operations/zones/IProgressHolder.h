#pragma once
// Anything with timed progress toward a goal that a display can follow,
// and anything with an icon to show beside it.
#include "engine/core/Event.h"
#include "engine/ui/Sprite.h"

class IProgressHolder {
public:
    virtual ~IProgressHolder() = default;
    virtual float Goal() const = 0;
    virtual float Progress() const = 0;
    // Carries progress / goal, 0 to 1.
    virtual engine::Event<float>& OnProgressChanged() = 0;
    virtual engine::Event<>& OnCompleted() = 0;
};

class IIconHolder {
public:
    virtual ~IIconHolder() = default;
    virtual const engine::Sprite& Icon() const = 0;
};
