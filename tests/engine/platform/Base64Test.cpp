/*
 * Checks the Base64 codec against tables of fixed pairs. The first test runs each pair in both
 * directions and then sends the 256 byte values through a round trip. The second feeds in
 * malformed text and compares the full exception message, so rewording an error breaks it.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Base64.h"

namespace {

using engine::Base64Decode;
using engine::Base64Encode;
using Bytes = std::vector<std::uint8_t>;

TEST(Base64Test, EncodesAndDecodesEveryPaddingLength) {
    struct Case {
        Bytes bytes;
        const char* text;
    };
    const Case cases[] = {
        {{}, ""},
        {{5}, "BQ=="},
        {{5, 5}, "BQU="},
        {{5, 5, 10}, "BQUK"},
        {{0, 1, 2, 250, 255}, "AAEC+v8="},
        {{251, 255, 191}, "+/+/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Base64Encode(c.bytes), c.text);
        EXPECT_EQ(Base64Decode(c.text), c.bytes);
    }
    // 256 is 85 groups of three plus one byte, so this long input also ends in padding.
    Bytes all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(Base64Decode(Base64Encode(all)), all);
}

TEST(Base64Test, RefusesTextThatIsNotBase64AndSaysWhy) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"BQU", "base64 text of 3 characters: the length is not a multiple of 4"},
        {"BQ!K", "invalid base64 character '!' at position 2"},
        {"BQ K", "invalid base64 character byte 0x20 at position 2"},
        {"BQ\nK", "invalid base64 character byte 0x0a at position 2"},
        {"B===", "base64 padding '=' at position 1 is not at the end"},
        {"BQ==BQ==", "base64 padding '=' at position 2 is not at the end"},
        {"BQ=K", "base64 character at position 3 follows the padding"},
        {"BQ-_", "invalid base64 character '-' at position 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Base64Decode(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            // The std::string makes this compare characters; two char pointers would compare
            // addresses.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
