/*
 * Builds its path from the process id and the running test's suite and name, so tests in parallel
 * processes keep apart.
 */
#pragma once
// A fresh directory per test under the system temp folder, removed afterwards.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace test_platform {

class TempDir {
public:
    TempDir() {
        // Null while no test runs, so construct this in a test body or fixture, not as a global.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _path = std::filesystem::temp_directory_path() /
                ("tycoon-platform-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        // Clears what an aborted run with the same process id left.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempDir() { std::filesystem::remove_all(_path); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

}  // namespace test_platform
