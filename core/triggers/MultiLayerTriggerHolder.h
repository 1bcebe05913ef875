#pragma once
// Copies one trigger template once per physics layer of a mask, each copy on
// its layer, so one volume can report each layer separately.
#include <map>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"

class MultiLayerTriggerHolder : public engine::Behaviour {
public:
    void Awake() override;
    void EnableTriggers(bool enable);

    // The copies live at <holder>/LayerTriggersHolder/<copy>: a collider on a
    // copy finds the holder's components two levels up.
    template <class T> static T* GetComponentInParent(const engine::Collider& collider);

    const std::map<int, engine::Ref<engine::GameObject>>& LayerTriggerObjects() const { return _layerTriggerObjects; }

    static void Reflect(engine::TypeBuilder<MultiLayerTriggerHolder>& t) {
        t.Field("_layerMask", &MultiLayerTriggerHolder::_layerMask)
            .Field("_layerTriggerTemplate", &MultiLayerTriggerHolder::_layerTriggerTemplate);
    }

private:
    engine::LayerMask _layerMask;
    const engine::Template* _layerTriggerTemplate = nullptr;
    engine::Ref<engine::Transform> _layerTriggersParent;
    std::map<int, engine::Ref<engine::GameObject>> _layerTriggerObjects;
};

template <class T> T* MultiLayerTriggerHolder::GetComponentInParent(const engine::Collider& collider) {
    const engine::Transform* parent = collider.transform().parent();
    const engine::Transform* grandparent = parent ? parent->parent() : nullptr;
    return grandparent ? grandparent->gameObject().GetComponent<T>() : nullptr;
}
