/*
 * Makes uniquely named scratch folders and fills them with files on request. A folder is emptied
 * and created when its object is built and deleted with it, so paths taken from it must not be
 * used afterwards.
 */
#include "tests/support/TempFolder.h"

#include <cctype>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>
#include <unistd.h>

namespace testing_support {
namespace {

// Parameterized tests carry '/' in their names; keep one path segment.
std::string Segment(std::string_view text) {
    std::string out(text);
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (char& c : out)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) c = '_';
    return out;
}

}  // namespace

TempFolder::TempFolder(std::string_view tag) {
    static int counter = 0;
    // The process id keeps test binaries running side by side apart, and the counter separates
    // folders made within one process.
    std::string name = "tycoon-" + Segment(tag) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    // There is no current test outside a running one, and the name then ends at the counter.
    if (const auto* info = testing::UnitTest::GetInstance()->current_test_info())
        name += "-" + Segment(info->test_suite_name()) + "." + Segment(info->name());
    _path = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

TempFolder::~TempFolder() {
    // The overload with an error code reports failure without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

void TempFolder::Write(const std::filesystem::path& relative, std::string_view bytes) const {
    const std::filesystem::path file = _path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("could not write " + file.string());
}

TempContent::TempContent(std::initializer_list<std::string_view> scenes, std::string_view tag) : TempFolder(tag) {
    std::string list = R"({"scenes": [)";
    const char* separator = "";
    // Paths are put between quotes unescaped, so they must not contain quotes or backslashes.
    for (std::string_view scene : scenes) {
        list += separator;
        list += '"';
        list += scene;
        list += '"';
        separator = ", ";
    }
    list += "]}";
    Write("build.json", list);
}

}  // namespace testing_support
