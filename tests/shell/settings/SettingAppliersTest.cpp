/*
 * Checks the components that carry a setting's text into the engine: frame rate, light shadows,
 * render scale, camera zoom and renderer colour. An applier takes the current value when the world
 * first steps and follows SettingsDatabase::Set after that, with no further step needed. Values
 * are strings, so the tests also feed text that can't be read or lies outside the range. Render
 * settings and the screen are global, which is why the fixture resets them both before and after a
 * test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Screen.h"
#include "shell/camera/CameraZoomApplier.h"
#include "shell/settings/RenderSettingAppliers.h"
#include "shell/settings/SceneSettingAppliers.h"
#include "tests/shell/settings/SettingsFixture.h"

using settings_testing::SettingsFixture;
using testing_support::LogCapture;

namespace {

class SettingAppliersTest : public SettingsFixture {
protected:
    SettingAppliersTest() {
        engine::RenderSettings::Reset();
        engine::Screen::Reset();
        // The defaults must be set before CreateSettings, which hands their holder to the
        // database. The keys are those the tests give to Applier.
        SetDefaults({{{"fps", "1"}, {"shadows", "True"}, {"scale", "0.75"}, {"zoom", "1"}, {"colour", "0"}}});
        CreateSettings();
    }
    ~SettingAppliersTest() override {
        engine::RenderSettings::Reset();
        engine::Screen::Reset();
    }
    template <class T> T& Asset(const std::string& path) {
        auto asset = std::make_unique<T>();
        T& ref = *asset;
        _assets->Add(path, std::move(asset));
        return ref;
    }
    // The setting id and the rest of the setup are filled in after the component is added, so a
    // test must finish them before tw.Step, where the first value is applied.
    template <class T> T& Applier(const std::string& key) {
        engine::GameObject& go = engine::GameObject::Create(key + " applier");
        auto& applier = go.AddComponent<T>();
        applier.SetSettingId(key);
        return applier;
    }
};

// The value is an index into the three limits: "1" gives 60 and "2" gives -1, which stands for the
// screen's rate. "3" is past the end, "-1" before the start and "fast" no number; these keep the
// last rate and log one error that quotes the value.
TEST_F(SettingAppliersTest, TheFrameRateFollowsItsIndexAndAnIndexOutsideTheTableChangesNothing) {
    // Differs from all limits in the table, so a later 90 can come from the screen alone.
    engine::Screen::SetRefreshRate(90);
    Applier<FpsSettingApplier>("fps").SetFpsLimits({30, 60, -1});
    tw.Step();
    EXPECT_EQ(engine::RenderSettings::targetFrameRate(), 60) << "applied before the first frame";
    SettingsDatabase::Set("fps", "2");
    EXPECT_EQ(engine::RenderSettings::targetFrameRate(), 90) << "a negative limit: the screen's refresh rate";

    for (const char* bad : {"3", "-1", "fast"}) {
        // A new capture for each value, so that the count of one error applies to that value.
        LogCapture log;
        SettingsDatabase::Set("fps", bad);
        EXPECT_EQ(engine::RenderSettings::targetFrameRate(), 90) << bad;
        ASSERT_EQ(log.errors().size(), 1u) << bad;
        EXPECT_THAT(log.errors().front(), testing::HasSubstr("'" + std::string(bad) + "'"));
    }
    SettingsDatabase::Set("fps", "0");
    EXPECT_EQ(engine::RenderSettings::targetFrameRate(), 30);
}

TEST_F(SettingAppliersTest, ShadowsScaleZoomAndColourFollowTheirSettings) {
    auto& shadows = Applier<ShadowsSettingApplier>("shadows");
    auto& sun = engine::GameObject::Create("Sun").AddComponent<engine::Light>();
    // Neither "True" (Soft) nor "False" (None) leads to Hard, so a later Soft proves that the
    // applier wrote it.
    sun.SetShadows(engine::LightShadows::Hard);
    shadows.SetLights({engine::Ref<engine::Light>(&sun)});
    Applier<RenderScaleSettingApplier>("scale");

    // Assets outlive the scene, as in the game.
    FloatAsset& zoom = Asset<FloatAsset>("assets/camera/Zoom.json");
    zoom.SetValue(1);
    Applier<CameraZoomSettingApplier>("zoom").SetMultiplier(&zoom);
    engine::GameObject& cam = engine::GameObject::Create("CM Gameplay");
    // Kept inactive until Setup has run, so the zoom applier doesn't start without its asset and
    // camera.
    cam.SetActive(false);
    auto& virtualCamera = cam.AddComponent<engine::VirtualCamera>();
    cam.AddComponent<CameraZoomApplier>().Setup(&zoom, &virtualCamera, 50);
    cam.SetActive(true);

    tw.Step();
    EXPECT_EQ(sun.shadows(), engine::LightShadows::Soft);
    EXPECT_FLOAT_EQ(engine::RenderSettings::renderScale(), 0.75f);
    EXPECT_FLOAT_EQ(virtualCamera.fieldOfView(), 50);

    SettingsDatabase::Set("shadows", "False");
    SettingsDatabase::Set("scale", "1.25");
    // The text goes to the FloatAsset through the setting applier, and from there to the camera:
    // 50 * 1.2 = 60.
    SettingsDatabase::Set("zoom", "1.2");
    EXPECT_EQ(sun.shadows(), engine::LightShadows::None);
    EXPECT_FLOAT_EQ(engine::RenderSettings::renderScale(), 1.25f);
    EXPECT_FLOAT_EQ(virtualCamera.fieldOfView(), 60);

    // The next level's camera starts from the zoom chosen before it existed.
    engine::GameObject& next = engine::GameObject::Create("CM Next Level");
    next.SetActive(false);
    auto& nextCamera = next.AddComponent<engine::VirtualCamera>();
    next.AddComponent<CameraZoomApplier>().Setup(&zoom, &nextCamera, 40);
    next.SetActive(true);
    // 40 * 1.2 = 48, without a new Set or a step: the FloatAsset still holds the 1.2, and
    // activation is enough to apply it.
    EXPECT_FLOAT_EQ(nextCamera.fieldOfView(), 48);
    {
        LogCapture log;
        SettingsDatabase::Set("zoom", "wide");
        EXPECT_FLOAT_EQ(virtualCamera.fieldOfView(), 60) << "an unreadable zoom leaves the view alone";
    }
}

TEST_F(SettingAppliersTest, ColoursGoToEachRenderersOwnMaterialAcrossTheRange) {
    engine::Material& shared = Asset<engine::Material>("materials/Shared.json");
    // Both renderers start from one material but just a is handed to the applier; b shows whether
    // a change leaks through the shared one.
    auto& a = engine::GameObject::Create("A").AddComponent<engine::MeshRenderer>();
    auto& b = engine::GameObject::Create("B").AddComponent<engine::MeshRenderer>();
    a.SetSharedMaterial(&shared);
    b.SetSharedMaterial(&shared);
    ColorsHolder& colours = Asset<ColorsHolder>("assets/settings/Colours.json");
    colours.StartColor = {1, 0, 0, 1};
    colours.EndColor = {0, 0, 1, 0};
    Applier<RendererColorApplier>("colour").Setup(&colours, {engine::Ref<engine::Renderer>(&a)});
    tw.Step();
    // The number blends from the start to the end colour, alpha included: at 0.5 red is 0.5, blue
    // 0.5 and alpha 0.5. Values beyond 0 to 1 stop at the nearer end, and text that is no number
    // ends at the start colour.
    const std::pair<const char*, engine::Color> cases[] = {
        {"0.5", {0.5f, 0, 0.5f, 0.5f}}, {"1.5", colours.EndColor}, {"-1", colours.StartColor}, {"red", colours.StartColor}};
    for (const auto& [value, expected] : cases) {
        SettingsDatabase::Set("colour", value);
        EXPECT_EQ(a.material()->color(), expected) << value;
    }
    EXPECT_EQ(shared.color(), engine::Color::White()) << "the shared material is left alone";
    EXPECT_EQ(b.sharedMaterial()->color(), engine::Color::White());
}

}  // namespace
