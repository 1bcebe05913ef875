/*
 * Checks the components that build on triggers: animations that scale a pad as bodies enter and
 * leave a zone, and a holder that makes one trigger copy per layer. The animation tests share
 * BuildPadZone, then move bodies and step the world until the tween has finished before reading
 * the pad's scale. Subscriptions are checked as well, since an animation that is destroyed or
 * disabled must take its listeners off the trigger.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/triggers/InteractionTriggerAnimation.h"
#include "core/triggers/MultiLayerTriggerHolder.h"
#include "core/triggers/SimpleTrigger.h"
#include "core/triggers/SimpleTriggerAnimator.h"
#include "engine/core/World.h"
#include "tests/core/triggers/TriggerFixture.h"

using engine::GameObject;
using engine::Json;
using namespace triggers_test;

namespace {

// A pad and a layer-filtered zone whose animation component scales the pad.
struct TriggerComponents : TriggerWorld {
    // The fields reach their partners through references such as "pad" and "zone/SimpleTrigger",
    // so they must use the ids given here. The zone's layer filter takes the test bodies on layer
    // 0.
    void BuildPadZone(const std::string& animationType, Json fields) {
        Build(Json::array({
            {{"id", "pad"}, {"name", "pad"}},
            Zone("zone", {{"type", "SimpleTrigger"}, {"fields", {{"_triggerType", 4}}}},
                 Json::array({{{"type", animationType}, {"fields", std::move(fields)}}})),
        }));
    }
    float PadScale() { return Object("pad").transform().localScale().x; }
};

TEST_F(TriggerComponents, AnimatorScalesUpForTheFirstAndDownAfterTheLast) {
    BuildPadZone("SimpleTriggerAnimator", {{"_trigger", {{"ref", "zone/SimpleTrigger"}}},
                                           {"_animatedTransform", {{"ref", "pad"}}},
                                           {"_scaleUpSettings", {{"Duration", 0.25}, {"EndScale", {2, 2, 2}}}},
                                           {"_scaleDownSettings", {{"Duration", 0.25}, {"EndScale", {1, 1, 1}}}}});
    auto& animator = Get<SimpleTriggerAnimator>("zone");
    GameObject& a = Body("a", {0.5f, 0, 0});
    GameObject& b = Body("b", {-0.5f, 0, 0});
    // Four frames of 0.125 s make 0.5 s, which covers the enter and the whole 0.25 s tween, so the
    // scale has settled when it is read.
    Step(4);
    EXPECT_EQ(animator.Count(), 2);
    EXPECT_FLOAT_EQ(PadScale(), 2.0f);
    // With b still inside, the count drops from 2 to 1 and the pad must stay large; the move of b
    // below brings the count to 0 and starts the scale down.
    a.transform().SetPosition({5, 0, 0});
    Step(4);
    EXPECT_EQ(animator.Count(), 1);
    EXPECT_FLOAT_EQ(PadScale(), 2.0f);
    b.transform().SetPosition({-5, 0, 0});
    Step(4);
    EXPECT_EQ(animator.Count(), 0);
    EXPECT_FLOAT_EQ(PadScale(), 1.0f);
}

TEST_F(TriggerComponents, AnimatorThatGoesLeavesTheTriggerWithoutItsListeners) {
    BuildPadZone("SimpleTriggerAnimator",
                 {{"_trigger", {{"ref", "zone/SimpleTrigger"}}}, {"_animatedTransform", {{"ref", "pad"}}}});
    auto& trigger = Get<SimpleTrigger>("zone");
    Step();  // the animator subscribes before its first frame
    EXPECT_EQ(trigger.OnEnter().size(), 1u);
    EXPECT_EQ(trigger.OnExit().size(), 1u);
    // Destroys the component alone. The zone and its trigger live on, so the trigger reference
    // stays valid for the checks after it.
    engine::Destroy(Get<SimpleTriggerAnimator>("zone"));
    Step();
    EXPECT_EQ(trigger.OnEnter().size(), 0u);
    EXPECT_EQ(trigger.OnExit().size(), 0u);
    Body("a", {0.5f, 0, 0});
    Step(2);  // entering reaches no freed animator
}

TEST_F(TriggerComponents, InteractionAnimationFollowsEnterAndExitWhileEnabled) {
    BuildPadZone("InteractionTriggerAnimation",
                 {{"_simpleTrigger", {{"ref", "zone/SimpleTrigger"}}}, {"_scaleTransform", {{"ref", "pad"}}}});
    GameObject& a = Body("a", {0.5f, 0, 0});
    Step(3);  // 0.25 s of in-out sine after the enter
    // The JSON sets nothing but the two references, so the scales 4 after an enter and 3 after an
    // exit are the component's own defaults.
    EXPECT_FLOAT_EQ(PadScale(), 4.0f);
    a.transform().SetPosition({5, 0, 0});
    Step(3);
    EXPECT_FLOAT_EQ(PadScale(), 3.0f);
    // Disabled while the body is outside and the pad rests at 3, so the next enter would show as a
    // change if it still got through. The listener count of 0 confirms it, as this test subscribes
    // nothing itself.
    Get<InteractionTriggerAnimation>("zone").SetEnabled(false);
    a.transform().SetPosition({0.5f, 0, 0});
    Step(3);
    EXPECT_FLOAT_EQ(PadScale(), 3.0f);
    EXPECT_EQ(Get<SimpleTrigger>("zone").OnEnter().size(), 0u);
}

TEST_F(TriggerComponents, MultiLayerHolderMakesOneCopyPerLayerWhereItStands) {
    // The template has to be on the shelf before Build, because loading an unknown path throws.
    shelf.Put("templates/layer_trigger.json",
              Json{{"name", "LayerTriggerCopy"},
                   {"components", {{{"type", "SphereCollider"}, {"fields", {{"radius", 1}, {"isTrigger", true}}}}}}});
    Build(Json::array({
        {{"id", "holder"},
         {"name", "holder"},
         {"position", {5, 0, 2}},
         {"components",
          {{{"type", "MultiLayerTriggerHolder"},
            {"fields",
             {{"_layerMask", (1 << 3) | (1 << 8)}, {"_layerTriggerTemplate", {{"template", "templates/layer_trigger.json"}}}}}}}}},
        {{"id", "empty"}, {"name", "empty"}, {"components", {{{"type", "MultiLayerTriggerHolder"}}}}},
    }));
    auto& holder = Get<MultiLayerTriggerHolder>("holder");
    // No step has run yet, so the copies must exist as soon as Build returns.
    engine::Transform* parent = Object("holder").transform().Find("LayerTriggersHolder");
    ASSERT_NE(parent, nullptr);
    ASSERT_EQ(parent->childCount(), 2u);
    std::vector<int> layers;
    for (engine::Transform* copy : parent->children()) {
        layers.push_back(copy->gameObject().layer());
        EXPECT_EQ(copy->position(), glm::vec3(5, 0, 2));
        auto* collider = copy->gameObject().GetComponent<engine::SphereCollider>();
        // The search climbs from the copy through LayerTriggersHolder up to the holder, two levels
        // above the collider.
        EXPECT_EQ(MultiLayerTriggerHolder::GetComponentInParent<MultiLayerTriggerHolder>(*collider), &holder);
    }
    // The mask has bits 3 and 8 set, which gives two copies in rising layer order.
    EXPECT_THAT(layers, testing::ElementsAre(3, 8));
    EXPECT_EQ(holder.LayerTriggerObjects().size(), 2u);
    holder.EnableTriggers(false);
    // Looks at each copy's own flag, so switching off just their common parent would not pass.
    for (engine::Transform* copy : parent->children()) EXPECT_FALSE(copy->gameObject().activeSelf());
    // An empty mask makes nothing.
    EXPECT_EQ(Object("empty").transform().childCount(), 0u);
}

}  // namespace
