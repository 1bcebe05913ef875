/*
 * Follows an object through an absorber: it is taken in, attached to the receive point, hops and
 * turns there, shrinks, and returns to its pool on landing. The fixture builds one absorber with a
 * child as its receive point and records its three events in order, along with the object's pose
 * at completion. The tests step time by quarters of the 0.5 s flight. They also cover an absorber
 * that is hidden or destroyed during a flight, a null object and the spread of landing points.
 */
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "player/resourceobjects/AnimatedPooledObjectAbsorber.h"
#include "tests/support/game/ResourceObjectFixture.h"

namespace resourceobjects_test {
namespace {

using testing_support::LogCapture;

// Adds no behaviour; it gives the template a concrete type that can be registered and built from
// JSON.
class TestAbsorber : public AnimatedPooledObjectAbsorber<ResourceObject> {
public:
    // The fields set in the JSON below, such as _duration and _receivePoint, come from the base,
    // so they are reachable only through this link.
    static void Reflect(engine::TypeBuilder<TestAbsorber>& t) {
        t.Base<AnimatedPooledObjectAbsorber<ResourceObject>>("AnimatedPooledObjectAbsorber<ResourceObject>");
    }
};

struct Absorber : ResourceObjectWorld {
    Absorber() {
        // Has to come before Build, which looks the component up by this name.
        engine::TypeRegistry::Instance().Add<TestAbsorber>("AbsorberTestAbsorber");
        root = Build(R"([{"id": "spot", "name": "Spot", "position": [0, 0, 10], "components": [
            {"type": "AbsorberTestAbsorber", "fields": {"_receivePoint": {"ref": "point"}, "_duration": 0.5,
              "_jumpPower": 2, "_endRotation": [0, 720, 0], "_rotationDuration": 0.5, "_downscale": true,
              "_scale": [0.5, 0.5, 0.5]}}],
          "children": [{"id": "point", "name": "Point", "position": [0, 1, 0]}]}])")
                   .front();
        absorber = root->GetComponent<TestAbsorber>();
        absorber->ObjectReceiveBegan.Subscribe([this](ResourceObject*) { events.push_back("began"); });
        absorber->ObjectReceived.Subscribe([this](ResourceObject*) { events.push_back("received"); });
        // Position and scale are copied inside the handler, because by the end of the step the
        // object is back in its pool and no longer shows how it landed.
        absorber->ObjectReceiveCompleted.Subscribe([this](ResourceObject* o) {
            events.push_back("completed");
            landedAt = o->Transform().localPosition();
            landedScale = o->Transform().localScale();
        });
    }
    engine::Transform& Point() { return *root->transform().children()[0]; }

    engine::GameObject* root = nullptr;
    TestAbsorber* absorber = nullptr;
    std::vector<std::string> events;
    // Starts at values no landing gives, so a completion that never came cannot pass for a landing
    // at 0.
    glm::vec3 landedAt{-1}, landedScale{-1};
};

// The dot product of two unit quaternions is the cosine of half the angle between them: 1 for
// equal turns, 0 for opposite ones. The absolute value is needed because q and -q are the same
// rotation.
float TurnAbout(const glm::quat& q, float degrees) {
    return std::abs(glm::dot(q, glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0))));
}

TEST_F(Absorber, ObjectJumpsTurningBeyondAFullCircleShrinksLandsAndGoesBack) {
    ResourceObject* coin = ResourceObjectPool::Get(&Coins(), 5, {0, 0, 0});
    absorber->ReceiveObject(coin);
    EXPECT_EQ(events, (std::vector<std::string>{"began", "received"}));
    // Attached at once rather than on landing, so the flight ends at local position zero.
    EXPECT_EQ(coin->Transform().parent(), &Point());

    tw.Step(1, 0.125f);  // a quarter of 720 degrees: half a turn, facing away
    // The angle itself must be animated. 720 degrees is the same orientation as 0, so blending
    // only between the start and end rotations would show no turn at all.
    EXPECT_NEAR(TurnAbout(coin->Transform().localRotation(), 180), 1.0f, 1e-3f);
    EXPECT_GT(coin->Transform().position().y, 1.0f);  // up in its hop
    tw.Step(1, 0.125f);
    // Halfway the object has turned 360 degrees, which looks like 0.
    EXPECT_NEAR(TurnAbout(coin->Transform().localRotation(), 0), 1.0f, 1e-3f);
    EXPECT_EQ(events.size(), 2u);

    // Brings the total to 0.625 s, one step past the 0.5 s flight.
    tw.Step(3, 0.125f);
    EXPECT_EQ(events, (std::vector<std::string>{"began", "received", "completed"}));
    EXPECT_NEAR(glm::length(landedAt), 0.0f, 1e-4f);
    EXPECT_NEAR(landedScale.x, 0.5f, 1e-4f);
    EXPECT_FALSE(coin->gameObject().activeSelf());  // back in its pool
    // The pool hands out the last returned object first, so getting the same pointer proves the
    // coin really went back.
    EXPECT_EQ(ResourceObjectPool::Get(&Coins(), 1), coin);
}

TEST_F(Absorber, FlightsLandWhenTheAbsorberHidesAndDieQuietlyWithIt) {
    ResourceObject* first = ResourceObjectPool::Get(&Coins(), 5, {0, 0, 0});
    absorber->ReceiveObject(first);
    tw.Step(1, 0.125f);
    root->SetActive(false);  // a spot that hides at once still lands what is on its way
    tw.Step(4, 0.125f);
    EXPECT_EQ(events.back(), "completed");
    EXPECT_FALSE(first->gameObject().activeSelf());

    root->SetActive(true);
    // Drops the first flight's entries, so the final check sees the second flight alone.
    events.clear();
    ResourceObject* second = ResourceObjectPool::Get(&Coins(), 5, {0, 0, 0});
    absorber->ReceiveObject(second);
    engine::Destroy(*root);
    // Runs 0.75 s, well past the landing time, and "completed" must still not appear.
    tw.Step(6, 0.125f);
    EXPECT_EQ(events, (std::vector<std::string>{"began", "received"}));
}

TEST_F(Absorber, NullObjectIsAnErrorNamingTheAbsorber) {
    LogCapture log;
    absorber->ReceiveObject(nullptr);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0], "Received object is null in object absorber Spot");
    // The null is rejected before the first event, so listeners never receive a null object.
    EXPECT_TRUE(events.empty());
}

TEST_F(Absorber, LandingSpreadsInsideTheReceiveRadiusOnTheFlat) {
    engine::GameObject& go = *Build(R"([{"name": "Wide", "components": [{"type": "AbsorberTestAbsorber",
        "fields": {"_receiveRadius": 2, "_duration": 0.25, "_rotationDuration": 0.25}}]}])")
                                  .front();
    auto& wide = *go.GetComponent<TestAbsorber>();
    // The landing point is drawn anew on each call, so one sample would prove little.
    for (int i = 0; i < 20; ++i) {
        const glm::vec3 p = wide.GetReceivePosition();
        EXPECT_EQ(p.y, 0.0f);
        // The object stands at the origin without a receive point, so this length is the distance
        // from the centre. The small margin allows for float rounding at the rim.
        EXPECT_LE(glm::length(p), 2.0f + 1e-5f);
    }
}

}  // namespace
}  // namespace resourceobjects_test
