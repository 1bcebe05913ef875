#pragma once
// Draws the UI canvases over the 3D view through Dear ImGui's draw lists,
// back to front in canvas order: images (simple, sliced, tiled and filled:
// horizontal, vertical, radial 90/180/360), raw images (files or render
// textures) and texts with their rich-text runs (colours, bold, italic,
// sizes) and inline sprites, clipped by masks. It also gives Text its
// measure function, so layout sizes texts with the real font.
//
// Inline sprites (<sprite name="coin">) are found by name: a registered
// path, else "sprites/<name>.png" in the content folder.
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/CanvasSystem.h"

struct ImDrawList;
struct ImFont;

namespace engine {

class GlResources;
class ImGuiLayer;

class UiRenderer {
public:
    UiRenderer(GlResources& resources, ImGuiLayer& imgui);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Call between ImGui's NewFrame and Render.
    void Draw(CanvasSystem& canvases, int frameWidth, int frameHeight);
    int drawnItems() const { return _drawn; }

    static void RegisterInlineSprite(const std::string& name, const std::string& path);

    // Text laid out in lines: each piece is a text span or a sprite.
    struct Piece {
        std::string text;  // empty for a sprite
        std::string sprite;
        ImFont* font = nullptr;
        float size = 0;    // pixels
        unsigned color = 0;
        float width = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0;
        float height = 0;
    };
    // Lays out runs at `scale` pixels per canvas unit, wrapping at maxWidth (<= 0: no wrap).
    std::vector<Line> Layout(const std::vector<TextRun>& runs, float scale, float maxWidth) const;

private:
    void DrawImage(ImDrawList& list, const UiDrawItem& item, float scale);
    void DrawText(ImDrawList& list, const UiDrawItem& item, float scale);
    void DrawQuads(ImDrawList& list, const UiDrawItem& item);
    glm::vec2 ToImGui(glm::vec2 p) const;

    GlResources& _resources;
    ImGuiLayer& _imgui;
    int _frameHeight = 1;
    glm::vec2 _fbScale{1};
    int _drawn = 0;
};

}  // namespace engine
