#pragma once
// A trigger volume that passes on the objects of chosen layers entering and
// leaving it, to code listeners only.
#include "core/triggers/ITrigger.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/LayerMask.h"

class LayerTrigger : public engine::Behaviour, public ITrigger<engine::GameObject&> {
public:
    engine::Event<engine::GameObject&>& OnEnter() override { return _onEnter; }
    engine::Event<engine::GameObject&>& OnExit() override { return _onExit; }

    bool CheckLayer(const engine::Collider& other) const;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Reflect(engine::TypeBuilder<LayerTrigger>& t) {
        t.Implements("ITrigger<GameObject>").Field("_triggerLayerMask", &LayerTrigger::_triggerLayerMask);
    }

private:
    engine::LayerMask _triggerLayerMask{1u};
    engine::Event<engine::GameObject&> _onEnter;
    engine::Event<engine::GameObject&> _onExit;
};
