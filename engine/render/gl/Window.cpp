#include "engine/render/gl/Window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
namespace {

// Xlib reports errors through one handler for the whole process, and its
// default ends the process. A window destroyed by another client (a window
// manager closing it) makes the next draw on it fail that way; such errors
// mark the window lost instead, so the game saves and closes as after a
// normal close. Every other error goes to the handler that was there before.
struct XWatch {
    struct Entry {
        unsigned long window;
        bool* lost;
    };
    std::vector<Entry> windows;
    XErrorHandler previous = nullptr;
};

XWatch& Watched() {
    static XWatch watch;
    return watch;
}

int OnXError(Display* display, XErrorEvent* error) {
    XWatch& watch = Watched();
    // Core BadWindow/BadDrawable, or an extension's error (GLX, Present) on the window.
    const bool gone = error->error_code == BadWindow || error->error_code == BadDrawable || error->error_code >= 128;
    for (const XWatch::Entry& e : watch.windows)
        if (gone && error->resourceid == e.window) {
            *e.lost = true;
            return 0;
        }
    return watch.previous ? watch.previous(display, error) : 0;
}

void WatchX11Window(SDL_Window* window, bool* lost) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XWatch& watch = Watched();
    if (watch.windows.empty()) watch.previous = XSetErrorHandler(OnXError);
    watch.windows.push_back({info.info.x11.window, lost});
}

// After the display connection is gone, so late errors on the window still land here.
void UnwatchX11Window(bool* lost) {
    XWatch& watch = Watched();
    const auto before = watch.windows.size();
    std::erase_if(watch.windows, [lost](const XWatch::Entry& e) { return e.lost == lost; });
    if (before != watch.windows.size() && watch.windows.empty()) XSetErrorHandler(watch.previous);
}

// The display connection the window lives on, or null off X11.
Display* X11DisplayOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        error = std::string("can't start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string(driver) == "dummy") {
        error = "no display: SDL's dummy video driver has no OpenGL (run under xvfb-run, or use --headless)";
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    std::unique_ptr<Window> w(new Window());
    w->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (!w->_window) {
        error = std::string("can't open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->_context = SDL_GL_CreateContext(w->_window);
    if (!w->_context) {
        error = std::string("can't create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->_window, w->_context);
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return nullptr;
    }
    w->SetVSync(options.vsync);
    WatchX11Window(w->_window, &w->_lost);
    return w;
}

Window::~Window() {
    Display* display = X11DisplayOf(_window);
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    // X errors arrive late. Flush them while our handler is in place: after a
    // window was destroyed from outside, SDL's own XDestroyWindow fails too.
    if (display) XSync(display, False);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    UnwatchX11Window(&_lost);
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {w, h};
}

int Window::refreshRate() const {
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(_window, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

void Window::SetVSync(bool on) {
    const int wanted = on ? 1 : 0;
    if (wanted == _swapIntervalAsked) return;
    _swapIntervalAsked = wanted;
    // Some drivers refuse a swap interval; the frame limiter paces then.
    _vsync = SDL_GL_SetSwapInterval(wanted) == 0 && on;
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(_window, title.c_str()); }

void Window::Swap() {
    if (!_lost) SDL_GL_SwapWindow(_window);
}

void Window::Show() { SDL_ShowWindow(_window); }
void Window::Hide() { SDL_HideWindow(_window); }
bool Window::shown() const { return (SDL_GetWindowFlags(_window) & SDL_WINDOW_SHOWN) != 0; }

bool Window::DestroyFromOutsideForTesting() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(_window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* other = XOpenDisplay(nullptr);
    if (!other) return false;
    XDestroyWindow(other, info.info.x11.window);
    XSync(other, False);
    XCloseDisplay(other);
    return true;
}

}  // namespace engine
