/*
 * Tests the helpers through which game code finds shared objects and runs work later: the service
 * locator, the Singleton base, delayed and repeating actions, and a registration list. The locator
 * holds one instance per interface type in static state, which outlives a test, so its test ends
 * with the slot empty. Components live in a TestWorld that is created first, and delayed actions
 * run when that world is stepped, whereas RepeatingInvoker is advanced by hand through Tick.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/services/DelayedAction.h"
#include "core/services/RegistrationManager.h"
#include "core/services/ServiceLocator.h"
#include "core/services/Singleton.h"
#include "tests/support/TestWorld.h"

using testing::ElementsAre;
using testing_support::LogCapture;
using testing_support::TestWorld;
using ZanthGames::Services::ServiceLocator;

namespace {

// The locator's slot belongs to this type, not to the concrete Greeter, and its name is what the
// logged messages show.
class IGreeter {
public:
    virtual ~IGreeter() = default;
};
class Greeter : public IGreeter {};

class Boss : public Singleton<Boss> {
public:
    static void Reflect(engine::TypeBuilder<Boss>& t) { t.Base<Singleton<Boss>>("Singleton<Boss>"); }
};

TEST(ServiceLocatorTest, FourMessagesAndSlotRules) {
    LogCapture log;
    Greeter first, second;
    EXPECT_EQ(ServiceLocator::Get<IGreeter>(), nullptr);
    ServiceLocator::Register<IGreeter>(&first);
    // Registering the instance that is already there still counts as a replacement and warns, so
    // this line and the next give the two warnings.
    ServiceLocator::Register<IGreeter>(&first);
    ServiceLocator::Register<IGreeter>(&second);
    // The slot now holds second, so first may not clear it: the call logs an error and changes
    // nothing.
    ServiceLocator::Unregister<IGreeter>(&first);
    EXPECT_EQ(ServiceLocator::Get<IGreeter>(), &second);
    ServiceLocator::Unregister<IGreeter>(&second);
    // The slot is already empty here, which has its own message, distinct from the one for a wrong
    // instance.
    ServiceLocator::Unregister<IGreeter>(&second);
    EXPECT_THAT(log.errors(),
                ElementsAre("Service retrieval error: The requested service instance of type IGreeter is null. Unable "
                            "to retrieve the service.",
                            "Service unregistration error: The provided instance of type IGreeter does not match the "
                            "registered instance. Unregistration failed.",
                            "Service unregistration error: The existing instance of type IGreeter is null. "
                            "Unregistration failed."));
    EXPECT_THAT(log.warnings(),
                ElementsAre("Service registration warning: A service of type IGreeter is already registered. The "
                            "existing instance will be replaced.",
                            "Service registration warning: A service of type IGreeter is already registered. The "
                            "existing instance will be replaced."));
}

TEST(SingletonTest, SecondInstanceDestroysItsOwnObject) {
    TestWorld tw;
    engine::TypeRegistry::Instance().Add<Boss>("Boss");
    auto& a = engine::GameObject::Create("a");
    Boss& first = a.AddComponent<Boss>();
    auto& b = engine::GameObject::Create("b");
    b.AddComponent<Boss>();
    // The Ref turns false once its object is destroyed, so it can be checked after the step, when
    // a plain reference would dangle.
    engine::Ref<engine::GameObject> second(&b);
    tw.Step();
    EXPECT_EQ(Boss::Instance(), &first);
    EXPECT_FALSE(second);
    EXPECT_EQ(first.executionOrder(), -200);
}

TEST(DelayedActionTest, ActionQueuedDuringThePassRunsInTheSamePassAndThrowersAreLogged) {
    TestWorld tw;
    LogCapture log;
    engine::GameObject::Create("delayed").AddComponent<DelayedAction>();
    std::vector<std::string> calls;
    DelayedAction::ExecuteOnNextUpdate([&] {
        calls.push_back("first");
        // Queued from inside a running action, and the one that queued it then throws; it must
        // still run in this same pass.
        DelayedAction::ExecuteOnNextUpdate([&] { calls.push_back("second"); });
        throw std::runtime_error("oops");
    });
    DelayedAction::ExecuteInSeconds(0.5f, [&] { calls.push_back("later"); });
    tw.Step();
    EXPECT_THAT(calls, ElementsAre("first", "second"));
    EXPECT_THAT(log.errors(), ElementsAre("Exception was thrown while executing action, Exception: oops"));
    // The first step lasted less than 0.5 s, so later is still waiting until this one.
    tw.StepSeconds(0.5);
    EXPECT_THAT(calls, ElementsAre("first", "second", "later"));
}

TEST(RepeatingInvokerTest, FiresWhenStrictlyPastTheIntervalAndRestartsFromZero) {
    int fired = 0;
    bool on = true;
    // The interval and the condition are passed as functions, so a caller can change either while
    // the invoker is in use.
    RepeatingInvoker invoker([] { return 1.0f; }, [&] { return on; }, [&] { ++fired; });
    invoker.Tick(0.4f);
    // Two ticks add up to 0.8, still short of the interval of 1.
    invoker.Tick(0.4f);
    EXPECT_EQ(fired, 0);
    invoker.Tick(0.4f);  // 1.2 > 1
    EXPECT_EQ(fired, 1);
    on = false;
    // Five ticks add up to 2.0, well past the interval, so only the false condition holds the
    // action back.
    for (int i = 0; i < 5; ++i) invoker.Tick(0.4f);
    EXPECT_EQ(fired, 1);
}

TEST(RegistrationManagerTest, DuplicatesListedTwiceOneDeregisterRemovesOne) {
    TestWorld tw;
    // The list holds pointers, so a plain int can stand in for a room, and its address is what
    // Register and Deregister compare.
    auto& registry = engine::GameObject::Create("rooms").AddComponent<RegistrationManager<int>>();
    int room = 1;
    registry.Register(&room);
    registry.Register(&room);
    registry.Deregister(&room);
    EXPECT_EQ(registry.Registered().size(), 1u);
}

}  // namespace
