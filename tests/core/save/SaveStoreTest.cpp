/*
 * Drives saves from the static SaveManager calls down to the text that lands in the key-value
 * store. CreateSaveObjects opens the databases from what the store already holds; uploads then
 * change them in memory, and ForceSave, the auto-save tick or an application pause writes them
 * out. A database is one entry, a JSON object under a prefixed key: id 0 is global, 1 is level1
 * and 2 is level2. The manager and each database carry separate dirty flags, and several tests
 * depend on the two disagreeing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/game/SaveFixture.h"

using namespace save_testing;
using testing::HasSubstr;
using testing_support::LogCapture;

namespace {

// Reflect gives the JSON member names, and the saved text lists them in the order of these Field
// calls.
struct Reward {
    int coins = 0;
    float multiplier = 1.0f;
    std::string name;
    static void Reflect(engine::TypeBuilder<Reward>& t) {
        t.Field("coins", &Reward::coins).Field("multiplier", &Reward::multiplier).Field("name", &Reward::name);
    }
};

using SaveStore = SaveFixture;

TEST_F(SaveStore, EntryIsTheIndentedObjectUnderThePrefixedKey) {
    CreateSaveObjects();
    SaveManager::Upload("k", 5, 1);
    SaveManager::Upload("f", 1.0f, 1);
    // A float is written in its own shortest form: 0.1f must come out as 0.1, not as the longer
    // digits it has when widened to double.
    SaveManager::Upload("g", 0.1f, 1);
    // Byte arrays are stored as Base64 text: 1, 2, 255 are the bits 000000 010000 001011 111111,
    // which spell AQL/.
    SaveManager::Upload("bytes", SaveSystem::ByteArray{{1, 2, 255}}, 1);
    SaveManager::Upload("reward", Reward{3, 2.5f, "gift"}, 1);
    SaveManager::ForceSave();
    EXPECT_EQ(*store().GetString(Key("level1")),
              "{\n  \"k\": 5,\n  \"f\": 1.0,\n  \"g\": 0.1,\n  \"bytes\": \"AQL/\",\n  \"reward\": {\n    \"coins\": 3,\n"
              "    \"multiplier\": 2.5,\n    \"name\": \"gift\"\n  }\n}");
    EXPECT_FALSE(store().HasKey(Key("global")));  // never made dirty, never written
}

TEST_F(SaveStore, ValuesRoundTripAcrossARestart) {
    CreateSaveObjects();
    SaveManager::Upload("reward", Reward{7, 0.5f, "x"});
    SaveManager::Upload("list", std::vector<int>{1, 2, 3}, 2);
    SaveManager::ForceSave();
    // Ending the world and reopening the store drops what was held in memory, so the downloads
    // below can succeed only from the written entries.
    tw.world().Shutdown();
    OpenStore();
    CreateSaveObjects();
    const Reward r = SaveManager::Download<Reward>("reward");
    EXPECT_EQ(r.coins, 7);
    EXPECT_EQ(r.multiplier, 0.5f);
    // The id must match the one used for the upload; the list went to database 2 and the reward to
    // the default one.
    EXPECT_EQ(SaveManager::Download<std::vector<int>>("list", 2), (std::vector<int>{1, 2, 3}));
}

TEST_F(SaveStore, ReUploadKeepsMemberPlaceNewKeysAppend) {
    CreateSaveObjects();
    SaveManager::Upload("a", 1);
    SaveManager::Upload("b", 2);
    // Uploading an existing key replaces its value where it stands, so a stays ahead of b, while c
    // goes to the end.
    SaveManager::Upload("a", 3);
    SaveManager::Upload("c", 4);
    SaveManager::ForceSave();
    EXPECT_EQ(*store().GetString(Key("global")), "{\n  \"a\": 3,\n  \"b\": 2,\n  \"c\": 4\n}");
}

TEST_F(SaveStore, DownloadDefaultsAndTryDownloadOfNull) {
    LogCapture log;
    CreateSaveObjects();
    EXPECT_EQ(SaveManager::Download<int>("missing"), 0);
    SaveManager::Upload("n", 5);
    SaveSystem::Internal::InternalSaveHandler::GetDatabaseByIdOrDefault(0)->UploadJson("nothing", engine::Json());
    // A failed TryDownload still overwrites its output with a default-constructed value, so a
    // caller cannot preset a fallback and expect to keep it.
    std::string text = "unchanged";
    EXPECT_FALSE(SaveManager::TryDownload("missing", text));
    EXPECT_EQ(text, "");
    int n = 0;
    EXPECT_TRUE(SaveManager::TryDownload("n", n));
    EXPECT_EQ(n, 5);
}

TEST_F(SaveStore, RejectedUploadsLogAndLeaveTheDatabase) {
    LogCapture log;
    CreateSaveObjects();
    SaveManager::Upload("  ", 1);
    SaveManager::Upload("k", engine::Json());
    EXPECT_THAT(log.errors(), testing::ElementsAre(
                                  "You are trying to save an object with a key that is null or whitespace. Key[  ]",
                                  "You are trying to save a null object for database key k"));
    EXPECT_TRUE(SaveManager::Instance()->IsDirty());  // the facade marked it before the refusal
    // The database's own flag shows that neither value got through, although the manager's flag is
    // already set.
    EXPECT_FALSE(SaveSystem::Internal::InternalSaveHandler::GetDatabaseByIdOrDefault(0)->IsDirty());
}

TEST_F(SaveStore, DeleteAloneWaitsForAnotherTrigger) {
    CreateSaveObjects(/*autoSave=*/true);
    SaveManager::Upload("a", 1);
    SaveManager::Upload("b", 2);
    tw.StepSeconds(1.1);  // the auto-save writes both
    SaveManager::Delete("a");
    tw.StepSeconds(2.1);  // ticks find the manager clean: nothing written
    EXPECT_EQ(*store().GetString(Key("global")), "{\n  \"a\": 1,\n  \"b\": 2\n}");
    // A pause writes even though the manager is clean, and this is how the deletion finally
    // reaches the store.
    tw.engine().SetApplicationPaused(true);
    EXPECT_EQ(*store().GetString(Key("global")), "{\n  \"b\": 2\n}");
}

TEST_F(SaveStore, AutoSaveRunsOnRealTimeEvenWhenPaused) {
    CreateSaveObjects(true);
    // With the time scale at zero, scaled time stands still, so a write can come only from a timer
    // on real time. It is due between 0.9 s, where nothing is stored yet, and 1.1 s.
    engine::Time::SetTimeScale(0);
    SaveManager::Upload("a", 1);
    tw.StepSeconds(0.9);
    EXPECT_FALSE(store().HasKey(Key("global")));
    tw.StepSeconds(0.2);
    EXPECT_TRUE(store().HasKey(Key("global")));
}

TEST_F(SaveStore, EmptyEntryOpensEmptyAndWritesBraces) {
    CreateSaveObjects();
    // The database is marked directly because one that was never dirty gets no entry at all, as
    // the first test shows for global.
    SaveSystem::Internal::InternalSaveHandler::GetDatabaseByIdOrDefault(2)->MarkDirty();
    SaveManager::ForceSave();
    EXPECT_EQ(*store().GetString(Key("level2")), "{}");
}

TEST_F(SaveStore, CorruptEntryIsKeptAsideAndTheOthersStillOpen) {
    // The entries must be in the store before CreateSaveObjects, which is when they are parsed.
    // This one breaks off after its first member.
    store().SetString(Key("global"), "{\"a\": 1,");
    store().SetString(Key("level1"), "{\"b\": 2}");
    store().Flush();
    LogCapture log;
    CreateSaveObjects();
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_THAT(log.errors()[0], HasSubstr(Key("global")));
    EXPECT_EQ(*store().GetString(Key("global") + ".corrupt"), "{\"a\": 1,");
    // The second argument is the database id, not a fallback value. The broken database opened
    // empty, so a gives int's zero.
    EXPECT_EQ(SaveManager::Download<int>("a", 0), 0);
    EXPECT_EQ(SaveManager::Download<int>("b", 1), 2);
}

TEST_F(SaveStore, UnconvertibleValueLogsAndGivesTheDefault) {
    CreateSaveObjects();
    SaveManager::Upload("word", std::string("seven"));
    LogCapture log;
    int value = 9;
    EXPECT_FALSE(SaveManager::TryDownload("word", value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(SaveManager::Download<int>("word"), 0);
    // TryDownload and Download each log the failed conversion once, which makes two errors for the
    // one bad value.
    ASSERT_EQ(log.errors().size(), 2u);
    EXPECT_THAT(log.errors()[0], HasSubstr("'word'"));
    EXPECT_THAT(log.errors()[0], HasSubstr("int"));
}

TEST_F(SaveStore, ThrowingSubscriberIsLoggedAndTheCycleStillWrites) {
    CreateSaveObjects(true);
    LogCapture log;
    int later = 0;
    // Added first, so that its exception would keep the second subscriber from running if it were
    // not caught for each subscriber.
    auto bad = SaveManager::AddOnUpload([] { throw std::runtime_error("broken subscriber"); });
    // This upload happens during the save cycle itself and must still be part of the text that
    // cycle writes.
    auto good = SaveManager::AddOnUpload([&] { SaveManager::Upload("later", ++later); });
    // The auto-save passes over a clean manager, so it is marked before each of the two ticks.
    SaveManager::MarkDirty();
    tw.StepSeconds(1.1);
    SaveManager::MarkDirty();
    tw.StepSeconds(1.0);  // a second tick: the routine survived the first
    EXPECT_EQ(later, 2);
    EXPECT_EQ(*store().GetString(Key("global")), "{\n  \"later\": 2\n}");
    EXPECT_THAT(log.errors()[0], HasSubstr("broken subscriber"));
    SaveManager::RemoveOnUpload(bad);
    SaveManager::RemoveOnUpload(good);
}

TEST_F(SaveStore, UnknownDatabaseIdIsRefused) {
    CreateSaveObjects();
    LogCapture log;
    // Each of the three calls logs one error, and none of them falls back to the default database.
    SaveManager::Upload("k", 1, 7);
    SaveManager::Delete("k", 7);
    EXPECT_EQ(SaveManager::Download<int>("k", 7), 0);
    EXPECT_EQ(log.errors().size(), 3u);
}

TEST_F(SaveStore, FailedWriteKeepsTheDatabaseDirtyUntilCommitted) {
    CreateSaveObjects();
    LogCapture log;
    SaveManager::Upload("k", 1);
    store().SetWriteFaultForTesting(true);
    SaveManager::ForceSave();
    EXPECT_FALSE(log.errors().empty());
    // Both flags stay set after the failed write; if either were cleared, the value could be lost
    // without another attempt.
    EXPECT_TRUE(SaveSystem::Internal::InternalSaveHandler::GetDatabaseByIdOrDefault(0)->IsDirty());
    EXPECT_TRUE(SaveManager::Instance()->IsDirty());
    store().SetWriteFaultForTesting(false);
    SaveManager::ForceSave();
    EXPECT_FALSE(SaveSystem::Internal::InternalSaveHandler::GetDatabaseByIdOrDefault(0)->IsDirty());
    // Reopening shows that the second attempt was really committed and not just held in the open
    // store's memory.
    OpenStore();
    EXPECT_EQ(*store().GetString(Key("global")), "{\n  \"k\": 1\n}");
}

TEST_F(SaveStore, DefaultDatabaseFollowsSetDefaultDatabase) {
    CreateSaveObjects();
    SaveManager::Upload("where", 0);
    // This redirects later calls that give no id. The value 0 stays in database 0 and the value 2
    // goes to database 2, under the same key.
    SaveManager::SetDefaultDatabase(2);
    SaveManager::Upload("where", 2);
    EXPECT_EQ(SaveManager::Download<int>("where", 0), 0);
    EXPECT_EQ(SaveManager::Download<int>("where"), 2);
}

}  // namespace
