/*
 * Adds the attention types to the engine's shared type registry, each under a string equal to its
 * class name.
 */
#include "shell/attention/AttentionTypes.h"

#include "engine/core/TypeRegistry.h"
#include "shell/attention/AttentionCamera.h"
#include "shell/attention/AttentionCameraSFX.h"
#include "shell/attention/AttentionCameraSettings.h"
#include "shell/attention/AttentionPointer.h"
#include "shell/attention/AttentionPointerSettings.h"
#include "shell/attention/QuestAttentionTargetData.h"
#include "shell/attention/UI_AttentionPointer.h"
#include "shell/attention/UnlockableObjectCameraAttention.h"
#include "shell/attention/WorldSpaceAttentionPath.h"
#include "shell/attention/WorldSpaceAttentionPointer.h"

// The strings are separate from the C++ identifiers: renaming a class does not change the name it
// is registered under, and the two have to be kept in step by hand.
void RegisterAttentionTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Add<AttentionCameraSettings>("AttentionCameraSettings");
    registry.Add<AttentionCamera>("AttentionCamera");
    registry.Add<UnlockableObjectCameraAttention>("UnlockableObjectCameraAttention");
    registry.Add<AttentionCameraSFX>("AttentionCameraSFX");
    registry.Add<AttentionPointerSettings>("AttentionPointerSettings");
    registry.Add<UI_AttentionPointerSettings>("UI_AttentionPointerSettings");
    registry.Add<AttentionPointer>("AttentionPointer");
    // Its abstract base has no entry of its own here; the type's Reflect names it through Base.
    registry.Add<WorldSpaceAttentionPointer>("WorldSpaceAttentionPointer");
    registry.Add<WorldSpaceAttentionPath>("WorldSpaceAttentionPath");
    registry.Add<UI_AttentionPointer>("UI_AttentionPointer");
    // Holds a list of AttentionCameraSettings and one of each pointer settings struct, all of
    // which are added above.
    registry.Add<QuestAttentionTargetData>("QuestAttentionTargetData");
}
