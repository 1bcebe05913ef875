#pragma once
// Base64 with the standard alphabet and '=' padding: how saves and data URIs
// carry bytes as text.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string Base64Encode(std::span<const std::uint8_t> bytes);
// Throws std::invalid_argument naming what is wrong and where: a length that
// is not a multiple of 4, a character outside the alphabet (whitespace
// included), or padding anywhere but the last one or two places.
std::vector<std::uint8_t> Base64Decode(std::string_view text);

}  // namespace engine
