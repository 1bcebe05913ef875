/*
 * Finds the root of a nest of canvases, takes the scale factor from it and places the root's
 * Transform on the screen. Enabling a canvas marks its RectTransform as driven and registers it
 * with the CanvasSystem; disabling undoes both. During a layout pass the root and scale come from
 * a cache in each canvas, checked against the pass number; outside a pass they are worked out
 * again on each call.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

// Walks to the very top instead of stopping at the first canvas found, so the outermost enabled
// one wins. With none above, the result is this canvas, even if it is disabled itself.
Canvas* Canvas::FindRootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        Canvas* above = t->gameObject().GetComponent<Canvas>();
        if (above && above->enabled()) root = above;
    }
    return root;
}

bool Canvas::AncestorsUnchanged() const {
    const Transform* t = transform().parent();
    for (const Transform* ancestor : _cache.ancestors) {
        // Stored pointers are only compared, not followed, so an entry whose object is gone does
        // no harm here.
        if (t != ancestor) return false;
        t = t->parent();
    }
    // Catches an object that gained a new parent above the old top: the stored chain matches, but
    // the walk has not reached the end.
    return t == nullptr;
}

const Canvas::PassCache* Canvas::LayoutPassCache() const {
    if (!_system || !_system->_inLayout) return nullptr;
    if (_cache.pass != _system->_pass) {
        _cache.pass = _system->_pass;
        if (!_cache.root || _cache.canvases != _system->_canvasesVersion || !AncestorsUnchanged()) {
            _cache.root = FindRootCanvas();
            _cache.canvases = _system->_canvasesVersion;
            _cache.ancestors.clear();
            for (const Transform* t = transform().parent(); t; t = t->parent()) _cache.ancestors.push_back(t);
        }
        const CanvasScaler* scaler = _cache.root->GetComponent<CanvasScaler>();
        // Worked out anew in each pass even when the root is kept, because the screen size or the
        // scaler's settings can change without touching the set of canvases.
        _cache.scaleFactor = scaler && scaler->enabled() ? scaler->ScaleFactorFor({Screen::width(), Screen::height()}) : 1.0f;
    }
    return &_cache;
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

Canvas* Canvas::rootCanvas() const {
    if (const PassCache* cache = LayoutPassCache()) return cache->root;
    return FindRootCanvas();
}

const Canvas* Canvas::sortingCanvas() const {
    if (_overrideSorting) return this;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const Canvas* c = t->gameObject().GetComponent<Canvas>();
        if (!c || !c->enabled()) continue;
        if (c->_overrideSorting || c->isRootCanvas()) return c;
    }
    // Reached when no canvas from this object upwards is enabled.
    return this;
}

float Canvas::scaleFactor() const {
    if (const PassCache* cache = LayoutPassCache()) return cache->scaleFactor;
    const Canvas* root = FindRootCanvas();
    const CanvasScaler* scaler = root->GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.0f;
    return scaler->ScaleFactorFor({Screen::width(), Screen::height()});
}

Rect Canvas::pixelRect() const { return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::DriveRootRect() {
    if (!rectTransform()) return;
    const float scale = scaleFactor();
    const glm::vec2 screen(Screen::width(), Screen::height());
    // The rectangle's shape follows from the canvas being a root (its fields
    // are left for when it is nested again); only the Transform is placed.
    // Written only on change, so the Transforms below keep their versions.
    Transform& t = transform();
    // The centre in pixels: a 1920 x 1080 screen gives (960, 540, 0).
    const glm::vec3 position(screen * 0.5f, 0.0f);
    if (t.position() != position) t.SetPosition(position);
    if (t.rotation() != glm::quat(1, 0, 0, 0)) t.SetRotation(glm::quat(1, 0, 0, 0));
    if (t.localScale() != glm::vec3(scale)) t.SetLocalScale(glm::vec3(scale));
}

void Canvas::OnEnable() {
    RectTransform* rt = rectTransform();
    if (!rt) rt = &gameObject().AddComponent<RectTransform>();
    rt->SetDrivenByCanvas(this);
    if (Engine* engine = Engine::Current()) {
        _system = &engine->Module<CanvasSystem>();
        _system->Register(*this);
    }
}

void Canvas::OnDisable() {
    if (RectTransform* rt = rectTransform()) rt->SetDrivenByCanvas(nullptr);
    if (Engine* engine = Engine::Current())
        if (CanvasSystem* system = engine->FindModule<CanvasSystem>()) system->Unregister(*this);
    // Without a system the pass cache is bypassed, so a disabled canvas looks up its root
    // directly.
    _system = nullptr;
}

void Canvas::ForceUpdateCanvases() { CanvasSystem::Current().UpdateLayout(); }

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("_renderMode", &Canvas::_renderMode)
        .Field("_worldCamera", &Canvas::_worldCamera)
        .Field("_planeDistance", &Canvas::_planeDistance)
        .Field("_sortingOrder", &Canvas::_sortingOrder)
        .Field("_overrideSorting", &Canvas::_overrideSorting);
}

}  // namespace engine
