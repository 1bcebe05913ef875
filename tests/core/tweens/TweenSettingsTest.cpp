/*
 * Plays the tweens described by settings records on transforms, images and animator layers, and
 * checks values on the way and at the end. A test starts a tween through ZanthTweenExtensions or a
 * record's own sequence, advances time with StepSeconds and compares. Time moves in frames of
 * 0.125 s, which a float holds exactly, and the waits are whole multiples of it, so samples fall
 * where the arithmetic says. The last test leaves tweens aside and checks how records are read
 * from and written to JSON.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/pools/PoolTypes.h"
#include "core/tweens/ZanthTweenExtensions.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/TestWorld.h"

using ZanthGames::TweenExtensions::ZanthTweenExtensions;

namespace {

// Compares axis by axis, so a failure names the component that is off; the tolerance holds for
// each axis and not for the distance.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct TweenSettingsTest : testing::Test {
    TweenSettingsTest() { RegisterPoolTypes(); }
    void StepSeconds(float seconds) { tw.StepSeconds(seconds, 0.125f); }

    // Members are initialised in this order, so the world exists before the object is created in
    // it. The constructor's body, with its type registration, runs after all three.
    testing_support::TestWorld tw;
    engine::GameObject& object = engine::GameObject::Create("object");
    engine::Transform& transform = object.transform();
};

TEST_F(TweenSettingsTest, DefaultScaleGrowsToOnePointOneInAQuarterSecondEasedInOut) {
    // The temporary record dies at the end of this statement, so the tween cannot refer back to it
    // while it plays.
    ZanthTweenExtensions::DOScale(transform, ObjectScaleTweenSettings{});
    StepSeconds(0.125f);
    ExpectNear(transform.localScale(), glm::vec3(1.05f));  // in-out sine is half way at half time
    StepSeconds(0.125f);
    ExpectNear(transform.localScale(), glm::vec3(1.1f));
}

TEST_F(TweenSettingsTest, TravelTypesByTheirPathsAndEndStates) {
    struct Case {
        TravelType type;
        const char* name;
        // The first check runs right after the sequence is created, before any time passes; the
        // second runs 0.5 s into it.
        std::function<void(const engine::Transform&)> atStart, halfWay;
    };
    // The spawn checks capture this by reference, so it has to outlive the table.
    const glm::vec3 target{4, 0, 0};
    // The three types differ in their path: a jump rises above the ground, a move stays at height
    // 0, and a spawn is at the target from the first moment and animates its scale instead.
    const Case cases[] = {
        {TravelType::Jump, "jump", [](auto& t) { ExpectNear(t.localPosition(), {0, 0, 0}); },
         [](auto& t) { EXPECT_GT(t.localPosition().y, 0.5f); }},
        {TravelType::Move, "move", [](auto& t) { ExpectNear(t.localPosition(), {0, 0, 0}); },
         [](auto& t) {
             EXPECT_NEAR(t.localPosition().y, 0, 1e-4f);
             EXPECT_GT(t.localPosition().x, 0.5f);
         }},
        {TravelType::Spawn, "spawn", [&](auto& t) { ExpectNear(t.localPosition(), target); },
         [&](auto& t) {
             ExpectNear(t.localPosition(), target);
             EXPECT_NE(t.localScale(), glm::vec3(1));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one transform, and each leaves it at the target turned by 90 degrees, so
        // both are reset. The scale needs no reset because each case ends by checking that it is
        // back at 1. The quaternion takes w first, so this is no rotation.
        transform.SetLocalPosition({0, 0, 0});
        transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
        ObjectTravelTweenSettings settings;
        settings.TravelType = c.type;
        engine::Sequence sequence = settings.CreateLocalMoveSequence(transform, target, {0, 90, 0});
        c.atStart(transform);
        StepSeconds(0.5f);
        c.halfWay(transform);
        // Together with the first half this makes 1.125 s, by which time a sequence of any of the
        // types must have ended.
        StepSeconds(0.625f);
        EXPECT_FALSE(sequence.IsActive());
        // Whatever the path, the end state is the same: target position, target rotation and a
        // scale of 1.
        ExpectNear(transform.localPosition(), target);
        ExpectNear(transform.localEulerAngles(), {0, 90, 0});
        ExpectNear(transform.localScale(), glm::vec3(1));
    }
}

TEST_F(TweenSettingsTest, LocalJumpUnderAParentKeepsTheWorldPositionThenLandsOnTheLocalTarget) {
    engine::GameObject& stack = engine::GameObject::Create("stack");
    stack.transform().SetPosition({10, 0, 0});
    stack.transform().SetEulerAngles({0, 90, 0});
    transform.SetPosition({5, 1, 0});
    // The last argument becomes the new parent, and the target is given in that parent's space.
    ZanthTweenExtensions::DOLocalJump(transform, ObjectJumpTweenSettings{}, {0, 2, 0}, &stack.transform());
    EXPECT_EQ(transform.parent(), &stack.transform());
    // Taking on a moved and turned parent must not make the object jump at once, so its world
    // position is the same as before the call.
    ExpectNear(transform.position(), {5, 1, 0});
    StepSeconds(0.5f);
    ExpectNear(transform.localPosition(), {0, 2, 0});
    // The parent's turn about Y leaves the local offset (0, 2, 0) pointing up, so the landing
    // point is (10, 0, 0) plus (0, 2, 0).
    ExpectNear(transform.position(), {10, 2, 0});
}

TEST_F(TweenSettingsTest, EndStatesOfTheOtherRecords) {
    transform.SetPosition({1, 0, 0});
    // The punch works on the scale and the shake on the position, so both can run at once without
    // disturbing each other.
    ZanthTweenExtensions::DOPunchScale(transform, ObjectPunchScaleTweenSettings{});
    ZanthTweenExtensions::DOShakePosition(transform, ObjectShakeTweenSettings{});
    StepSeconds(0.125f);
    EXPECT_NE(transform.localScale(), glm::vec3(1));
    // Both effects have ended by 0.375 s in all and must leave no trace.
    StepSeconds(0.25f);
    ExpectNear(transform.localScale(), glm::vec3(1));
    ExpectNear(transform.position(), {1, 0, 0});  // a shake comes back to where it began

    ZanthTweenExtensions::DOMove(transform, ObjectMoveTweenSettings{}, {0, 0, 3});
    StepSeconds(0.25f);
    ExpectNear(transform.position(), {0, 0, 3});
    // Starts from (0, 0, 3), where the move ended. Landing comes 0.5 s later, so the sample at
    // 0.375 s is still above the ground.
    ZanthTweenExtensions::DOJump(transform, ObjectJumpTweenSettings{}, {2, 0, 3});
    StepSeconds(0.375f);
    EXPECT_GT(transform.position().y, 0);  // still in the air just before landing
    StepSeconds(0.125f);
    ExpectNear(transform.position(), {2, 0, 3});
}

TEST_F(TweenSettingsTest, ImageFillsThroughTheRecordOrTheSharedAsset) {
    engine::RegisterUiTypes();
    engine::GameObject& bar = engine::GameObject::Create("bar");
    bar.AddComponent<engine::RectTransform>();
    engine::Image& image = bar.AddComponent<engine::Image>();
    image.SetFillAmount(1);
    ZanthTweenExtensions::DOFillAmount(image, ImageFillTweenSettings{}, 0.25f);  // no duration: at once
    StepSeconds(0.125f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.25f);

    // The shared asset is passed whole, and the overload uses the settings inside it. Duration and
    // ease are set here so that the halfway value can be worked out.
    SharedImageFillTweenSettingsSO shared;
    shared.Settings.Duration = 0.5f;
    shared.Settings.Ease = engine::Ease::Linear;
    ZanthTweenExtensions::DOFillAmount(image, shared, 0.75f);
    StepSeconds(0.25f);
    // The fill starts at the 0.25 left by the first tween, and half of a linear way to 0.75 is
    // 0.5.
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.5f);
}

TEST_F(TweenSettingsTest, LayerWeightsFadeFromWhereTheyAre) {
    engine::RegisterAnimatorTypes();
    auto controller = engine::AnimatorController::FromJson(engine::Json::parse(R"({
      "parameters": [],
      "clips": [{"name": "Idle", "length": 1, "loop": true}],
      "layers": [{"states": [{"name": "Idle", "clip": "Idle"}]},
                 {"name": "Hands", "weight": 1, "states": [{"name": "Hold", "clip": "Idle"}]},
                 {"name": "Upper", "states": [{"name": "Wave", "clip": "Idle"}]}]})"),
                                                           "assets/anim/rig.json");
    engine::Animator& animator = object.AddComponent<engine::Animator>();
    // The animator gets a bare pointer while the test keeps the ownership, so the controller must
    // stay alive for as long as the animator uses it.
    animator.SetController(controller.get());
    // Layer 1 starts at the weight 1 given in the JSON and fades out, while layer 2 fades in from
    // 0. With linear easing both pass 0.5 after half the time.
    ZanthTweenExtensions::DOEnableLayer(animator, 1, false, 0.5f).SetEase(engine::Ease::Linear);
    ZanthTweenExtensions::DOEnableLayer(animator, 2, true, 0.5f).SetEase(engine::Ease::Linear);
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 0.5f);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(2), 0.5f);
    StepSeconds(0.25f);
    // The base layer was not addressed by either fade and keeps its full weight.
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(0), 1);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 0);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(2), 1);

    // The fade would last a full second, so it is still running when the animator is destroyed.
    engine::Tween fade = ZanthTweenExtensions::DOLayerWeight(animator, 2, 0.2f, 1.0f);
    engine::Destroy(animator);
    StepSeconds(0.25f);
    EXPECT_FALSE(fade.IsActive());  // stopped with its animator, never writing to it again
}

TEST_F(TweenSettingsTest, RecordsReadTheirFieldsByNameAndKeepTheRestAtDefaults) {
    engine::ReadContext read("assets/bar_fill.json");
    SharedImageFillTweenSettingsSO shared;
    const auto* type = engine::TypeRegistry::Instance().Of<SharedImageFillTweenSettingsSO>();
    // The lookup depends on types registered during the fixture's setup, as this test registers
    // none itself.
    ASSERT_NE(type, nullptr);
    // The reader found by name gets a pointer to the whole asset and fills the field inside it.
    // Ease is missing from the JSON and so stays Unset.
    type->FindField("Settings")->read(&shared, engine::Json::parse(R"({"Duration": 0.3})"), read);
    EXPECT_FLOAT_EQ(shared.Settings.Duration, 0.3f);
    EXPECT_EQ(shared.Settings.Ease, engine::Ease::Unset);

    ObjectTravelTweenSettings travel;
    engine::Serde<ObjectTravelTweenSettings>::Read(engine::Json::parse(R"({"TravelType": 2, "UseCurve": true})"),
                                                   travel, read);
    // The enum is read from its number. The curve is missing from the JSON, and the default one
    // returns 0.25 at 0.25.
    EXPECT_EQ(travel.TravelType, TravelType::Spawn);
    EXPECT_FLOAT_EQ(travel.Curve.Evaluate(0.25f), 0.25f);
    engine::WriteContext write;
    const engine::Json written = engine::Serde<ObjectTravelTweenSettings>::Write(travel, write);
    std::string keys;
    // Each key is followed by a space, hence the one at the end of the expected text. The keys are
    // not in alphabetical order, so this also fixes the order in which fields are written.
    for (auto it = written.begin(); it != written.end(); ++it) keys += it.key() + " ";
    EXPECT_EQ(keys, "TravelType Duration RotationDuration RotateMode AnimPower AnimCount UseCurve Ease Curve ");
}

}  // namespace
