#pragma once
// Everything the windowed game adds to an engine: the window, the OpenGL
// renderer (a module in the engine's Draw phase), Dear ImGui with the UI
// renderer and debug windows, and SDL input. The app's loop:
//
//   auto window = engine::GameWindow::Open(engine, options, error);
//   while (window->PumpEvents()) {
//       window->BeginFrame();            // sizes the screen and frame
//       engine.Step(window->FrameDelta());
//       window->Present();               // onto the screen, then paces the frame rate
//   }
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/gl/FramePacer.h"
#include "engine/render/gl/Window.h"

namespace engine {

class Engine;
class GlRenderer;
class ImGuiLayer;
class SdlInput;
class UiRenderer;

class GameWindow {
public:
    static std::unique_ptr<GameWindow> Open(Engine& engine, const WindowOptions& options, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Handles pending events; false once the window was asked to close or
    // was destroyed from outside. Minimising or hiding sends the game to the
    // background (drawing nothing, at a slow pace), showing brings it back;
    // without the focus it runs at a lower rate.
    bool PumpEvents();
    // Takes the window's size for the screen and the frame, and the settings'
    // vertical sync.
    void BeginFrame();
    // Seconds since the previous frame, measured (at most 1/10 s).
    float FrameDelta();
    // Shows the frame (the first one also shows the window, which opens
    // hidden), then waits for the frame rate (unless `pace` is false).
    void Present(bool pace = true);
    // Writes the last frame as a PNG of the window's pixel size; false with `error` on failure.
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error) const;

    Window& window() { return *_window; }
    bool inBackground() const { return _hidden; }
    GlRenderer& renderer() { return *_renderer; }
    int uiItemsDrawn() const;

private:
    GameWindow() = default;
    void DrawOverlay();
    void SetVisible(bool visible);

    Engine* _engine = nullptr;
    std::unique_ptr<Window> _window;
    GlRenderer* _renderer = nullptr;
    std::unique_ptr<ImGuiLayer> _imgui;
    std::unique_ptr<UiRenderer> _ui;
    std::unique_ptr<SdlInput> _input;
    std::chrono::steady_clock::time_point _lastFrame;
    FramePacer _pacer;
    bool _started = false;
    bool _hidden = false;
    bool _focused = true;
    bool _showOnFirstFrame = false;
};

}  // namespace engine
