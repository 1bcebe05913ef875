#pragma once
// Small ASCII text helpers for parsers of names and tags (file formats,
// control paths, rich-text tags), where only ASCII is significant.
#include <cctype>
#include <string>
#include <string_view>

namespace engine {

inline std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

inline std::string_view TrimAscii(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace engine
