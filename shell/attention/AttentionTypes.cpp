#include "shell/attention/AttentionTypes.h"

#include "engine/core/TypeRegistry.h"
#include "shell/attention/AttentionCamera.h"
#include "shell/attention/AttentionCameraSettings.h"
#include "shell/attention/UnlockableObjectCameraAttention.h"

void RegisterAttentionTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Add<AttentionCameraSettings>("AttentionCameraSettings");
    registry.Add<AttentionCamera>("AttentionCamera");
    registry.Add<UnlockableObjectCameraAttention>("UnlockableObjectCameraAttention");
}
