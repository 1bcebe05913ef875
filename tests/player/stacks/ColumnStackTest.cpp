/*
 * Runs single-column stacks on a hand-stepped clock and checks what happens to crates from arrival
 * to removal. The usual path is to build a stack from JSON field overrides, attach an EventLog,
 * hand in crates and step time to a chosen point in their flights before asserting. The log keeps
 * landings apart from its text lines, so a test can clear one and still count the other. Order
 * matters throughout: a log only knows what happened after it began to listen, and landings come
 * only when the clock is stepped or a removal cuts a flight short.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "player/stacks/ObjectStackExtensions.h"
#include "shell/animation/SharedPunchscaleAnimation.h"
#include "shell/effects/PlayableManager.h"
#include "shell/effects/PlayablePooledParticleSystem.h"
#include "tests/player/stacks/StackFixture.h"

using namespace stacks_test;

namespace {

// Seconds one flight is taken to last. No column here overrides its receive settings, so this has
// to agree with the stack's default duration.
constexpr float kFlight = 0.5f;

using ColumnStackTest = StackWorld;

TEST_F(ColumnStackTest, ThreeArrivalsAimAtTheNextSlotsAndEachLandsOnceAtTheEndOfItsFlight) {
    auto& column = Stack<StackableSingleColumnStack>("StackableSingleColumnStack");
    EventLog log;
    log.Listen(column);
    StackableObject* crates[] = {Crate("a"), Crate("b"), Crate("c")};
    for (StackableObject* crate : crates) {
        column.ReceiveObject(crate);
        tw.StepSeconds(0.1);  // the first is still flying when the third comes
    }
    // Only 0.3 s have passed and no flight is over, yet all three crates count. Membership begins
    // at ReceiveObject, and the waitlist holds those still in the air.
    EXPECT_EQ(column.ObjectCount(), 3);
    EXPECT_TRUE(log.completed.empty());
    EXPECT_EQ(column.ReceiveWaitlist().size(), 3u);

    // The third crate left at 0.2 s and is due at 0.7 s; this step takes the clock from 0.3 to
    // 0.8. The further second would expose a second landing.
    tw.StepSeconds(kFlight);
    tw.StepSeconds(1);
    // Slots are 0.25 apart by default, so index 2 rests at 2 * 0.25 = 0.5.
    const float heights[] = {0, 0.25f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(crates[i]->transform().parent(), &column.transform());
        EXPECT_NEAR(crates[i]->transform().localPosition().y, heights[i], 1e-4f) << i;
        EXPECT_NEAR(crates[i]->transform().localPosition().x, 0, 1e-4f) << i;
        EXPECT_EQ(log.Completions(crates[i]), 1) << i;
    }
    EXPECT_EQ(log.completed, (std::vector<StackableObject*>{crates[0], crates[1], crates[2]}));
    EXPECT_TRUE(column.ReceiveWaitlist().empty());
    // This is the highest occupied slot, index 2, not the next free one.
    EXPECT_EQ(column.TopObjectPosition(), glm::vec3(0, 0.5f, 0));

    column.ReceiveObject(nullptr);
    EXPECT_EQ(column.ObjectCount(), 3) << "a null arrival is ignored";
}

// The parameter sets _animateAdjustment: true lets the remaining objects travel to their new
// slots, false moves them there at once.
class TakeFromBottomTest : public StackWorld, public testing::WithParamInterface<bool> {};

TEST_P(TakeFromBottomTest, TakingIndexZeroClosesTheGapAndTheFlyingObjectLandsExactlyOnce) {
    const bool animated = GetParam();
    auto& column = Stack<StackableSingleColumnStack>(
        "StackableSingleColumnStack", std::string(R"("_animateAdjustment": )") + (animated ? "true" : "false") +
                                          R"(, "_adjustAnimationSettings": {"TravelType": 1, "Duration": 0.3, "RotationDuration": 0.3})");
    StackableObject *a = Crate("a"), *b = Crate("b"), *c = Crate("c");
    column.ReceiveObject(a);
    column.ReceiveObject(b);
    // 0.6 s outlasts the flights of a and b, so c is the only crate in the air when the bottom one
    // is taken.
    tw.StepSeconds(kFlight + 0.1);
    column.ReceiveObject(c);
    tw.StepSeconds(0.1);  // c is a fifth of the way
    // Listening starts after a and b have landed, so their landings are not in the log and its
    // first line must be the give.
    EventLog log;
    log.Listen(column);

    // Removing index 0 shifts the others down one slot: b goes from 0.25 to 0, and c's target
    // drops from 0.5 to 0.25.
    EXPECT_EQ(column.GetObject(0), a);
    EXPECT_EQ(log.lines.front(), "give:a");
    EXPECT_EQ(column.GetObjectList(), (std::vector<StackableObject*>{b, c}));
    EXPECT_EQ(log.Completions(b), 0) << "b had landed already";
    // The 0.3 s adjusting travel takes over from c's first flight. At 0.2 s it is still under way,
    // at 0.35 s it is over.
    if (animated) {
        EXPECT_EQ(log.Completions(c), 0) << "lands at the end of the adjusting travel";
        tw.StepSeconds(0.2);
        EXPECT_EQ(log.Completions(c), 0);
        tw.StepSeconds(0.15);
    }
    // Without animation no time has been stepped since the take, so c must have landed inside
    // GetObject itself.
    EXPECT_EQ(log.Completions(c), 1);
    EXPECT_NEAR(b->transform().localPosition().y, 0, 1e-4f);
    EXPECT_NEAR(c->transform().localPosition().y, 0.25f, 1e-4f);
    tw.StepSeconds(1);  // past where c's first flight would have ended
    EXPECT_EQ(log.Completions(c), 1);
    EXPECT_NEAR(c->transform().localPosition().y, 0.25f, 1e-4f);
    EXPECT_TRUE(column.ReceiveWaitlist().empty());
}

INSTANTIATE_TEST_SUITE_P(Adjustment, TakeFromBottomTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Animated" : "AtOnce"; });

TEST_F(ColumnStackTest, TakingEveryObjectCutsTheirFlightsShortSoNothingLandsLaterOrTwice) {
    auto& column = Stack<StackableSingleColumnStack>("StackableSingleColumnStack");
    EventLog log;
    log.Listen(column);
    StackableObject *a = Crate("a"), *b = Crate("b"), *c = Crate("c");
    column.ReceiveObject(a);
    // Lands a, so the take below meets one resting crate and two flying ones.
    tw.StepSeconds(kFlight + 0.1);
    column.ReceiveObject(b);
    column.ReceiveObject(c);
    tw.StepSeconds(0.1);
    // Clears the text lines only. The completed list keeps a's landing, which the count of one
    // further down relies on.
    log.lines.clear();

    const std::vector<StackableObject*> taken = column.GetEveryObject();
    EXPECT_EQ(taken, (std::vector<StackableObject*>{a, b, c}));
    EXPECT_EQ(log.lines, std::vector<std::string>{"giveAll:3"}) << "once, and no single gives";
    EXPECT_FALSE(column.HasObject());
    EXPECT_TRUE(column.ReceiveWaitlist().empty());
    EXPECT_FALSE(b->AnimationHandler().IsAnimating());
    // A world position, so the comparison after the extra second does not depend on the crate's
    // parent.
    const glm::vec3 cutAt = c->transform().position();
    tw.StepSeconds(1);
    EXPECT_EQ(log.Completions(b) + log.Completions(c), 0);
    EXPECT_EQ(c->transform().position(), cutAt) << "left where it was taken";

    // Handed on, each lands once in its new stack.
    auto& other = Stack<StackableSingleColumnStack>("StackableSingleColumnStack");
    EventLog otherLog;
    otherLog.Listen(other);
    for (StackableObject* crate : taken) other.ReceiveObject(crate);
    tw.StepSeconds(1);
    for (StackableObject* crate : taken) EXPECT_EQ(otherLog.Completions(crate), 1);
    // The first log still listens to the old column, so a size of one also shows that landings in
    // the new stack are not announced by the old one.
    EXPECT_EQ(log.completed.size(), 1u) << "only a's first landing";

    // Emptying an empty stack still raises its event, with a count of zero, while a single take
    // just returns null.
    log.lines.clear();
    EXPECT_TRUE(column.GetEveryObject().empty());
    EXPECT_EQ(log.lines, std::vector<std::string>{"giveAll:0"});
    EXPECT_EQ(column.GetObject(), nullptr);
}

TEST_F(ColumnStackTest, ACrateGivenBackToItsPoolInFlightNeverLandsAnywhere) {
    StackableObjectPool& pool = Pool();
    StackableObject* crate = pool.GetObject();
    bool landed = false;
    // The flight is started on the crate's own handler with no stack involved, so the callback
    // alone tells whether it ever finished.
    crate->AnimationHandler().BeginAnimation(engine::Tween::LocalMove(crate->transform(), {0, 1, 0}, kFlight),
                                             [&] { landed = true; });
    tw.StepSeconds(0.1);
    crate->ReturnToPool();
    EXPECT_FALSE(crate->AnimationHandler().IsAnimating());
    tw.StepSeconds(1);
    EXPECT_FALSE(landed);
    // Getting the same crate again shows that it really went back to the pool.
    EXPECT_EQ(pool.GetObject(), crate);
}

TEST_F(ColumnStackTest, InitializingPlacesObjectsAtOnceWithoutEventsAndSearchesGoFromTheBottom) {
    auto& column = Stack<StackableSingleColumnStack>("StackableSingleColumnStack",
                                                     R"("_startingObjectOffset": [0, 1, 0], "_objectOffset": [0, 0.5, 0.1])");
    EventLog log;
    log.Listen(column);
    std::vector<StackableObject*> crates;
    for (const char* name : {"w", "x", "w", "x", "y"}) crates.push_back(Crate(name));
    column.InitializeWithObjects(crates);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(column.ObjectCount(), 5);
    // Index 4 lies at the starting offset plus four steps: y = 1 + 4 * 0.5 = 3 and z = 4 * 0.1 =
    // 0.4.
    EXPECT_EQ(crates[4]->transform().localPosition(), glm::vec3(0, 3, 0.4f));
    EXPECT_FALSE(crates[4]->AnimationHandler().IsAnimating());

    auto named = [](const char* name) {
        return [name](StackableObject* o) { return o->gameObject().name() == name; };
    };
    // From the bottom the names are w, x, w, x, y, so x is found first at 1 and last at 3. No
    // match gives -1.
    EXPECT_EQ(ObjectStackExtensions::FindFirstIndex(column, named("x")), 1);
    EXPECT_EQ(ObjectStackExtensions::FindLastIndex(column, named("x")), 3);
    EXPECT_EQ(ObjectStackExtensions::FindFirstIndex(column, named("z")), -1);
    EXPECT_EQ(ObjectStackExtensions::FindLastIndex(column, named("z")), -1);

    // The capture has to exist before the bad call. Index 7 of five objects gives null and one
    // logged error, and removes nothing.
    testing_support::LogCapture capture;
    EXPECT_EQ(column.GetObject(7), nullptr);
    EXPECT_EQ(capture.errors().size(), 1u);
    EXPECT_EQ(column.ObjectCount(), 5);
}

// A column that notes when its own landing steps run.
class RecordingColumn : public StackableSingleColumnStack {
public:
    // Not owned. It must be set before the first landing, because the overrides write through it
    // unchecked.
    std::vector<std::string>* calls = nullptr;
    static void Reflect(engine::TypeBuilder<RecordingColumn>& t) {
        t.Base<StackableSingleColumnStack>("StackableSingleColumnStack");
    }

protected:
    // Each override notes its name and then forwards to the base, so the real effect, waitlist and
    // pulse still run and the listener in the test can check their results.
    void PlayReceiveEffectPlayable(StackableObject* o) override {
        calls->push_back("effect");
        StackableSingleColumnStack::PlayReceiveEffectPlayable(o);
    }
    void RemoveObjectFromReceiveWaitlist(StackableObject* o) override {
        calls->push_back("waitlist");
        StackableSingleColumnStack::RemoveObjectFromReceiveWaitlist(o);
    }
    void PlayReceivePulseAnimation(StackableObject* o) override {
        calls->push_back("pulse");
        StackableSingleColumnStack::PlayReceivePulseAnimation(o);
    }
};

TEST_F(ColumnStackTest, ALandingRunsTheEffectTheWaitlistAndThePulseBeforeOutsideListeners) {
    // The type must be registered before a stack is built from its name.
    engine::TypeRegistry::Instance().Add<RecordingColumn>("StackTestRecordingColumn");
    AddTemplate("templates/land.json", R"({"id": "p", "name": "Land", "components": [
        {"type": "ParticleSystem", "fields": {"_playOnAwake": false, "_looping": false, "_rateOverTime": 0}},
        {"type": "PlayablePooledParticleSystem", "fields": {"particles": {"ref": "p/ParticleSystem"}}}]})");
    auto db = std::make_unique<PlayablePooledObjectDatabase>();
    // The key "land" is what the column's _receiveEffectPlayableId refers to.
    db->Entries().push_back({"land", assets.templates.at("templates/land.json").get(), 4, 10});
    assets.assets["assets/effects.json"] = std::move(db);
    assets.assets["assets/pulse.json"] = std::make_unique<SharedPunchscaleAnimation>();
    Build(R"([{"name": "Effects", "components": [{"type": "PlayableManager",
        "fields": {"_objectPoolDatabase": {"asset": "assets/effects.json"}}}]}])");

    auto& column = Stack<RecordingColumn>("StackTestRecordingColumn",
                                          R"("_receiveEffectPlayableId": "land", "_receivePulseAnimation": {"asset": "assets/pulse.json"})");
    std::vector<std::string> calls;
    column.calls = &calls;
    StackableObject* crate = Crate("a");
    // Starts at a value no count can have, so a listener that never ran would show.
    int countWhenReceived = -1;
    column.ObjectReceiveBegan().Subscribe([&](StackableObject*) { calls.push_back("began"); });
    column.ObjectReceived().Subscribe([&](StackableObject*) {
        calls.push_back("received");
        countWhenReceived = column.ObjectCount();
    });
    // Runs last in the landing, so the effect and the pulse must already be active here.
    column.ObjectReceiveCompleted().Subscribe([&](StackableObject* o) {
        calls.push_back("outside");
        EXPECT_EQ(PlayableManager::GetPool("land")->pool().CountActive(), 1) << "the landing effect plays";
        EXPECT_TRUE(engine::Tween::IsTweening(&column.transform())) << "the stack pulses";
        EXPECT_EQ(o, crate);
    });
    column.ReceiveObject(crate);
    tw.StepSeconds(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"began", "received", "effect", "waitlist", "pulse", "outside"}));
    EXPECT_EQ(countWhenReceived, 1);
}

}  // namespace
