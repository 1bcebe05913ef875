// The game binary's command line: help, wrong folders and a quiet start,
// judged by exit status and what a player reads on the console.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::HasSubstr;

namespace {

// Starts the game binary through a shell, collects what it prints and checks that text together
// with the exit status. RunGame builds the command and fills this record; the tests then look at
// the whole output or at its separate lines. The code stays -1 when the shell can't be started or
// does not exit normally, which matches none of the statuses expected here. Each test works in a
// temporary folder of its own, so saves don't carry over from one to the next.
struct GameRun {
    int code = -1;
    std::string output;  // stdout and stderr together
    // A final newline adds no empty entry, so a one-line message counts as one line. No output
    // gives an empty list.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
};

// Within single quotes the shell takes everything literally except the single quote itself, which
// is written by closing, escaping and reopening: it's becomes 'it'\''s'. An empty argument becomes
// '' and so still reaches the game as an argument.
std::string Quote(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

GameRun RunGame(const std::vector<std::string>& args) {
    std::string command = Quote(TYCOON_BINARY);
    for (const auto& a : args) command += " " + Quote(a);
    // popen reads standard output alone, so the error messages have to be joined to it.
    command += " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    // pclose waits for the program to end. It comes after reading to the end, because a game
    // blocked on a full pipe would not finish.
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct CommandLineTest : testing::Test {
    // The process id and the test's name keep runs at the same time out of each other's folders.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("tycoon-cli-" + std::to_string(::getpid()) + "-" +
                                 testing::UnitTest::GetInstance()->current_test_info()->name());
    CommandLineTest() { std::filesystem::create_directories(dir); }
    ~CommandLineTest() override { std::filesystem::remove_all(dir); }
};

TEST_F(CommandLineTest, HelpPrintsTheUsageAndExitsZero) {
    for (const char* flag : {"--help", "-h"}) {
        const GameRun run = RunGame({flag});
        EXPECT_EQ(run.code, 0) << flag;
        EXPECT_THAT(run.output, testing::StartsWith("usage: tycoon [--headless]")) << flag;
        // The newline and two spaces require a line of its own for the option; a mention in the
        // first usage line is not enough.
        for (const char* option : {"--seconds", "--fps", "--data-dir", "--content", "--size", "--screenshot"})
            EXPECT_THAT(run.output, HasSubstr("\n  " + std::string(option))) << "explained: " << option;
    }
}

// Each wrong start says what is wrong in one line naming the folder, before
// any play or save, and exits non-zero; a bad command line adds the usage.
TEST_F(CommandLineTest, WrongFoldersAreNamedInOneLineAndEndTheStart) {
    const std::string file = (dir / "a-file").string();
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the game looks at it.
    std::ofstream(file) << "not a folder";
    std::filesystem::create_directories(dir / "empty");
    const std::string empty = (dir / "empty").string();
    const std::string data = (dir / "data").string();
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string line;
    };
    // Status 2 is for a command line that can't be understood, 1 for a folder that can't be used.
    // Lines ending in a colon and a space go on with a reason that the test leaves open, hence the
    // comparison by prefix.
    const Case cases[] = {
        {{"--bogus"}, 2, "tycoon: unknown option '--bogus'"},
        {{"--data-dir", ""}, 2, "tycoon: --data-dir needs a path, not an empty one"},
        {{"--content", ""}, 2, "tycoon: --content needs a path, not an empty one"},
        {{"--data-dir"}, 2, "tycoon: --data-dir needs a path"},
        {{"--content", "/no/such/content"}, 1, "tycoon: --content: the content folder /no/such/content does not exist"},
        {{"--content", file}, 1, "tycoon: --content: the content folder " + file + " is not a folder"},
        {{"--content", empty}, 1,
         "tycoon: --content: the content folder " + empty + " has no build.json (it is not the game's content)"},
        {{"--data-dir", file}, 1, "tycoon: --data-dir: the data folder " + file + " is not a folder"},
        {{"--data-dir", file + "/saves"}, 1, "tycoon: --data-dir: can't create the data folder " + file + "/saves: "},
        // Exists and is a folder, yet nobody (root neither) may create files in it.
        {{"--data-dir", "/proc/self"}, 1, "tycoon: --data-dir: can't write in the data folder /proc/self: "},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless", "--seconds", "1"};
        // Gives the other cases a data folder inside the test's own, so a start that wrongly went
        // on would not write to a player's saves. The case's arguments go last, which leaves the
        // bare --data-dir with nothing after it.
        if (c.args.front() != "--data-dir") args.insert(args.end(), {"--data-dir", data});
        args.insert(args.end(), c.args.begin(), c.args.end());
        const GameRun run = RunGame(args);
        const auto lines = run.lines();
        SCOPED_TRACE(c.args.front() + " " + (c.args.size() > 1 ? c.args[1] : ""));
        EXPECT_EQ(run.code, c.code) << run.output;
        // Stops here on no output, because front() must not be called on an empty list.
        ASSERT_FALSE(lines.empty());
        EXPECT_THAT(lines.front(), testing::StartsWith(c.line));
        if (c.code == 2) EXPECT_THAT(run.output, HasSubstr("\nusage: tycoon"));
        else EXPECT_EQ(lines.size(), 1u) << run.output;
        EXPECT_THAT(run.output, testing::Not(HasSubstr("Saved"))) << "nothing played, nothing pretended";
    }
    EXPECT_FALSE(std::filesystem::exists(data / std::filesystem::path("preferences.db"))) << "no store opened";
}

TEST_F(CommandLineTest, StoreThatCannotOpenEndsTheStartNamingIt) {
    // Creates the data folder as well, so that folder passes its own checks and the failure comes
    // from opening the store.
    std::filesystem::create_directories(dir / "data/preferences.db");  // a folder where the database goes
    const GameRun run = RunGame({"--headless", "--seconds", "1", "--data-dir", (dir / "data").string()});
    EXPECT_EQ(run.code, 1);
    ASSERT_EQ(run.lines().size(), 1u) << run.output;
    EXPECT_THAT(run.lines()[0], HasSubstr((dir / "data/preferences.db").string()));
}

TEST_F(CommandLineTest, NormalStartIsQuietAndSaysItSavedAndQuit) {
    const std::string data = (dir / "data").string();
    const GameRun run = RunGame({"--headless", "--seconds", "1", "--data-dir", data});
    ASSERT_EQ(run.code, 0) << run.output;
    // The stand-in ad network traces its own lifecycle; nothing else speaks.
    auto lines = run.lines();
    std::erase_if(lines, [](const std::string& line) { return line.starts_with("MockAdsService."); });
    // Must stop the test when it fails, since both lines are read by index below.
    ASSERT_EQ(lines.size(), 2u) << run.output;
    // Compared by prefix, as the player's position that follows is not part of what is promised
    // here.
    EXPECT_THAT(lines[0], testing::StartsWith("t=1.0s scene S_Level_1 | player at"));
    EXPECT_EQ(lines[1], "Saved to " + data + " and quit.");
}

}  // namespace
