/*
 * Keeps the app's identity and an optional URL opener in process-wide statics, builds the data
 * folder's path from the identity and the environment, and passes web addresses on to a browser.
 * SetIdentity has to run before DataDirectory, which needs the folder name. OpenURL checks and
 * logs the address, then calls the installed opener or, without one, LaunchBrowser.
 */
#include "engine/platform/AppInfo.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "engine/platform/Log.h"

namespace engine {
namespace {

AppIdentity& CurrentIdentity() {
    static AppIdentity identity;
    return identity;
}

std::filesystem::path HomeDirectory() {
    // An empty HOME counts as unset; the password database comes next, and the working directory
    // is the last resort.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return std::filesystem::current_path();
}

AppInfo::UrlOpener& Opener() {
    static AppInfo::UrlOpener opener;
    return opener;
}

// Starts xdg-open with the URL as its one argument; no shell sees it. The
// child is a grandchild of ours, so nothing is left to reap.
void LaunchBrowser(const std::string& url) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // Without a display this returns quietly, and OpenURL still reports true: its result says the
    // address was accepted, not that a browser opened.
    if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0')) return;
    pid_t child = fork();
    if (child < 0) {
        Log::Warning("Could not start xdg-open: fork failed");
        return;
    }
    if (child == 0) {
        if (fork() == 0) {
            int devnull = open("/dev/null", O_RDWR);
            // Only input and output are redirected; stderr stays, so messages from xdg-open remain
            // visible.
            if (devnull >= 0) {
                dup2(devnull, STDIN_FILENO);
                dup2(devnull, STDOUT_FILENO);
            }
            char program[] = "xdg-open";
            char* argv[] = {program, const_cast<char*>(url.c_str()), nullptr};
            execvp(program, argv);
        }
        // Reached by the middle process at once, and by the grandchild only if execvp fails. _exit
        // skips the exit handlers and stdio buffers copied from the parent, which would otherwise
        // run or flush twice.
        _exit(0);
    }
    int status = 0;
    // A signal can interrupt the wait; giving up then would leave the middle process as a zombie.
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

void AppInfo::SetIdentity(AppIdentity identity) { CurrentIdentity() = std::move(identity); }
const AppIdentity& AppInfo::Identity() { return CurrentIdentity(); }
// The view points into the stored identity, so a later SetIdentity can leave it dangling.
std::string_view AppInfo::Version() { return CurrentIdentity().version; }
std::string_view AppInfo::Identifier() { return CurrentIdentity().identifier; }

std::filesystem::path AppInfo::DataDirectory() {
    const std::string& folder = CurrentIdentity().dataFolderName;
    if (folder.empty()) throw std::logic_error("the app has not named its data folder (AppInfo::SetIdentity)");
    // A relative XDG_DATA_HOME is invalid by the base-directory rules and ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / folder;
    return HomeDirectory() / ".local" / "share" / folder;
}

bool AppInfo::OpenURL(std::string_view url) {
    const bool control = std::any_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as control
        // characters without the cast.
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
