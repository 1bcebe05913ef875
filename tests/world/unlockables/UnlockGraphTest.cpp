/*
 * Each test writes a small table of guids and dependency groups, builds a level from it and drives
 * the static manager, then checks the state, the events, the log or the stored text. A group is
 * met when all its guids are unlocked, and one met group is enough to unlock its entry. Tests that
 * need an earlier save must seed and flush the store before the save objects are built. Tests that
 * check load errors must start the log capture before BuildLevel.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/game/UnlockFixture.h"

using namespace unlock_testing;
using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::LogCapture;

namespace {

using UnlockGraph = UnlockFixture;

// A satisfies B, which satisfies C, and the events come back in reverse: C, B, then A. The
// instance and static events name only A, the guid passed to the call.
TEST_F(UnlockGraph, OneUnlockCascadesDependantsFirstAndRaisesTheGlobalEventsOnceForTheNamedGuid) {
    WriteDatabase({{"A"}, {"B", {{"A"}}}, {"C", {{"B"}}}});
    BuildLevel();
    std::vector<std::string> journal;
    for (const char* guid : {"A", "B", "C"})
        UnlockableManager::SubscribeToUnlockEvent(guid, [&journal, guid] { journal.push_back(guid); });
    // This overload takes no guid and hears the manager's own event, which comes after the
    // per-guid events and before the static ones.
    UnlockableManager::SubscribeToUnlockEvent(
        [&](const ObjectUnlockEventArgs& args) { journal.push_back("instance " + args.Guid); });
    UnlockableManager::ObjectUnlocked.Subscribe([&] { journal.push_back("static"); });
    UnlockableManager::ObjectUnlockedArgs.Subscribe(
        [&](const ObjectUnlockEventArgs& args) { journal.push_back("static args " + args.Name); });

    // B and C appear once each through their own events and add no global lines, so the journal
    // has six entries and not twelve.
    UnlockableManager::UnlockObject("A");
    EXPECT_THAT(journal, ElementsAre("C", "B", "A", "instance A", "static", "static args A"));
    EXPECT_TRUE(UnlockableManager::IsObjectUnlocked("C"));

    journal.clear();
    UnlockableManager::UnlockObject("A");  // the per-guid event never repeats, the global ones do
    EXPECT_THAT(journal, ElementsAre("instance A", "static", "static args A"));
}

// Each case gives T its dependencies, unlocks the listed guids in order and checks whether T
// followed.
TEST_F(UnlockGraph, AnyGroupUnlocksWhenAllItsGuidsAreUnlockedAndEmptyDependenciesNeverDo) {
    struct Case {
        std::vector<std::vector<std::string>> dependencies;
        std::vector<std::string> unlocks;
        bool unlocked;
    };
    // Reads as (A and B) or C: A alone is not enough, A and B work in either order, and C works by
    // itself.
    const std::vector<std::vector<std::string>> andOr = {{"A", "B"}, {"C"}};
    // The count constructor gives one group that holds no guids, which differs from {} with no
    // groups at all. Neither may count as satisfied.
    const std::vector<std::vector<std::string>> oneEmptyGroup(1);
    // In the seventh case the empty group is passed over and A satisfies the second group. In the
    // last, T has no dependencies and is unlocked directly, so an empty list blocks only the
    // automatic way.
    const std::vector<Case> cases = {
        {andOr, {"A"}, false},           {andOr, {"A", "B"}, true},     {andOr, {"B", "A"}, true},
        {andOr, {"C"}, true},            {oneEmptyGroup, {"A", "B", "C"}, false}, {{}, {"A", "B", "C"}, false},
        {{{}, {"A"}}, {"A"}, true},      {{}, {"T"}, true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        // A fresh path for each case is needed, because a reused one would give the design that is
        // already loaded.
        const std::string path = "assets/case" + std::to_string(i) + ".json";
        WriteDatabase({{"A"}, {"B"}, {"C"}, {"T", cases[i].dependencies}}, path);
        BuildLevel();
        for (const auto& guid : cases[i].unlocks) UnlockableManager::UnlockObject(guid);
        EXPECT_EQ(UnlockableManager::IsObjectUnlocked("T"), cases[i].unlocked);
        // BuildLevel adds the manager last, so the back root is the manager. It is destroyed and
        // the world stepped before the next case builds another.
        engine::Destroy(_roots.back());
        tw.Step();
    }
}

TEST_F(UnlockGraph, TheSaveIsReadUnderTheDesignAndWrittenInDatabaseOrder) {
    // A saved false loses to UnlockedByDefault; "New" was added after the
    // save; "Gone" was removed from the design; "Dependant" was saved locked
    // though its group is satisfied now.
    store().SetString(Key("global"), R"({"unlockableData": {"Gone": {"Unlocked": true},
        "Default": {"Unlocked": false}, "Base": {"Unlocked": true}, "Dependant": {"Unlocked": false}}})");
    store().Flush();
    // Dependant is listed before Base, so it must unlock even though the entry it needs comes
    // later in the table.
    WriteDatabase({{"New", {}, true}, {"Default", {}, true}, {"Dependant", {{"Base"}}}, {"Base"}, {"Locked"}});
    // Built after the store is seeded, so the save objects start from the text above.
    CreateSaveObjects();
    BuildLevel();
    EXPECT_TRUE(UnlockableManager::IsObjectUnlocked("Default"));
    EXPECT_TRUE(UnlockableManager::IsObjectUnlocked("Dependant"));
    // Gone is dropped from the written save, while Locked, which the old save lacked, is added as
    // false.
    EXPECT_EQ(Saved(), engine::Json::parse(R"({"New": {"Unlocked": true}, "Default": {"Unlocked": true},
        "Dependant": {"Unlocked": true}, "Base": {"Unlocked": true}, "Locked": {"Unlocked": false}})"));
}

TEST_F(UnlockGraph, UnlocksSurviveARestart) {
    WriteDatabase({{"A"}, {"B", {{"A"}}}, {"C"}});
    BuildLevel();
    UnlockableManager::UnlockObject("A");
    EXPECT_FALSE(store().HasKey(Key("global"))) << "an unlock waits for the save cycle";
    Restart();
    // Compares the exact text, so the entry order and the two-space indent are fixed too. B is
    // true through the cascade from A, and C is written although it is locked.
    EXPECT_EQ(*store().GetString(Key("global")),
              "{\n  \"unlockableData\": {\n    \"A\": {\n      \"Unlocked\": true\n    },\n"
              "    \"B\": {\n      \"Unlocked\": true\n    },\n    \"C\": {\n      \"Unlocked\": false\n    }\n  }\n}");
    EXPECT_TRUE(UnlockableManager::IsObjectUnlocked("A"));
    EXPECT_TRUE(UnlockableManager::IsObjectUnlocked("B"));
    EXPECT_FALSE(UnlockableManager::IsObjectUnlocked("C"));
}

TEST_F(UnlockGraph, AnUnreadableSaveIsReportedAndTheDesignDefaultsApply) {
    // A holds a bare true where an object with "Unlocked" is expected, while B is well formed.
    store().SetString(Key("global"), R"({"unlockableData": {"A": true, "B": {"Unlocked": true}}})");
    store().Flush();
    WriteDatabase({{"A", {}, true}, {"B"}});
    LogCapture log;
    CreateSaveObjects();
    BuildLevel();
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_THAT(log.errors()[0], HasSubstr("Saved unlockable [A] under 'unlockableData' has no boolean \"Unlocked\""));
    // A is unlocked by its default and B by its own saved entry, so one bad entry does not discard
    // its neighbours.
    EXPECT_TRUE(UnlockableManager::IsObjectUnlocked("A"));
    EXPECT_TRUE(UnlockableManager::IsObjectUnlocked("B"));
}

TEST_F(UnlockGraph, AnUnknownGuidIsLoggedReadsLockedAndUnlockingOrSubscribingDoesNothing) {
    WriteDatabase({{"A"}, {"B"}, {"Blocked", {{"A", "Missing"}}}, {"Either", {{"Missing"}, {"B"}}}});
    LogCapture log;
    BuildLevel();
    // One error for each entry that names the missing guid: Blocked and Either.
    ASSERT_EQ(log.errors().size(), 2u);
    EXPECT_THAT(log.errors()[0], HasSubstr("Unlockable with guid:[Missing] was not found! It is a dependency of "
                                           "'Blocked' in 'assets/unlockables.json'"));
    int globalEvents = 0;
    UnlockableManager::ObjectUnlocked.Subscribe([&] { ++globalEvents; });
    // Drops the two load errors, so the count below covers only the calls that follow.
    log.Clear();

    EXPECT_FALSE(UnlockableManager::IsObjectUnlocked("Missing"));
    UnlockableManager::UnlockObject("Missing");
    engine::EventHandle handle = UnlockableManager::SubscribeToUnlockEvent("Missing", [] {});
    // An empty handle converts to false and tells the caller that nothing was subscribed. Passing
    // it to the unsubscribe call is allowed.
    EXPECT_FALSE(handle);
    UnlockableManager::UnsubscribeToUnlockEvent("Missing", handle);
    EXPECT_EQ(globalEvents, 0);
    ASSERT_EQ(log.errors().size(), 3u);
    EXPECT_EQ(log.errors()[1], "Unlockable with guid:[Missing] was not found!");

    UnlockableManager::UnlockObject("A");
    EXPECT_FALSE(UnlockableManager::IsObjectUnlocked("Blocked")) << "the unknown member counts as locked";
    // Either has two groups of one guid each, so B alone satisfies it although the other group
    // can't be met.
    UnlockableManager::UnlockObject("B");
    EXPECT_TRUE(UnlockableManager::IsObjectUnlocked("Either"));
}

// The two Twin entries differ in every other field, so the results show which one was kept: the
// first waits for A, the second would start unlocked.
TEST_F(UnlockGraph, ADuplicateGuidKeepsTheFirstEntryAndIsNamed) {
    WriteDatabase({{"A"}, {"Twin", {{"A"}}, false, "first"}, {"Twin", {}, true, "second"}});
    LogCapture log;
    BuildLevel();
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_THAT(log.errors()[0], HasSubstr("Unlockable guid [Twin] is listed twice in 'assets/unlockables.json' "
                                           "('first' and 'second'); the first entry is kept"));
    EXPECT_EQ(Saved(), engine::Json::parse(R"({"A": {"Unlocked": false}, "Twin": {"Unlocked": false}})"))
        << "the second entry's default is not applied";
    std::string unlockedName;
    UnlockableManager::ObjectUnlockedArgs.Subscribe([&](const ObjectUnlockEventArgs& args) { unlockedName = args.Name; });
    UnlockableManager::UnlockObject("A");
    EXPECT_TRUE(UnlockableManager::IsObjectUnlocked("Twin"));
    // Twin was already unlocked by the cascade, which raised the global event for A only.
    // Unlocking it by name raises that event again, now with Twin's entry, and so reveals the kept
    // name.
    UnlockableManager::UnlockObject("Twin");
    EXPECT_EQ(unlockedName, "first");
    EXPECT_EQ(Saved(), engine::Json::parse(R"({"A": {"Unlocked": true}, "Twin": {"Unlocked": true}})"));
}

}  // namespace
