#pragma once
// A test world with the drawing types registered and a content folder of its
// own in a temporary directory, for scenes, materials, images and models.
#include <string>

#include <gtest/gtest.h>

#include "engine/render/RenderTypes.h"
#include "engine/ui/Screen.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace render_test {

struct RenderFixture : testing::Test {
    testing_support::TempContent root{{"scenes/Main.json"}, "render"};
    RenderFixture() {
        engine::RegisterRenderTypes();
        engine::Screen::Reset();
        engine::Screen::SetSize(800, 600);
    }
    ~RenderFixture() override { engine::Screen::Reset(); }
    void Write(const std::string& path, const std::string& text) { root.Write(path, text); }
};

}  // namespace render_test
