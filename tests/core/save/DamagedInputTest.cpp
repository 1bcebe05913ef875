// Hand-edited or damaged saves: each is read, kept or refused without a
// crash, and never costs the player other saved data.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <limits>

#include "tests/support/game/SaveFixture.h"

using namespace save_testing;
using SaveSystem::Internal::InternalSaveHandler;
using testing::HasSubstr;
using testing_support::LogCapture;

namespace {

// Builds JSON arrays nested to the given depth: Nested(2) gives "[[1]]". An object around the
// result adds one more level.
std::string Nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}

// A record with a 32-bit and a 64-bit field, so that one stored number can be too large for the
// first while its neighbour fits.
struct Stats {
    int level = 0;
    std::int64_t coins = 0;
    static void Reflect(engine::TypeBuilder<Stats>& t) { t.Field("level", &Stats::level).Field("coins", &Stats::coins); }
};

class DamagedInput : public SaveFixture {
protected:
    // Puts raw text into the store without going through a save document, which is how damaged
    // text gets there. Call it before CreateSaveObjects, since the databases read their entries
    // when they are created.
    void WriteEntry(const char* id, const std::string& text) {
        store().SetString(Key(id), text);
        ASSERT_TRUE(store().Flush());
    }
    // The returned pointer is dereferenced directly, so the save objects must have been created
    // first.
    SaveSystem::Internal::DbConnection& Db(int id) { return *InternalSaveHandler::GetDatabaseByIdOrDefault(id); }
};

TEST_F(DamagedInput, UnreadableEntryIsKeptAsideAndItsDatabaseOpensEmpty) {
    // Each text fails in a different way. 1e400 is beyond the largest double, about 1.8e308, and
    // "[1, 2]" is valid JSON but not an object. The last string is given its length because it
    // begins with a zero byte, which would otherwise end it at once.
    const std::pair<const char*, std::string> cases[] = {
        {"nested 66000 arrays deep", "{\"deep\": " + Nested(66000) + "}"},
        {"nested just past the limit", "{\"deep\": " + Nested(256) + "}"},
        {"number out of double range", "{\"big\": 1e400}"},
        {"truncated", "{\"a\": 1,"},
        {"not an object", "[1, 2]"},
        {"invalid UTF-8", "{\"name\": \"\xff\xfe\"}"},
        {"binary garbage", std::string("\x00\x01{\x02", 4)},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // Ends the databases of the previous case before the store is emptied, so each case starts
        // from its own two entries.
        tw.world().Shutdown();
        store().DeleteAll();
        WriteEntry("global", text);
        // A healthy neighbour, which must still be readable after the global entry has been
        // refused.
        WriteEntry("level1", "{\"b\": 2}");
        // The capture starts before the databases are created, because the error is logged while
        // they read.
        LogCapture log;
        CreateSaveObjects();
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_THAT(log.errors()[0], HasSubstr("'" + Key("global") + "'"));
        // The copy is byte for byte the refused text, so nothing the player had is lost.
        EXPECT_EQ(store().GetString(Key("global") + ".corrupt"), text);
        EXPECT_EQ(Db(0).document().size(), 0u);
        EXPECT_EQ(SaveManager::Download<int>("b", 1), 2);
        // Growing the database and saving it is the first auto-save's work.
        for (int i = 0; i < 40; ++i) SaveManager::Upload("k" + std::to_string(i), i, 0);
        SaveManager::ForceSave();
        EXPECT_THAT(*store().GetString(Key("global")), HasSubstr("\"k39\": 39"));
        // Saving replaced the damaged entry with a new document and left the copy alone.
        EXPECT_EQ(store().GetString(Key("global") + ".corrupt"), text);
    }
}

TEST_F(DamagedInput, DeepButAllowedEntryReadsAndSavesBack) {
    // With the object around it this makes 255 levels, which are accepted. The refused case above
    // has 256 arrays and so 257 levels.
    const std::string deep = Nested(254);
    WriteEntry("global", "{\"deep\": " + deep + "}");
    LogCapture log;
    CreateSaveObjects();
    EXPECT_TRUE(log.errors().empty());
    // Changes the document so that the save writes it out again, deep value included.
    SaveManager::Upload("more", 1);
    SaveManager::ForceSave();
    // Compared as parsed JSON, because saved text is laid out with line breaks and indentation.
    EXPECT_EQ(engine::Json::parse(*store().GetString(Key("global")))["deep"], engine::Json::parse(deep));
}

TEST_F(DamagedInput, TooDeepUploadIsRefused) {
    CreateSaveObjects();
    LogCapture log;
    // The parser itself takes 300 levels, so the refusal comes from the upload. Stored, such a
    // value would make an entry that the next start can't read.
    Db(0).UploadJson("deep", engine::Json::parse(Nested(300)));
    EXPECT_FALSE(Db(0).Contains("deep"));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_THAT(log.errors()[0], HasSubstr("deep"));
}

TEST_F(DamagedInput, EverySecondCorruptionIsKeptBesideTheFirst) {
    // Takes in the errors of the first two starts. The later capture is for the last start.
    LogCapture earlier;
    WriteEntry("global", "{\"first\": ");
    CreateSaveObjects();
    tw.world().Shutdown();
    WriteEntry("global", "{\"second\": ");
    CreateSaveObjects();
    tw.world().Shutdown();
    WriteEntry("global", "{\"second\": ");  // the same damage seen again is not copied again
    LogCapture log;
    CreateSaveObjects();
    EXPECT_EQ(store().GetString(Key("global") + ".corrupt"), "{\"first\": ");
    // The first copy is never overwritten; different damage gets the next number.
    EXPECT_EQ(store().GetString(Key("global") + ".corrupt.2"), "{\"second\": ");
    EXPECT_FALSE(store().HasKey(Key("global") + ".corrupt.3"));
    // The damage is reported again, and the message points to the copy that already holds this
    // text.
    EXPECT_THAT(log.errors()[0], HasSubstr(".corrupt.2"));
}

TEST_F(DamagedInput, NumbersThatDontFitAreConversionErrors) {
    struct Case {
        const char* stored;
        std::function<bool()> read;  // TryDownload's answer, the value checked to be the default
    };
    // Returns true if anything is wrong: the read succeeded, or the variable isn't 0 afterwards.
    // Starting from 7 shows that a failed read sets the default instead of leaving the old value.
    // The three lambdas below do the same for their types.
    auto tryInt = [] {
        int v = 7;
        const bool ok = SaveManager::TryDownload("n", v);
        return ok || v != 0;
    };
    auto tryU8 = [] {
        std::uint8_t v = 7;
        const bool ok = SaveManager::TryDownload("n", v);
        return ok || v != 0;
    };
    auto tryU64 = [] {
        std::uint64_t v = 7;
        const bool ok = SaveManager::TryDownload("n", v);
        return ok || v != 0;
    };
    auto tryI64 = [] {
        std::int64_t v = 7;
        const bool ok = SaveManager::TryDownload("n", v);
        return ok || v != 0;
    };
    // Several values sit just past a limit: -2147483649 is one below the smallest int, and 256 is
    // one above the largest 8-bit value. 9223372036854775808.0 is 2^63, one above the largest
    // signed 64-bit value. That maximum rounds to the same double, so a plain comparison in
    // floating point would let it through.
    const Case refused[] = {
        {"9999999999", tryInt}, {"-2147483649", tryInt}, {"1e300", tryInt},    {"-1e10", tryInt},
        {"2.5", tryInt},        {"256", tryU8},          {"-1", tryU64},       {"1e20", tryU64},
        {"18446744073709551615", tryI64},                {"9223372036854775808.0", tryI64},
    };
    CreateSaveObjects();
    for (const Case& c : refused) {
        SCOPED_TRACE(c.stored);
        Db(0).UploadJson("n", engine::Json::parse(c.stored));
        LogCapture log;
        EXPECT_FALSE(c.read());
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_THAT(log.errors()[0], HasSubstr("'n'"));
    }
    // What fits reads, a whole number written with a fraction included.
    Db(0).UploadJson("n", engine::Json::parse("3.0"));
    EXPECT_EQ(SaveManager::Download<int>("n"), 3);
    Db(0).UploadJson("n", engine::Json::parse("-9223372036854775808"));
    EXPECT_EQ(SaveManager::Download<std::int64_t>("n"), std::numeric_limits<std::int64_t>::min());
    // This is 2^64 - 1, refused above as a signed number and exact as an unsigned one.
    Db(0).UploadJson("n", engine::Json::parse("18446744073709551615"));
    EXPECT_EQ(SaveManager::Download<std::uint64_t>("n"), std::numeric_limits<std::uint64_t>::max());
}

TEST_F(DamagedInput, OutOfRangeFieldLeavesTheRecordDefaultAndIsNotSavedBack) {
    WriteEntry("global", "{\"stats\": {\"level\": 9999999999, \"coins\": 5}}");
    CreateSaveObjects();
    LogCapture log;
    // Starts with ones, so that zeros afterwards must have been written by the failed read.
    Stats stats{1, 1};
    EXPECT_FALSE(SaveManager::TryDownload("stats", stats));
    EXPECT_EQ(stats.level, 0);
    // The stored 5 would fit, but one bad field resets the whole record, so no half-read mixture
    // comes out.
    EXPECT_EQ(stats.coins, 0);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_THAT(log.errors()[0], HasSubstr("'stats'"));
    EXPECT_THAT(log.errors()[0], HasSubstr("Stats"));
    // The message gives the key, the record type and the path of the field inside it.
    EXPECT_THAT(log.errors()[0], HasSubstr("/level"));
}

TEST_F(DamagedInput, OneEntryTooLargeForTheStoreHoldsBackNoOther) {
    CreateSaveObjects();
    // Low enough that the 5000-character value can't be stored, while the two small documents fit
    // easily.
    store().SetValueSizeLimitForTesting(4000);
    LogCapture log;
    SaveManager::Upload("small", 1, 0);
    SaveManager::Upload("huge", std::string(5000, 'x'), 1);
    SaveManager::Upload("small", 2, 2);
    SaveManager::ForceSave();
    EXPECT_EQ(*store().GetString(Key("global")), "{\n  \"small\": 1\n}");
    EXPECT_EQ(*store().GetString(Key("level2")), "{\n  \"small\": 2\n}");
    // The dirty flag is kept per database. The two that were written are clean, and the refused
    // one stays dirty along with the manager, so its data is still waiting to be saved.
    EXPECT_FALSE(Db(0).IsDirty());
    EXPECT_TRUE(Db(1).IsDirty());
    EXPECT_TRUE(SaveManager::Instance()->IsDirty());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_THAT(log.errors()[0], HasSubstr(Key("level1")));
    EXPECT_THAT(log.errors()[0], HasSubstr("too large"));
    OpenStore();  // what was committed is on disk
    EXPECT_EQ(*store().GetString(Key("level2")), "{\n  \"small\": 2\n}");
    EXPECT_FALSE(store().HasKey(Key("level1")));
}

TEST_F(DamagedInput, WritesThatKeepFailingAreRetriedCalmlyAndLoggedOnceAMinute) {
    struct Case {
        const char* name;
        // One way to break writing and the matching way to repair it, both given the open store
        // and its file.
        std::function<void(engine::PreferenceStore&, const std::filesystem::path&)> fail, mend;
    };
    const Case cases[] = {
        {"write fault", [](engine::PreferenceStore& s, auto&) { s.SetWriteFaultForTesting(true); },
         [](engine::PreferenceStore& s, auto&) { s.SetWriteFaultForTesting(false); }},
        {"wrong schema",
         [](engine::PreferenceStore&, const std::filesystem::path& file) {
             // A second connection swaps the table while the store has the file open. The new
             // table has no key or value column, so the store's writes fail.
             sqlite3* other = nullptr;
             sqlite3_open(file.c_str(), &other);
             sqlite3_exec(other, "DROP TABLE preferences; CREATE TABLE preferences (name TEXT)", nullptr, nullptr,
                          nullptr);
             sqlite3_close(other);
         },
         [](engine::PreferenceStore&, const std::filesystem::path& file) {
             sqlite3* other = nullptr;
             sqlite3_open(file.c_str(), &other);
             // The repaired table is empty, so an entry found in it later must come from a new
             // save.
             sqlite3_exec(other,
                          "DROP TABLE preferences; CREATE TABLE preferences (key TEXT PRIMARY KEY, value TEXT)",
                          nullptr, nullptr, nullptr);
             sqlite3_close(other);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tw.world().Shutdown();
        OpenStore();
        CreateSaveObjects(/*autoSave=*/true);
        int cycles = 0;
        // Runs once in every save cycle, failed ones included, and so counts the tries. It also
        // changes the data each time.
        auto handle = SaveManager::AddOnUpload([&] { SaveManager::Upload("cycles", ++cycles); });
        // Auto-save does nothing while nothing has changed, so the first cycle needs this push.
        SaveManager::MarkDirty();
        c.fail(store(), dir / "prefs.db");
        LogCapture log;
        tw.StepSeconds(600, 0.5f);
        // 1, 2, 4 ... 32 s, then a minute: a dozen or so tries in ten minutes, not 600.
        EXPECT_GE(cycles, 10);
        EXPECT_LE(cycles, 20);
        EXPECT_GE(log.errors().size(), 2u);
        // One message at the start and at most one for each of the ten minutes after it.
        EXPECT_LE(log.errors().size(), 11u);
        ASSERT_FALSE(log.errors().empty());
        EXPECT_THAT(log.errors()[0], HasSubstr(Key("global")));
        c.mend(store(), dir / "prefs.db");
        log.Clear();
        // A second more than the longest wait, so at least one try falls into this span.
        tw.StepSeconds(61, 0.5f);
        EXPECT_TRUE(log.errors().empty());
        EXPECT_TRUE(log.Contains("Saving works again"));
        ASSERT_TRUE(store().HasKey(Key("global")));
        const int saved = engine::Json::parse(*store().GetString(Key("global")))["cycles"];
        // The saved number comes from after the failures, so the latest state was written and not
        // the one from the first try.
        EXPECT_GT(saved, 10);
        // Back to the normal pace.
        const int before = cycles;
        for (int i = 0; i < 5; ++i) {
            SaveManager::MarkDirty();
            tw.StepSeconds(1, 0.5f);
        }
        // Five seconds with a change in each should give about five saves. One may fall just
        // outside the span.
        EXPECT_GE(cycles - before, 4);
        // The callback refers to cycles, which ends with this pass of the loop, so it has to be
        // removed first.
        SaveManager::RemoveOnUpload(handle);
    }
}

}  // namespace
