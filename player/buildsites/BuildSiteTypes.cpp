/*
 * Enters the build site components and their nested data types into the shared type registry under
 * fixed names.
 */
#include "player/buildsites/BuildSiteTypes.h"

#include "engine/core/TypeRegistry.h"
#include "player/buildsites/MultiResourceCollector.h"
#include "player/buildsites/MultiResourceCollectorObjectUnlocker.h"
#include "player/buildsites/MultiResourceCollectorSingleResourceUI.h"
#include "player/buildsites/MultiResourceCollectorTriggerDetector.h"
#include "player/buildsites/MultiResourceCollectorUI.h"

void RegisterBuildSiteTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    // Nested types carry their outer class in the registered name. The string is separate from the
    // C++ name, so renaming a class leaves the registered name unchanged until the string is
    // edited too.
    registry.Add<MultiResourceCollector::ResourceToAmountMapping>("MultiResourceCollector.ResourceToAmountMapping");
    registry.Add<MultiResourceCollector::ResourceCollectorSaveData>("MultiResourceCollector.ResourceCollectorSaveData");
    registry.Add<MultiResourceCollector>("MultiResourceCollector");
    registry.Add<MultiResourceCollectorTriggerDetector>("MultiResourceCollectorTriggerDetector");
    registry.Add<MultiResourceCollectorSingleResourceUI>("MultiResourceCollectorSingleResourceUI");
    registry.Add<MultiResourceCollectorUI>("MultiResourceCollectorUI");
    registry.Add<MultiResourceCollectorObjectUnlocker>("MultiResourceCollectorObjectUnlocker");
}
