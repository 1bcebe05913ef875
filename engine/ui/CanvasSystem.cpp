/*
 * Keeps the list of enabled canvases, lays out the root ones and gathers their graphics for
 * drawing and for pointer hits. Drawing and raycasting both run a layout pass first, then share
 * the same canvas sorting, graphic collection and clipping; drawing goes back to front and
 * raycasting walks the same order in reverse. The pass number and canvas-set version kept here
 * tell each canvas when its cached root and scale must be checked again.
 */
#include "engine/ui/CanvasSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The live rectangles of the tree, root first, with their layout groups and fitters.
void CollectRects(RectTransform& rt, LayoutTree& out) {
    // An inactive object drops its whole subtree, not just itself.
    if (!rt.gameObject().activeInHierarchy()) return;
    // Ties each driver to its rect. Parents are added before their children, so indices rise from
    // the root down and the drivers of one rect sit side by side; RebuildLayout relies on both.
    const size_t index = out.rects.size();
    out.rects.push_back(&rt);
    for (const auto& c : rt.gameObject().components()) {
        if (auto* group = dynamic_cast<LayoutGroup*>(c.get())) out.drivers.push_back({index, group, nullptr});
        else if (auto* fitter = dynamic_cast<ContentSizeFitter*>(c.get())) out.drivers.push_back({index, nullptr, fitter});
    }
    for (Transform* child : rt.transform().children())
        if (RectTransform* c = child->gameObject().GetComponent<RectTransform>()) CollectRects(*c, out);
}

// The clip rectangle of the masks between a graphic and its sorting canvas.
std::optional<Rect> ClipFor(const Graphic& g, const Canvas& canvas) {
    std::optional<Rect> clip;
    for (const Transform* t = &g.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            const auto* mask = dynamic_cast<const RectMask2D*>(c.get());
            if (!mask || !mask->enabled()) continue;
            const Rect r = mask->worldClipRect();
            clip = clip ? clip->Intersect(r) : r;
        }
        // Tested after the object's components, so a mask on the canvas object itself still clips.
        if (&t->gameObject() == &canvas.gameObject()) break;
    }
    return clip;
}

}  // namespace

void RebuildLayout(RectTransform& root) {
    LayoutTree tree;
    RebuildLayout(root, tree);
}

void RebuildLayout(RectTransform& root, LayoutTree& tree) {
    const std::uint64_t version = root.transform().treeVersion();
    // The lists are reused while the root and its tree version stay the same. Enabled flags are
    // not part of the lists; they are tested at each use below.
    if (tree.root != &root || tree.treeVersion != version) {
        tree.rects.clear();
        tree.drivers.clear();
        CollectRects(root, tree);
        tree.root = &root;
        tree.treeVersion = version;
    }
    const std::vector<LayoutTree::Driver>& drivers = tree.drivers;
    // The first axis is finished, placement included, before inputs for the second are calculated.
    for (int axis = 0; axis < 2 && !drivers.empty(); ++axis) {
        // Sizes from the leaves up (each rect's groups in component order), then placement from the root down.
        for (size_t end = drivers.size(); end > 0;) {
            // Finds the run of drivers that share a rect. With rect indices 0, 0, 2 this loop
            // handles the last driver first, then the first two together in their stored order.
            size_t begin = end - 1;
            while (begin > 0 && drivers[begin - 1].rect == drivers[end - 1].rect) --begin;
            for (size_t i = begin; i < end; ++i)
                if (LayoutGroup* g = drivers[i].group; g && g->enabled()) g->CalculateLayoutInput(axis);
            end = begin;
        }
        for (size_t begin = 0; begin < drivers.size();) {
            size_t end = begin + 1;
            while (end < drivers.size() && drivers[end].rect == drivers[begin].rect) ++end;
            // A rect's fitters run before its groups, so the groups place children after the
            // fitters have acted.
            for (size_t i = begin; i < end; ++i)
                if (ContentSizeFitter* f = drivers[i].fitter; f && f->enabled()) f->SetLayoutAlongAxis(axis);
            for (size_t i = begin; i < end; ++i)
                if (LayoutGroup* g = drivers[i].group; g && g->enabled()) g->SetLayout(axis);
            begin = end;
        }
    }
    root.Sync(true);
    for (RectTransform* rt : tree.rects) rt->Sync(false);
}

CanvasSystem::CanvasSystem(Engine&) {}

CanvasSystem& CanvasSystem::Current() { return Engine::Current()->Module<CanvasSystem>(); }

void CanvasSystem::Register(Canvas& canvas) {
    // A new pass number makes canvases recheck their caches even if this happens in the middle of
    // a layout pass; the new set version then forces a fresh root lookup.
    ++_pass;
    ++_canvasesVersion;
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) _canvases.push_back(&canvas);
}

void CanvasSystem::Unregister(Canvas& canvas) {
    ++_pass;
    ++_canvasesVersion;
    std::erase(_canvases, &canvas);
}

std::vector<Canvas*> CanvasSystem::SortedCanvases() const {
    std::vector<Canvas*> out;
    // Canvases that sort with another canvas are left out, since their graphics are collected as
    // part of that one.
    for (Canvas* c : _canvases)
        if (c->isActiveAndEnabled() && c->sortingCanvas() == c) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        // Equal sorting orders fall back to the sequence number, lower first.
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->sequence() < b->sequence();
    });
    return out;
}

void CanvasSystem::UpdateLayout() {
    struct Pass {
        CanvasSystem& system;
        bool was;
        explicit Pass(CanvasSystem& s) : system(s), was(s._inLayout) {
            ++system._pass;
            system._inLayout = true;
        }
        // Restores the earlier value instead of clearing it, so a nested pass ends without
        // switching off the outer pass's caching.
        ~Pass() { system._inLayout = was; }
    } pass(*this);
    // A layout callback reaching for layout again gets buffers of its own,
    // and collects afresh: the outer pass may be walking a canvas's list.
    std::vector<Canvas*> nested;
    // The outermost pass reuses a member buffer; a nested one must not, because it would overwrite
    // the list the outer loop is iterating.
    std::vector<Canvas*>& canvases = pass.was ? nested : _passCanvases;
    // Copied: a layout callback could enable or disable canvases.
    canvases = _canvases;
    for (Canvas* c : canvases) {
        // Nested canvases are skipped here because they are laid out within their root's tree.
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        RectTransform* rt = c->rectTransform();
        if (!rt) continue;
        if (pass.was) {
            LayoutTree fresh;
            RebuildLayout(*rt, fresh);
        } else {
            RebuildLayout(*rt, c->_layoutTree);
        }
    }
}

void CanvasSystem::CollectGraphics(const Canvas& canvas, std::vector<Graphic*>& out) const {
    auto visit = [&](auto& self, const GameObject& go) -> void {
        if (!go.activeInHierarchy()) return;
        // An object's own graphics come before those of its children, and children follow in
        // sibling order. This is the back-to-front order that the raycast reverses.
        for (const auto& c : go.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) out.push_back(g);
        for (Transform* child : go.transform().children()) {
            // Only children are tested, so the canvas being collected may itself override sorting.
            const Canvas* nested = child->gameObject().GetComponent<Canvas>();
            // A canvas with its own sort order draws as a canvas of its own.
            if (nested && nested->enabled() && nested->overrideSorting()) continue;
            self(self, child->gameObject());
        }
    };
    visit(visit, canvas.gameObject());
}

std::vector<UiCanvasDraw> CanvasSystem::CollectDrawData() {
    // Must come first: the corners and rectangles read below are results of layout.
    UpdateLayout();
    std::vector<UiCanvasDraw> out;
    std::vector<Graphic*> graphics;
    for (Canvas* canvas : SortedCanvases()) {
        UiCanvasDraw draw;
        draw.canvas = canvas;
        draw.sortingOrder = canvas->sortingOrder();
        graphics.clear();
        CollectGraphics(*canvas, graphics);
        for (Graphic* g : graphics) {
            const RectTransform* rt = g->rectTransform();
            if (!rt) continue;
            UiDrawItem item;
            item.graphic = g;
            item.corners = rt->worldCorners();
            item.worldRect = rt->worldRect();
            item.color = g->drawColor();
            item.clipRect = ClipFor(*g, *canvas);
            // Quads take precedence over the graphic's type; the casts below are tried only when
            // it returns false.
            if (g->CollectQuads(item.quads)) {
                item.kind = UiDrawItem::Kind::Quads;
            } else if (auto* image = dynamic_cast<const Image*>(g)) {
                item.kind = UiDrawItem::Kind::Image;
                item.sprite = image->sprite();
                item.imageType = image->type();
                item.fillMethod = image->fillMethod();
                item.fillAmount = image->fillAmount();
                item.fillOrigin = image->fillOrigin();
                item.fillClockwise = image->fillClockwise();
                item.preserveAspect = image->preserveAspect();
            } else if (auto* raw = dynamic_cast<const RawImage*>(g)) {
                item.kind = UiDrawItem::Kind::RawImage;
                item.sprite = raw->texture();
                item.uvRect = raw->uvRect();
                item.runtimeTexture = raw->runtimeTexture();
            } else if (auto* text = dynamic_cast<const Text*>(g)) {
                item.kind = UiDrawItem::Kind::Text;
                item.runs = text->parsedRuns();
                const Color tint = g->rendererTint();
                const float groupAlpha = CanvasGroup::EffectOn(g->gameObject()).alpha;
                // Each run carries its own colour, so tint and group alpha are multiplied into
                // every one. A run alpha of 1 with a tint alpha of 0.5 and a group alpha of 0.5
                // ends at 0.25.
                for (TextRun& run : item.runs)
                    run.color = {run.color.r * tint.r, run.color.g * tint.g, run.color.b * tint.b,
                                 run.color.a * tint.a * groupAlpha};
                item.font = text->font();
                item.fontSize = text->fontSize();
                item.alignment = text->alignment();
                item.wordWrap = text->wordWrap();
            }
            draw.items.push_back(std::move(item));
        }
        out.push_back(std::move(draw));
    }
    return out;
}

std::vector<Graphic*> CanvasSystem::RaycastAll(glm::vec2 screenPoint) {
    UpdateLayout();
    std::vector<Graphic*> hits;
    std::vector<Graphic*> graphics;
    const std::vector<Canvas*> canvases = SortedCanvases();
    // Both loops run backwards, so the first hit in the result is the graphic drawn last, on top
    // of the others.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        graphics.clear();
        CollectGraphics(**c, graphics);
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            Graphic* g = *it;
            if (!g->raycastTarget()) continue;
            if (!CanvasGroup::EffectOn(g->gameObject()).blocksRaycasts) continue;
            // No mask means no clip, and the point goes straight to the graphic's own test.
            if (auto clip = ClipFor(*g, **c); clip && !clip->Contains(screenPoint)) continue;
            if (g->Raycast(screenPoint)) hits.push_back(g);
        }
    }
    return hits;
}

void CanvasSystem::AfterLateUpdate() { UpdateLayout(); }

}  // namespace engine
