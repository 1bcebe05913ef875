#pragma once
// What pays from the wallet: asked for an amount of a resource, it takes
// up to that much from the resource's amount at once and hands it over as
// one resource object appearing at its origin. The player carries one.
#include <algorithm>
#include <vector>

#include "core/values/LockSO.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "player/movement/MovementInterfaces.h"
#include "player/resourceobjects/ResourceObject.h"

template <class TResource, class TResourceObject>
class GenericResourceObjectSource : public engine::Behaviour {
public:
    void Awake() override {
        if (_lock) _lock->ClearLock();
        _movementSource = GetComponent<IMovingObject>();
    }

    // Active unless it gives nothing while its carrier moves and it moves.
    bool IsActive() const {
        if (!_disableWhenMoving || !_movementSource) return true;
        return _movementSource->MoveIntensity() < _moveIntensityThreshold;
    }

    bool HasAccessToResource(const TResource* resource) const {
        if (!_specifyResources) return true;
        for (const TResource* allowed : _resources)
            if (allowed == resource) return true;
        return false;
    }

    // Out of resource only when it could give this resource but the wallet is empty.
    bool HasObject(const TResource* resource, bool& outOfResource) const {
        outOfResource = false;
        if (!resource || !IsActive() || !HasAccessToResource(resource)) return false;
        outOfResource = resource->Amount() <= 0;
        return resource->Amount() > 0;
    }

    // A held lock gives nothing and is not a missing resource, so a locked
    // payer with an empty wallet gets no warning.
    bool TryGetObject(TResource* resource, int desiredValue, TResourceObject*& object, bool& outOfResource) {
        object = nullptr;
        outOfResource = false;
        if (_lock && _lock->IsLocked()) return false;
        if (!HasObject(resource, outOfResource)) return false;
        object = GetObject(resource, desiredValue);
        return object != nullptr;
    }

    // The wallet pays when the object leaves, not when it lands. Nothing is
    // taken for a take of nothing (a negative one would fill the wallet).
    TResourceObject* GetObject(TResource* resource, int desiredValue) {
        if (!resource) return nullptr;
        const int value = std::min(desiredValue, resource->Amount());
        if (value <= 0) return nullptr;
        const glm::vec3 origin = _resourceOrigin ? _resourceOrigin->position() : transform().position();
        TResourceObject* object = ResourceObjectPool::Get(resource, value, origin);
        if (!object) return nullptr;
        resource->SetAmount(resource->Amount() - value);
        return object;
    }

    static void Reflect(engine::TypeBuilder<GenericResourceObjectSource>& t) {
        t.Field("_lock", &GenericResourceObjectSource::_lock)
            .Field("_resourceOrigin", &GenericResourceObjectSource::_resourceOrigin)
            .Field("_specifyResources", &GenericResourceObjectSource::_specifyResources)
            .Field("_resources", &GenericResourceObjectSource::_resources)
            .Field("_disableWhenMoving", &GenericResourceObjectSource::_disableWhenMoving)
            .Field("_moveIntensityThreshold", &GenericResourceObjectSource::_moveIntensityThreshold);
    }

private:
    LockSO* _lock = nullptr;
    engine::Ref<engine::Transform> _resourceOrigin;
    bool _specifyResources = false;
    std::vector<TResource*> _resources;
    bool _disableWhenMoving = false;
    float _moveIntensityThreshold = 0.0f;
    IMovingObject* _movementSource = nullptr;
};

class BasicResourceObjectSource : public GenericResourceObjectSource<Resource, ResourceObject> {
public:
    static void Reflect(engine::TypeBuilder<BasicResourceObjectSource>& t) {
        using Base = GenericResourceObjectSource<Resource, ResourceObject>;
        t.Base<Base>(ShortTypeName<Base>());
    }
};
