/*
 * Builds one trigger copy per masked layer under a common child object, and records them by layer
 * so they can be switched together.
 */
#include "core/triggers/MultiLayerTriggerHolder.h"

#include "core/services/ZanthLogger.h"
#include "engine/core/ObjectBuilder.h"

void MultiLayerTriggerHolder::Awake() {
    _layerTriggerObjects.clear();
    // An empty mask needs no template, so it returns before the error below.
    if (_layerMask.value == 0) return;
    if (!_layerTriggerTemplate) {
        ZanthLogger::LogError("MultiLayerTriggerHolder on '" + gameObject().name() + "' has no _layerTriggerTemplate",
                              this);
        return;
    }
    // Made at the holder's own pose, so the copies sit where the holder is.
    engine::GameObject& parent = engine::GameObject::Create("LayerTriggersHolder", &transform());
    _layerTriggersParent.Reset(&parent.transform());
    // Covers layers 0 to 31, one for each bit of a 32-bit mask.
    for (int layer = 0; layer < 32; ++layer) {
        if (!_layerMask.Includes(layer)) continue;
        engine::GameObject& copy = engine::Instantiate(*_layerTriggerTemplate, &parent.transform());
        copy.SetLayer(layer);
        _layerTriggerObjects[layer].Reset(&copy);
    }
}

void MultiLayerTriggerHolder::EnableTriggers(bool enable) {
    // A reference that no longer yields an object is skipped.
    for (auto& [layer, copy] : _layerTriggerObjects)
        if (engine::GameObject* go = copy.get()) go->SetActive(enable);
}
