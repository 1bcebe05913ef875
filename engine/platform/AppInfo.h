#pragma once
// What the app says about itself (store identifier, version, data folder),
// as the app sets it at start-up, and opening a URL in the user's browser.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct AppIdentity {
    std::string identifier;      // store identifier, reverse-domain style
    std::string version;
    std::string dataFolderName;  // the app's folder in the user's data directory
};

class AppInfo {
public:
    // The app names itself once, before anything asks; the engine has no name of its own.
    static void SetIdentity(AppIdentity identity);
    static const AppIdentity& Identity();
    static std::string_view Version();
    static std::string_view Identifier();

    // $XDG_DATA_HOME/<data folder> (when absolute), else ~/.local/share/<data
    // folder); not created here. Throws std::logic_error before SetIdentity.
    static std::filesystem::path DataDirectory();

    // Logs the URL; on a desktop with a DISPLAY it also hands it to xdg-open.
    // Returns false, opening nothing, unless it is an http or https address
    // without control characters.
    static bool OpenURL(std::string_view url);

    // Replaces what OpenURL does after logging (tests record the URL); an
    // empty function goes back to xdg-open.
    using UrlOpener = std::function<void(const std::string& url)>;
    static void SetUrlOpener(UrlOpener opener);
};

}  // namespace engine
