// The OpenGL renderer in a hidden window: cameras, render textures, culling
// masks, UI fills, blend shapes, shadows, render scale, particles and text.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include <imgui.h>

#include "engine/render/Camera.h"
#include "engine/render/DebugGui.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GameWindow.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/WindowFixture.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using window_test::Picture;
using window_test::Rgb;

namespace {

// Draws frames in a hidden window and reads single pixels back. A test opens the window first,
// then builds its scene and calls Frame(). The window is declared last and so destroyed first,
// while the engine it was opened with and the materials still exist.
struct GlRendererTest : testing::Test {
    testing_support::TestWorld tw;
    // Owns what Colour() hands out. Unique pointers keep those addresses valid while the vector
    // grows, since the renderers are given raw pointers.
    std::vector<std::unique_ptr<Material>> materials;
    std::unique_ptr<GameWindow> window;

    GlRendererTest() {
        // These settings are global, so they are reset on both sides of a test: the halved render
        // scale of one would otherwise reach the next.
        RenderSettings::Reset();
        Screen::Reset();
    }
    ~GlRendererTest() override {
        RenderSettings::Reset();
        Screen::Reset();
    }
    void Open(int w = 200, int h = 200) {
        WindowOptions options;
        options.width = w;
        options.height = h;
        options.hidden = true;
        std::string error;
        window = GameWindow::Open(tw.engine(), options, error);
        ASSERT_TRUE(window) << error;
    }
    // Runs whole frames and returns the last one. The pixels are read from the renderer, so
    // nothing has to be presented.
    Picture Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            window->BeginFrame();
            tw.Step();
        }
        Picture p;
        p.width = window->renderer().frameWidth();
        p.height = window->renderer().frameHeight();
        p.pixels = window->renderer().ReadFrame();
        return p;
    }
    // Unlit by default, so a pixel can be compared with the material's own colour; the shadow test
    // asks for "Lit" instead.
    Material* Colour(Color c, const char* shader = "Unlit") {
        materials.push_back(std::make_unique<Material>());
        materials.back()->SetColor(c);
        materials.back()->SetShader(shader);
        return materials.back().get();
    }
    GameObject& Box(PrimitiveType type, glm::vec3 position, float scale, Material* material, int layer = 0) {
        GameObject& go = CreatePrimitive(type);
        go.transform().SetPosition(position);
        go.transform().SetLocalScale(glm::vec3(scale));
        go.SetLayer(layer);
        go.GetComponent<MeshRenderer>()->SetSharedMaterial(material);
        return go;
    }
    Camera& MakeCamera(glm::vec3 position, glm::vec3 euler, Color background, const char* tag = "MainCamera") {
        GameObject& go = GameObject::Create("Camera");
        go.SetTag(tag);
        go.transform().SetPosition(position);
        go.transform().SetEulerAngles(euler);
        Camera& cam = go.AddComponent<Camera>();
        cam.SetBackgroundColor(background);
        return cam;
    }
    RectTransform& UiBox(Canvas& canvas, glm::vec2 topLeft, glm::vec2 size) {
        GameObject& go = GameObject::Create("Box", &canvas.transform());
        auto& rt = go.AddComponent<RectTransform>();
        // With anchor and pivot at the parent's top left, tests can give positions from the top,
        // as picture rows run. UI y points up, hence the minus below: a box at (10, 10) of size
        // (100, 40) covers rows 10 to 50.
        rt.SetAnchors({0, 1}, {0, 1});
        rt.SetPivot({0, 1});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition({topLeft.x, -topLeft.y});
        return rt;
    }
    Canvas& MakeCanvas() {
        GameObject& go = GameObject::Create("Canvas");
        go.AddComponent<RectTransform>();
        return go.AddComponent<Canvas>();
    }
    // Screen pixel (top-row-first y) of a world point seen by `cam`.
    static std::pair<int, int> PixelOf(const Camera& cam, glm::vec3 world) {
        const glm::vec3 s = cam.WorldToScreenPoint(world);
        // Screen points count y from the bottom, picture rows from the top: y = 150 in a view 200
        // high is row 49.
        return {static_cast<int>(s.x), cam.pixelHeight() - 1 - static_cast<int>(s.y)};
    }
};

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0}, kBlack{0, 0, 0};

TEST_F(GlRendererTest, CamerasDrawByDepthIntoTheirRectsMasksAndRenderTextures) {
    TYCOON_REQUIRE_DISPLAY();
    Open();
    Camera& main = MakeCamera({0, 0, -5}, {0, 0, 0}, Color(0, 0, 1));
    main.SetCullingMask(~(1 << 8));
    // A corner camera drawn after the main one (higher depth) over its bottom-right quarter.
    Camera& corner = MakeCamera({0, 0, -5}, {0, 0, 0}, Color(1, 1, 0), "Untagged");
    corner.SetDepth(1);
    // Rects are fractions measured from the bottom left, so this is the right half of the lower
    // half: x and picture row both from 100 on.
    corner.SetRect({0.5f, 0, 0.5f, 0.5f});
    // Sees no layer, so its quarter shows plain yellow background.
    corner.SetCullingMask(0);
    // A preview camera that sees only layer 8, into a texture shown by a raw image.
    RenderTexture preview(64, 64, 0);
    Camera& previewCam = MakeCamera({0, 0, -5}, {0, 0, 0}, Color(0, 0, 0), "Untagged");
    // Below the main camera's depth, so the texture is already filled when the raw image shows it
    // in the same frame.
    previewCam.SetDepth(-5);
    previewCam.SetCullingMask(1 << 8);
    previewCam.SetTargetTexture(&preview);

    Box(PrimitiveType::Cube, {0, 0, 0}, 2, Colour(Color(1, 0, 0)));
    // Nearer than the red cube and about 75 to 125 across in the main view, so it would cover the
    // sample at (80, 80) if the mask let layer 8 through.
    Box(PrimitiveType::Cube, {0, 0, -3}, 0.5f, Colour(Color(0, 1, 0)), 8);
    Canvas& canvas = MakeCanvas();
    UiBox(canvas, {0, 0}, {60, 60}).gameObject().AddComponent<RawImage>().SetRuntimeTexture(&preview);

    const Picture pic = Frame();
    ASSERT_EQ(pic.width, 200);
    // The red cube spans about 57..143 across; the corner camera covers x >= 100, y >= 100.
    EXPECT_TRUE(Picture::Near(pic.At(80, 80), kRed, 2)) << "layer 8 is masked out: " << pic.At(80, 80);
    EXPECT_TRUE(Picture::Near(pic.At(20, 120), kBlue, 2)) << pic.At(20, 120);
    EXPECT_TRUE(Picture::Near(pic.At(180, 180), kYellow, 2)) << "the corner camera drew last: " << pic.At(180, 180);
    EXPECT_TRUE(Picture::Near(pic.At(30, 30), kGreen, 2)) << "the preview sees layer 8 only: " << pic.At(30, 30);
    EXPECT_TRUE(Picture::Near(pic.At(3, 3), kBlack, 2)) << pic.At(3, 3);
    EXPECT_GT(preview.lastRenderedFrame(), 0u);
}

TEST_F(GlRendererTest, APassIntoATextureWithoutDepthBufferStillDepthTests) {
    TYCOON_REQUIRE_DISPLAY();
    Open();
    // The main camera draws no objects, so the window shows just the preview image on black.
    MakeCamera({0, 0, -5}, {0, 0, 0}, Color(0, 0, 0)).SetCullingMask(0);
    RenderTexture preview(64, 64, 0);
    Camera& previewCam = MakeCamera({0, 0, -5}, {0, 0, 0}, Color(0, 0, 0), "Untagged");
    previewCam.SetCullingMask(1 << 8);
    previewCam.SetTargetTexture(&preview);
    // The near cube is submitted first: without a depth test the far one,
    // drawn after it in the same batch, would cover it.
    Box(PrimitiveType::Cube, {0, 0, -2}, 1, Colour(Color(0, 1, 0)), 8);
    // In the 100 pixel image this cube spans about 11 to 89 and the near one about 33 to 67, so
    // (50, 50) lies on both and (50, 20) on the far one alone.
    Box(PrimitiveType::Cube, {0, 0, 3}, 5, Colour(Color(1, 0, 0)), 8);
    Canvas& canvas = MakeCanvas();
    UiBox(canvas, {0, 0}, {100, 100}).gameObject().AddComponent<RawImage>().SetRuntimeTexture(&preview);

    const Picture pic = Frame();
    EXPECT_TRUE(Picture::Near(pic.At(50, 50), kGreen, 2)) << "the near cube hides the far one: " << pic.At(50, 50);
    EXPECT_TRUE(Picture::Near(pic.At(50, 20), kRed, 2)) << "the far cube shows around it: " << pic.At(50, 20);
}

TEST_F(GlRendererTest, FilledImagesCoverTheirShare) {
    TYCOON_REQUIRE_DISPLAY();
    Open();
    MakeCamera({0, 0, -5}, {0, 0, 0}, Color(0, 0, 0));
    Canvas& canvas = MakeCanvas();
    auto& bar = UiBox(canvas, {10, 10}, {100, 40}).gameObject().AddComponent<Image>();
    bar.SetColor(Color(1, 0, 0));
    bar.SetType(Image::Type::Filled);
    bar.SetFillMethod(Image::FillMethod::Horizontal);
    // Half of the 100 pixels from x = 10 ends at x = 60, between the samples at 30 and 90.
    bar.SetFillAmount(0.5f);
    auto& clock = UiBox(canvas, {60, 100}, {80, 80}).gameObject().AddComponent<Image>();
    clock.SetColor(Color(0, 1, 0));
    clock.SetType(Image::Type::Filled);
    clock.SetFillMethod(Image::FillMethod::Radial360);
    clock.SetFillOrigin(static_cast<int>(Image::Origin360::Top));
    clock.SetFillAmount(0.25f);

    const Picture pic = Frame();
    EXPECT_TRUE(Picture::Near(pic.At(30, 30), kRed, 2)) << pic.At(30, 30);
    EXPECT_TRUE(Picture::Near(pic.At(90, 30), kBlack, 2)) << "past the fill: " << pic.At(90, 30);
    // Centre (100, 140): a quarter clockwise from twelve o'clock is the upper right.
    EXPECT_TRUE(Picture::Near(pic.At(120, 120), kGreen, 2)) << pic.At(120, 120);
    // An empty upper left rules out a counter-clockwise fill, and the empty lower right below
    // rules out more than a quarter.
    EXPECT_TRUE(Picture::Near(pic.At(80, 120), kBlack, 2)) << pic.At(80, 120);
    EXPECT_TRUE(Picture::Near(pic.At(120, 160), kBlack, 2)) << pic.At(120, 160);
}

TEST_F(GlRendererTest, BlendShapeWeightsMoveWhatIsDrawn) {
    TYCOON_REQUIRE_DISPLAY();
    Open();
    Camera& cam = MakeCamera({0, 0, -5}, {0, 0, 0}, Color(0, 0, 0));
    cam.SetOrthographic(true);
    // Half the height is 2 units, so a unit is 50 pixels. The quad covers x from 75 to 125, and
    // 150 to 200 once moved by 1.5 units: the two places do not overlap, so each sample is either
    // white or black.
    cam.SetOrthographicSize(2);
    auto mesh = std::make_unique<Mesh>();
    BuildPrimitiveMesh(PrimitiveType::Quad, *mesh);
    // One offset per vertex, all the same, so the shape slides the quad without bending it. The
    // weight of 100 set below applies the whole offset.
    mesh->AddBlendShape({"Slide", std::vector<glm::vec3>(mesh->vertexCount(), glm::vec3(1.5f, 0, 0)), {}});
    GameObject& go = GameObject::Create("Morph");
    auto& skinned = go.AddComponent<SkinnedMeshRenderer>();
    skinned.SetSharedMesh(mesh.get());
    skinned.SetSharedMaterial(Colour(Color(1, 1, 1)));

    auto [cx, cy] = PixelOf(cam, {0, 0, 0});
    auto [sx, sy] = PixelOf(cam, {1.5f, 0, 0});
    Picture pic = Frame();
    EXPECT_TRUE(Picture::Near(pic.At(cx, cy), Rgb{255, 255, 255}, 2));
    EXPECT_TRUE(Picture::Near(pic.At(sx, sy), kBlack, 2));
    skinned.SetBlendShapeWeight(0, 100);
    pic = Frame();
    EXPECT_TRUE(Picture::Near(pic.At(cx, cy), kBlack, 2)) << pic.At(cx, cy);
    EXPECT_TRUE(Picture::Near(pic.At(sx, sy), Rgb{255, 255, 255}, 2)) << pic.At(sx, sy);
}

TEST_F(GlRendererTest, ShadowsDarkenTheGroundBehindAnObject) {
    TYCOON_REQUIRE_DISPLAY();
    Open();
    Camera& cam = MakeCamera({0, 10, 0}, {90, 0, 0}, Color(0, 0, 0));
    cam.SetOrthographic(true);
    cam.SetOrthographicSize(3);
    GameObject& sunObject = GameObject::Create("Sun");
    sunObject.transform().SetEulerAngles({60, 0, 0});  // down and toward +Z
    Light& sun = sunObject.AddComponent<Light>();
    Box(PrimitiveType::Plane, {0, 0, 0}, 1, Colour(Color(0.8f, 0.8f, 0.8f), "Lit"));
    Box(PrimitiveType::Cube, {0, 1, 0}, 1, Colour(Color(0.8f, 0.8f, 0.8f), "Lit"));
    // Light falling at 60° carries a shadow 0.577 units toward +Z per unit of height. The cube
    // spans y from 0.5 to 1.5, so its shadow runs from about z = -0.21 to 1.37, and seen from
    // above the cube hides it up to 0.5. So 0.9 is in the visible part and -2 well outside.
    auto [shadowX, shadowY] = PixelOf(cam, {0, 0, 0.9f});
    auto [litX, litY] = PixelOf(cam, {0, 0, -2});

    // Three frames of one scene with just the shadow mode changed: the first is the reference, and
    // a darker pixel in the others can only come from the shadow.
    sun.SetShadows(LightShadows::None);
    const Picture plain = Frame();
    sun.SetShadows(LightShadows::Soft);
    const Picture soft = Frame();
    sun.SetShadows(LightShadows::Hard);
    const Picture hard = Frame();
    EXPECT_TRUE(Picture::Near(plain.At(shadowX, shadowY), plain.At(litX, litY), 2)) << "no shadow without shadows";
    // Compares with the unshadowed frame instead of a fixed shade. The ground is grey, so one
    // channel is enough.
    EXPECT_LT(soft.At(shadowX, shadowY).g + 40, plain.At(shadowX, shadowY).g) << soft.At(shadowX, shadowY);
    EXPECT_LT(hard.At(shadowX, shadowY).g + 40, plain.At(shadowX, shadowY).g) << hard.At(shadowX, shadowY);
    EXPECT_TRUE(Picture::Near(soft.At(litX, litY), plain.At(litX, litY), 2)) << "open ground stays lit";
}

// Texture coordinates run from the bottom left, as the image files are seen.
TEST_F(GlRendererTest, TexturesShowTheRightWayUp) {
    TYCOON_REQUIRE_DISPLAY();
    Open();
    Camera& cam = MakeCamera({0, 0, -5}, {0, 0, 0}, Color(0, 0, 0));
    cam.SetOrthographic(true);
    // Half the height is 0.5, so the unit quad fills the 200 pixel window. A texel is then 100
    // pixels wide, and the samples at 50 and 150 are texel centres.
    cam.SetOrthographicSize(0.5f);
    Texture2D texture(2, 2);
    // Without smoothing or smaller mip levels, a texel stays one flat colour.
    texture.SetFilterMode(FilterMode::Point);
    texture.SetMipmaps(false);
    // Packed red, green, blue, alpha from the highest byte down.
    texture.SetPixel(0, 0, 0xFF0000FF);  // bottom left red
    texture.SetPixel(1, 0, 0x00FF00FF);  // bottom right green
    texture.SetPixel(0, 1, 0x0000FFFF);  // top left blue
    texture.SetPixel(1, 1, 0xFFFF00FF);  // top right yellow
    Material* material = Colour(Color(1, 1, 1));
    material->SetMainTexture(&texture);
    Box(PrimitiveType::Quad, {0, 0, 0}, 1, material);
    const Picture pic = Frame();
    EXPECT_TRUE(Picture::Near(pic.At(50, 150), kRed, 2)) << pic.At(50, 150);
    EXPECT_TRUE(Picture::Near(pic.At(150, 150), kGreen, 2)) << pic.At(150, 150);
    EXPECT_TRUE(Picture::Near(pic.At(50, 50), kBlue, 2)) << pic.At(50, 50);
    EXPECT_TRUE(Picture::Near(pic.At(150, 50), kYellow, 2)) << pic.At(150, 50);
}

TEST_F(GlRendererTest, RenderScaleKeepsTheFrameAtTheWindowsSize) {
    TYCOON_REQUIRE_DISPLAY();
    Open(240, 160);
    MakeCamera({0, 0, -5}, {0, 0, 0}, Color(0, 0, 1));
    Box(PrimitiveType::Cube, {0, 0, 0}, 1, Colour(Color(1, 0, 0)));
    RenderSettings::SetRenderScale(0.5f);
    const Picture pic = Frame();
    EXPECT_EQ(pic.width, 240);
    EXPECT_EQ(pic.height, 160);
    EXPECT_EQ(Screen::width(), 240);
    // Centre and corner of the full frame. A half-size picture left unstretched at the window's
    // left edge would have its cube around x = 60, and no red here.
    EXPECT_TRUE(Picture::Near(pic.At(120, 80), kRed, 2)) << pic.At(120, 80);
    EXPECT_TRUE(Picture::Near(pic.At(5, 5), kBlue, 2)) << pic.At(5, 5);
}

TEST_F(GlRendererTest, ParticlesDrawAsBillboards) {
    TYCOON_REQUIRE_DISPLAY();
    Open();
    MakeCamera({0, 0, -5}, {0, 0, 0}, Color(0, 0, 0));
    GameObject& go = GameObject::Create("Sparks");
    auto& ps = go.AddComponent<ParticleSystem>();
    // No steady emission, so the ten from Emit() are the whole count checked at the end. Zero
    // speed and zero radius keep them at the origin, in the middle of the picture, and a 10 s
    // lifetime outlasts the frame.
    ps.SetRateOverTime(0);
    ps.SetStartSpeed(0);
    ps.SetStartSize(2);
    ps.SetStartLifetime(10);
    ps.SetShapeRadius(0);
    ps.SetStartColor(Color(1, 0.5f, 0));
    ps.Emit(10);
    const Picture pic = Frame();
    const Rgb c = pic.At(100, 100);
    // Ten particles overlap on this pixel, so the bounds check the hue, strong red with some green
    // and hardly any blue, not an exact colour.
    EXPECT_GT(c.r, 200) << c;
    EXPECT_GT(c.g, 60) << c;
    EXPECT_LT(c.b, 10) << c;
    EXPECT_TRUE(Picture::Near(pic.At(5, 5), kBlack, 2));
    EXPECT_EQ(window->renderer().stats().particles, 10);
}

TEST_F(GlRendererTest, TextDrawsItsRunsInTheirColours) {
    TYCOON_REQUIRE_DISPLAY();
    Open(300, 100);
    MakeCamera({0, 0, -5}, {0, 0, 0}, Color(0, 0, 0));
    Canvas& canvas = MakeCanvas();
    auto& text = UiBox(canvas, {0, 0}, {300, 100}).gameObject().AddComponent<Text>();
    text.SetText("<color=#FF0000>MMMM</color><color=blue>MMMM</color>");
    text.SetFontSize(40);
    // Starts the line at the left edge, so the first 100 columns must hold most of the red, which
    // comes first.
    text.SetAlignment(TextAnchor::MiddleLeft);
    const Picture pic = Frame();
    // The wide tolerance of 60 also counts pixels that are not quite the pure colour, such as
    // those at glyph edges.
    const int red = pic.Count(kRed, 0, 0, 300, 100, 60), blue = pic.Count(kBlue, 0, 0, 300, 100, 60);
    EXPECT_GT(red, 200);
    EXPECT_GT(blue, 200);
    // Red comes first on the line.
    EXPECT_GT(pic.Count(kRed, 0, 0, 100, 100, 60), red * 3 / 4);
    // The real font measures the text (a width per character, not half an em each).
    EXPECT_GT(text.Measure().x, 8 * 20.0f);
}

TEST_F(GlRendererTest, DebugWindowsDrawThroughTheirHooks) {
    TYCOON_REQUIRE_DISPLAY();
    EXPECT_FALSE(DebugGui::available()) << "no ImGui before a window";
    Open();
    EXPECT_TRUE(DebugGui::available());
    MakeCamera({0, 0, -5}, {0, 0, 0}, Color(0, 0, 0));
    int calls = 0;
    const int id = DebugGui::Add([&] {
        ++calls;
        // The foreground list needs no ImGui window. The rectangle is added before the throw, so
        // seeing it shows that a hook's drawing up to its failure still reaches the frame.
        ImGui::GetForegroundDrawList()->AddRectFilled(ImVec2(10, 10), ImVec2(50, 50), IM_COL32(255, 0, 0, 255));
        throw std::runtime_error("a broken debug window");  // logged, the frame goes on
    });
    testing_support::LogCapture log;
    Picture pic = Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Picture::Near(pic.At(30, 30), kRed, 2)) << pic.At(30, 30);
    EXPECT_TRUE(log.Contains("a broken debug window"));
    // After removal by the id from Add(), the next frame neither calls the hook, so the count
    // stays at 1, nor keeps its rectangle.
    DebugGui::Remove(id);
    pic = Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Picture::Near(pic.At(30, 30), kBlack, 2));
}

}  // namespace
