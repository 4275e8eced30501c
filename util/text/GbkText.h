// Searching, replacing, splitting and trimming code-page-936 texts. Positions are 0-based byte
// offsets; a search steps over double-byte characters, so a match never starts on the second byte
// of a character, and ignoring case folds the ASCII letters only.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ks {

constexpr std::size_t kNoPosition = std::string_view::npos;

// True for a byte that starts a double-byte character of code page 936.
constexpr bool IsGbkLeadByte(char c)
{
    return static_cast<unsigned char>(c) >= 0x81 && static_cast<unsigned char>(c) <= 0xFE;
}

// Bytes of the character that starts at offset i (2 for a lead byte with a byte behind it, else 1).
std::size_t GbkCharLength(std::string_view text, std::size_t i);

// The first occurrence of what that starts on a character boundary at or after from; kNoPosition
// when there is none. An empty what is found at from when from is within the text.
std::size_t FindInText(std::string_view text, std::string_view what, std::size_t from = 0, bool ignoreCase = false);
// The last occurrence of what that starts on a character boundary and ends at or before end.
std::size_t FindLastInText(std::string_view text, std::string_view what, std::size_t end = kNoPosition,
                         bool ignoreCase = false);
// True when text holds what at offset at (ASCII letters folded when ignoreCase).
bool TextAt(std::string_view text, std::size_t at, std::string_view what, bool ignoreCase = false);

// Every occurrence of what at or after from (at most count of them; a negative count: all) replaced
// by with. An empty what changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with, bool ignoreCase = false,
                        std::size_t from = 0, int count = -1);

// The parts of text between the occurrences of sep (empty parts kept; "" gives no part).
std::vector<std::string> SplitAt(std::string_view text, std::string_view sep);
std::string JoinTexts(const std::vector<std::string>& parts, std::string_view sep);

// The text without spaces (ASCII space, full-width space A1 A1) at both ends.
std::string TrimSpaces(std::string_view text);
// The ASCII letters of the text in lower or upper case; second bytes of characters stay as they are.
std::string LowerAscii(std::string_view text);
std::string UpperAscii(std::string_view text);

} // namespace ks
