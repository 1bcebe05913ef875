#pragma once
// A trigger volume that passes on the objects entering and leaving it when
// they pass its filter (a component kind, a layer or a tag): to
// designer-wired callbacks and to code listeners.
#include <cstdint>
#include <functional>
#include <string>

#include "core/triggers/TriggerGenericType.h"
#include "core/triggers/ITrigger.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/LayerMask.h"

class SimpleTrigger : public engine::Behaviour, public ITrigger<engine::GameObject&> {
public:
    enum class TriggerType : std::int32_t {
        GenericInterface = 0,
        GenericComponent = 1,
        Interface = 2,
        Component = 3,
        Layer = 4,
        Tag = 5,
    };

    engine::Event<engine::GameObject&>& OnEnter() override { return _onEnter; }
    engine::Event<engine::GameObject&>& OnExit() override { return _onExit; }

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Whether a collider passes the filter; rejects everything before Awake.
    bool Accepts(const engine::Collider& other) const { return TriggerCheck && TriggerCheck(other); }

    static void Reflect(engine::TypeBuilder<SimpleTrigger>& t) {
        t.Implements("ITrigger<GameObject>")
            .Field("_triggerType", &SimpleTrigger::_triggerType)
            .Field("_triggerLayerMask", &SimpleTrigger::_triggerLayerMask)
            .Field("_stringValue", &SimpleTrigger::_stringValue)
            .Field("_genericTypeSpec", &SimpleTrigger::_genericTypeSpec)
            .Field("_useEditorEvents", &SimpleTrigger::_useEditorEvents)
            .Field("OnEditorEnter", &SimpleTrigger::OnEditorEnter)
            .Field("OnEditorExit", &SimpleTrigger::OnEditorExit);
    }

    engine::CallbackList<engine::GameObject&> OnEditorEnter;
    engine::CallbackList<engine::GameObject&> OnEditorExit;

protected:
    virtual void Entered(engine::GameObject& object);
    virtual void Exited(engine::GameObject& object);

    TriggerType _triggerType = TriggerType::GenericInterface;
    engine::LayerMask _triggerLayerMask{1u};
    std::string _stringValue;
    GenericTypeSpec _genericTypeSpec;
    bool _useEditorEvents = true;
    // The registered component or interface name the component filters look for.
    std::string _componentType;
    std::function<bool(const engine::Collider&)> TriggerCheck;

private:
    // The component filters: a name that no component answers to is
    // reported here, and such a trigger lets nothing through.
    void UseComponentFilter(std::string typeName);

    engine::Event<engine::GameObject&> _onEnter;
    engine::Event<engine::GameObject&> _onExit;
};

// A pair of enter and exit listeners on one SimpleTrigger, removed together
// (at the latest when this goes); harmless when the trigger went first.
class SimpleTriggerSubscription {
public:
    using Listener = std::function<void(engine::GameObject&)>;

    SimpleTriggerSubscription() = default;
    SimpleTriggerSubscription(const SimpleTriggerSubscription&) = delete;
    SimpleTriggerSubscription& operator=(const SimpleTriggerSubscription&) = delete;
    ~SimpleTriggerSubscription() { Unsubscribe(); }

    // Replaces an earlier subscription; a null trigger subscribes to nothing.
    void Subscribe(SimpleTrigger* trigger, Listener onEnter, Listener onExit);
    void Unsubscribe();
    bool subscribed() const { return static_cast<bool>(_enter); }

private:
    engine::Ref<SimpleTrigger> _trigger;
    engine::EventHandle _enter;
    engine::EventHandle _exit;
};
