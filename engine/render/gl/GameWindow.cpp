/*
 * Runs the game's window: opens it with its drawing and input layers, passes SDL events through
 * Dear ImGui to the game input, then presents and paces finished frames. PumpEvents keeps the
 * hidden and focused flags, which Present turns into a frame rate. BeginFrame has to run before
 * the engine steps, since it hands the drawable size to the screen and the renderer. The UI is
 * drawn by an overlay callback inside the renderer's frame, so screenshots contain it too.
 */
#include "engine/render/gl/GameWindow.h"

#include <algorithm>
#include <thread>

#include <SDL.h>
#include <stb_image_write.h>

#include "engine/input/InputSystem.h"
#include "engine/loop/Engine.h"
#include "engine/render/DebugGui.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/ImGuiLayer.h"
#include "engine/render/gl/SdlInput.h"
#include "engine/render/gl/UiRenderer.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Screen.h"

namespace engine {

// The window comes first because the renderer's constructor already makes OpenGL calls and needs a
// context. On failure the half-built object is destroyed, which is why the destructor checks
// `_renderer`. The engine must outlive the result, whose destructor still calls the renderer
// module.
std::unique_ptr<GameWindow> GameWindow::Open(Engine& engine, const WindowOptions& options, std::string& error) {
    std::unique_ptr<GameWindow> gw(new GameWindow());
    gw->_engine = &engine;
    // Hidden until the first frame is on it: a window is never seen black
    // while the first scene loads.
    WindowOptions hidden = options;
    hidden.hidden = true;
    gw->_showOnFirstFrame = !options.hidden;
    gw->_window = Window::Open(hidden, error);
    if (!gw->_window) return nullptr;
    try {
        gw->_renderer = &engine.Module<GlRenderer>();
    } catch (const std::exception& e) {
        error = std::string("can't set up drawing: ") + e.what();
        return nullptr;
    }
    gw->_imgui = std::make_unique<ImGuiLayer>(*gw->_window);
    gw->_ui = std::make_unique<UiRenderer>(gw->_renderer->resources(), *gw->_imgui);
    gw->_input = std::make_unique<SdlInput>(engine.Module<InputSystem>(), *gw->_window);
    // The callback holds a plain pointer to this object; the destructor clears it before the
    // layers it draws with are gone.
    gw->_renderer->SetOverlay([w = gw.get()] { w->DrawOverlay(); });
    Screen::SetRefreshRate(gw->_window->refreshRate());
    gw->BeginFrame();
    return gw;
}

GameWindow::~GameWindow() {
    // GPU objects go while the context is still there.
    if (_renderer) {
        _renderer->SetOverlay(nullptr);
        _renderer->ReleaseGpu();
    }
    // Reverse order of Open, since the later layers were built from the earlier ones.
    _input.reset();
    _ui.reset();
    _imgui.reset();
    _window.reset();
}

bool GameWindow::PumpEvents() {
    bool open = !_window->lost();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        const bool taken = _imgui->ProcessEvent(e);
        // ImGui sees the event first; the flags tell the game input when ImGui took it and wants
        // that device.
        _input->Handle(e, taken && _imgui->wantsMouse(), taken && _imgui->wantsKeyboard());
        if (e.type == SDL_QUIT) open = false;
        if (e.type != SDL_WINDOWEVENT) continue;
        switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE: open = false; break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: SetVisible(false); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN: SetVisible(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: _focused = false; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: _focused = true; break;
            default: break;
        }
    }
    return open && !_window->lost();
}

// Out of sight the game goes to the background and draws nothing; the
// pacer slows the frames down meanwhile.
void GameWindow::SetVisible(bool visible) {
    // Minimised and hidden can both arrive for one change; the second stops here, so the pause is
    // not sent twice.
    if (visible == !_hidden) return;
    _hidden = !visible;
    _renderer->SetSuspended(_hidden);
    _engine->SetApplicationPaused(_hidden);
}

void GameWindow::BeginFrame() {
    const glm::ivec2 size = _window->drawableSize();
    Screen::SetSize(size.x, size.y);
    _renderer->SetFrameSize(size.x, size.y);
    // A target rate turns vertical sync off, so the swap and the sleep in Present don't both pace:
    // count 1 with target 30 gives no sync, with target 0 it does.
    _window->SetVSync(RenderSettings::vSyncCount() > 0 && RenderSettings::targetFrameRate() <= 0);
}

float GameWindow::FrameDelta() {
    const auto now = std::chrono::steady_clock::now();
    if (!_started) {
        _started = true;
        _lastFrame = now;
        // Nothing to measure from yet, so one display period is assumed: 1/60 s at 60 Hz.
        return 1.0f / static_cast<float>(std::max(_window->refreshRate(), 1));
    }
    const float dt = std::chrono::duration<float>(now - _lastFrame).count();
    _lastFrame = now;
    // After a 2 s stall the game advances by 0.1 s instead of leaping.
    return std::clamp(dt, 0.0f, 0.1f);
}

void GameWindow::DrawOverlay() {
    _imgui->NewFrame();
    _ui->Draw(_engine->Module<CanvasSystem>(), _renderer->frameWidth(), _renderer->frameHeight());
    DebugGui::DrawAll();
    _imgui->Render();
}

int GameWindow::uiItemsDrawn() const { return _ui->drawnItems(); }

void GameWindow::Present(bool pace) {
    if (!_hidden) {
        const glm::ivec2 size = _window->drawableSize();
        _renderer->Present(size.x, size.y);
        _window->Swap();
        if (_showOnFirstFrame) {
            // What was swapped before the window was mapped may not survive
            // the mapping: the same frame once more, onto the shown window.
            _showOnFirstFrame = false;
            _window->Show();
            _renderer->Present(size.x, size.y);
            _window->Swap();
        }
    }
    if (!pace) return;
    FrameRateInputs in;
    in.targetFrameRate = RenderSettings::targetFrameRate();
    in.refreshRate = _window->refreshRate();
    in.vsync = _window->vsync();
    in.visible = !_hidden;
    in.focused = _focused;
    // Read after the swap, so time spent blocking there counts towards the period and is not slept
    // again.
    const auto now = FramePacer::Clock::now();
    const auto deadline = _pacer.Next(now, FramePacer::Rate(in));
    if (deadline > now) std::this_thread::sleep_until(deadline);
}

bool GameWindow::SaveScreenshot(const std::filesystem::path& file, std::string& error) const {
    std::vector<std::uint8_t> pixels = _renderer->ReadFrame();
    const int w = _renderer->frameWidth(), h = _renderer->frameHeight();
    // Fails when nothing was drawn yet, and when the frame size was changed after the last Draw.
    // 1280 by 720 needs 3,686,400 bytes.
    if (pixels.size() != static_cast<size_t>(w) * h * 4) {
        error = "no frame to save";
        return false;
    }
    // The screen has no transparency; clears with a clear alpha must not leak into the file.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    if (file.has_parent_path()) {
        std::error_code ec;
        // The error is dropped because a missing folder makes the write below fail and report.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (!stbi_write_png(file.c_str(), w, h, 4, pixels.data(), w * 4)) {
        error = "can't write " + file.string();
        return false;
    }
    return true;
}

}  // namespace engine
