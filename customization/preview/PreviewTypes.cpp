/*
 * Adds the preview renderer to the type registry under the name "UI3DRenderer".
 */
#include "customization/preview/PreviewTypes.h"

#include "customization/preview/UI3DRenderer.h"
#include "engine/core/TypeRegistry.h"

void RegisterPreviewTypes() {
    engine::TypeRegistry::Instance().Add<ZanthGames::Monetization::UI3DRenderer>("UI3DRenderer");
}
