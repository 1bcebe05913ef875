// The game's window as a player meets it: hidden until its first frame is
// drawn, asleep while out of sight, and closing when destroyed from outside.
#include <gtest/gtest.h>

#include "engine/render/gl/GameWindow.h"
#include "engine/render/gl/GlRenderer.h"
#include "tests/engine/render/WindowFixture.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

struct GameWindowTest : testing::Test {
    testing_support::TestWorld tw;
    std::unique_ptr<GameWindow> window;

    void Open() {
        WindowOptions options;
        options.width = 160;
        options.height = 120;
        std::string error;
        window = GameWindow::Open(tw.engine(), options, error);
        ASSERT_TRUE(window) << error;
    }
    bool Shown() const { return window->window().shown(); }
    bool Frame() {
        const bool open = window->PumpEvents();
        window->BeginFrame();
        tw.Step();
        window->Present(false);
        return open;
    }
};

TEST_F(GameWindowTest, ShowsOnlyOnceItsFirstFrameIsDrawn) {
    TYCOON_REQUIRE_DISPLAY();
    Open();
    window->PumpEvents();
    EXPECT_FALSE(Shown()) << "opened hidden, so no black window while the first scene loads";
    Frame();
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(window->inBackground());
}

TEST_F(GameWindowTest, OutOfSightItGoesToTheBackgroundAndStopsDrawing) {
    TYCOON_REQUIRE_DISPLAY();
    Open();
    Frame();
    window->window().Hide();
    Frame();
    EXPECT_TRUE(window->inBackground());
    EXPECT_TRUE(tw.engine().applicationPaused());
    EXPECT_TRUE(window->renderer().suspended());

    window->window().Show();
    Frame();
    EXPECT_FALSE(window->inBackground());
    EXPECT_FALSE(tw.engine().applicationPaused());
    EXPECT_FALSE(window->renderer().suspended());
}

TEST_F(GameWindowTest, DestroyedFromOutsideItClosesInsteadOfEndingTheProcess) {
    TYCOON_REQUIRE_DISPLAY();
    Open();
    Frame();
    // Another client destroys it, as a window manager may.
    if (!window->window().DestroyFromOutsideForTesting()) GTEST_SKIP() << "not an X11 window";

    bool open = true;
    for (int i = 0; i < 20 && open; ++i) open = Frame();
    EXPECT_FALSE(open) << "the loop ends as after a normal close";
    EXPECT_TRUE(window->window().lost());
    window.reset();  // closing what is left must not end the process either
}

}  // namespace
