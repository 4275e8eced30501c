// Conversions between the program's code-page-936 texts and UTF-16, GUID texts and points.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "util/WideText.h"

namespace ks {

// The text as UTF-16 code units in a byte set, ending in one zero unit (the empty text: 2 zero bytes).
std::vector<std::uint8_t> AnsiToWideBytes(const std::string& text);
// A zero-terminated UTF-16 text (or a byte set holding one) back to the ANSI code page, the
// same code page AnsiToWideBytes reads, so that texts round-trip.
std::string WideToMultiByteText(const wchar_t* wide);
std::string WideToMultiByteText(const std::vector<std::uint8_t>& wideBytes);
std::string WideToMultiByteText(const std::wstring& wide);

// "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}" form of 16 GUID bytes, and back (16 zero bytes when
// the text is not a GUID).
std::string GuidToText(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> GuidFromText(const std::string& text);

// The first n characters of the text, half-width and double-byte characters counting one each;
// full-width letters, digits, signs and blanks (U+FF01-FF5E, U+3000) come back half-width, every
// other character exactly as it was.
std::string LeftCharacters(const std::string& text, int n);
// The last n characters of the text, counted and returned the same way.
std::string RightCharacters(const std::string& text, int n);

struct PointRecord {
    std::int32_t x = 0;
    std::int32_t y = 0;
};
inline PointRecord MakePoint(std::int32_t x, std::int32_t y) { return PointRecord{x, y}; }

} // namespace ks
