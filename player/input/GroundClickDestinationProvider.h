#pragma once
// Sends a destination mover to the ground point under a touch: when two or
// more fingers are down and the first one just landed.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "player/movement/CharacterControllerDestination.h"

class GroundClickDestinationProvider : public engine::Behaviour {
public:
    void SetTarget(CharacterControllerDestinationBase* target) { _target.Reset(target); }

    void Update() override;

    static void Reflect(engine::TypeBuilder<GroundClickDestinationProvider>& t) {
        t.Field("_target", &GroundClickDestinationProvider::_target);
    }

private:
    engine::Ref<CharacterControllerDestinationBase> _target;
};
