/*
 * Checks the application's identity, the data directory derived from it and the environment, and
 * the opening of web addresses. The fixture swaps in an opener that records addresses, so its
 * tests see what would be handed on without launching anything. The launch tests use the built-in
 * opener and put a script named xdg-open on PATH, which leaves a file behind when it runs.
 * Identity and opener are shared by the whole process, so tests put them back.
 */
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/AppInfo.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

using engine::AppInfo;
using testing_support::LogCapture;

namespace {

struct AppInfoTest : testing::Test {
    std::vector<std::string> opened;
    AppInfoTest() {
        // The opener captures this fixture, so it must not stay installed after the fixture is
        // gone.
        AppInfo::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    }
    // Null brings back the built-in opener, which the launch tests depend on.
    ~AppInfoTest() override { AppInfo::SetUrlOpener(nullptr); }
};

TEST_F(AppInfoTest, IdentityIsWhatTheAppSetsAndNamesTheDataDirectory) {
    const engine::AppIdentity before = AppInfo::Identity();
    testing_support::TempFolder dir{"platform"};
    test_platform::ScopedEnv env("HOME", (dir / "home").c_str());
    env.Set("XDG_DATA_HOME", nullptr);
    AppInfo::SetIdentity({});
    EXPECT_THROW(AppInfo::DataDirectory(), std::logic_error) << "no folder name, no guessing one";

    AppInfo::SetIdentity({"org.example.game", "2.3.4", "example-game"});
    EXPECT_EQ(AppInfo::Identifier(), "org.example.game");
    EXPECT_EQ(AppInfo::Version(), "2.3.4");
    EXPECT_EQ(AppInfo::DataDirectory(), dir / "home" / ".local" / "share" / "example-game");
    env.Set("XDG_DATA_HOME", (dir / "xdg").c_str());
    EXPECT_EQ(AppInfo::DataDirectory(), dir / "xdg" / "example-game");
    // A relative XDG_DATA_HOME is ignored, and the path falls back to .local/share under HOME.
    env.Set("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(AppInfo::DataDirectory(), dir / "home" / ".local" / "share" / "example-game");
    EXPECT_FALSE(std::filesystem::exists(dir / "home")) << "only named, not created";
    AppInfo::SetIdentity(before);
}

TEST_F(AppInfoTest, OpenUrlLogsAndHandsOnWebAddresses) {
    LogCapture log;
    // Holds a space, quotes, a semicolon and $(id) to show that the address is passed on
    // unchanged.
    const std::string url = "https://store.example/store/apps/details?id=com.zanthgames.tycoon&x='a b';$(id)";
    EXPECT_TRUE(AppInfo::OpenURL(url));
    // The scheme is matched whatever its case, and the address keeps its own spelling.
    EXPECT_TRUE(AppInfo::OpenURL("HTTP://example.org/"));
    EXPECT_EQ(opened, (std::vector<std::string>{url, "HTTP://example.org/"}));
    ASSERT_FALSE(log.messages().empty());
    EXPECT_EQ(log.messages()[0], "OpenURL: " + url);
}

TEST_F(AppInfoTest, OpenUrlRefusesWhatIsNoWebAddress) {
    LogCapture log;
    for (const char* url : {"", "file:///etc/passwd", "--help", "https://", "https://example.org/\nsecond line",
                            "/home/user/file.html"})
        EXPECT_FALSE(AppInfo::OpenURL(url)) << url;
    EXPECT_TRUE(opened.empty());
    // One warning or error for the whole loop is enough here; it is not checked per address.
    EXPECT_FALSE(log.warnings().empty() && log.errors().empty());
}

TEST(AppInfoLaunchTest, XdgOpenGetsTheUrlAsOneArgumentWithoutAShell) {
    testing_support::TempFolder dir{"platform"};
    const auto script = dir / "xdg-open";
    const auto record = dir / "argv.txt";
    {
        // The inner block closes the file before it is made executable and run.
        std::ofstream out(script);
        // Writes the argument count and the first argument to a temporary name and then renames
        // it, so the polling loop cannot read a half-written record.
        out << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << (dir / "argv.tmp").string() << "'\nmv '"
            << (dir / "argv.tmp").string() << "' '" << record.string() << "'\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // The test folder comes first so that its script is found, and the old PATH stays because the
    // script needs mv.
    const std::string searchPath =
        dir.path().string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    test_platform::ScopedEnv env("PATH", searchPath.c_str());
    // Without a display no launch is tried, as the next test shows.
    env.Set("DISPLAY", ":99");

    LogCapture log;
    // A shell would cut this at the semicolon and create the "pwned" file.
    const std::string url = "https://example.org/a b;touch " + (dir / "pwned").string() + "&x=$(id)";
    ASSERT_TRUE(AppInfo::OpenURL(url));
    // The script may still be running when OpenURL returns, so the test polls for up to ten
    // seconds.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(std::filesystem::exists(record)) << "xdg-open never ran";
    std::stringstream text;
    text << std::ifstream(record).rdbuf();
    // The leading 1 is the argument count: the space did not split the address.
    EXPECT_EQ(text.str(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST(AppInfoLaunchTest, NoDisplayMeansNoLaunch) {
    testing_support::TempFolder dir{"platform"};
    const auto script = dir / "xdg-open";
    // PATH will hold only this folder, so the script uses just shell built-ins.
    std::ofstream(script) << "#!/bin/sh\n: > '" << (dir / "ran").string() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    test_platform::ScopedEnv env("PATH", dir.path().c_str());
    env.Set("DISPLAY", nullptr);
    env.Set("WAYLAND_DISPLAY", nullptr);
    LogCapture log;
    // True means the address was accepted and logged, not that anything was opened.
    EXPECT_TRUE(AppInfo::OpenURL("https://example.org/"));
    EXPECT_TRUE(log.Contains("OpenURL: https://example.org/"));
    // Gives a script started by mistake time to leave its file.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(dir / "ran"));
}

}  // namespace
