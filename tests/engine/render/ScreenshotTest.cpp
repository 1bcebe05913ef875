// The game binary renders a scene in a window and writes the last frame as a
// PNG of the window's size, showing the 3D scene and the UI over it.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "tests/engine/render/WindowFixture.h"
#include "tests/support/TempFolder.h"

using window_test::Picture;
using window_test::Rgb;

namespace {

struct ScreenshotTest : testing::Test {
    testing_support::TempFolder dir{"shot"};
    void Write(const std::string& path, const std::string& text) {
        dir.Write(std::filesystem::path("content") / path, text);
    }
    int Run(const std::string& args) {
        std::string command = "'";
        command += TYCOON_BINARY;
        command += "' --data-dir '";
        command += (dir / "data").string();
        command += "' ";
        command += args;
        return window_test::RunWithDisplay(command);
    }
    // The shipped game after `seconds` of play, in its default window.
    Picture ShootTheGame(const std::string& seconds) {
        const auto shot = dir / "game.png";
        EXPECT_EQ(Run("--content '" + std::string(TYCOON_CONTENT) + "' --seconds " + seconds + " --screenshot '" +
                      shot.string() + "'"),
                  0);
        Picture pic = Picture::Load(shot);
        EXPECT_EQ(pic.width, 540);
        EXPECT_EQ(pic.height, 960);
        return pic;
    }
};

TEST_F(ScreenshotTest, FrameShowsTheGroundAndTheUiAtTheWindowsSize) {
    if (!window_test::HasDisplay() && !window_test::HasXvfb()) GTEST_SKIP() << "no display and no xvfb-run";
    // A camera looking straight down at an unlit ground, a red image in the
    // top-left corner and a white label at the bottom.
    const unsigned char red[4 * 4 * 4] = {
#define RED 230, 40, 40, 255
        RED, RED, RED, RED, RED, RED, RED, RED, RED, RED, RED, RED, RED, RED, RED, RED,
#undef RED
    };
    std::filesystem::create_directories(dir / "content/sprites");
    ASSERT_TRUE(stbi_write_png((dir / "content/sprites/red.png").c_str(), 4, 4, 4, red, 16));
    Write("build.json", R"({"scenes": ["scenes/Shot.json"]})");
    Write("materials/Ground.json", R"({"type": "Material", "fields": {"_shader": "Unlit", "_color": [0.2, 0.6, 0.3]}})");
    Write("scenes/Shot.json", R"({"objects": [
      {"name": "Camera", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0], "components": [
        {"type": "Camera", "fields": {"_backgroundColor": "#FF00FF"}}]},
      {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light"}]},
      {"name": "Ground", "scale": [5, 1, 5], "components": [
        {"type": "MeshFilter", "fields": {"_mesh": "Plane"}},
        {"type": "MeshRenderer", "fields": {"_materials": [{"asset": "materials/Ground.json"}]}}]},
      {"name": "HUD", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Icon", "components": [
          {"type": "RectTransform", "fields": {"_anchorMin": [0, 1], "_anchorMax": [0, 1], "_pivot": [0, 1],
                                               "_sizeDelta": [100, 80], "_anchoredPosition": [20, -30]}},
          {"type": "Image", "fields": {"_sprite": "sprites/red.png"}}]},
        {"name": "Label", "components": [
          {"type": "RectTransform", "fields": {"_anchorMin": [0, 0], "_anchorMax": [1, 0], "_pivot": [0.5, 0],
                                               "_sizeDelta": [0, 60], "_anchoredPosition": [0, 20]}},
          {"type": "Text", "fields": {"_text": "<b>Wood 120</b>", "_fontSize": 40, "_alignment": 4}}]}
      ]}
    ]})");
    const auto shot = dir / "shot.png";
    ASSERT_EQ(Run("--content '" + (dir / "content").string() + "' --size 320x480 --seconds 0.25 --screenshot '" +
                  shot.string() + "'"),
              0);
    const Picture pic = Picture::Load(shot);
    ASSERT_EQ(pic.width, 320);
    ASSERT_EQ(pic.height, 480);

    const Rgb ground{51, 153, 77}, icon{230, 40, 40}, white{255, 255, 255};
    EXPECT_TRUE(Picture::Near(pic.At(160, 240), ground, 3)) << pic.At(160, 240);
    EXPECT_TRUE(Picture::Near(pic.At(300, 20), ground, 3)) << "the ground fills the view: " << pic.At(300, 20);
    EXPECT_TRUE(Picture::Near(pic.At(70, 70), icon, 3)) << pic.At(70, 70);
    EXPECT_EQ(pic.Count(icon, 20, 30, 120, 110, 3), 100 * 80) << "the whole icon, and only there";
    EXPECT_EQ(pic.Count(icon, 0, 0, 320, 480, 3), 100 * 80);
    // The label's glyphs: white pixels in its box, none elsewhere.
    EXPECT_GT(pic.Count(white, 60, 400, 260, 460, 40), 150);
    EXPECT_EQ(pic.Count(white, 0, 0, 320, 390, 40), 0);
}

// The shipped content: the first level's grass fills most of the frame once
// the loading screen has gone.
TEST_F(ScreenshotTest, TheGameItselfShowsItsFirstLevel) {
    if (!window_test::HasDisplay() && !window_test::HasXvfb()) GTEST_SKIP() << "no display and no xvfb-run";
    const Picture pic = ShootTheGame("3");
    if (pic.width != 540 || pic.height != 960) return;
    int grassy = 0;
    for (int y = 0; y < pic.height; y += 8)
        for (int x = 0; x < pic.width; x += 8) {
            const Rgb c = pic.At(x, y);
            grassy += c.g > c.r + 30 && c.g > c.b + 30 ? 1 : 0;
        }
    EXPECT_GT(grassy, (pic.width / 8) * (pic.height / 8) / 2) << "green ground over at least half of the frame";
}

// The very first frame of the shipped game is its loading screen: one calm
// colour over the whole window, never black, with the progress bar's track.
TEST_F(ScreenshotTest, TheFirstFrameIsTheLoadingScreen) {
    if (!window_test::HasDisplay() && !window_test::HasXvfb()) GTEST_SKIP() << "no display and no xvfb-run";
    const Picture pic = ShootTheGame("0");
    if (pic.width != 540 || pic.height != 960) return;
    const Rgb backdrop = pic.At(10, 10);
    EXPECT_GT(backdrop.r + backdrop.g + backdrop.b, 60) << "not black: " << backdrop;
    EXPECT_GT(pic.Count(backdrop, 0, 0, 540, 960, 2), 540 * 960 * 9 / 10) << "the backdrop covers the frame";
    EXPECT_GT(pic.Count(pic.At(270, 768), 110, 755, 430, 780, 2), 200) << "the progress bar's track";
    EXPECT_FALSE(Picture::Near(pic.At(270, 768), backdrop, 4));
}

}  // namespace
