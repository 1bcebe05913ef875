/*
 * Exercises the event layer: typed channels, counted locks, listeners that forward events to
 * configured responses, and components that fire at moments of an object's life. Each test wires
 * listeners to a source, raises events or changes object state, and compares a recorded journal or
 * call list, so order and repetition are checked along with delivery. Activating an object
 * registers its listener and deactivating it unregisters it, which is why several tests set up
 * objects while they are inactive. Subscriber counts are checked too, to show that listeners
 * really leave.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/events/GameEvent.h"
#include "core/events/LifecycleEvents.h"
#include "core/values/LockSO.h"
#include "core/events/OpenCloseEvent.h"
#include "core/events/ProgressEventsListener.h"
#include "core/events/TypedGameEvent.h"
#include "tests/core/ToolkitFixture.h"

using engine::Json;
using testing::ElementsAre;
using toolkit_test::CallRecorder;

namespace {

struct EventChannels : toolkit_test::ToolkitWorld {};

// Writes its label and the received value to a shared journal, such as "A1", so that one list
// shows the call order across several listeners. The optional onRaised hook runs in the middle of
// a raise, which lets a test change the channel while it is being walked.
class IntListener : public GameEventListenerBase<int> {
public:
    std::string label;
    // Not owned. It must be set before the first raise, since OnEventRaised uses it without a null
    // check.
    std::vector<std::string>* journal = nullptr;
    std::function<void()> onRaised;
    void OnEventRaised(int data) override {
        journal->push_back(label + std::to_string(data));
        if (onRaised) onRaised();
        GameEventListenerBase<int>::OnEventRaised(data);
    }
};

// Returns a listener that is already registered on the channel. The journal and the channel are
// kept by address, so both must outlive the raises.
IntListener& MakeListener(IntEvent& channel, std::string label, std::vector<std::string>& journal) {
    engine::GameObject& go = engine::GameObject::Create(label);
    // Inactive while it is being filled in, because registration happens on activation and needs
    // Event to be set by then.
    go.SetActive(false);
    auto& listener = go.AddComponent<IntListener>();
    listener.label = std::move(label);
    listener.journal = &journal;
    listener.Event = &channel;
    go.SetActive(true);  // registers
    return listener;
}

TEST_F(EventChannels, TypedChannelCallsTheLastRegisteredFirst) {
    auto& channel = AddAsset<IntEvent>("test/channel0.json");
    std::vector<std::string> journal;
    MakeListener(channel, "A", journal);
    IntListener& b = MakeListener(channel, "B", journal);
    MakeListener(channel, "C", journal);
    channel.Raise(1);
    EXPECT_THAT(journal, ElementsAre("C1", "B1", "A1"));

    journal.clear();
    // B sits in the middle of the order, so its removal also shows that the listeners on either
    // side keep their places.
    b.gameObject().SetActive(false);  // unregisters
    channel.Raise(2);
    EXPECT_THAT(journal, ElementsAre("C2", "A2"));
}

TEST_F(EventChannels, ListenerRemovingItselfAndOthersDuringARaise) {
    auto& channel = AddAsset<IntEvent>("test/channel1.json");
    std::vector<std::string> journal;
    IntListener& a = MakeListener(channel, "A", journal);
    IntListener& b = MakeListener(channel, "B", journal);
    IntListener& c = MakeListener(channel, "C", journal);
    IntListener& d = MakeListener(channel, "D", journal);
    IntListener* late = nullptr;
    // C, called second, drops itself, D (already called) and B (still to come),
    // and brings a newcomer that waits for the next raise.
    c.onRaised = [&] {
        channel.UnregisterListener(&c);
        channel.UnregisterListener(&d);
        channel.UnregisterListener(&b);
        late = &MakeListener(channel, "E", journal);
    };
    // The walk runs from last to first: D, then C, whose hook changes the list, then A. Removing
    // D, an entry already passed, must not shift the walk so that A is skipped or C repeated, and
    // B must not be called although it was registered when the raise began.
    channel.Raise(1);
    EXPECT_THAT(journal, ElementsAre("D1", "C1", "A1"));

    journal.clear();
    c.onRaised = nullptr;
    channel.Raise(2);
    // E was registered last and is therefore called first. Together with A it makes up the count
    // of two.
    EXPECT_THAT(journal, ElementsAre("E2", "A2"));
    EXPECT_EQ(channel.ListenerCount(), 2u);
    (void)a;
    (void)late;
}

TEST_F(EventChannels, DuplicateRegistrationIsHeardTwiceAndRemovedOneAtATime) {
    auto& channel = AddAsset<IntEvent>("test/channel2.json");
    std::vector<std::string> journal;
    IntListener& a = MakeListener(channel, "A", journal);
    // A is already registered by its activation, so this adds a second entry for the same pointer.
    channel.RegisterListener(&a);
    channel.Raise(1);
    channel.UnregisterListener(&a);
    channel.Raise(2);
    // The first raise reaches both entries. One unregister takes out a single entry, so the second
    // raise is still heard once.
    EXPECT_THAT(journal, ElementsAre("A1", "A1", "A2"));
}

TEST_F(EventChannels, LockCountsEntriesAndRaisesOnlyAtTheEdges) {
    // The addresses of these variables serve as holder identities; their values play no part.
    const int first = 0, second = 0, stranger = 0;
    enum Op { Lock, Unlock, Clear };
    // Holds are counted: with one holder locking twice, the first Lock raises, the second does
    // not, the first Unlock leaves the lock held, and the second frees it and raises again, which
    // makes 2. An Unlock that leaves the lock free raises even if it was free before, whereas
    // ClearLock on a free lock stays silent. A stranger's Unlock on a held lock neither frees it
    // nor raises.
    const struct {
        const char* name;
        std::vector<std::pair<Op, const void*>> ops;
        std::vector<bool> lockedAfter;
        int raises;
    } cases[] = {
        {"one holder twice", {{Lock, &first}, {Lock, &first}, {Unlock, &first}, {Unlock, &first}}, {true, true, true, false}, 2},
        {"two holders", {{Lock, &first}, {Lock, &second}, {Unlock, &first}, {Unlock, &second}}, {true, true, true, false}, 2},
        {"clear on a free lock", {{Clear, nullptr}}, {false}, 0},
        {"clear on a held lock", {{Lock, &first}, {Lock, &second}, {Clear, nullptr}}, {true, true, false}, 2},
        {"stranger unlocking a free lock", {{Unlock, &stranger}}, {false}, 1},
        {"stranger unlocking a held lock", {{Lock, &first}, {Unlock, &stranger}}, {true, true}, 1},
    };
    for (const auto& c : cases) {
        LockSO lock;
        int raises = 0;
        lock.LockStateChanged.Subscribe([&] { ++raises; });
        std::vector<bool> lockedAfter;
        for (const auto& [op, holder] : c.ops) {
            if (op == Lock) lock.Lock(holder);
            if (op == Unlock) lock.Unlock(holder);
            if (op == Clear) lock.ClearLock();
            // The state is sampled after every operation, so a lock that opens too early is caught
            // even if it ends in the right state.
            lockedAfter.push_back(lock.IsLocked());
        }
        EXPECT_EQ(lockedAfter, c.lockedAfter) << c.name;
        EXPECT_EQ(raises, c.raises) << c.name;
    }
}

TEST_F(EventChannels, ListenersForwardWhileEnabledOnly) {
    auto& panel = AddAsset<OpenCloseEventSO>("test/panel.json");
    auto& lock = AddAsset<LockSO>("test/lock.json");
    auto& ping = AddAsset<GameEvent>("test/ping.json");
    lock.Lock(&panel);  // held before the listener exists: nothing is replayed
    Build(Json::parse(R"([
        {"id": "sink", "name": "sink", "components": [{"type": "CallRecorder"}]},
        {"id": "ears", "name": "ears", "components": [
            {"type": "GameEventListener", "fields": {"Event": {"asset": "test/ping.json"},
                "Response": [{"target": "sink/CallRecorder", "method": "Hit"}]}},
            {"type": "OpenCloseEventListener", "fields": {"OpenCloseEvent": {"asset": "test/panel.json"},
                "ResponseOnOpen": [{"target": "sink/CallRecorder", "method": "HitInt", "arg": 1}],
                "ResponseOnClose": [{"target": "sink/CallRecorder", "method": "HitInt", "arg": 0}]}},
            {"type": "LockEventsListener", "fields": {"_lock": {"asset": "test/lock.json"},
                "_locked": [{"target": "sink/CallRecorder", "method": "HitInt", "arg": 10}],
                "_unlocked": [{"target": "sink/CallRecorder", "method": "HitInt", "arg": 11}]}}]}
    ])"));
    auto& sink = Find<CallRecorder>("sink");
    EXPECT_TRUE(sink.calls.empty());

    ping.Raise();
    panel.RaiseOnOpen();
    panel.RaiseOnClose();
    // The panel held the lock from the start, so this frees it and gives 11, and locking again
    // gives 10.
    lock.Unlock(&panel);
    lock.Lock(&panel);
    EXPECT_THAT(sink.calls, ElementsAre("Hit", "HitInt 1", "HitInt 0", "HitInt 11", "HitInt 10"));

    sink.calls.clear();
    tw.world().FindGameObject("ears")->SetActive(false);
    ping.Raise();
    panel.RaiseOnOpen();
    // The lock is held at this point, so clearing it raises its event; the empty call list shows
    // that the disabled listener no longer hears it.
    lock.ClearLock();
    EXPECT_TRUE(sink.calls.empty());
    // Empty subscriber lists prove that the listeners unsubscribed, not merely that they ignored
    // the calls.
    EXPECT_TRUE(ping.Raised.empty());
    EXPECT_TRUE(lock.LockStateChanged.empty());
}

// A source of progress events, as trigger volumes are.
class FakeProgress : public engine::Behaviour, public IProgressEvents {
public:
    // Public so that the test can raise the events and count subscribers directly, on the same
    // objects the interface hands to the listener.
    engine::Event<> began, completed;
    engine::Event<float> changed, cancelled;
    engine::Event<>& ProgressBegan() override { return began; }
    engine::Event<>& ProgressCompleted() override { return completed; }
    engine::Event<float>& ProgressChanged() override { return changed; }
    engine::Event<float>& ProgressCancelled() override { return cancelled; }
};

TEST_F(EventChannels, ProgressListenerSubscribesByItsMethod) {
    // Has to come before Build, which creates the component from its type name in the JSON.
    engine::TypeRegistry::Instance().Add<FakeProgress>("FakeProgress");
    // The three methods differ in when the listener subscribes and leaves. Method 0 subscribes at
    // creation and stays until destruction, 1 subscribes by the end of the first step and also
    // stays until destruction, and 2 subscribes at creation but leaves on every disable.
    for (int method : {0, 1, 2}) {
        SCOPED_TRACE(method);
        // Sinks and sources of earlier rounds stay in the world, so the prefix keeps names
        // distinct and Find returns the objects of this round.
        const std::string id = "m" + std::to_string(method);
        Build(Json::parse(R"([{"id": "sink", "name": ")" + id + R"(sink", "components": [{"type": "CallRecorder"}]},
            {"id": "source", "name": ")" + id + R"(source", "components": [{"type": "FakeProgress"}]},
            {"id": "ears", "name": ")" + id + R"(ears", "components": [{"type": "ProgressEventsListener", "fields": {
                "_subscribeMethod": )" + std::to_string(method) + R"(, "_progressEventsObject": {"ref": "source"},
                "OnProgressBegin": [{"target": "sink/CallRecorder", "method": "Hit"}],
                "OnProgressChange": [{"target": "sink/CallRecorder", "method": "HitFloat"}],
                "OnProgressCancel": [{"target": "sink/CallRecorder", "method": "HitFloat"}],
                "OnProgressComplete": [{"target": "sink/CallRecorder", "method": "HitInt", "arg": 1}]}}]}])"));
        auto& source = Find<FakeProgress>(id + "source");
        auto& sink = Find<CallRecorder>(id + "sink");
        auto& ears = Find<ProgressEventsListener>(id + "ears");
        // Only creation has happened: subscribed already only with AwakeDestroy.
        EXPECT_EQ(source.began.size(), method == 1 ? 0u : 1u);
        tw.Step();
        // Turning the listener off and on must not leave a second subscription behind, nor lose
        // the one it had.
        ears.SetEnabled(false);
        ears.SetEnabled(true);
        EXPECT_EQ(source.began.size(), 1u);  // once, whatever the method
        source.began.Raise();
        source.changed.Raise(0.5f);
        source.cancelled.Raise(0.25f);
        source.completed.Raise();
        // Begin and complete pass on what was configured, while change and cancel pass on the
        // float they were raised with.
        EXPECT_THAT(sink.calls, ElementsAre("Hit", "HitFloat 0.500000", "HitFloat 0.250000", "HitInt 1"));

        ears.SetEnabled(false);
        EXPECT_EQ(source.began.size(), method == 2 ? 0u : 1u);
        // Whatever the method, destruction has to clear all four events, or the source would be
        // left calling a listener that is gone.
        engine::Destroy(ears.gameObject());
        tw.Step();
        EXPECT_TRUE(source.began.empty() && source.changed.empty() && source.cancelled.empty() && source.completed.empty());
    }
}

TEST_F(EventChannels, PlayDelayedPlaysOnceAfterTheDelay) {
    engine::GameObject& go = engine::GameObject::Create("player");
    auto& playable = go.AddComponent<PlayableEvent>();
    int played = 0;
    playable.Event.AddListener([&] { ++played; });
    tw.Step();
    playable.PlayDelayed(2);
    tw.StepSeconds(1.9);
    EXPECT_EQ(played, 0);
    // 1.9 s plus 0.2 s passes the delay of 2. The further 3 s would reveal a timer that repeats.
    tw.StepSeconds(0.2);
    EXPECT_EQ(played, 1);
    tw.StepSeconds(3);
    EXPECT_EQ(played, 1);
}

TEST_F(EventChannels, LifecycleForwardersFollowTheirMoments) {
    std::vector<std::string> journal;
    engine::GameObject& go = engine::GameObject::Create("watched");
    // Inactive while the callbacks are attached, so that "created" and "enabled" do not fire
    // before anyone listens.
    go.SetActive(false);
    go.AddComponent<CreatedEvent>().Event.AddListener([&] { journal.push_back("created"); });
    go.AddComponent<FirstFrameEvent>().Event.AddListener([&] { journal.push_back("first frame"); });
    auto& both = go.AddComponent<EnabledDisabledEvent>();
    both.EnableEvent.AddListener([&] { journal.push_back("enabled"); });
    both.DisableEvent.AddListener([&] { journal.push_back("disabled"); });
    go.AddComponent<DestroyedEvent>().Event.AddListener([&] { journal.push_back("destroyed"); });
    go.SetActive(true);
    // Two steps, to show that "first frame" fires once and not on every frame.
    tw.Step(2);
    go.SetActive(false);
    // Enabling again repeats "enabled" but neither "created" nor "first frame".
    go.SetActive(true);
    // Destroying an active object disables it first, hence "disabled" ahead of "destroyed" at the
    // end of the journal.
    engine::Destroy(go);
    tw.Step();
    EXPECT_THAT(journal, ElementsAre("created", "enabled", "first frame", "disabled", "enabled", "disabled", "destroyed"));
}

}  // namespace
