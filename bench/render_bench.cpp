// Cost of drawing one frame in a window: 2,000 mesh renderers (four shapes,
// eight materials) under a shadow-casting sun, and 200 UI images over them.
// Needs a display with OpenGL: run it under xvfb-run on a machine without one.
#include <cstdlib>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GameWindow.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// Builds the scene once, draws three untimed frames, then times whole frames from BeginFrame
// through the engine step to Present.
void BM_DrawFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    // An unset and an empty DISPLAY are treated alike. The return matters after SkipWithError,
    // since the setup below would otherwise still run.
    if (!display || !*display) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    // Declared before the window, which is opened on it, so the window is destroyed first.
    engine::Engine engine;
    engine::WindowOptions options;
    options.hidden = true;
    std::string error;
    auto window = engine::GameWindow::Open(engine, options, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }

    engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 30, -30});
    // Height and set-back are both 30, so a 45 degree pitch aims the view at the origin, near the
    // middle of the grid.
    cameraObject.transform().SetEulerAngles({45, 0, 0});
    cameraObject.AddComponent<engine::Camera>().SetFarClipPlane(400);
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    // The benchmark argument picks soft shadows or none; everything else in the scene is the same,
    // so the gap between the two results is the cost of shadows.
    sun.AddComponent<engine::Light>().SetShadows(state.range(0) ? engine::LightShadows::Soft : engine::LightShadows::None);

    // Owns the materials. Renderers are handed raw pointers to them, so this vector has to live
    // through every drawn frame.
    std::vector<std::unique_ptr<engine::Material>> materials;
    for (int i = 0; i < 8; ++i) {
        materials.push_back(std::make_unique<engine::Material>());
        // The colours stay within 0 to 1: red climbs from 0.3 to 0.86 while green falls from 0.9
        // to 0.41.
        materials.back()->SetColor(engine::Color(0.3f + 0.08f * i, 0.9f - 0.07f * i, 0.4f, 1));
    }
    engine::GameObject& ground = engine::CreatePrimitive(engine::PrimitiveType::Plane);
    ground.transform().SetLocalScale({10, 1, 10});
    // The ground shares material 0 with the grid and is one more mesh renderer on top of the
    // 2,000.
    ground.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(materials[0].get());
    const engine::PrimitiveType shapes[4] = {engine::PrimitiveType::Cube, engine::PrimitiveType::Sphere,
                                             engine::PrimitiveType::Cylinder, engine::PrimitiveType::HexagonalPrism};
    constexpr int kRenderers = 2000;
    for (int i = 0; i < kRenderers; ++i) {
        // Shape cycles by 4 and material by 8, so each shape meets just two materials: spheres, at
        // indices 1, 5, 9 and so on, use materials 1 and 5. That makes 8 combinations, not 32.
        engine::GameObject& go = engine::CreatePrimitive(shapes[i % 4]);
        // Lays out 50 columns by 40 rows, 1.2 apart. The integer division must happen before the
        // cast to give whole rows: index 1999 is column 49, row 39, at x 28.8 and z 26.8.
        go.transform().SetPosition({static_cast<float>(i % 50) * 1.2f - 30, 0.5f, static_cast<float>(i / 50) * 1.2f - 20});
        go.transform().SetLocalScale(glm::vec3(0.6f));
        go.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(materials[i % 8].get());
    }

    engine::GameObject& canvasObject = engine::GameObject::Create("HUD");
    canvasObject.AddComponent<engine::RectTransform>();
    canvasObject.AddComponent<engine::Canvas>();
    constexpr int kImages = 200;
    for (int i = 0; i < kImages; ++i) {
        engine::GameObject& go = engine::GameObject::Create("Icon", &canvasObject.transform());
        auto& rt = go.AddComponent<engine::RectTransform>();
        // Anchors and pivot sit at the top left corner, so offsets run right and, being negative
        // in y, down.
        rt.SetAnchors({0, 1}, {0, 1});
        rt.SetPivot({0, 1});
        rt.SetSizeDelta({24, 24});
        // Twenty icons to a row at a pitch of 27 leaves 3 units between the 24-unit squares; the
        // last one, index 199, lands at (513, -243).
        rt.SetAnchoredPosition({static_cast<float>(i % 20) * 27.0f, -static_cast<float>(i / 20) * 27.0f});
        auto& image = go.AddComponent<engine::Image>();
        image.SetColor(engine::Color(1, 0.8f, 0.2f, 0.9f));
        // Every fourth image, 50 in all, is partly filled, so the frame mixes two image types.
        if (i % 4 == 0) {
            image.SetType(engine::Image::Type::Filled);
            image.SetFillAmount(0.6f);
        }
    }

    for (int i = 0; i < 3; ++i) {  // uploads and the first shadow map stay out of the measurement
        window->BeginFrame();
        engine.Step(1.0f / 60.0f);
        window->Present(false);
    }
    for (auto _ : state) {
        window->BeginFrame();
        engine.Step(1.0f / 60.0f);
        window->Present(false);  // the swap waits for the frame to be drawn
    }
    // Read after the loop, so the counters describe the last frame and are not averages.
    const auto& stats = window->renderer().stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["visible_renderers"] = stats.visibleRenderers;
    state.counters["ui_items"] = window->uiItemsDrawn();
    state.SetLabel(state.range(0) ? "soft shadows" : "no shadows");
}
// Runs with shadows first, then without. Wall-clock time is used because processor time would miss
// any time the thread spends blocked in Present.
BENCHMARK(BM_DrawFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
