#pragma once
// A pointer in the world that can be aimed at a target and taken off it.
#include "engine/core/Behaviour.h"
#include "shell/attention/AttentionPointerSettings.h"

class WorldSpaceAttentionPointerBase : public engine::Behaviour {
public:
    virtual void SetTarget(const AttentionPointerSettings& settings) = 0;
    virtual void ClearTarget() = 0;
};
