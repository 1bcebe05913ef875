/*
 * Puts type names into the one shared type registry, so the rest of the program can refer to these
 * types by text. Each text equals the C++ class name.
 */
#include "core/pools/PoolTypes.h"

#include "core/pools/AnimatedPooledObject.h"
#include "core/pools/PooledObject.h"
#include "core/tweens/SharedImageFillTweenSettingsSO.h"
#include "core/tweens/TweenSettings.h"
#include "engine/core/TypeRegistry.h"

void RegisterPoolTypes() {
    // Other code relies on these texts: KeyedPooledObject::Reflect names its base as
    // "PooledObject", so a changed entry has to change there too.
    auto& registry = engine::TypeRegistry::Instance();

    // The generic pools are registered by the classes that close them.
    registry.Add<PooledObject>("PooledObject");
    registry.Add<AnimatedPooledObject>("AnimatedPooledObject");

    registry.Add<ObjectScaleTweenSettings>("ObjectScaleTweenSettings");
    registry.Add<ObjectPunchScaleTweenSettings>("ObjectPunchScaleTweenSettings");
    registry.Add<ObjectMoveTweenSettings>("ObjectMoveTweenSettings");
    registry.Add<ObjectJumpTweenSettings>("ObjectJumpTweenSettings");
    registry.Add<ObjectShakeTweenSettings>("ObjectShakeTweenSettings");
    registry.Add<ObjectTravelTweenSettings>("ObjectTravelTweenSettings");
    registry.Add<ImageFillTweenSettings>("ImageFillTweenSettings");
    registry.Add<SharedImageFillTweenSettingsSO>("SharedImageFillTweenSettingsSO");
}
