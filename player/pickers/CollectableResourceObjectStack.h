#pragma once
// A pile of resource objects in a trigger (money at a table or the
// reception): a picker walking in takes the whole pile, and while it stays
// the pile is taken again every check interval.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "player/pickers/CollectableResourceObjectPicker.h"
#include "player/resourceobjects/ResourceObject.h"
#include "player/resources/Resource.h"
#include "player/stacks/ObjectStackBase.h"

class CollectableResourceObjectStack : public engine::Behaviour {
public:
    CollectableResourceObjectPicker* Picker() const { return _picker.get(); }
    // Puts `count` pooled objects of the pile's resource, worth 1 each, into the pile.
    void Get(int count);
    void Collect();

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Reflect(engine::TypeBuilder<CollectableResourceObjectStack>& t) {
        using S = CollectableResourceObjectStack;
        t.Field("_autoPickOnStay", &S::_autoPickOnStay)
            .Field("_autoPickCheckInterval", &S::_autoPickCheckInterval)
            .Field("_resourceStack", &S::_resourceStack)
            .Field("_resource", &S::_resource)
            .Method("Collect", &S::Collect);
    }

private:
    bool _autoPickOnStay = true;
    float _autoPickCheckInterval = 1;
    engine::Ref<ObjectStackBase<ResourceObject>> _resourceStack;
    Resource* _resource = nullptr;
    engine::Ref<CollectableResourceObjectPicker> _picker;
    float _autoPickTimer = 0;
};
