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

void CollectRects(RectTransform& rt, std::vector<RectTransform*>& out) {
    if (!rt.gameObject().activeInHierarchy()) return;
    out.push_back(&rt);
    for (Transform* child : rt.transform().children())
        if (RectTransform* c = child->gameObject().GetComponent<RectTransform>()) CollectRects(*c, out);
}

template <class T, class F> void ForEachEnabled(RectTransform& rt, F&& f) {
    for (const auto& c : rt.gameObject().components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled()) f(*t);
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
        if (&t->gameObject() == &canvas.gameObject()) break;
    }
    return clip;
}

}  // namespace

void RebuildLayout(RectTransform& root) {
    std::vector<RectTransform*> rects;
    CollectRects(root, rects);
    for (int axis = 0; axis < 2; ++axis) {
        // Sizes from the leaves up, then placement from the root down.
        for (auto it = rects.rbegin(); it != rects.rend(); ++it)
            ForEachEnabled<LayoutGroup>(**it, [axis](LayoutGroup& g) { g.CalculateLayoutInput(axis); });
        for (RectTransform* rt : rects) {
            ForEachEnabled<ContentSizeFitter>(*rt, [axis](ContentSizeFitter& f) { f.SetLayoutAlongAxis(axis); });
            ForEachEnabled<LayoutGroup>(*rt, [axis](LayoutGroup& g) { g.SetLayout(axis); });
        }
    }
    root.Sync(true);
    for (RectTransform* rt : rects) rt->Sync(false);
}

CanvasSystem::CanvasSystem(Engine&) {}

CanvasSystem& CanvasSystem::Current() { return Engine::Current()->Module<CanvasSystem>(); }

void CanvasSystem::Register(Canvas& canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) _canvases.push_back(&canvas);
}

void CanvasSystem::Unregister(Canvas& canvas) { std::erase(_canvases, &canvas); }

std::vector<Canvas*> CanvasSystem::SortedCanvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : _canvases)
        if (c->isActiveAndEnabled() && c->sortingCanvas() == c) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->sequence() < b->sequence();
    });
    return out;
}

void CanvasSystem::UpdateLayout() {
    // Copy: a layout callback could enable or disable canvases.
    const std::vector<Canvas*> canvases = _canvases;
    for (Canvas* c : canvases) {
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        if (RectTransform* rt = c->rectTransform()) RebuildLayout(*rt);
    }
}

void CanvasSystem::CollectGraphics(const Canvas& canvas, std::vector<Graphic*>& out) const {
    auto visit = [&](auto& self, const GameObject& go) -> void {
        if (!go.activeInHierarchy()) return;
        for (const auto& c : go.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) out.push_back(g);
        for (Transform* child : go.transform().children()) {
            const Canvas* nested = child->gameObject().GetComponent<Canvas>();
            // A canvas with its own sort order draws as a canvas of its own.
            if (nested && nested->enabled() && nested->overrideSorting()) continue;
            self(self, child->gameObject());
        }
    };
    visit(visit, canvas.gameObject());
}

std::vector<UiCanvasDraw> CanvasSystem::CollectDrawData() {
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
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        graphics.clear();
        CollectGraphics(**c, graphics);
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            Graphic* g = *it;
            if (!g->raycastTarget()) continue;
            if (!CanvasGroup::EffectOn(g->gameObject()).blocksRaycasts) continue;
            if (auto clip = ClipFor(*g, **c); clip && !clip->Contains(screenPoint)) continue;
            if (g->Raycast(screenPoint)) hits.push_back(g);
        }
    }
    return hits;
}

void CanvasSystem::AfterLateUpdate() { UpdateLayout(); }

}  // namespace engine
