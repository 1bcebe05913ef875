#pragma once
// Scratch folders for tests: a fresh folder under the system temp directory,
// named after the running test and unique in the process, removed with all it
// holds when the TempFolder goes. TempContent is one laid out as a content
// folder (a build list at its root) for a TestWorld or an AssetDatabase.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace testing_support {

class TempFolder {
public:
    explicit TempFolder(std::string_view tag = "test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    operator const std::filesystem::path&() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return _path / relative; }

    // Writes `bytes` to the file at `relative`, making its folders.
    void Write(const std::filesystem::path& relative, std::string_view bytes) const;

private:
    std::filesystem::path _path;
};

class TempContent : public TempFolder {
public:
    // A build list of `scenes` (content paths, index 0 first).
    explicit TempContent(std::initializer_list<std::string_view> scenes = {}, std::string_view tag = "content");
};

}  // namespace testing_support
