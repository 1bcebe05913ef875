#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle by
// anchors, pivot, size delta and anchored position.
//
// The object's Transform is kept in step: its local position is the pivot's
// position relative to the parent rectangle's pivot (z kept), so scale and
// rotation tweens, world-space placement and the renderer all work through
// the ordinary Transform. The rectangle fields are the truth; when code moves
// the Transform directly (a tween on position, an icon placed at a screen
// point), the next sync adopts the move into the anchored position.
//
// Without a parent rectangle the parent is the screen: (0, 0) to its size in
// pixels. A root canvas drives its own rectangle to the whole screen without
// writing over its fields. UI world space is screen pixels, y up from the
// bottom-left corner.
#include <array>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    // While a root canvas drives this rectangle these read as the screen it
    // covers; its own fields are kept for when it is nested again.
    glm::vec2 anchorMin() const;
    glm::vec2 anchorMax() const;
    glm::vec2 pivot() const;
    glm::vec2 sizeDelta() const;
    glm::vec2 anchoredPosition() const;
    glm::vec3 anchoredPosition3D() const;
    void SetAnchorMin(const glm::vec2& v);
    void SetAnchorMax(const glm::vec2& v);
    void SetAnchors(const glm::vec2& min, const glm::vec2& max);
    // Moves the pivot without moving the rectangle's anchored point (as the
    // fields say): the rectangle shifts around the new pivot.
    void SetPivot(const glm::vec2& v);
    void SetSizeDelta(const glm::vec2& v);
    void SetAnchoredPosition(const glm::vec2& v);
    void SetAnchoredPosition3D(const glm::vec3& v);

    // Edges relative to the anchor corners (offsetMin: lower-left, offsetMax: upper-right).
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void SetOffsetMin(const glm::vec2& v);
    void SetOffsetMax(const glm::vec2& v);

    // The rectangle in its own local space (the pivot at the origin).
    Rect rect() const;
    glm::vec2 size() const { return rect().size(); }
    // The parent's rectangle in the parent's local space; the screen when there is none.
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;

    // Corners in UI world space (screen pixels): lower-left, upper-left,
    // upper-right, lower-right, through scale and rotation.
    std::array<glm::vec3, 4> worldCorners() const;
    // Bounds of the world corners.
    Rect worldRect() const;
    // The point of this rectangle's plane under a screen point, in local space;
    // false when the plane is edge-on to the screen.
    bool ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const;
    // The same point in UI world space.
    bool ScreenPointToWorldPoint(glm::vec2 screenPoint, glm::vec3& worldPoint) const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;
    // A local point of this rectangle in screen pixels.
    glm::vec2 LocalPointToScreenPoint(glm::vec2 localPoint) const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, `inset` from it, with the given size (layout groups use this).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Moves this object under `parent`. Keeping the world position derives a
    // new anchored position; otherwise the rectangle fields are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    // Brings the Transform in step with the fields (adopting any direct move
    // of the Transform first). Ancestors first when `withAncestors`.
    void Sync(bool withAncestors = true) const;

    static void Reflect(TypeBuilder<RectTransform>& t);

private:
    friend class Canvas;
    // The root canvas driving this rectangle to the screen, if any.
    const Canvas* DrivingCanvas() const;
    glm::vec2 AnchorOffset(const Rect& parent) const;
    void AdoptTransform() const;
    void Apply() const;
    // A root canvas turns its Transform upright at its scale factor: the
    // Transform's own rotation and scale are kept from the first drive and
    // given back once no canvas drives it (nested again, disabled or gone).
    void HoldForCanvas() const;
    void ReleaseFromCanvas() const;
    // The enabled canvas on this object (set by the canvas itself), which
    // drives this rectangle while it is a root canvas.
    void SetDrivenByCanvas(Canvas* canvas);

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _sizeDelta{100, 100};
    // Mutable: adopting a direct Transform move updates it from const reads.
    // The z of the anchored position is the Transform's local z.
    mutable glm::vec2 _anchoredPosition{0};

    // What Apply last wrote, to notice direct moves of the Transform.
    mutable bool _applied = false;
    mutable glm::vec2 _appliedLocal{0};
    mutable glm::vec2 _appliedOffset{0};
    mutable const Transform* _appliedParent = nullptr;
    Canvas* _canvas = nullptr;
    // The Transform's own rotation and scale while a canvas drives it.
    mutable bool _heldByCanvas = false;
    mutable glm::quat _ownRotation{1, 0, 0, 0};
    mutable glm::vec3 _ownScale{1};
    // The parent's rectangle as last looked up, held while the parent and
    // the shape of its subtree (its components among it) stay the same.
    struct ParentLookup {
        const Transform* parent = nullptr;
        std::uint64_t treeVersion = 0;
        RectTransform* rect = nullptr;
    };
    mutable ParentLookup _parentLookup;
};

}  // namespace engine
