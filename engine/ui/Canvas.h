#pragma once
// The root of a UI tree: how it sits on the screen, its sort order among
// canvases and its scale factor (from a CanvasScaler on the same object).
// A root canvas drives its RectTransform to cover the whole screen, in
// canvas units (screen pixels / scale factor). Screen-space camera canvases
// lay out and receive pointers exactly like overlay ones; the camera and
// plane distance only tell the renderer where to draw them.
// A canvas under another canvas is a nested canvas: laid out by its parent,
// with its own sort order only when it overrides sorting.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/LayoutTree.h"
#include "engine/ui/Rect.h"

namespace engine {

class CanvasSystem;
class RectTransform;

// There are no world-space canvases: UI over a point of the level is a
// screen canvas whose content follows that point.
enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };
template <> struct EnumNames<RenderMode> {
    static constexpr std::pair<RenderMode, std::string_view> members[] = {
        {RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"}, {RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"}};
};

class Canvas final : public Behaviour {
public:
    RenderMode renderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode) { _renderMode = mode; }
    // The object holding the camera of a screen-space camera canvas (the renderer finds its camera).
    GameObject* worldCamera() const { return _worldCamera.get(); }
    void SetWorldCamera(GameObject* camera) { _worldCamera.Reset(camera); }
    float planeDistance() const { return _planeDistance; }
    void SetPlaneDistance(float d) { _planeDistance = d; }

    // Higher orders draw later and receive pointers first.
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool overrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool o) { _overrideSorting = o; }

    bool isRootCanvas() const;
    // The outermost canvas above (or this one).
    Canvas* rootCanvas() const;
    // The canvas whose sort order this one draws with: itself when root or
    // overriding, else the nearest such canvas above.
    const Canvas* sortingCanvas() const;
    // The root canvas's scale factor; 1 without a scaler.
    float scaleFactor() const;
    // The screen area the root canvas covers, in pixels.
    Rect pixelRect() const;

    RectTransform* rectTransform() const;

    void OnEnable() override;
    void OnDisable() override;

    // Lays out every enabled canvas and brings their Transforms in step.
    static void ForceUpdateCanvases();

    static void Reflect(TypeBuilder<Canvas>& t);

private:
    friend class CanvasSystem;
    friend class RectTransform;
    // A root canvas sizes its rectangle to the screen and sits at its centre.
    void DriveRootRect();

    // Root and scale factor, checked once per canvas in each layout pass: the
    // pass lays out hundreds of canvases, each asking many times. The root
    // is looked up again only when the set of canvases changed or an object
    // above was moved under another parent.
    struct PassCache {
        std::uint64_t pass = 0;
        std::uint64_t canvases = 0;  // the canvas set's version the root was found with
        std::vector<const Transform*> ancestors;  // nearest first, when the root was found
        Canvas* root = nullptr;
        float scaleFactor = 1;
    };
    bool AncestorsUnchanged() const;
    Canvas* FindRootCanvas() const;
    // Null outside a layout pass.
    const PassCache* LayoutPassCache() const;

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<GameObject> _worldCamera;
    float _planeDistance = 100;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    CanvasSystem* _system = nullptr;  // while enabled
    mutable PassCache _cache;
    LayoutTree _layoutTree;  // laid out by CanvasSystem while this is a root
};

}  // namespace engine
