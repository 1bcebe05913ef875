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

std::unique_ptr<GameWindow> GameWindow::Open(Engine& engine, const WindowOptions& options, std::string& error) {
    std::unique_ptr<GameWindow> gw(new GameWindow());
    gw->_engine = &engine;
    gw->_window = Window::Open(options, error);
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
    _input.reset();
    _ui.reset();
    _imgui.reset();
    _window.reset();
}

bool GameWindow::PumpEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        const bool taken = _imgui->ProcessEvent(e);
        _input->Handle(e, taken && _imgui->wantsMouse(), taken && _imgui->wantsKeyboard());
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !_minimized) {
                _minimized = true;
                _engine->SetApplicationPaused(true);
            }
            if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) && _minimized) {
                _minimized = false;
                _engine->SetApplicationPaused(false);
            }
        }
    }
    return open;
}

void GameWindow::BeginFrame() {
    const glm::ivec2 size = _window->drawableSize();
    Screen::SetSize(size.x, size.y);
    _renderer->SetFrameSize(size.x, size.y);
    _window->SetVSync(RenderSettings::vSyncCount() > 0 && RenderSettings::targetFrameRate() <= 0);
}

float GameWindow::FrameDelta() {
    const auto now = std::chrono::steady_clock::now();
    if (!_started) {
        _started = true;
        _lastFrame = now;
        _nextDeadline = now;
        return 1.0f / static_cast<float>(std::max(_window->refreshRate(), 1));
    }
    const float dt = std::chrono::duration<float>(now - _lastFrame).count();
    _lastFrame = now;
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
    const glm::ivec2 size = _window->drawableSize();
    _renderer->Present(size.x, size.y);
    _window->Swap();
    if (!pace) return;
    // Paced to the target frame rate. With vertical sync the swap paces; the
    // limiter then only caps a little above the display's rate, for drivers
    // that accept a swap interval and don't block (virtual displays).
    const int target = RenderSettings::targetFrameRate();
    const double fps = target > 0 ? target : _window->refreshRate() * (_window->vsync() ? 1.1 : 1.0);
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const auto now = std::chrono::steady_clock::now();
    if (_nextDeadline < now - period) _nextDeadline = now;  // fell behind: don't race to catch up
    _nextDeadline += period;
    if (_nextDeadline > now) std::this_thread::sleep_until(_nextDeadline);
}

bool GameWindow::SaveScreenshot(const std::filesystem::path& file, std::string& error) const {
    std::vector<std::uint8_t> pixels = _renderer->ReadFrame();
    const int w = _renderer->frameWidth(), h = _renderer->frameHeight();
    if (pixels.size() != static_cast<size_t>(w) * h * 4) {
        error = "no frame to save";
        return false;
    }
    // The screen has no transparency; clears with a clear alpha must not leak into the file.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (!stbi_write_png(file.c_str(), w, h, 4, pixels.data(), w * 4)) {
        error = "can't write " + file.string();
        return false;
    }
    return true;
}

}  // namespace engine
