#pragma once
// Environment variables set for a test's scope and put back when it ends.
// (Scratch folders come from tests/support/TempFolder.)
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test_platform {

// Sets or unsets variables; the destructor restores what was there, last set first.
class ScopedEnv {
public:
    ScopedEnv() = default;
    ScopedEnv(const char* name, const char* value) { Set(name, value); }
    ~ScopedEnv() {
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
            if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
            else unsetenv(it->first.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    // nullptr unsets.
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        _saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

}  // namespace test_platform
