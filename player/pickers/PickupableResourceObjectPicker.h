#pragma once
// Picks up loose drops (wood from chopped trees) lying around its carrier:
// every physics step each pickupable resource object within the radius
// jumps to the pick point and is credited to the wallet when it lands.
#include <array>
#include <cstdint>
#include <vector>

#include "core/tweens/TweenSettings.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/LayerMask.h"
#include "player/resourceobjects/ResourceObject.h"

class PickupableResourceObjectPicker : public engine::Behaviour {
public:
    void FixedUpdate() override;
    void Pick(ResourceObject& object);

    static void Reflect(engine::TypeBuilder<PickupableResourceObjectPicker>& t) {
        using P = PickupableResourceObjectPicker;
        t.Field("_jumpSettings", &P::_jumpSettings)
            .Field("_resourcePickPoint", &P::_resourcePickPoint)
            .Field("_resourcesLayer", &P::_resourcesLayer)
            .Field("_detectionRadius", &P::_detectionRadius);
    }

private:
    ObjectJumpTweenSettings _jumpSettings;
    engine::Ref<engine::Transform> _resourcePickPoint;
    engine::LayerMask _resourcesLayer;
    float _detectionRadius = 2;
    // Filled by the query, then copied: landing and crediting may raise
    // events whose listeners query again.
    std::array<engine::Collider*, 64> _overlaps{};
    std::vector<ResourceObject*> _found;
};
