#pragma once
// The window's frame rate and when each frame should end. A window the
// player can't see draws nothing and only keeps the game ticking; one behind
// other windows runs slower; a shown, focused one runs at the target rate
// (or a little above the display's, where vertical sync paces).
#include <chrono>

namespace engine {

struct FrameRateInputs {
    int targetFrameRate = -1;  // the settings' target; <= 0 for none
    int refreshRate = 60;      // the display's
    bool vsync = false;        // the swap waits for the display
    bool visible = true;       // shown and not minimised
    bool focused = true;       // has the input focus
};

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr double kHiddenRate = 10;
    static constexpr double kUnfocusedRate = 30;

    // Frames per second for the window's state.
    static double Rate(const FrameRateInputs& in);

    // When the frame ending `now` should be followed at `fps`: one period after
    // the previous deadline, or one period from now once more than a period
    // behind (a slow frame is not raced back).
    Clock::time_point Next(Clock::time_point now, double fps);

private:
    Clock::time_point _deadline{};
};

}  // namespace engine
