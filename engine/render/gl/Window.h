#pragma once
// The game's SDL2 window with an OpenGL 3.3 core context (functions through
// libepoxy). Resizable; portrait or landscape is whatever size it is given.
// SDL's dummy video driver has no OpenGL: without a display, Open fails
// with a message saying so.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Tycoon";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool hidden = false;
    bool vsync = true;
};

class Window {
public:
    // Null, with `error` filled, when there is no display or no OpenGL 3.3.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdlWindow() const { return _window; }
    void* glContext() const { return _context; }
    // Size in pixels of what is drawn (differs from the window size on high-DPI screens).
    glm::ivec2 drawableSize() const;
    // Window size in screen coordinates, as mouse events use.
    glm::ivec2 windowSize() const;
    // Display refresh rate in Hz (60 when unknown).
    int refreshRate() const;
    void SetVSync(bool on);
    bool vsync() const { return _vsync; }
    void SetTitle(const std::string& title);
    void Swap();
    void Show();
    void Hide();
    bool shown() const;
    // Destroyed from outside (another X client, the window manager): nothing
    // shows any more, and the game should close.
    bool lost() const { return _lost; }
    // Destroys the window through a second X connection, as another client
    // would; false when the window is not on X11.
    bool DestroyFromOutsideForTesting();

private:
    Window() = default;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _vsync = false;
    int _swapIntervalAsked = -1;
    bool _lost = false;
};

}  // namespace engine
