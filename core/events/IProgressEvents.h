#pragma once
// Something whose progress others follow: it began, changed (0..1), was
// cancelled at some progress, or completed.
#include "engine/core/Event.h"

class IProgressEvents {
public:
    virtual ~IProgressEvents() = default;
    virtual engine::Event<>& ProgressBegan() = 0;
    virtual engine::Event<>& ProgressCompleted() = 0;
    virtual engine::Event<float>& ProgressChanged() = 0;
    virtual engine::Event<float>& ProgressCancelled() = 0;
};
