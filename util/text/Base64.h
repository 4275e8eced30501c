// Base64 of RFC 4648 (alphabet A-Z a-z 0-9 + /, "=" padding, no line breaks).
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ks {

// The base64 text of the bytes ("" for no bytes).
std::string Base64Encode(std::span<const std::uint8_t> bytes);
std::string Base64Encode(std::string_view bytes);

// The bytes of a base64 text. Spaces (ASCII and full-width), tabs and line breaks anywhere are
// skipped; the padding may be left out. Nothing when the text holds any other character, a "="
// before the end, or a length that no byte sequence encodes to.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

} // namespace ks
