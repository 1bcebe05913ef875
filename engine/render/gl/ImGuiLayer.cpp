/*
 * Owns ImGui's context for one window and passes events and frames through it. The constructor
 * sets up the context, fonts and backends, NewFrame and Render then bracket a frame, and the
 * destructor undoes the setup in reverse. _inFrame records whether a frame is open, so Render and
 * the destructor know if there is one to close.
 */
#include "engine/render/gl/ImGuiLayer.h"

#include <filesystem>

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "engine/platform/Log.h"
#include "engine/render/DebugGui.h"
#include "engine/render/gl/Window.h"

namespace engine {

ImGuiLayer::ImGuiLayer(Window& window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini beside the game
    ImGui::StyleColorsDark();

    // Latin with its extensions, punctuation, currency signs and arrows;
    // the styled faces keep to Latin to keep the atlas small.
    static const ImWchar ranges[] = {0x0020, 0x024F, 0x2000, 0x206F, 0x20A0, 0x20CF, 0x2190, 0x21FF, 0x2600, 0x26FF, 0};
    // Static because the atlas keeps pointers to these zero-ended range lists and reads them when
    // it is built, which can be after the constructor returns.
    static const ImWchar styledRanges[] = {0x0020, 0x017F, 0x2000, 0x206F, 0x20A0, 0x20CF, 0};
    const char* files[4] = {kRegularFont, kBoldFont, kItalicFont, kBoldItalicFont};
    for (int i = 0; i < 4; ++i) {
        if (std::filesystem::exists(files[i])) {
            _fonts[i] = io.Fonts->AddFontFromFileTTF(files[i], kAtlasSize, nullptr, i == 0 ? ranges : styledRanges);
        } else {
            Log::Warning(std::string("Font not found: ") + files[i] + " (install fonts-dejavu-core)");
        }
    }
    // Slot 0 must be filled first: the loop below copies it into each slot whose file was missing.
    if (!_fonts[0]) _fonts[0] = io.Fonts->AddFontDefault();
    for (ImFont*& f : _fonts)
        if (!f) f = _fonts[0];
    // Debug windows use a smaller scale of the same font.
    io.FontGlobalScale = 18.0f / kAtlasSize;

    ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext());
    ImGui_ImplOpenGL3_Init("#version 330 core");
    DebugGui::SetAvailable(true);
}

ImGuiLayer::~ImGuiLayer() {
    DebugGui::SetAvailable(false);
    if (_inFrame) ImGui::EndFrame();
    // Both backends use the current context while shutting down, so it is destroyed last.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
        default: return false;
    }
}

void ImGuiLayer::NewFrame() {
    ImGui_ImplOpenGL3_NewFrame();
    // Sets the display size and time step that ImGui::NewFrame reads next.
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    _inFrame = true;
}

void ImGuiLayer::Render() {
    if (!_inFrame) return;
    ImGui::Render();
    _inFrame = false;
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Bold adds 1 and italic 2, matching the order of the constructor's files array, so bold italic is
// 3.
ImFont* ImGuiLayer::Font(bool bold, bool italic) const { return _fonts[(bold ? 1 : 0) + (italic ? 2 : 0)]; }

bool ImGuiLayer::wantsMouse() const { return ImGui::GetIO().WantCaptureMouse; }
bool ImGuiLayer::wantsKeyboard() const { return ImGui::GetIO().WantCaptureKeyboard; }

}  // namespace engine
