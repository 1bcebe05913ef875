/*
 * Adds the UI types to the shared type registry under fixed names. Each Add pairs a C++ type with
 * its string, and the Reflect functions refer to base types by the same strings.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

void RegisterUiTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.Add<RectOffset>("RectOffset");
    // A plain struct, not a component: Selectable reflects its _colors field with this type.
    r.Add<ColorBlock>("ColorBlock");
    r.Add<RectTransform>("RectTransform");
    r.Add<Canvas>("Canvas");
    r.Add<CanvasScaler>("CanvasScaler");
    r.Add<CanvasGroup>("CanvasGroup");
    r.Add<RectMask2D>("RectMask2D");
    // Text names its base as "Graphic" in its Reflect, so the two spellings have to agree.
    r.Add<Graphic>("Graphic");
    r.Add<Image>("Image");
    r.Add<RawImage>("RawImage");
    r.Add<Text>("Text");
    // Entered ahead of Toggle and Slider, which both give "Selectable" as their base.
    r.Add<Selectable>("Selectable");
    r.Add<Button>("Button");
    r.Add<ToggleGroup>("ToggleGroup");
    r.Add<Toggle>("Toggle");
    r.Add<Slider>("Slider");
    r.Add<ScrollRect>("ScrollRect");
    r.Add<LayoutElement>("LayoutElement");
    r.Add<ContentSizeFitter>("ContentSizeFitter");
    r.Add<LayoutGroup>("LayoutGroup");
    r.Add<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup");
    r.Add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.Add<VerticalLayoutGroup>("VerticalLayoutGroup");
    r.Add<GridLayoutGroup>("GridLayoutGroup");
}

}  // namespace engine
