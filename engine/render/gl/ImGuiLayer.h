#pragma once
// Dear ImGui in the window: its context, the SDL2 and OpenGL3 backends and
// the font atlas built from the DejaVu TrueType fonts (regular, bold,
// oblique, bold oblique). The game's UI draws through its draw lists; debug
// windows draw through DebugGui hooks.
#include <string>

union SDL_Event;
struct ImFont;

namespace engine {

class Window;

class ImGuiLayer {
public:
    // Font files; a missing one falls back to ImGui's built-in font (logged).
    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* kItalicFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf";
    static constexpr const char* kBoldItalicFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf";
    // Glyphs are rasterised at this size and scaled for others.
    static constexpr float kAtlasSize = 40.0f;

    explicit ImGuiLayer(Window& window);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // True when ImGui takes the event (a debug window under the pointer).
    bool ProcessEvent(const SDL_Event& event);
    void NewFrame();
    // Renders the frame's draw data into the bound framebuffer.
    void Render();

    ImFont* Font(bool bold, bool italic) const;
    bool wantsMouse() const;
    bool wantsKeyboard() const;

private:
    ImFont* _fonts[4] = {};
    bool _inFrame = false;
};

}  // namespace engine
