/*
 * Turns the configured trigger type into one predicate in Awake, then runs every collider that
 * enters or leaves through it. Objects that pass reach the virtual Entered and Exited, which call
 * the designer callbacks first and raise the code event second. The subscription class at the end
 * holds an enter and an exit handle on one trigger, so that both are dropped together.
 */
#include "core/triggers/SimpleTrigger.h"

#include "core/services/ZanthLogger.h"
#include "engine/physics/Collider.h"

namespace {

// True when some registered component type is, derives from or implements `name`.
bool AnyComponentAnswersTo(std::string_view name) {
    for (const engine::TypeInfo* type : engine::TypeRegistry::Instance().All())
        if (type->kind == engine::TypeKind::Component && type->IsA(name)) return true;
    return false;
}

}  // namespace

void SimpleTrigger::Awake() {
    switch (_triggerType) {
        case TriggerType::GenericInterface:
        case TriggerType::GenericComponent:
            // The spec is flattened to a registry name first: "ITrigger" over "GameObject" becomes
            // "ITrigger<GameObject>", the name SimpleTrigger itself declares in Reflect.
            UseComponentFilter(_genericTypeSpec.GetGenericType());
            break;
        case TriggerType::Interface:
        case TriggerType::Component:
            UseComponentFilter(_stringValue);
            break;
        case TriggerType::Layer:
            // Reads the mask through this on each call, so a later change to it takes effect
            // without another Awake; the tag filter does the same with _stringValue.
            TriggerCheck = [this](const engine::Collider& other) {
                return _triggerLayerMask.Includes(other.gameObject().layer());
            };
            break;
        case TriggerType::Tag:
            TriggerCheck = [this](const engine::Collider& other) { return other.gameObject().CompareTag(_stringValue); };
            break;
        default:
            ZanthLogger::LogError("SimpleTrigger on '" + gameObject().name() + "': unknown trigger type " +
                                      std::to_string(static_cast<int>(_triggerType)) + "; it lets nothing through",
                                  this);
            TriggerCheck = [](const engine::Collider&) { return false; };
            break;
    }
}

void SimpleTrigger::UseComponentFilter(std::string typeName) {
    _componentType = std::move(typeName);
    if (_componentType.empty() || !AnyComponentAnswersTo(_componentType)) {
        ZanthLogger::LogError("SimpleTrigger on '" + gameObject().name() + "': no component type or interface named '" +
                                  _componentType + "'; it lets nothing through",
                              this);
        TriggerCheck = [](const engine::Collider&) { return false; };
        return;
    }
    TriggerCheck = [this](const engine::Collider& other) {
        return other.gameObject().GetComponent(_componentType) != nullptr;
    };
}

void SimpleTrigger::OnTriggerEnter(engine::Collider& other) {
    if (Accepts(other)) Entered(other.gameObject());
}

void SimpleTrigger::OnTriggerExit(engine::Collider& other) {
    // The filter is asked again, about the object as it is now; the answer given on enter isn't
    // remembered.
    if (Accepts(other)) Exited(other.gameObject());
}

void SimpleTrigger::Entered(engine::GameObject& object) {
    if (_useEditorEvents) OnEditorEnter.Invoke(object);
    _onEnter.Raise(object);
}

void SimpleTrigger::Exited(engine::GameObject& object) {
    if (_useEditorEvents) OnEditorExit.Invoke(object);
    _onExit.Raise(object);
}

void SimpleTriggerSubscription::Subscribe(SimpleTrigger* trigger, Listener onEnter, Listener onExit) {
    // Comes before the null check, so a null trigger still ends the earlier subscription, and
    // before the handles are overwritten, since they are needed to remove the old listeners.
    Unsubscribe();
    if (!trigger) return;
    _trigger.Reset(trigger);
    _enter = trigger->OnEnter().Subscribe(std::move(onEnter));
    _exit = trigger->OnExit().Subscribe(std::move(onExit));
}

void SimpleTriggerSubscription::Unsubscribe() {
    // A null here means there is no trigger to detach from; the handles are still cleared, as
    // subscribed() reads _enter.
    if (SimpleTrigger* trigger = _trigger.get()) {
        trigger->OnEnter().Unsubscribe(_enter);
        trigger->OnExit().Unsubscribe(_exit);
    }
    _trigger.Reset();
    _enter = {};
    _exit = {};
}
