#pragma once
// The live rectangles of one UI tree, root first, and the layout components
// on them. A canvas keeps its own between frames and collects it again only
// when its subtree changed shape (Transform::treeVersion), so a frame's
// layout pass walks no hierarchy and looks up no components.
#include <cstdint>
#include <vector>

namespace engine {

class ContentSizeFitter;
class LayoutGroup;
class RectTransform;

struct LayoutTree {
    struct Driver {
        size_t rect;  // index into rects
        LayoutGroup* group = nullptr;
        ContentSizeFitter* fitter = nullptr;
    };
    std::vector<RectTransform*> rects;
    std::vector<Driver> drivers;  // in rect order, each rect's in component order
    const RectTransform* root = nullptr;  // null until collected
    std::uint64_t treeVersion = 0;
};

}  // namespace engine
