// Conversions between code-page-936 texts (GBK), UTF-8, UTF-16 and the character sets that web
// pages name. Byte sets are std::vector<std::uint8_t>; a wide byte set holds UTF-16LE code units,
// as a rule followed by one zero unit.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ks {

constexpr unsigned kCodePageGbk = 936;
constexpr unsigned kCodePageUtf8 = 65001;
constexpr unsigned kCodePageUtf16 = 1200;
constexpr unsigned kCodePageUtf16Be = 1201;

std::string GbkToUtf8(std::string_view text);
std::string Utf8ToGbk(std::string_view utf8);

// The text read in sourceCodePage as a wide byte set with its zero unit ("" gives just the zero unit).
std::vector<std::uint8_t> TextToWideBytes(std::string_view text, unsigned sourceCodePage = kCodePageUtf8);
// A wide byte set up to its first zero unit as a text in targetCodePage (0: the ANSI code page).
std::string WideBytesToText(std::span<const std::uint8_t> wide, unsigned targetCodePage = 0);

// The GBK text as a wide byte set with its zero unit (without it when dropTerminator); "" gives none.
std::vector<std::uint8_t> GbkToWideBytes(std::string_view text, bool dropTerminator = false);
// A wide byte set up to its first zero unit as a GBK text.
std::string WideBytesToGbk(std::span<const std::uint8_t> wide);

// UTF-16LE bytes (a byte-order mark at the start skipped, an odd last byte ignored) up to the first
// zero unit, as a GBK text.
std::string DecodeUnicodeBytes(std::span<const std::uint8_t> bytes);

// The code page of a character-set name as web pages and HTTP headers write it (case, spaces and
// quotes ignored); nothing for a name it does not know.
std::optional<unsigned> CodePageOfCharset(std::string_view charset);
// Bytes in the named character set as a GBK text; nothing when the name is unknown or the system
// has no conversion for it. Characters that GBK lacks become "?".
std::optional<std::string> DecodeCharsetBytes(std::string_view bytes, std::string_view charset);

} // namespace ks
