#pragma once
// Process-wide drawing settings the game changes from its settings menu:
// the target frame rate, vertical sync, the render scale of the 3D view and
// the ambient light. The window reads them every frame; headless runs keep
// them only so appliers and tests can read them back.
#include "engine/core/Color.h"

namespace engine {

class RenderSettings {
public:
    // Frames per second the window aims for; -1: the display's refresh rate.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // 0: no vertical sync (the frame limiter paces), 1: every refresh.
    static int vSyncCount();
    static void SetVSyncCount(int count);
    // The 3D view is drawn at this fraction of the window's size and
    // stretched (UI stays sharp); clamped to 0.1..2.
    static float renderScale();
    static void SetRenderScale(float scale);
    static const Color& ambientLight();
    static void SetAmbientLight(const Color& c);
    // Shadows are drawn within this distance of the camera.
    static float shadowDistance();
    static void SetShadowDistance(float d);
    // Back to the defaults (tests).
    static void Reset();
};

}  // namespace engine
