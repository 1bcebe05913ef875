/*
 * Adds the effect base, the concrete effect kinds and their controller to the shared type
 * registry. The controller stores its effects as pointers to UIFXBase, so the registered name is
 * what tells one kind from another. A new kind needs its header included and an entry added here.
 * The names are literals and do not follow a rename of the class.
 */
#include "shell/uifx/UIFXTypes.h"

#include "engine/core/TypeRegistry.h"
#include "shell/uifx/UIFXController.h"
#include "shell/uifx/UIFX_Fades.h"
#include "shell/uifx/UIFX_Flashes.h"
#include "shell/uifx/UIFX_Motion.h"
#include "shell/uifx/UIFX_Pops.h"
#include "shell/uifx/UIFX_Scales.h"

void RegisterUIFXTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Add<UIFXBase>("UIFXBase");
    registry.Add<UIFX_ImageFade>("UIFX_ImageFade");
    registry.Add<UIFX_TextFade>("UIFX_TextFade");
    registry.Add<UIFX_ImageFlash>("UIFX_ImageFlash");
    registry.Add<UIFX_TextFlash>("UIFX_TextFlash");
    registry.Add<UIFX_PopIn>("UIFX_PopIn");
    registry.Add<UIFX_PopOut>("UIFX_PopOut");
    registry.Add<UIFX_PopUp>("UIFX_PopUp");
    registry.Add<UIFX_PopDown>("UIFX_PopDown");
    registry.Add<UIFX_Spin>("UIFX_Spin");
    registry.Add<UIFX_Pulse>("UIFX_Pulse");
    registry.Add<UIFX_Scale>("UIFX_Scale");
    registry.Add<UIFX_HorizontalScale>("UIFX_HorizontalScale");
    registry.Add<UIFX_Shake>("UIFX_Shake");
    registry.Add<UIFX_ScaleValued>("UIFX_ScaleValued");
    registry.Add<UIFX_Rattle>("UIFX_Rattle");
    registry.Add<UIFXController>("UIFXController");
}
