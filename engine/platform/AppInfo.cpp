#include "engine/platform/AppInfo.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "engine/platform/Log.h"

namespace engine {
namespace {

// The app's own settings, in one place.
constexpr std::string_view kVersion = "1.0.0";
constexpr std::string_view kIdentifier = "com.zanthgames.tycoon";

AppInfo::UrlOpener& Opener() {
    static AppInfo::UrlOpener opener;
    return opener;
}

// Starts xdg-open with the URL as its one argument; no shell sees it. The
// child is a grandchild of ours, so nothing is left to reap.
void LaunchBrowser(const std::string& url) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0')) return;
    pid_t child = fork();
    if (child < 0) {
        Log::Warning("Could not start xdg-open: fork failed");
        return;
    }
    if (child == 0) {
        if (fork() == 0) {
            int devnull = open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                dup2(devnull, STDIN_FILENO);
                dup2(devnull, STDOUT_FILENO);
            }
            char program[] = "xdg-open";
            char* argv[] = {program, const_cast<char*>(url.c_str()), nullptr};
            execvp(program, argv);
        }
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

bool IsWebUrl(std::string_view url) {
    auto startsWith = [url](std::string_view prefix) {
        return url.size() > prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), url.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    return startsWith("http://") || startsWith("https://");
}

}  // namespace

std::string_view AppInfo::Version() { return kVersion; }
std::string_view AppInfo::Identifier() { return kIdentifier; }

bool AppInfo::OpenURL(std::string_view url) {
    const bool control = std::any_of(url.begin(), url.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
    if (url.empty() || control) {
        Log::Error("OpenURL: refusing an empty URL or one with control characters");
        return false;
    }
    std::string text(url);
    Log::Message("OpenURL: " + text);
    if (!IsWebUrl(text)) {
        // xdg-open would also open local files or read a leading '-' as an option.
        Log::Warning("OpenURL: only http and https addresses are opened: " + text);
        return false;
    }
    if (Opener()) Opener()(text);
    else LaunchBrowser(text);
    return true;
}

void AppInfo::SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

}  // namespace engine
