#pragma once
// Authored under a parent for convenience, lives at the scene root: at its
// creation the object leaves its parent and keeps its world placement.
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

class OnAwakeDetachFromParent : public engine::Behaviour {
public:
    void Awake() override;
    static void Reflect(engine::TypeBuilder<OnAwakeDetachFromParent>&) {}
};
