/*
 * Fills the engine's shared type registry with the toolkit's event, lock, value and scene classes,
 * each under a string name. It is one flat pass with no branches, and it must run before anything
 * looks these names up, such as building objects from data. The save system's classes are not in
 * this list; RegisterCoreToolkitTypes adds those.
 */
#include "core/ToolkitTypes.h"

#include "core/statemachines/hierarchical/samples/ClickButtonsStateMachine.h"
#include "core/components/DebugObjectsActivator.h"
#include "core/editor/EditorSettingsAssets.h"
#include "core/events/GameEvent.h"
#include "core/events/GameEventParameterized.h"
#include "core/events/LifecycleEvents.h"
#include "core/values/LockSO.h"
#include "core/components/LookAtCamera.h"
#include "core/components/MainCamera.h"
#include "core/components/ObjectActivator.h"
#include "core/components/OnAwakeDetachFromParent.h"
#include "core/events/OpenCloseEvent.h"
#include "core/events/ProgressEventsListener.h"
#include "core/components/TransformIgnoreParentRotation.h"
#include "core/events/TypedGameEvent.h"
#include "core/values/ValueAsset.h"
#include "engine/core/TypeRegistry.h"

void RegisterToolkitTypes() {
    // Bound by reference so the entries go into the shared registry, not a local copy.
    auto& registry = engine::TypeRegistry::Instance();

    // Event channels, panels and locks.
    registry.Add<GameEvent>("GameEvent");
    // A channel and its listener are separate entries, and registering one does not bring in the
    // other.
    registry.Add<GameEventListener>("GameEventListener");
    registry.Add<IntEvent>("IntEvent");
    registry.Add<FloatEvent>("FloatEvent");
    registry.Add<GameEventVector3>("GameEventVector3");
    registry.Add<OpenCloseEventSO>("OpenCloseEventSO");
    registry.Add<OpenCloseEventListener>("OpenCloseEventListener");
    registry.Add<LockSO>("LockSO");
    registry.Add<LockEventsListener>("LockEventsListener");
    registry.Add<BaseEventListener>("BaseEventListener");
    registry.Add<ProgressEventsListener>("ProgressEventsListener");

    // Lifecycle forwarders.
    registry.Add<CreatedEvent>("CreatedEvent");
    registry.Add<FirstFrameEvent>("FirstFrameEvent");
    registry.Add<EnabledEvent>("EnabledEvent");
    registry.Add<DisabledEvent>("DisabledEvent");
    registry.Add<DestroyedEvent>("DestroyedEvent");
    registry.Add<EnabledDisabledEvent>("EnabledDisabledEvent");
    registry.Add<PlayableEvent>("PlayableEvent");

    // Shared values.
    registry.Add<IntAsset>("IntAsset");
    registry.Add<FloatAsset>("FloatAsset");
    registry.Add<BoolAsset>("BoolAsset");
    registry.Add<StringAsset>("StringAsset");
    registry.Add<Vector2Asset>("Vector2Asset");
    registry.Add<Vector3Asset>("Vector3Asset");
    registry.Add<AnimationCurveAsset>("AnimationCurveAsset");

    // Small scene components and editor-side assets.
    registry.Add<MainCamera>("MainCamera");
    registry.Add<LookAtCamera>("LookAtCamera");
    registry.Add<TransformIgnoreParentRotation>("TransformIgnoreParentRotation");
    registry.Add<OnAwakeDetachFromParent>("OnAwakeDetachFromParent");
    registry.Add<DebugObjectsActivator>("DebugObjectsActivator");
    registry.Add<ObjectActivator>("ObjectActivator");
    // No build condition surrounds the editor assets, so their names are known wherever this
    // function runs.
    registry.Add<EditorSceneSettingsSO>("EditorSceneSettingsSO");
    registry.Add<EditorStringDatabase>("EditorStringDatabase");
    // The string leaves out the nested namespaces, so it must not clash with another class of the
    // same short name.
    registry.Add<AdvancedStateMachine::Samples::SampleNestedStateMachine>("SampleNestedStateMachine");
}
