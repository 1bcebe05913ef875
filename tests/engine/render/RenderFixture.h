#pragma once
// A test world with the drawing types registered and a content folder of its
// own in a temporary directory, for scenes, materials, images and models.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/RenderTypes.h"
#include "engine/ui/Screen.h"
#include "tests/support/TestWorld.h"

namespace render_test {

struct RenderFixture : testing::Test {
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("tycoon-render-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    RenderFixture() {
        engine::RegisterRenderTypes();
        engine::Screen::Reset();
        engine::Screen::SetSize(800, 600);
        std::filesystem::create_directories(root / "scenes");
        Write("build.json", R"({"scenes": ["scenes/Main.json"]})");
    }
    ~RenderFixture() override {
        engine::Screen::Reset();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path, std::ios::binary) << text;
    }
};

}  // namespace render_test
