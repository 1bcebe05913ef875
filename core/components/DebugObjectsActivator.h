#pragma once
// Debug aids placed in scenes stay hidden in the game: at its creation it
// deactivates every listed object.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

class DebugObjectsActivator : public engine::Behaviour {
public:
    void Awake() override;
    static void Reflect(engine::TypeBuilder<DebugObjectsActivator>& t) {
        t.Field("_debugObjects", &DebugObjectsActivator::_debugObjects);
    }

private:
    std::vector<engine::Ref<engine::GameObject>> _debugObjects;
};
