// Whatever game code throws, standard or not, is logged and the frame goes on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/CallbackList.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::LogCapture;
using testing_support::TestWorld;

namespace {

struct Oddity {};  // deliberately not a std::exception

// Fails in three places in each Update. The throw at the end is reached only if Raise and Invoke
// contain the exceptions of their handlers.
class Thrower : public Behaviour {
public:
    Event<> event;
    CallbackList<> callbacks;
    void Update() override {
        event.Raise();
        callbacks.Invoke();
        throw Oddity{};
    }
    // The condition throws when the wait is evaluated, outside Update. The lambda spells out bool
    // because a body that only throws would be deduced as void.
    Routine WaitForNothing() {
        co_await WaitUntil([]() -> bool { throw 7; });
    }
};

// The bystander: its counts show whether the update and late update passes still reach other
// behaviours after the failures.
class Counter : public Behaviour {
public:
    int updates = 0;
    int lateUpdates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};

TEST(ErrorBoundary, NonStandardThrowsAreLoggedWithTheirTypeAndTheFrameGoesOn) {
    TestWorld tw;
    LogCapture log;
    GameObject& go = GameObject::Create("thrower");
    Thrower& thrower = go.AddComponent<Thrower>();
    Counter& counter = GameObject::Create("counter").AddComponent<Counter>();
    // A thrown string is logged by its text, whereas the double, the int and Oddity below are
    // logged by type name.
    thrower.event.Subscribe([] { throw std::string("handler text"); });
    // The entry is built by hand: target and method supply the names in the log message, and call
    // is the code that runs.
    CallbackList<>::Entry entry;
    entry.target.Reset(&thrower);
    entry.method = "Explode";
    entry.call = [](Object*) { throw 3.5; };
    thrower.callbacks.AddEntry(std::move(entry));
    thrower.StartRoutine(thrower.WaitForNothing());

    EXPECT_NO_THROW(tw.Step());
    EXPECT_EQ(counter.updates, 1);
    EXPECT_EQ(counter.lateUpdates, 1);
    EXPECT_EQ(tw.world().routines().RunningCount(), 0u);  // the failing wait ends its routine
    // Exactly four errors are expected, one for each failing place; the order in which they arrive
    // is left open.
    EXPECT_THAT(log.errors(),
                testing::UnorderedElementsAre(testing::HasSubstr("event handler: handler text"),
                                              testing::HasSubstr("callback 'Explode' of 'thrower': a thrown value of type double"),
                                              testing::HasSubstr("Update of 'thrower': a thrown value of type (anonymous namespace)::Oddity"),
                                              testing::HasSubstr("wait condition of 'thrower': a thrown value of type int")));

    log.Clear();
    EXPECT_NO_THROW(tw.Step());
    EXPECT_EQ(counter.updates, 2);
    EXPECT_EQ(log.errors().size(), 3u);  // the routine is gone; the rest throws again
}

TEST(ErrorBoundary, LifecycleCallbackThrowingANonStandardValueLeavesTheLifecycleWhole) {
    // Throws from both ends of the lifecycle. Awake runs inside AddComponent on an active object,
    // so its exception must be caught there for the call to return the component.
    class Fragile : public Behaviour {
    public:
        int starts = 0;
        void Awake() override { throw 1; }
        void Start() override { ++starts; }
        void OnDestroy() override { throw "gone"; }
    };
    TestWorld tw;
    LogCapture log;
    GameObject& go = GameObject::Create("fragile");
    Fragile& fragile = go.AddComponent<Fragile>();
    tw.Step();
    // A failed Awake does not disable the component: Start still runs, and runs once.
    EXPECT_EQ(fragile.starts, 1);
    Destroy(go);
    EXPECT_NO_THROW(tw.Step());
    // Here the order counts. The thrown string literal is logged by its text, the int by its type.
    EXPECT_THAT(log.errors(), testing::ElementsAre(testing::HasSubstr("Awake of 'fragile': a thrown value of type int"),
                                                   testing::HasSubstr("OnDestroy of 'fragile': gone")));
}

}  // namespace
