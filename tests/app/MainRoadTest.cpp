// The main road, played by the real game binary from a fresh save with the
// shipped input script: take the starter coins, chop wood, pay the market's
// pay spot until the market unlocks, pay the build site. The game is then
// ended with SIGTERM, as a system shutting down would, and started again:
// the wallet, the unlock, the pay spot and the build site are as they were.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "engine/platform/PreferenceStore.h"

using testing::HasSubstr;

namespace {

constexpr const char* kMarketGuid = "4401d41a-a1fd-41f8-876f-f8a790b18f69";
constexpr const char* kMarketPaySpotKey = MAIN_ROAD_PAY_SPOT_KEY;
constexpr const char* kBuildSiteKey = MAIN_ROAD_BUILD_SITE_KEY;

std::string SaveKey(const char* databaseId) { return std::string("pr-zanth-game-name-save-data/") + databaseId; }

// Runs the game with `args`, collecting its output until `until` is printed
// (then it is sent SIGTERM) or it exits; gives up after `limit` of real time.
struct GameRun {
    std::string output;
    int exitCode = -1;
    bool sawUntil = false;
};

GameRun RunGame(const std::vector<std::string>& args, const std::string& until, std::chrono::seconds limit) {
    int pipeFds[2];
    GameRun run;
    if (pipe(pipeFds) != 0) return run;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        std::vector<char*> argv{const_cast<char*>(TYCOON_BINARY)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(TYCOON_BINARY, argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool signalled = false;
    char buffer[4096];
    for (;;) {
        pollfd fd{pipeFds[0], POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        run.output.append(buffer, static_cast<size_t>(n));
        if (!signalled && !until.empty() && run.output.find(until) != std::string::npos) {
            run.sawUntil = true;
            signalled = true;
            kill(pid, SIGTERM);
        }
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

int LastAmount(const std::string& output, const std::string& resource) {
    const std::regex line("wallet: [^|\\n]*\\b" + resource + " (\\d+)");
    int amount = -1;
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it)
        amount = std::stoi((*it)[1]);
    return amount;
}

TEST(MainRoad, PlaysFromAFreshSaveAndKeepsEverythingAcrossASignalledRestart) {
    const auto data = std::filesystem::temp_directory_path() / ("tycoon-main-road-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    const std::string dataDir = data.string();

    const GameRun first = RunGame({"--headless", "--data-dir", dataDir, "--script", MAIN_ROAD_SCRIPT}, "script: done",
                              std::chrono::seconds(240));
    ASSERT_TRUE(first.sawUntil) << first.output;
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_THAT(first.output, testing::Not(HasSubstr("gave up"))) << first.output;
    EXPECT_THAT(first.output, HasSubstr("unlocked Market"));
    EXPECT_THAT(first.output, testing::ContainsRegex("\nwood [1-9][0-9]* \\(\\+"));  // chopped wood credited
    EXPECT_THAT(first.output, testing::ContainsRegex("\ncoins [0-9]+ \\(-"));        // paid out of the wallet

    engine::Json level;
    {
        engine::PreferenceStore store(data / "preferences.db");
        const auto text = store.GetString(SaveKey("level1"));
        ASSERT_TRUE(text) << "no level 1 database";
        level = engine::Json::parse(*text);
    }
    EXPECT_EQ(level["unlockableData"][kMarketGuid], engine::Json({{"Unlocked", true}})) << level.dump(1);
    const engine::Json& spot = level[kMarketPaySpotKey];
    EXPECT_TRUE(spot.value("collectEventInvoked", false)) << spot.dump();
    EXPECT_GT(spot.value("collectedAmount", 0), 0);
    const engine::Json& site = level[kBuildSiteKey]["CollectedAmounts"];
    ASSERT_TRUE(site.is_array()) << level.dump(1);
    ASSERT_EQ(site.size(), 2u);
    EXPECT_GT(site[0].get<int>() + site[1].get<int>(), 0) << "the build site was paid";

    const GameRun second = RunGame({"--headless", "--seconds", "1", "--data-dir", dataDir}, "", std::chrono::seconds(60));
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(LastAmount(second.output, "coins"), level["resources"]["coins"].get<int>()) << second.output;
    EXPECT_EQ(LastAmount(second.output, "wood"), level["resources"]["wood"].get<int>()) << second.output;
    EXPECT_THAT(second.output, testing::ContainsRegex("unlocked: [^\\n]*Market"));
    {
        engine::PreferenceStore store(data / "preferences.db");
        const engine::Json after = engine::Json::parse(*store.GetString(SaveKey("level1")));
        EXPECT_EQ(after[kMarketPaySpotKey], spot);
        EXPECT_EQ(after[kBuildSiteKey]["CollectedAmounts"], site);
        EXPECT_EQ(after["unlockableData"], level["unlockableData"]);
    }
    std::filesystem::remove_all(data);
}

}  // namespace
