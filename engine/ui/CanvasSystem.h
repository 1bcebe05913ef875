#pragma once
// Keeps the enabled canvases: lays them out once a frame (after LateUpdate,
// before drawing), answers pointer raycasts and hands the renderer what to
// draw. Canvases sort by sort order, equal orders by creation order; within
// a canvas graphics draw in hierarchy order, so later ones are on top.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutTree.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

// One graphic, ready to draw.
struct UiDrawItem {
    enum class Kind { Image, RawImage, Text, Quads, Other };
    const Graphic* graphic = nullptr;
    Kind kind = Kind::Other;
    Rect worldRect;                  // bounds in screen pixels
    std::array<glm::vec3, 4> corners;  // lower-left, upper-left, upper-right, lower-right
    Color color;                     // colour x tint x canvas-group alpha
    std::optional<Rect> clipRect;    // from the masks above, screen pixels
    // Images and raw images:
    Sprite sprite;                   // a raw image's texture file sits here too
    Image::Type imageType = Image::Type::Simple;
    Image::FillMethod fillMethod = Image::FillMethod::Radial360;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    Rect uvRect{0, 0, 1, 1};
    const Object* runtimeTexture = nullptr;
    // Texts: runs with their final colours (tint and group alpha applied).
    std::vector<TextRun> runs;
    std::string font;
    float fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = true;
    // Quads (particles): textured squares, colours with the group alpha applied.
    std::vector<UiQuad> quads;
};

struct UiCanvasDraw {
    const Canvas* canvas = nullptr;
    int sortingOrder = 0;
    std::vector<UiDrawItem> items;
};

class CanvasSystem final : public EngineModule {
public:
    explicit CanvasSystem(Engine& engine);
    static CanvasSystem& Current();

    // Root and sort-overriding canvases, back to front.
    std::vector<Canvas*> SortedCanvases() const;
    // Lays out every canvas and brings their Transforms in step.
    void UpdateLayout();
    // Canvases back to front, each with its graphics in draw order. Lays out first.
    std::vector<UiCanvasDraw> CollectDrawData();
    // Raycast targets under a screen point, topmost first. Lays out first.
    std::vector<Graphic*> RaycastAll(glm::vec2 screenPoint);

    void AfterLateUpdate() override;
    int Priority() const override { return 100; }

private:
    friend class Canvas;
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    // Graphics drawn by `canvas` (nested non-overriding canvases included) in order.
    void CollectGraphics(const Canvas& canvas, std::vector<Graphic*>& out) const;

    std::vector<Canvas*> _canvases;
    // Numbers the layout passes, and moves on when a canvas comes or goes.
    std::uint64_t _pass = 0;
    // Moves on when a canvas is enabled or disabled: roots may change.
    std::uint64_t _canvasesVersion = 0;
    bool _inLayout = false;
    std::vector<Canvas*> _passCanvases;  // the pass's copy, kept so a pass allocates nothing once warmed up
};

// Lays out one tree now: sizes bottom-up and placement top-down, width then height.
void RebuildLayout(RectTransform& root);
// The same with the tree's list kept in `tree`: collected again only when the
// subtree under `root` changed shape since (or `tree` held another root).
void RebuildLayout(RectTransform& root, LayoutTree& tree);

}  // namespace engine
