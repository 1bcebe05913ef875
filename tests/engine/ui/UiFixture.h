#pragma once
// A test world with the UI types registered, a known screen and helpers to
// build canvases and rectangles in code.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/TestWorld.h"

namespace ui_test {

struct UiFixture : testing::Test {
    UiFixture() {
        engine::RegisterUiTypes();
        engine::Screen::Reset();
        engine::Screen::SetSize(1000, 2000);
    }
    ~UiFixture() override { engine::Screen::Reset(); }

    engine::Canvas& MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.AddComponent<engine::RectTransform>();
        auto& canvas = go.AddComponent<engine::Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        return canvas;
    }

    // A rectangle under `parent` with the given anchors, size delta and anchored position.
    engine::RectTransform& MakeRect(const char* name, engine::Component& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                    glm::vec2 sizeDelta, glm::vec2 position = {0, 0}, glm::vec2 pivot = {0.5f, 0.5f}) {
        engine::GameObject& go = engine::GameObject::Create(name, &parent.transform());
        auto& rt = go.AddComponent<engine::RectTransform>();
        rt.SetAnchors(anchorMin, anchorMax);
        rt.SetPivot(pivot);
        rt.SetSizeDelta(sizeDelta);
        rt.SetAnchoredPosition(position);
        return rt;
    }
    // Centred in the parent, `size` big, at `position` from the centre.
    engine::RectTransform& MakeBox(const char* name, engine::Component& parent, glm::vec2 size, glm::vec2 position = {0, 0}) {
        return MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
    }

    testing_support::TestWorld tw;
};

inline void ExpectRect(const engine::Rect& actual, const engine::Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << "y";
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << "width";
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << "height";
}

}  // namespace ui_test
