#pragma once
// Moves and turns the player into place in front of an upgrade building.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

class UpgradeBuildingPlayerAnimation : public engine::Behaviour {
public:
    // Called by the building's trigger with the object that entered it.
    void AnimatePlayer(engine::GameObject* player);

    static void Reflect(engine::TypeBuilder<UpgradeBuildingPlayerAnimation>& t) {
        t.Field("_alignTransform", &UpgradeBuildingPlayerAnimation::_alignTransform)
            .Field("_duration", &UpgradeBuildingPlayerAnimation::_duration);
    }

private:
    engine::Ref<engine::Transform> _alignTransform;
    float _duration = 1.0f;
};
