// A save entry's text is the JSON library's own indented form of the object,
// whatever its members hold: the shortcuts for plain values write the very
// same bytes, and values that change are written again.
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "core/save/SaveDocument.h"

namespace {

using SaveSystem::Internal::SaveDocument;

std::string LibraryText(const SaveDocument& document) {
    return document.ToJson().dump(2, ' ', false, engine::Json::error_handler_t::replace);
}

TEST(SaveDocument, TextIsTheLibrarysIndentedObjectForEveryKindOfValue) {
    const engine::Json values[] = {
        0,
        -7,
        std::numeric_limits<std::int64_t>::min(),
        std::numeric_limits<std::uint64_t>::max(),
        true,
        false,
        0.5,
        1e21,
        -0.0,
        "plain text",
        "",
        "quote \" and backslash \\",
        "line\nfeed and tab\t",
        "\x7f delete",
        "caf\xc3\xa9",
        "bad \xff byte",
        engine::Json::array({1, "two", 3.5}),
        engine::Json::object({{"nested", engine::Json::object({{"deep", 1}})}, {"list", engine::Json::array()}}),
        engine::Json::array(),
        engine::Json::object(),
    };
    SaveDocument document;
    int n = 0;
    for (const engine::Json& value : values) {
        // Keys take the same shortcuts as values.
        const std::string key = n % 3 == 0 ? "key_" + std::to_string(n) : n % 3 == 1 ? "k\"ey\t" + std::to_string(n) : "cl\xc3\xa9_" + std::to_string(n);
        document.Set(key, value);
        ++n;
    }
    EXPECT_EQ(document.Write(), LibraryText(document));

    // Values changed after a write are written anew, in their places.
    document.Set("key_0", "now a string");
    document.Set("key_3", engine::Json::array({true}));
    document.Set("appended", 42);
    const std::string text = document.Write();
    EXPECT_EQ(text, LibraryText(document));
    EXPECT_NE(text.find("\"key_0\": \"now a string\""), std::string::npos);
    EXPECT_LT(text.find("\"key_3\""), text.find("\"appended\": 42"));
}

}  // namespace
