/*
 * Checks the data that drawing relies on, without opening a window: built-in meshes, scene
 * components, camera mapping, materials, blend shapes, glTF models, images and texture scrolling.
 * Tests that need content write small files into the fixture's temporary folder, open a TestWorld
 * on it and load through the scene list or the AssetDatabase. The files are written before the
 * load that reads them. Failure cases expect a ContentError whose text names the file at fault, or
 * a logged message with the value left unchanged.
 */
#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Renderer.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using render_test::RenderFixture;
using testing_support::LogCapture;
using testing_support::TestWorld;

namespace {

// Every triangle of a closed convex shape faces away from its centre
// (clockwise seen from outside, as this engine's fronts are).
TEST(PrimitiveMeshTest, ShapesAreValidFaceOutwardAndHaveTheirSizes) {
    struct Case {
        PrimitiveType type;
        glm::vec3 size;
        // Closed shapes can be tested against their own centre. A flat one has its centre in its
        // own plane, where the dot product would be 0, so Plane and Quad use a fixed facing
        // direction instead.
        bool closed;
    };
    // The hexagonal prism is 1 long from corner to corner along Z and sqrt(3)/2, about 0.866,
    // between flat sides along X.
    const Case cases[] = {
        {PrimitiveType::Cube, {1, 1, 1}, true},       {PrimitiveType::Sphere, {1, 1, 1}, true},
        {PrimitiveType::Capsule, {1, 2, 1}, true},    {PrimitiveType::Cylinder, {1, 2, 1}, true},
        {PrimitiveType::Plane, {10, 0, 10}, false},   {PrimitiveType::Quad, {1, 1, 0}, false},
        {PrimitiveType::HexagonalPrism, {std::sqrt(3.0f) / 2, 1, 1}, true},
    };
    for (const Case& c : cases) {
        const Mesh& mesh = BuiltinMesh(c.type);
        SCOPED_TRACE(PrimitiveTypeName(c.type));
        std::string why;
        EXPECT_TRUE(mesh.IsValid(&why)) << why;
        EXPECT_EQ(mesh.normals().size(), mesh.vertexCount());
        const glm::vec3 size = mesh.bounds().size();
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(size[a], c.size[a], 1e-3f) << "axis " << a;
        const auto& v = mesh.vertices();
        const auto& idx = mesh.indices();
        // Stops here if the indices don't form whole triangles, since the loop reads i + 1 and i +
        // 2.
        ASSERT_EQ(idx.size() % 3, 0u);
        for (size_t i = 0; i < idx.size(); i += 3) {
            // For clockwise fronts in this left-handed frame the cross product points at the
            // viewer. For example (0,0,0), (0,1,0), (1,0,0) gives (0,0,-1), the way the Quad
            // faces. A triangle without area gives 0 and fails the strict comparison as well.
            const glm::vec3 face = glm::cross(v[idx[i + 1]] - v[idx[i]], v[idx[i + 2]] - v[idx[i]]);
            const glm::vec3 centroid = (v[idx[i]] + v[idx[i + 1]] + v[idx[i + 2]]) / 3.0f;
            const glm::vec3 outward = c.closed ? centroid - mesh.bounds().center
                                               : (c.type == PrimitiveType::Plane ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, -1));
            ASSERT_GT(glm::dot(face, outward), 0) << "triangle " << i / 3 << " faces inward";
        }
    }
    // Hex tiles point a corner along +Z.
    float maxZ = 0;
    // A prism turned by 30 degrees would reach only about 0.433 along Z, so 0.5 tells the two
    // orientations apart.
    for (const glm::vec3& p : BuiltinMesh(PrimitiveType::HexagonalPrism).vertices()) maxZ = std::max(maxZ, p.z);
    EXPECT_NEAR(maxZ, 0.5f, 1e-5f);
}

TEST_F(RenderFixture, ScenesWithCamerasLightsAndMeshesLoadHeadless) {
    Write("materials/Red.json", R"({"type": "Material", "fields": {"_color": "#FF0000", "_floats": {"_Glossiness": 0.5}}})");
    // The culling mask 5 is binary 101, so the camera sees layers 0 and 2 but not 1. The mesh sits
    // on the MeshFilter and the material on the MeshRenderer, so both components are needed for
    // the box to draw.
    Write("scenes/Main.json", R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [
            {"type": "Camera", "fields": {"_fieldOfView": 40, "_cullingMask": 5, "_backgroundColor": "#102030"}}]},
        {"name": "Sun", "rotation": [90, 0, 0], "components": [{"type": "Light", "fields": {"_shadows": 1, "_intensity": 2}}]},
        {"name": "Box", "components": [
            {"type": "MeshFilter", "fields": {"_mesh": "Cube"}},
            {"type": "MeshRenderer", "fields": {"_materials": [{"asset": "materials/Red.json"}], "_castShadows": 0}}]}
    ]})");
    TestWorld tw(root);
    tw.scenes().LoadScene(0);
    tw.Step();
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 40);
    EXPECT_TRUE(cam->SeesLayer(0));
    EXPECT_FALSE(cam->SeesLayer(1));
    EXPECT_TRUE(cam->SeesLayer(2));
    Light* sun = Light::MainDirectional();
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->shadows(), LightShadows::Hard);
    auto* box = tw.world().FindGameObject("Box");
    auto* renderer = box->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Compares addresses: a built-in mesh is one shared object, and the renderer finds it through
    // the MeshFilter beside it.
    EXPECT_EQ(renderer->drawnMesh(), &BuiltinMesh(PrimitiveType::Cube));
    EXPECT_EQ(renderer->sharedMaterial()->color(), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(renderer->sharedMaterial()->GetFloat("_Glossiness"), 0.5f);
    EXPECT_EQ(renderer->shadowCastingMode(), ShadowCastingMode::Off);
    EXPECT_EQ(RenderScene::Find()->renderers().size(), 1u);

    // Going away takes them off the drawing lists.
    box->SetActive(false);
    EXPECT_TRUE(RenderScene::Find()->renderers().empty());
    cam->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderFixture, BadMeshesAndMaterialsNameTheFileAndPlace) {
    // Each pair holds the component's fields and a piece of text the error must contain: the
    // unknown name, the missing asset's path, or the JSON path to a value of the wrong type.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"_mesh": "Teapot"})", "unknown built-in mesh 'Teapot'"},
        {R"({"_mesh": {"asset": "models/missing.glb"}})", "models/missing.glb"},
        {R"({"_mesh": 3})", "/objects/0/components/0/fields/_mesh"},
    };
    for (const auto& [fields, expected] : cases) {
        Write("scenes/Main.json", std::string(R"({"objects": [{"name": "X", "components": [{"type": "MeshFilter", "fields": )") +
                                      fields + "}]}]}");
        // Each case gets a fresh world, opened after its scene is written, so nothing loaded for
        // an earlier case is reused.
        TestWorld tw(root);
        try {
            tw.scenes().LoadScene(0);
            ADD_FAILURE() << "loaded " << fields;
        } catch (const ContentError& e) {
            // The scene is named even when the fault lies in an asset it refers to, so a missing
            // model can be traced to its user.
            EXPECT_NE(std::string(e.what()).find("scenes/Main.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

TEST_F(RenderFixture, CameraMapsBetweenWorldAndScreen) {
    TestWorld tw;
    GameObject& go = GameObject::Create("Cam");
    go.transform().SetPosition({1, 2, -5});
    go.transform().SetEulerAngles({20, 30, 0});
    Camera& cam = go.AddComponent<Camera>();
    EXPECT_FLOAT_EQ(cam.aspect(), 800.0f / 600.0f);

    // Straight ahead lands in the middle of the screen at its distance.
    const glm::vec3 ahead = go.transform().position() + go.transform().forward() * 7.0f;
    const glm::vec3 centre = cam.WorldToScreenPoint(ahead);
    EXPECT_NEAR(centre.x, 400, 1e-2f);
    EXPECT_NEAR(centre.y, 300, 1e-2f);
    EXPECT_NEAR(centre.z, 7, 1e-4f);

    // Screen points go out and back, and rays pass through them.
    for (bool ortho : {false, true}) {
        // Both projections must pass the same checks: in perspective the rays spread out from the
        // camera, in orthographic they run parallel.
        cam.SetOrthographic(ortho);
        for (glm::vec3 screen : {glm::vec3(10, 20, 3), glm::vec3(790, 580, 50), glm::vec3(400, 0, 1)}) {
            const glm::vec3 world = cam.ScreenToWorldPoint(screen);
            const glm::vec3 back = cam.WorldToScreenPoint(world);
            EXPECT_NEAR(back.x, screen.x, 1e-2f);
            EXPECT_NEAR(back.y, screen.y, 1e-2f);
            EXPECT_NEAR(back.z, screen.z, 1e-3f);
            const Ray ray = cam.ScreenPointToRay({screen.x, screen.y});
            // The distance 12 is arbitrary: any point in front along the ray must project onto the
            // pixel the ray was made from.
            const glm::vec3 onRay = cam.WorldToScreenPoint(ray.GetPoint(12));
            EXPECT_NEAR(onRay.x, screen.x, 1e-2f);
            EXPECT_NEAR(onRay.y, screen.y, 1e-2f);
        }
    }
    // Up on screen is up in the world, right is right.
    cam.SetOrthographic(false);
    // Without rotation the camera at (1, 2, -5) looks along +Z, so a point half a unit higher must
    // land above the middle row, 300. Screen y therefore grows upward from the bottom.
    go.transform().SetEulerAngles({0, 0, 0});
    EXPECT_GT(cam.WorldToScreenPoint({1, 2.5f, 0}).y, 300);
    EXPECT_GT(cam.WorldToScreenPoint({1.5f, 2, 0}).x, 400);

    // A target texture gives the size.
    RenderTexture rt(256, 128);
    // The texture's size now replaces the 800 x 600 screen for this camera.
    cam.SetTargetTexture(&rt);
    EXPECT_EQ(cam.pixelWidth(), 256);
    EXPECT_EQ(cam.pixelHeight(), 128);
}

TEST_F(RenderFixture, MaterialInstancesStayWithTheirRenderer) {
    Write("materials/Blue.json", R"({"type": "Material", "fields": {"_color": [0, 0, 1]}})");
    TestWorld tw(root);
    // The world hands out its assets through a base type, while typed loading by path needs the
    // AssetDatabase itself.
    auto& db = *dynamic_cast<AssetDatabase*>(tw.world().assets());
    Material& shared = db.Load<Material>("materials/Blue.json");
    GameObject& a = CreatePrimitive(PrimitiveType::Cube);
    GameObject& b = CreatePrimitive(PrimitiveType::Sphere);
    a.GetComponent<MeshRenderer>()->SetSharedMaterial(&shared);
    b.GetComponent<MeshRenderer>()->SetSharedMaterial(&shared);

    // The first call to material() makes a private copy and puts it in the renderer's slot. From
    // then on sharedMaterial() returns that copy too, while the other renderer keeps the loaded
    // one.
    Material* own = a.GetComponent<MeshRenderer>()->material();
    ASSERT_NE(own, &shared);
    own->SetColor(Color(1, 1, 0));
    own->SetFloat("_Cutoff", 0.3f);
    EXPECT_EQ(shared.color(), Color(0, 0, 1));
    // The copy has its own table of floats, so a value added to it doesn't appear in the loaded
    // material.
    EXPECT_FALSE(shared.HasFloat("_Cutoff"));
    EXPECT_EQ(b.GetComponent<MeshRenderer>()->sharedMaterial(), &shared);
    EXPECT_EQ(a.GetComponent<MeshRenderer>()->material(), own) << "made once";
    EXPECT_EQ(a.GetComponent<MeshRenderer>()->sharedMaterial(), own);
    // Assigning a shared material again keeps the old instance alive for whoever holds it.
    a.GetComponent<MeshRenderer>()->SetSharedMaterial(&shared);
    EXPECT_EQ(own->GetColor("_Color"), Color(1, 1, 0));
}

TEST_F(RenderFixture, BlendShapeWeightsOutOfRangeAreRefused) {
    TestWorld tw;
    auto mesh = std::make_unique<Mesh>();
    BuildPrimitiveMesh(PrimitiveType::Quad, *mesh);
    mesh->AddBlendShape({"Smile", std::vector<glm::vec3>(mesh->vertexCount(), glm::vec3(0, 1, 0)), {}});
    // A blend shape needs one delta per vertex. A single delta for the quad throws, and the mesh
    // keeps just "Smile", which is why index 1 is out of range below.
    EXPECT_THROW(mesh->AddBlendShape({"Bad", {glm::vec3(0)}, {}}), std::invalid_argument);
    GameObject& go = GameObject::Create("Face");
    auto& skinned = go.AddComponent<SkinnedMeshRenderer>();
    skinned.SetSharedMesh(mesh.get());
    skinned.SetBlendShapeWeight(0, 60);
    EXPECT_FLOAT_EQ(skinned.GetBlendShapeWeight(0), 60);
    EXPECT_TRUE(skinned.hasActiveBlendShapes());
    LogCapture log;
    // A bad index is logged and ignored rather than thrown, and reading it back gives 0.
    skinned.SetBlendShapeWeight(1, 10);
    EXPECT_TRUE(log.Contains("Blend shape index 1 is out of range on 'Face'"));
    EXPECT_FLOAT_EQ(skinned.GetBlendShapeWeight(1), 0);
}

// A triangle in glTF's right-handed frame with one morph target, as a
// .gltf file with its buffer inline.
std::string TriangleGltf(bool broken) {
    // Lays out one 80-byte buffer: 36 bytes of positions, 8 of indices and 36 of morph deltas. The
    // byteOffset values 0, 36 and 44 below must change together with this order.
    std::vector<std::uint8_t> bytes;
    auto put = [&](const void* data, size_t n) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + n);
    };
    const float positions[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // Three 16-bit indices take 6 bytes, which would put the morph floats at offset 42. The fourth
    // value moves them to 44, a multiple of 4 as glTF requires for floats; the view still covers
    // just 6 bytes.
    const std::uint16_t indices[4] = {0, 1, 2, 0};  // padded to 4 bytes
    const float morph[9] = {0, 0, 0, 0, 2, 0, 0, 0, 0};
    put(positions, sizeof positions);
    put(indices, sizeof indices);
    put(morph, sizeof morph);
    const std::string data = "data:application/octet-stream;base64," + Base64Encode(bytes);
    // With broken set, the index accessor claims 30 values, or 60 bytes, from a view of 6.
    Json gltf = {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes", {{{"mesh", 0}, {"translation", {0, 0, broken ? 0 : 5}}}}},
        {"meshes", {{{"primitives", {{{"attributes", {{"POSITION", 0}}}, {"indices", 1}, {"targets", {{{"POSITION", 2}}}}}}},
                     {"extras", {{"targetNames", {"Lift"}}}}}}},
        {"buffers", {{{"byteLength", bytes.size()}, {"uri", data}}}},
        {"bufferViews", {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
                         {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 6}},
                         {{"buffer", 0}, {"byteOffset", 44}, {"byteLength", 36}}}},
        {"accessors", {{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"},
                        {"min", {0, 0, 0}}, {"max", {1, 1, 1}}},
                       {{"bufferView", 1}, {"componentType", 5123}, {"count", broken ? 30 : 3}, {"type", "SCALAR"}},
                       {{"bufferView", 2}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}}}},
    };
    return gltf.dump();
}

TEST_F(RenderFixture, GltfModelsLoadMirroredIntoThisEnginesFrame) {
    Write("models/tri.gltf", TriangleGltf(false));
    Write("models/broken.gltf", TriangleGltf(true));
    Write("scenes/Main.json", R"({"objects": [{"name": "M", "components": [
        {"type": "SkinnedMeshRenderer", "fields": {"_mesh": {"asset": "models/tri.gltf"}}}]}]})");
    TestWorld tw(root);
    tw.scenes().LoadScene(0);
    auto* skinned = tw.world().FindGameObject("M")->GetComponent<SkinnedMeshRenderer>();
    const Mesh* mesh = skinned->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->vertexCount(), 3u);
    // (1, 0, 0) becomes (-1, 0, 0) when X is mirrored, then the node moves it by 5 along Z.
    EXPECT_EQ(mesh->vertices()[0], glm::vec3(-1, 0, 5)) << "X mirrored, node translation applied";
    EXPECT_EQ(mesh->vertices()[2], glm::vec3(0, 0, 6));
    ASSERT_EQ(mesh->blendShapeCount(), 1);
    EXPECT_EQ(mesh->blendShapes()[0].name, "Lift");
    EXPECT_EQ(mesh->GetBlendShapeIndex("Lift"), 0);
    // Deltas are offsets, not positions, so the node's translation must not be added to them.
    EXPECT_EQ(mesh->blendShapes()[0].deltaVertices[1], glm::vec3(0, 2, 0));
    // The front that faced (1, 1, 1) in glTF faces (-1, 1, 1) here, wound clockwise.
    const auto& v = mesh->vertices();
    const auto& i = mesh->indices();
    // Mirroring alone would turn the face round: in the file's order 0, 1, 2 the cross product is
    // (1, -1, -1) and the dot product -3. The loader must also reverse the winding to give +3.
    const glm::vec3 face = glm::cross(v[i[1]] - v[i[0]], v[i[2]] - v[i[0]]);
    EXPECT_GT(glm::dot(face, glm::vec3(-1, 1, 1)), 0);
    skinned->SetBlendShapeWeight(0, 100);
    EXPECT_FLOAT_EQ(skinned->GetBlendShapeWeight(0), 100);

    auto& db = *dynamic_cast<AssetDatabase*>(tw.world().assets());
    try {
        // The broken file sat in the folder during the scene load without harm; it is read when
        // asked for by path.
        db.LoadAsset("models/broken.gltf");
        ADD_FAILURE() << "a model with indices past its buffer loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("models/broken.gltf"), std::string::npos) << e.what();
    }
}

TEST_F(RenderFixture, ImagesLoadBottomRowFirstAndBadOnesAreNamed) {
    // 2 x 2: top row red, green; bottom row blue, white.
    const std::uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // stb_image_write doesn't create folders, so this comes first. The last argument of the write
    // is the row stride: 2 pixels of 4 bytes make 8.
    std::filesystem::create_directories(root / "sprites");
    ASSERT_TRUE(stbi_write_png((root / "sprites/quad.png").c_str(), 2, 2, 4, pixels, 8));
    Write("sprites/bad.png", "not a png");
    TestWorld tw(root);
    auto& db = *dynamic_cast<AssetDatabase*>(tw.world().assets());
    auto& texture = db.Load<Texture2D>("sprites/quad.png");
    EXPECT_EQ(texture.width(), 2);
    // Pixels are packed with red in the highest byte and alpha in the lowest, so opaque blue is
    // 0x0000FFFF. PNG stores the top row first, so the loader has to flip the rows.
    EXPECT_EQ(texture.GetPixel(0, 0), 0x0000FFFFu) << "blue at the bottom left";
    EXPECT_EQ(texture.GetPixel(0, 1), 0xFF0000FFu) << "red at the top left";
    // Reading outside the 2 x 2 image returns 0 instead of failing.
    EXPECT_EQ(texture.GetPixel(5, 5), 0u);
    try {
        db.LoadAsset("sprites/bad.png");
        ADD_FAILURE() << "a broken image loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("sprites/bad.png: can't read the image"), std::string::npos) << e.what();
    }
}

}  // namespace

namespace {

// The ground path's material: tiled along v by its length, scrolling by its speed.
TEST(MaterialScrolling, ScrollingScaleTilesAlongVAndTheSpeedMovesItByWholeRepeats) {
    engine::Material plain;
    plain.SetMainTextureScale({2, 3});
    EXPECT_EQ(plain.MainTextureUv(100).scale, glm::vec2(2, 3));
    EXPECT_EQ(plain.MainTextureUv(100).offset, glm::vec2(0, 0)) << "no scrolling without a speed";

    engine::Material path;
    // The scrolling scale takes the place of the v tiling and leaves u at 1.
    path.SetFloat("_ScrollingScale", 12);
    path.SetFloat("_ScrollingSpeed", 0.5f);
    EXPECT_EQ(path.MainTextureUv(0).scale, glm::vec2(1, 12));
    // 1.5 s at half a repeat per second is 0.75. In the long case below, (1000000 + 0.5) * 0.5 =
    // 500000.25, and dropping the whole repeats leaves 0.25.
    EXPECT_FLOAT_EQ(path.MainTextureUv(1.5).offset.y, 0.75f);
    // Long into a session the offset stays a fraction, so it keeps its precision.
    EXPECT_NEAR(path.MainTextureUv(1e6 + 0.5).offset.y, 0.25f, 1e-6f);
}

}  // namespace
