// The UI 3D preview: one instance per template, only the last one shown,
// clearing (also by an empty template) hides it and stops the camera.
#include <gtest/gtest.h>

#include "customization/preview/UI3DRenderer.h"
#include "engine/core/ObjectBuilder.h"
#include "game/GameTypes.h"
#include "tests/support/MemoryAssets.h"
#include "tests/support/TestWorld.h"

using ZanthGames::Monetization::UI3DRenderer;

namespace {

// The raw pointers refer to parts of the built scene and own nothing; the constructor fills them
// before each test.
struct UI3DRendererTest : testing::Test {
    testing_support::TestWorld tw;
    testing_support::MemoryAssets assets;
    UI3DRenderer* preview = nullptr;
    engine::Camera* camera = nullptr;
    engine::RawImage* image = nullptr;
    engine::Transform* parent = nullptr;

    UI3DRendererTest() {
        RegisterGameTypes();
        // Each template is a chain of three objects, such as A with a child Part with a child Tip,
        // so that changes to deep children can be checked as well.
        for (const char* name : {"A", "B", "C"}) {
            const std::string path = std::string("templates/") + name + ".json";
            assets.templates[path] = std::make_unique<engine::Template>(
                path, engine::Json::parse(std::string(R"({"name": ")") + name +
                                          R"(", "children": [{"name": "Part", "children": [{"name": "Tip"}]}]})"));
        }
        tw.world().SetAssetProvider(&assets);
        engine::BuildOptions options;
        options.file = "test";
        // The preview refers by id to objects listed after it, with the component type after the
        // slash where a component is wanted, so references have to resolve across the whole list.
        auto built = engine::BuildObjects(engine::Json::parse(R"([
            {"id": "preview", "name": "Preview", "components": [{"type": "UI3DRenderer", "fields": {
                "_renderImage": {"ref": "image/RawImage"}, "RenderTextureSize": [256, 128],
                "_camera": {"ref": "camera/Camera"}, "_templatesParent": {"ref": "stage"},
                "_renderingLayerMask": 41}}]},
            {"id": "camera", "name": "Preview Camera", "components": [{"type": "Camera"}]},
            {"id": "stage", "name": "Stage"},
            {"id": "image", "name": "Image", "components": [{"type": "RectTransform"}, {"type": "RawImage"}]}])"),
                                          options);
        // Results come in the order of the JSON list, so these indices must follow any reordering
        // there.
        preview = built[0]->GetComponent<UI3DRenderer>();
        camera = built[1]->GetComponent<engine::Camera>();
        parent = &built[2]->transform();
        image = built[3]->GetComponent<engine::RawImage>();
    }
    const engine::Template* Prefab(const char* name) {
        // at throws for a name that the constructor did not register.
        return assets.templates.at(std::string("templates/") + name + ".json").get();
    }
    // Hidden instances stay under the parent, so only active children count as shown; the plain
    // child count tells how many were made.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (engine::Transform* child : parent->children())
            if (child->gameObject().activeSelf()) names.push_back(child->gameObject().name());
        return names;
    }
};

TEST_F(UI3DRendererTest, TheTextureFeedsTheCameraAndTheImageAndTheCameraSeesOnlyThePreviewLayer) {
    // No template has been set yet, so the texture must exist from setup on.
    engine::RenderTexture* texture = preview->RenderTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 256);
    EXPECT_EQ(texture->height(), 128);
    EXPECT_EQ(texture->depth(), 0);
    EXPECT_FALSE(texture->useMipMap());
    EXPECT_EQ(texture->wrapMode(), engine::TextureWrapMode::Clamp);
    EXPECT_EQ(camera->targetTexture(), texture);
    EXPECT_EQ(image->runtimeTexture(), texture);
    // Layer numbers wrap at 32: 41 - 32 = 9, and the mask holds that single bit, 512.
    EXPECT_EQ(camera->cullingMask(), 1 << 9) << "layer 41 wraps to 9";
}

TEST_F(UI3DRendererTest, OnlyTheLastTemplateShowsAndTheFirstIsReused) {
    preview->SetRenderObject(Prefab("A"));
    engine::GameObject* first = preview->ActiveObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->layer(), 9) << "the instance is put on the preview layer";
    // Tip is two levels down, so setting the layer on the root and its direct children would not
    // be enough.
    EXPECT_EQ(first->transform().children()[0]->children()[0]->gameObject().layer(), 9) << "and all below it";
    preview->SetRenderObject(Prefab("B"));
    preview->SetRenderObject(Prefab("C"));
    EXPECT_EQ(Shown(), std::vector<std::string>{"C"});
    // A and B are kept as inactive children, which is what lets A come back below without a new
    // instance.
    EXPECT_EQ(parent->children().size(), 3u);

    preview->SetRenderObject(Prefab("A"));
    EXPECT_EQ(preview->ActiveObject(), first) << "the first template's instance is reused";
    EXPECT_EQ(parent->children().size(), 3u);
    EXPECT_EQ(Shown(), std::vector<std::string>{"A"});
    EXPECT_TRUE(camera->enabled());
}

TEST_F(UI3DRendererTest, ClearingOrAnEmptyTemplateHidesThePreviewAndStopsTheCamera) {
    // Both ways run on the same preview, so the second pass also proves that showing B again after
    // a hide turns the camera and image back on.
    for (const bool byEmptyTemplate : {false, true}) {
        SCOPED_TRACE(byEmptyTemplate ? "empty template" : "clear");
        preview->SetRenderObject(Prefab("B"));
        ASSERT_TRUE(camera->enabled());
        ASSERT_TRUE(image->enabled());
        if (byEmptyTemplate) preview->SetRenderObject(nullptr);
        else preview->ClearRenderObject();
        EXPECT_EQ(preview->ActiveObject(), nullptr);
        EXPECT_TRUE(Shown().empty());
        EXPECT_FALSE(camera->enabled());
        EXPECT_FALSE(image->enabled()) << "a texture nothing draws into is not shown";
    }
}

}  // namespace
