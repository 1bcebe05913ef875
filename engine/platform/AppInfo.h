#pragma once
// What the app says about itself (version, store identifier) and opening a URL
// in the user's browser.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class AppInfo {
public:
    static std::string_view Version();
    static std::string_view Identifier();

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
