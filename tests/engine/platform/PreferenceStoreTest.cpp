/*
 * Tests a key-value store kept in an SQLite file, in which changes stay pending in memory until a
 * flush writes them. Most tests change a store, flush it or not, and open the same path again to
 * see what reached the disk. Others make a write fail, damage the file or kill the process, and
 * check that flushed data survives and pending changes are kept for another try. The last two
 * cover how the default folder is chosen and how the shared store is opened and replaced.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/platform/AppInfo.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

using engine::PreferenceStore;
using testing_support::LogCapture;

namespace {

// GoogleTest builds a new fixture for each test. The folder must be declared before the file path,
// which is computed from it.
struct PreferenceStoreTest : testing::Test {
    testing_support::TempFolder dir{"platform"};
    std::filesystem::path file = dir / "prefs.db";
};

TEST_F(PreferenceStoreTest, FlushedValuesSurviveReopen) {
    {
        PreferenceStore store(file);
        store.SetString("a", "1");
        // Quotes, line breaks and SQL text must come back unchanged, which they would not if
        // values were pasted into a statement.
        store.SetString("text", "{\n  \"x\": \"it's; DROP TABLE preferences; --\"\n}");
        store.SetString("empty", "");
        // A second set of the same key before the flush replaces the first, so 2 is what gets
        // written.
        store.SetString("a", "2");
        EXPECT_TRUE(store.HasPendingChanges());
        ASSERT_TRUE(store.Flush());
        EXPECT_FALSE(store.HasPendingChanges());
    }
    // The first store was closed by its block, so these values come from the file and not from
    // memory.
    PreferenceStore store(file);
    EXPECT_EQ(store.GetString("a"), "2");
    EXPECT_EQ(store.GetString("text"), "{\n  \"x\": \"it's; DROP TABLE preferences; --\"\n}");
    EXPECT_EQ(store.GetString("empty"), "");
    // An empty string is a stored value: the key exists, while a missing key gives nullopt or the
    // fallback.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetString("missing"), std::nullopt);
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
}

TEST_F(PreferenceStoreTest, PendingChangesAreReadBeforeFlushAndLostWithoutIt) {
    {
        PreferenceStore store(file);
        store.SetString("kept", "old");
        ASSERT_TRUE(store.Flush());
        store.SetString("kept", "new");
        store.SetString("unflushed", "x");
        EXPECT_EQ(store.GetString("kept"), "new");
        EXPECT_EQ(store.GetString("unflushed"), "x");
    }
    // Closing a store does not flush it. The new value of kept and the key unflushed are gone, and
    // the value from the last flush is back.
    PreferenceStore store(file);
    EXPECT_EQ(store.GetString("kept"), "old");
    EXPECT_FALSE(store.HasKey("unflushed"));
}

TEST_F(PreferenceStoreTest, DeleteAndDeleteAll) {
    {
        PreferenceStore store(file);
        store.SetString("a", "1");
        store.SetString("b", "2");
        store.SetString("c", "3");
        ASSERT_TRUE(store.Flush());

        store.DeleteKey("a");
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_TRUE(store.HasKey("b"));
        ASSERT_TRUE(store.Flush());

        // Everything before DeleteAll goes, sets after it stay.
        store.SetString("b", "changed");
        store.DeleteAll();
        store.SetString("d", "4");
        // b had a flushed and a pending value, c just a flushed one; DeleteAll must hide both
        // kinds before anything is written.
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_FALSE(store.HasKey("c"));
        EXPECT_EQ(store.GetString("d"), "4");
        ASSERT_TRUE(store.Flush());
        // Asked again after the flush, because the pending delete no longer hides the row and it
        // must be gone from the database.
        EXPECT_FALSE(store.HasKey("c"));
    }
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_EQ(store.GetString("d"), "4");
}

TEST_F(PreferenceStoreTest, ProcessKilledBeforeFlushKeepsLastFlushedState) {
    // No store is open at this point. An SQLite connection must not be carried across a fork, so
    // child and parent each open their own.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        PreferenceStore store(file);
        store.SetString("A", "1");
        // _exit leaves without running destructors or the rest of the test program in the child.
        // The code 3 then shows up in the parent's failure message.
        if (!store.Flush()) _exit(3);
        store.SetString("A", "2");
        store.SetString("B", "2");
        // SIGKILL cannot be caught, so no cleanup code gets a chance to write the second set of
        // values.
        std::raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // If the child ended by itself, the message prints its exit code: 3 for a failed flush, 4 if
    // the signal did not end it.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    PreferenceStore store(file);
    EXPECT_EQ(store.GetString("A"), "1");
    EXPECT_FALSE(store.HasKey("B"));
}

TEST_F(PreferenceStoreTest, FailedWriteLogsAndKeepsChangesForTheNextFlush) {
    LogCapture log;
    {
        PreferenceStore store(file);
        store.SetString("a", "1");
        // Deleting a key that was never stored is also queued and must not make the later flush
        // fail.
        store.DeleteKey("gone");
        store.SetWriteFaultForTesting(true);
        EXPECT_FALSE(store.Flush());
        // One failed flush logs one error, which has to name both the file and the cause.
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find(file.string()), std::string::npos) << log.errors()[0];
        EXPECT_NE(log.errors()[0].find("simulated write fault"), std::string::npos) << log.errors()[0];
        EXPECT_TRUE(store.HasPendingChanges());
        EXPECT_EQ(store.GetString("a"), "1");

        store.SetWriteFaultForTesting(false);
        // The changes are not set again; the second flush must write what the failed one kept.
        EXPECT_TRUE(store.Flush());
        EXPECT_FALSE(store.HasPendingChanges());
    }
    EXPECT_EQ(PreferenceStore(file).GetString("a"), "1");
}

TEST_F(PreferenceStoreTest, DatabaseErrorRollsBackAndKeepsChanges) {
    PreferenceStore store(file);
    store.SetString("a", "1");
    ASSERT_TRUE(store.Flush());

    // Another connection takes the table away, so the write fails inside SQLite.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "DROP TABLE preferences", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    // With a set and a delete both pending, the failed flush has to keep each kind of change.
    store.SetString("b", "2");
    store.DeleteKey("a");
    EXPECT_FALSE(store.Flush());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find(file.string()), std::string::npos) << log.errors()[0];
    EXPECT_NE(log.errors()[0].find("no such table"), std::string::npos) << log.errors()[0];
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_EQ(store.GetString("b"), "2");

    // With the table back, the same open store must succeed. The new table is empty, so the
    // pending delete of a finds no row, which is not an error.
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE preferences (key TEXT PRIMARY KEY, value TEXT)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(file).GetString("b"), "2");
}

// A store of a few pages, closed so everything is in the main file.
void WriteStoreOfSeveralPages(const std::filesystem::path& file) {
    PreferenceStore store(file);
    // 200 values of 100 characters make 20,000 bytes, enough to spread over several database
    // pages.
    for (int i = 0; i < 200; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
    ASSERT_TRUE(store.Flush());
}

TEST_F(PreferenceStoreTest, DamagedFileIsMovedAsideAndAFreshStoreOpens) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    };
    // The damage gets harder to notice from case to case: no database header at all, a valid
    // header on a file cut short, and a file of the right length with bad bytes in the middle.
    const Case cases[] = {
        {"garbage", [](const std::filesystem::path& f) {
             std::ofstream(f, std::ios::binary) << "this is not an SQLite database, just some text long enough to have "
                                                   "a header page";
         }},
        {"truncated", [](const std::filesystem::path& f) {
             WriteStoreOfSeveralPages(f);
             std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2 + 100);
         }},
        {"damaged page", [](const std::filesystem::path& f) {
             WriteStoreOfSeveralPages(f);
             // Opening for reading and writing together keeps the contents; an output stream alone
             // would empty the file first.
             std::fstream out(f, std::ios::binary | std::ios::in | std::ios::out);
             out.seekp(static_cast<std::streamoff>(std::filesystem::file_size(f) / 2));
             out << std::string(600, '\x7f');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts with an empty folder, so files from the previous case cannot affect
        // the result.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        c.damage(file);
        // The bytes are read before the store opens, because opening moves the damaged file away
        // from this path.
        std::string damagedBytes;
        {
            std::ifstream in(file, std::ios::binary);
            damagedBytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        LogCapture log;
        PreferenceStore store(file);
        ASSERT_FALSE(store.movedAsideFile().empty());
        // The damaged file stays in the same folder, next to the fresh one.
        EXPECT_EQ(store.movedAsideFile().parent_path(), file.parent_path());
        EXPECT_NE(store.movedAsideFile().filename().string().find("prefs.db.damaged-20"), std::string::npos);
        std::ifstream in(store.movedAsideFile(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damagedBytes);  // kept as it was
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find(store.movedAsideFile().string()), std::string::npos) << log.errors()[0];
        // The fresh store works.
        EXPECT_FALSE(store.HasKey("key1"));
        store.SetString("a", "1");
        EXPECT_TRUE(store.Flush());
    }
    // Reads the file left by the last round, which shows that the fresh store also survives being
    // reopened.
    EXPECT_EQ(PreferenceStore(file).GetString("a"), "1");
}

TEST_F(PreferenceStoreTest, PlaceWhereNoStoreCanBeMadeFailsNamingIt) {
    std::ofstream(dir / "a-file") << "x";
    // A regular file stands where a folder would be needed, so the path cannot be created whatever
    // the permissions are.
    const std::filesystem::path impossible = dir / "a-file" / "prefs.db";
    try {
        PreferenceStore store(impossible);
        FAIL() << "opened a store below a file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(impossible.string()), std::string::npos) << e.what();
    }
}

TEST_F(PreferenceStoreTest, FlushOfSomeKeysLeavesTheOthersPending) {
    PreferenceStore store(file);
    store.SetString("small", "1");
    store.SetString("big", std::string(2000, 'x'));
    store.SetValueSizeLimitForTesting(1000);
    // The 2,000-character value exceeds the limit of 1,000 and its key is named in the returned
    // text. An empty return means success.
    EXPECT_NE(store.TryFlush().find("\"big\" is too large"), std::string::npos);
    // The span points at this string, so it needs a named object that outlives the call.
    const std::string small = "small";
    EXPECT_EQ(store.TryFlushKeys(std::span(&small, 1)), "");
    EXPECT_FALSE(store.HasPendingChange("small"));
    EXPECT_TRUE(store.HasPendingChange("big"));
    EXPECT_EQ(PreferenceStore(file).GetString("small"), "1");
}

TEST_F(PreferenceStoreTest, DefaultDirectoryFollowsEnvironmentAndIsCreated) {
    // The identity is shared by the whole process, so it is saved here and put back in the last
    // line.
    const engine::AppIdentity before = engine::AppInfo::Identity();
    engine::AppInfo::SetIdentity({"", "", "tycoon"});
    test_platform::ScopedEnv env;
    env.Set("HOME", (dir / "home").c_str());
    env.Set("TYCOON_DATA_DIR", (dir / "own").c_str());
    env.Set("XDG_DATA_HOME", (dir / "xdg").c_str());
    // TYCOON_DATA_DIR wins over the other two and is used as it stands, with no folder added below
    // it.
    EXPECT_EQ(PreferenceStore::DefaultDirectory(), dir / "own");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "own"));

    env.Set("TYCOON_DATA_DIR", nullptr);
    EXPECT_EQ(PreferenceStore::DefaultDirectory(), dir / "xdg" / "tycoon");
    EXPECT_EQ(PreferenceStore::DefaultFile(), dir / "xdg" / "tycoon" / "preferences.db");

    // The XDG rules tell programs to ignore a relative path here, so the choice falls through to
    // .local/share under HOME.
    env.Set("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(PreferenceStore::DefaultDirectory(), dir / "home" / ".local" / "share" / "tycoon");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "home" / ".local" / "share" / "tycoon"));
    // The checks above are EXPECT ones, which do not leave the test, so a failed check still
    // reaches this line.
    engine::AppInfo::SetIdentity(before);
}

TEST_F(PreferenceStoreTest, SharedOpensLazilyAtDefaultFileUnlessReplaced) {
    test_platform::ScopedEnv env;
    env.Set("TYCOON_DATA_DIR", (dir / "data").c_str());
    // Drops a shared store left from earlier, so the next Shared call opens one under the folder
    // just set.
    PreferenceStore::SetShared(nullptr);
    EXPECT_EQ(PreferenceStore::Shared().file(), dir / "data" / "preferences.db");
    PreferenceStore::Shared().SetString("k", "v");
    EXPECT_TRUE(PreferenceStore::Shared().Flush());

    PreferenceStore::SetShared(std::make_unique<PreferenceStore>(dir / "other.db"));
    EXPECT_EQ(PreferenceStore::Shared().file(), dir / "other.db");
    // k was written to the default file; the replacement has its own file and must not see it.
    EXPECT_FALSE(PreferenceStore::Shared().HasKey("k"));
    // Lets go of the store in this test's folder so that later tests do not use it.
    PreferenceStore::SetShared(nullptr);
}

}  // namespace
