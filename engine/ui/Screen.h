#pragma once
// The device screen as the game sees it: size in pixels, the safe area
// (inside notches and rounded corners), the display's refresh rate and its
// orientation. The window sets it; tests set it by hand.
#include <cstdint>

#include "engine/ui/Rect.h"

namespace engine {

enum class ScreenOrientation { Portrait = 0, Landscape = 1 };

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;  // Hz
};

class Screen {
public:
    static int width();
    static int height();
    // Pixels from the bottom-left corner. Follows the full screen until set.
    static Rect safeArea();
    static Resolution currentResolution();
    // Portrait when taller than wide; a square screen is landscape.
    static ScreenOrientation orientation();
    // Bumped on every change, so layouts can tell the screen moved under them.
    static std::uint64_t version();

    // Sizes below 1 pixel are raised to 1. A safe area set earlier is kept,
    // clipped to the new size.
    static void SetSize(int width, int height);
    static void SetSafeArea(const Rect& area);
    // Back to following the full screen.
    static void ClearSafeArea();
    static void SetRefreshRate(int hz);
    // 1080 x 1920 at 60 Hz, no safe area: what tests start from.
    static void Reset();
};

}  // namespace engine
