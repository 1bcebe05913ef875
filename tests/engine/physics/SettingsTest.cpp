/*
 * Checks how physics.json reaches the engine: layer names, ignored layer pairs, the trigger query
 * flag and gravity. Each test writes its JSON into a temporary content folder and then builds a
 * TestWorld on it, in that order, because the settings are in force once the world is made. The
 * refusal cases call PhysicsSettings::Read directly to see the exception. The scene test builds
 * objects from JSON on top of the same settings, so layer names in a mask field resolve against
 * the names the file gave.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/ObjectBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestKit.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace test_physics;
using testing::HasSubstr;
using testing_support::LogCapture;
using testing_support::TestWorld;

namespace {

// Lets a scene file fill a LayerMask on a game component, so that mask reading is tested apart
// from the physics types.
class MaskHolder : public Behaviour {
public:
    LayerMask mask;
    // The reflected key is "_mask", so scene JSON and the paths in error messages use that
    // spelling, not the member's.
    static void Reflect(TypeBuilder<MaskHolder>& t) { t.Field("_mask", &MaskHolder::mask); }
};

// A content folder of its own with a physics.json.
struct ContentFolder : testing_support::TempContent {
    // The base is constructed before the body runs, so the folder is ready when the file is
    // written and complete before a TestWorld gets it.
    explicit ContentFolder(std::string_view physics) : TempContent({}, "physics") { Write("physics.json", physics); }
};

// Layers 8 and 9 gain names while 4 is renamed, so both additions and replacements are covered.
// The ignored pair is given by name and depends on the "layers" entries.
const char* kSettings = R"({
    "layers": {"8": "Player", "9": "Pickup", "4": "Ground"},
    "ignoreLayerCollisions": [["Player", "Pickup"]],
    "queriesHitTriggers": false,
    "gravity": [0, -20, 0]
})";

TEST(PhysicsSettings, ContentFileNamesLayersAndSetsTheMatrix) {
    ContentFolder content(kSettings);
    TestWorld tw(content);
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), 4);  // renamed from Water
    // A rename drops the old name; -1 is the answer for a name no layer has.
    EXPECT_EQ(LayerMask::NameToLayer("Water"), -1);
    // The file does not mention layer 0, so it keeps its built-in name.
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    // A mask has one bit per layer: 256 for layer 8 plus 512 for layer 9 gives 768.
    EXPECT_EQ(LayerMask::GetMask("Player", "Pickup"), (1u << 8) | (1u << 9));
    // The file lists the pair as 8 then 9; asking for 9 then 8 shows that the order does not
    // matter.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    EXPECT_FALSE(Physics::queriesHitTriggers());
    EXPECT_EQ(Physics::gravity(), glm::vec3(0, -20, 0));
}

TEST(PhysicsSettings, MalformedFilesAreRefusedNamingTheFileAndPlace) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The path goes as deep as one entry can be blamed: a duplicate name is reported at /layers,
    // while an unknown name in a pair is reported at /0/1, the second name of the first pair.
    const std::vector<Case> cases = {
        {R"({"layers": {"40": "Far"}})", "physics.json: at /layers/40: a layer is a number 0..31, not '40'"},
        {R"({"layers": {"8": 5}})", "physics.json: at /layers/8: expected a layer name, got integer"},
        {R"({"layers": {"8": "Twice", "9": "Twice"}})", "physics.json: at /layers: layers 8 and 9 are both named 'Twice'"},
        {R"({"ignoreLayerCollisions": [["Default", "Nope"]]})",
         "physics.json: at /ignoreLayerCollisions/0/1: no layer is named 'Nope'"},
        {R"({"ignoreLayerCollisions": ["Default"]})", "physics.json: at /ignoreLayerCollisions/0: expected a pair"},
        {R"({"gravity": 9.81})", "physics.json: at /gravity: expected [x, y, z]"},
        {R"({"layer": {}})", "physics.json: at /layer: unknown key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            PhysicsSettings::Read(Json::parse(c.json), "physics.json");
            // Records the failure without leaving the loop, so the later cases still run.
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.error));
        }
    }

    // Loaded from content, a bad file is logged and the built-in layers stay.
    ContentFolder content(R"({"layers": {"8": 5}})");
    // Must exist before the TestWorld, since the message is logged while the world is being made.
    LogCapture log;
    TestWorld tw(content);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_TRUE(log.Contains("physics.json: at /layers/8"));
}

TEST(PhysicsSettings, SceneFilesAddCollidersWithTheirFieldsAndMasksByName) {
    // The type names in the scene JSON have to be registered before BuildObjects meets them.
    RegisterPhysicsTypes();
    TypeRegistry::Instance().Add<MaskHolder>("MaskHolder");
    ContentFolder content(kSettings);
    TestWorld tw(content);
    Journal j;
    // The zone's box spans x -1..1 and y 0..2, so both the ball's sphere at (0.5, 1, 0) and the
    // player's capsule overlap it. Only the ignored layer pair keeps the player out. The ball's
    // own capsule sits at y = 3, outside the box.
    const Json scene = Json::parse(R"([
        {"id": "zone", "name": "zone", "layer": 9, "components": [
            {"type": "BoxCollider", "fields": {"center": [0, 1, 0], "size": [2, 2, 2], "isTrigger": true}},
            {"type": "MaskHolder", "fields": {"_mask": ["Player", "Default"]}}]},
        {"id": "player", "name": "player", "layer": 8, "position": [0, 0.5, 0], "components": [
            {"type": "CharacterController", "fields": {"radius": 0.3, "height": 1.8, "center": [0, 0.9, 0],
                                                        "stepOffset": 0.2, "slopeLimit": 50}}]},
        {"id": "ball", "name": "ball", "position": [0.5, 1, 0], "components": [
            {"type": "Rigidbody", "fields": {"isKinematic": true}},
            {"type": "SphereCollider", "fields": {"radius": 0.25}},
            {"type": "CapsuleCollider", "fields": {"radius": 0.1, "height": 1, "direction": 2, "center": [0, 2, 0]}}]}
    ])");
    BuildOptions options;
    options.file = "scenes/Test.json";
    const auto roots = BuildObjects(scene, options);
    ASSERT_EQ(roots.size(), 3u);
    // Only the zone gets a log, so the journal holds one side of each event: an enter in the first
    // step and a stay in the second.
    roots[0]->AddComponent<TriggerLog>(j, "zone");
    tw.Step(2, 0.02f);
    // The player's layer ignores the zone's; the ball meets it.
    EXPECT_THAT(j, testing::ElementsAre("zone.Enter:ball", "zone.Stay:ball"));

    auto* box = roots[0]->GetComponent<BoxCollider>();
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->size(), glm::vec3(2, 2, 2));
    // Player is layer 8 and Default layer 0, so the mask is 256 + 1 = 257.
    EXPECT_EQ(roots[0]->GetComponent<MaskHolder>()->mask.value, (1u << 8) | 1u);
    auto* player = roots[1]->GetComponent<CharacterController>();
    EXPECT_FLOAT_EQ(player->radius(), 0.3f);
    EXPECT_FLOAT_EQ(player->stepOffset(), 0.2f);
    EXPECT_FLOAT_EQ(player->slopeLimit(), 50);
    auto* capsule = roots[2]->GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->direction(), 2);
    EXPECT_EQ(capsule->center(), glm::vec3(0, 2, 0));

    // "Player" still resolves because the world with these settings is alive; the error path
    // therefore ends in 1, the index of the second name.
    const Json badMask = Json::parse(R"([{"name": "x", "components": [
        {"type": "MaskHolder", "fields": {"_mask": ["Player", "Nope"]}}]}])");
    try {
        BuildObjects(badMask, options);
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("scenes/Test.json: at /0/components/0/fields/_mask/1: no layer is named 'Nope'"));
    }
}

}  // namespace
