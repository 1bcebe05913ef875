/*
 * Draws the game's canvases by turning their items into ImGui draw-list primitives. Draw stores
 * the frame height and framebuffer scale, then sends each item to DrawImage, DrawText or
 * DrawQuads, which convert positions with ToImGui. Items are in framebuffer pixels with y up,
 * while ImGui uses window units with y down. Layout breaks text runs into lines and serves both
 * DrawText and the measuring callback given to Text, so measured and drawn text follow the same
 * rules. Draw has to run inside an open ImGui frame, because it fills that frame's background
 * list.
 */
#include "engine/render/gl/UiRenderer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <imgui.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/render/Texture.h"
#include "engine/render/gl/GlResources.h"
#include "engine/render/gl/ImGuiLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// A function-local static is built on first use, so sprites can be registered before any renderer
// exists. The map is shared by all renderers.
std::map<std::string, std::string>& InlineSprites() {
    static std::map<std::string, std::string> sprites;
    return sprites;
}

ImU32 ToU32(const Color& c) {
    // Clamps before rounding, so an over-bright channel stops at 255 instead of spilling into its
    // neighbour's bits; 0.5 gives 128.
    auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

// The OpenGL3 backend reads the texture id back from this value, so the GL name itself is stored
// in it and not an address.
ImTextureID TexId(GLuint id) { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id)); }

// A point of the item's rectangle from (u, v) in 0..1 across it.
struct Frame {
    glm::vec2 origin, across, up;
    // Works for rotated and skewed items too, since it follows two edge vectors: At(1, 1) is the
    // corner opposite the origin.
    glm::vec2 At(float u, float v) const { return origin + across * u + up * v; }
};

// Points of the unit square swept from `centre`, from `start` degrees over
// `sweep` degrees (negative: clockwise), clipped to the square.
std::vector<glm::vec2> RadialFan(glm::vec2 centre, float start, float sweep) {
    // Finds where a ray from the centre leaves the square, as the nearest hit among the sides it
    // heads for. The 1e-6 limits treat near-zero components as parallel to a side. At 90 degrees
    // the float cosine is about -4e-8, and from centre (0, 0) that noise would otherwise give t =
    // 0 and collapse the point onto the centre.
    auto cast = [&](float degrees) {
        const glm::vec2 d(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
        float t = FLT_MAX;
        if (d.x > 1e-6f) t = std::min(t, (1 - centre.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, -centre.x / d.x);
        if (d.y > 1e-6f) t = std::min(t, (1 - centre.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, -centre.y / d.y);
        return glm::clamp(centre + d * (t == FLT_MAX ? 0.0f : t), glm::vec2(0), glm::vec2(1));
    };
    // Between corner directions the square's edge is straight, so the sweep's
    // ends and the corners inside it are all the points needed.
    std::vector<float> angles = {0.0f};
    for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) {
        const glm::vec2 d = corner - centre;
        // A centre lying on this corner has no direction to it.
        if (glm::length(d) < 1e-6f) continue;
        float a = glm::degrees(std::atan2(d.y, d.x)) - start;
        // Offset along the sweep's direction, in 0..360.
        if (sweep < 0) a = -a;
        // fmod keeps the sign of its input, so 360 is added and the remainder taken again: -45
        // becomes 315.
        a = std::fmod(std::fmod(a, 360.0f) + 360.0f, 360.0f);
        // Strict bounds keep a corner that falls on either end of the sweep from being added
        // twice.
        if (a > 0 && a < std::abs(sweep)) angles.push_back(a);
    }
    angles.push_back(std::abs(sweep));
    // The corners were added in a fixed order, but the triangles need them in sweep order. From
    // centre (0.5, 0.5), start 90 and sweep -90, the offsets are 0, 45 and 90 and the points after
    // the centre are (0.5, 1), (1, 1) and (1, 0.5).
    std::sort(angles.begin(), angles.end());
    std::vector<glm::vec2> points = {centre};
    for (float a : angles) points.push_back(cast(start + (sweep < 0 ? -a : a)));
    return points;
}

}  // namespace

// Registering a name again replaces its path.
void UiRenderer::RegisterInlineSprite(const std::string& name, const std::string& path) { InlineSprites()[name] = path; }

UiRenderer::UiRenderer(GlResources& resources, ImGuiLayer& imgui) : _resources(resources), _imgui(imgui) {
    // Measures at scale 1 with wrapping off, so the result is in unscaled units: the widest line
    // by the sum of line heights. The callback captures this, so the destructor clears it.
    Text::SetMeasureFunction([this](const std::vector<TextRun>& runs, const Text&) {
        glm::vec2 size(0);
        for (const Line& line : Layout(runs, 1.0f, 0)) {
            size.x = std::max(size.x, line.width);
            size.y += line.height;
        }
        return size;
    });
}

UiRenderer::~UiRenderer() { Text::SetMeasureFunction(nullptr); }

glm::vec2 UiRenderer::ToImGui(glm::vec2 p) const {
    // With a frame height of 1200 and a scale of 2, (200, 1100) becomes (100, 50).
    return {p.x / _fbScale.x, (static_cast<float>(_frameHeight) - p.y) / _fbScale.y};
}

// Splits runs into words, stretches of spaces and sprites, and lets place put each on the current
// line or a new one. A maxWidth of 0 turns wrapping off. There is at least one line in the result,
// even for no runs.
std::vector<UiRenderer::Line> UiRenderer::Layout(const std::vector<TextRun>& runs, float scale, float maxWidth) const {
    std::vector<Line> lines(1);
    auto place = [&](Piece piece, bool isSpace) {
        Line* line = &lines.back();
        // Half a pixel of slack keeps rounding from wrapping text that was measured to fit: at
        // maxWidth 100, a line of 80 takes a word of 20.4 but not one of 21. A word too wide for
        // an empty line stays whole and overflows.
        if (maxWidth > 0 && !isSpace && !line->pieces.empty() && line->width + piece.width > maxWidth + 0.5f) {
            // Trailing spaces don't count toward a wrapped line's width.
            while (!line->pieces.empty() && !line->pieces.back().text.empty() &&
                   line->pieces.back().text.find_first_not_of(' ') == std::string::npos) {
                line->width -= line->pieces.back().width;
                line->pieces.pop_back();
            }
            lines.emplace_back();
            // Adding a line can move the vector's storage, so the pointer is taken again.
            line = &lines.back();
        }
        if (isSpace && line->pieces.empty() && lines.size() > 1 && maxWidth > 0) return;  // no leading space after a wrap
        line->height = std::max(line->height, piece.size);
        line->width += piece.width;
        // Neighbouring spans of one style become one piece.
        if (!piece.text.empty() && !line->pieces.empty()) {
            Piece& last = line->pieces.back();
            // Sprites have empty text and so stay separate pieces.
            if (!last.text.empty() && last.font == piece.font && last.size == piece.size && last.color == piece.color) {
                last.text += piece.text;
                last.width += piece.width;
                return;
            }
        }
        line->pieces.push_back(std::move(piece));
    };
    for (const TextRun& run : runs) {
        const float size = run.size * scale;
        ImFont* font = _imgui.Font(run.bold, run.italic);
        const ImU32 color = ToU32(run.color);
        if (run.isSprite()) {
            Piece p;
            p.sprite = run.sprite;
            p.size = size;
            p.width = size;
            // White keeps the sprite's own colours, while the run's alpha lets it fade with the
            // text around it.
            p.color = ToU32(Color(1, 1, 1, run.color.a));
            place(std::move(p), false);
            continue;
        }
        size_t i = 0;
        const std::string& t = run.text;
        while (i < t.size()) {
            if (t[i] == '\n') {
                // A blank line has no piece to give it a height, so it takes the size of the run
                // that holds the newline.
                if (lines.back().height == 0) lines.back().height = size;
                lines.emplace_back();
                ++i;
                continue;
            }
            const bool space = t[i] == ' ';
            // Looking at single bytes is fine for UTF-8, where a space or newline byte can't occur
            // inside a longer character.
            size_t j = i;
            while (j < t.size() && t[j] != '\n' && (t[j] == ' ') == space) ++j;
            Piece p;
            p.text = t.substr(i, j - i);
            p.font = font;
            p.size = size;
            p.color = color;
            p.width = font->CalcTextSizeA(size, FLT_MAX, 0, p.text.c_str(), p.text.c_str() + p.text.size()).x;
            place(std::move(p), space);
            i = j;
        }
        // Gives a height to the empty line left by a run that ends in a newline, or by an empty
        // run.
        if (lines.back().height == 0) lines.back().height = size;
    }
    return lines;
}

void UiRenderer::DrawImage(ImDrawList& list, const UiDrawItem& item, float scale) {
    // Texture: a render texture or texture object, else the sprite file, else plain colour.
    GLuint tex = 0;
    glm::ivec2 texSize(0);
    if (item.runtimeTexture) {
        if (auto* t = dynamic_cast<const Texture*>(item.runtimeTexture)) {
            tex = _resources.TextureId(t);
            texSize = {t->width(), t->height()};
        }
    } else if (!item.sprite.empty()) {
        tex = _resources.SpriteTexture(item.sprite.path, &texSize);
    }
    // With no texture the white one lets the item's colour show as a plain fill.
    if (!tex) tex = _resources.whiteTexture();
    // A size set on the sprite wins over the texture's. Without either it is 0, which the aspect,
    // tiling and slicing code below checks for.
    glm::vec2 spriteSize = item.sprite.size.x > 0 ? item.sprite.size : glm::vec2(texSize);

    // Corner 0 is the bottom left, 1 the top left and 3 the bottom right, so two edges describe
    // the rectangle even when it is rotated.
    const Frame f{glm::vec2(item.corners[0]), glm::vec2(item.corners[3] - item.corners[0]),
                  glm::vec2(item.corners[1] - item.corners[0])};
    const float width = glm::length(f.across), height = glm::length(f.up);
    // The ratios below divide by both lengths.
    if (width <= 0 || height <= 0) return;
    const ImU32 col = ToU32(item.color);
    const ImTextureID id = TexId(tex);

    // Texture coordinates of the whole image (raw images show a part).
    const Rect uvr = item.kind == UiDrawItem::Kind::RawImage ? item.uvRect : Rect(0, 0, 1, 1);
    auto uvAt = [&](float u, float v) { return ImVec2(uvr.x + u * uvr.width, uvr.y + v * uvr.height); };
    auto quad = [&](float u0, float v0, float u1, float v1, ImVec2 t0, ImVec2 t1) {
        auto p = [&](float u, float v) {
            const glm::vec2 q = ToImGui(f.At(u, v));
            return ImVec2(q.x, q.y);
        };
        // Corners go bottom left, top left, top right, bottom right, with texture coordinates in
        // the same order, so t0 belongs to the bottom left and t1 to the top right.
        list.AddImageQuad(id, p(u0, v0), p(u0, v1), p(u1, v1), p(u1, v0), t0, ImVec2(t0.x, t1.y), t1,
                          ImVec2(t1.x, t0.y), col);
    };

    // Preserved aspect: the largest centred part of the rectangle with the sprite's shape.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (item.preserveAspect && spriteSize.x > 0 && spriteSize.y > 0 && item.imageType != Image::Type::Sliced &&
        item.imageType != Image::Type::Tiled) {
        // In a 200 x 100 rectangle a square sprite has aspects 2 and 1, so w = 0.5 and it covers u
        // from 0.25 to 0.75 at full height.
        const float rectAspect = width / height, spriteAspect = spriteSize.x / spriteSize.y;
        if (rectAspect > spriteAspect) {
            const float w = spriteAspect / rectAspect;
            u0 = (1 - w) * 0.5f;
            u1 = u0 + w;
        } else {
            const float h = rectAspect / spriteAspect;
            v0 = (1 - h) * 0.5f;
            v1 = v0 + h;
        }
    }
    // The fitted part as a frame of its own, used by the radial fills; the quad calls apply u0 to
    // v1 themselves.
    const Frame g{f.At(u0, v0), f.across * (u1 - u0), f.up * (v1 - v0)};

    switch (item.kind == UiDrawItem::Kind::RawImage ? Image::Type::Simple : item.imageType) {
        case Image::Type::Simple: quad(u0, v0, u1, v1, uvAt(0, 0), uvAt(1, 1)); break;
        case Image::Type::Tiled: {
            // Counts repeats of the scaled sprite: 300 pixels across with a 50 pixel sprite at
            // scale 2 gives 3. Coordinates beyond 1 rely on the texture being set to repeat.
            const float tx = spriteSize.x > 0 ? width / (spriteSize.x * scale) : 1;
            const float ty = spriteSize.y > 0 ? height / (spriteSize.y * scale) : 1;
            quad(0, 0, 1, 1, ImVec2(0, 0), ImVec2(tx, ty));
            break;
        }
        case Image::Type::Sliced: {
            const glm::vec4 b = item.sprite.border;  // left, bottom, right, top in sprite pixels
            if (b == glm::vec4(0) || spriteSize.x <= 0 || spriteSize.y <= 0) {
                quad(0, 0, 1, 1, ImVec2(0, 0), ImVec2(1, 1));
                break;
            }
            // Borders keep their pixel size (shrunk together when the rectangle is too small).
            float l = b.x * scale / width, r = b.z * scale / width, bo = b.y * scale / height, t = b.w * scale / height;
            // Opposite borders that overlap are shrunk by one factor to meet exactly: 0.8 and 0.4
            // become about 0.67 and 0.33, leaving no middle.
            if (l + r > 1) {
                const float k = 1 / (l + r);
                l *= k, r *= k;
            }
            if (bo + t > 1) {
                const float k = 1 / (bo + t);
                bo *= k, t *= k;
            }
            // us and vs are grid lines across the rectangle, tu and tv the matching ones across
            // the image. A 10 pixel border at scale 2 takes 0.1 of a 200 pixel width, but 0.25 of
            // a 40 pixel sprite.
            const float us[4] = {0, l, 1 - r, 1}, vs[4] = {0, bo, 1 - t, 1};
            const float tu[4] = {0, b.x / spriteSize.x, 1 - b.z / spriteSize.x, 1};
            const float tv[4] = {0, b.y / spriteSize.y, 1 - b.w / spriteSize.y, 1};
            // Draws up to nine cells, leaving out those with no width or height, such as the
            // middle when the borders use up the space.
            for (int yi = 0; yi < 3; ++yi)
                for (int xi = 0; xi < 3; ++xi)
                    if (us[xi + 1] > us[xi] && vs[yi + 1] > vs[yi])
                        quad(us[xi], vs[yi], us[xi + 1], vs[yi + 1], ImVec2(tu[xi], tv[yi]), ImVec2(tu[xi + 1], tv[yi + 1]));
            break;
        }
        case Image::Type::Filled: {
            const float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
            if (fill <= 0) break;
            // Takes fractions of the fitted part and crops the texture by the same fractions, so a
            // partial fill uncovers the image instead of squeezing it. A fill of 0.3 from the
            // right draws 0.7 to 1.
            auto sub = [&](float a0, float b0, float a1, float b1) {
                quad(u0 + (u1 - u0) * a0, v0 + (v1 - v0) * b0, u0 + (u1 - u0) * a1, v0 + (v1 - v0) * b1, uvAt(a0, b0),
                     uvAt(a1, b1));
            };
            if (item.fillMethod == Image::FillMethod::Horizontal) {
                if (item.fillOrigin == 1) sub(1 - fill, 0, 1, 1);
                else sub(0, 0, fill, 1);
                break;
            }
            if (item.fillMethod == Image::FillMethod::Vertical) {
                if (item.fillOrigin == 1) sub(0, 1 - fill, 1, 1);
                else sub(0, 0, 1, fill);
                break;
            }
            glm::vec2 centre(0.5f);
            float start = 0, sweep = 0;
            const float sign = item.fillClockwise ? -1.0f : 1.0f;
            if (item.fillMethod == Image::FillMethod::Radial90) {
                // Corners: bottom-left, top-left, top-right, bottom-right.
                const glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
                const float middle[4] = {45, -45, 225, 135};
                const int o = std::clamp(item.fillOrigin, 0, 3);
                centre = corners[o];
                // middle points from the corner into the square, and the sweep starts 45 degrees
                // to one side of it. Clockwise from the bottom left that is 45 + 45 = 90, straight
                // up, turning down to 0 at full fill.
                start = middle[o] - sign * 45;
                sweep = sign * 90 * fill;
            } else if (item.fillMethod == Image::FillMethod::Radial180) {
                // Edges: bottom, left, top, right; the fill turns about the edge's middle.
                const glm::vec2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
                const float inward[4] = {90, 0, 270, 180};
                const int o = std::clamp(item.fillOrigin, 0, 3);
                centre = edges[o];
                // The same idea with a half turn: clockwise from the bottom edge it starts at 90 +
                // 90 = 180 and ends at 0.
                start = inward[o] - sign * 90;
                sweep = sign * 180 * fill;
            } else {
                // Starting edges: bottom, right, top, left.
                const float from[4] = {-90, 0, 90, 180};
                start = from[std::clamp(item.fillOrigin, 0, 3)];
                sweep = sign * 360 * fill;
            }
            // Angles are measured in the unit square and stretched with the rectangle, so 45
            // degrees from the middle meets a corner whatever the aspect.
            const std::vector<glm::vec2> fan = RadialFan(centre, start, sweep);
            // The Prim calls write into the current draw command and take no texture, so it has to
            // be pushed first.
            list.PushTextureID(id);
            const int tris = static_cast<int>(fan.size()) - 2;
            if (tris > 0) {
                // The counts must match the writes below exactly: one vertex per fan point and
                // three indices per triangle.
                list.PrimReserve(tris * 3, static_cast<int>(fan.size()));
                // Read after PrimReserve, which can restart the vertex numbering, and before
                // PrimWriteVtx, which advances it.
                const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
                for (const glm::vec2& p : fan) {
                    const glm::vec2 q = ToImGui(g.At(p.x, p.y));
                    list.PrimWriteVtx(ImVec2(q.x, q.y), uvAt(p.x, p.y), col);
                }
                // Each triangle joins the centre to two neighbouring points: four points give (0,
                // 1, 2) and (0, 2, 3).
                for (int t = 0; t < tris; ++t) {
                    list.PrimWriteIdx(base);
                    list.PrimWriteIdx(static_cast<ImDrawIdx>(base + t + 1));
                    list.PrimWriteIdx(static_cast<ImDrawIdx>(base + t + 2));
                }
            }
            list.PopTextureID();
            break;
        }
    }
}

void UiRenderer::DrawText(ImDrawList& list, const UiDrawItem& item, float scale) {
    const Rect r = item.worldRect;
    const std::vector<Line> lines = Layout(item.runs, scale, item.wordWrap ? r.width : 0);
    float total = 0;
    for (const Line& l : lines) total += l.height;
    const float ax = AlignmentOnAxis(item.alignment, 0), ay = AlignmentOnAxis(item.alignment, 1);
    // y points up, so the text starts at yMax and moves down by its share of the spare height: 100
    // high with 40 of text and ay 0.5 starts 30 below the top. Text taller than the rectangle
    // makes the share negative and sticks out.
    float top = r.yMax() - (r.height - total) * ay;
    for (const Line& line : lines) {
        float x = r.x + (r.width - line.width) * ax;
        for (const Piece& piece : line.pieces) {
            // Pieces of one line share their bottom.
            const float pieceTop = top - (line.height - piece.size);
            if (!piece.sprite.empty()) {
                auto it = InlineSprites().find(piece.sprite);
                // An unregistered name falls back to the sprites folder, so coin becomes
                // sprites/coin.png.
                const std::string path = it != InlineSprites().end() ? it->second : "sprites/" + piece.sprite + ".png";
                const GLuint tex = _resources.SpriteTexture(path);
                // A sprite without a texture is left out, but x still moves on by its width, so
                // the text after it keeps its place.
                if (tex) {
                    // a is the top left and b the bottom right, while v runs upward in the
                    // texture, hence v = 1 at a and 0 at b.
                    const glm::vec2 a = ToImGui({x, pieceTop}), b = ToImGui({x + piece.size, pieceTop - piece.size});
                    list.AddImage(TexId(tex), ImVec2(a.x, a.y), ImVec2(b.x, b.y), ImVec2(0, 1), ImVec2(1, 0), piece.color);
                }
            } else {
                const glm::vec2 p = ToImGui({x, pieceTop});
                // The size was laid out in framebuffer pixels and ImGui expects its own units, so
                // it is divided like the position.
                list.AddText(piece.font, piece.size / _fbScale.y, ImVec2(p.x, p.y), piece.color, piece.text.c_str(),
                             piece.text.c_str() + piece.text.size());
            }
            x += piece.width;
        }
        top -= line.height;
    }
}

void UiRenderer::DrawQuads(ImDrawList& list, const UiDrawItem& item) {
    const ImTextureID id = TexId(_resources.particleTexture());
    // All quads share the particle texture and differ by centre, size and tint.
    for (const UiQuad& q : item.quads) {
        const glm::vec2 a = ToImGui(q.centre + glm::vec2(-q.halfSize, q.halfSize));
        const glm::vec2 b = ToImGui(q.centre + glm::vec2(q.halfSize, -q.halfSize));
        list.AddImage(id, ImVec2(a.x, a.y), ImVec2(b.x, b.y), ImVec2(0, 1), ImVec2(1, 0), ToU32(q.color));
    }
}

void UiRenderer::Draw(CanvasSystem& canvases, int frameWidth, int frameHeight) {
    // The height and scale must be set before anything is drawn, because ToImGui reads them for
    // each point.
    _frameHeight = frameHeight;
    const ImGuiIO& io = ImGui::GetIO();
    // A scale of 0 or less becomes 1, as ToImGui divides by it.
    _fbScale = {io.DisplayFramebufferScale.x > 0 ? io.DisplayFramebufferScale.x : 1.0f,
                io.DisplayFramebufferScale.y > 0 ? io.DisplayFramebufferScale.y : 1.0f};
    (void)frameWidth;
    _drawn = 0;
    // The background list lies behind ImGui's windows, so debug windows stay on top of the game's
    // UI.
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    for (const UiCanvasDraw& canvas : canvases.CollectDrawData()) {
        const float scale = canvas.canvas ? canvas.canvas->scaleFactor() : 1.0f;
        // Later items paint over earlier ones, so the order from CollectDrawData is kept.
        for (const UiDrawItem& item : canvas.items) {
            if (item.kind == UiDrawItem::Kind::Other) continue;
            if (item.clipRect) {
                // ImGui wants the smallest corner first; after the y flip that is xMin with yMax.
                // The final true intersects with the clip already in force, and each push needs
                // the matching pop below.
                const glm::vec2 a = ToImGui({item.clipRect->xMin(), item.clipRect->yMax()});
                const glm::vec2 b = ToImGui({item.clipRect->xMax(), item.clipRect->yMin()});
                list.PushClipRect(ImVec2(a.x, a.y), ImVec2(b.x, b.y), true);
            }
            if (item.kind == UiDrawItem::Kind::Text) DrawText(list, item, scale);
            else if (item.kind == UiDrawItem::Kind::Quads) DrawQuads(list, item);
            else DrawImage(list, item, scale);
            if (item.clipRect) list.PopClipRect();
            // Counts items passed to a draw method, including those that end up with nothing
            // visible, such as an image filled to 0.
            ++_drawn;
        }
    }
}

}  // namespace engine
