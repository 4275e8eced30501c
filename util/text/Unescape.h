// Decoding of the escapes that scripts write into texts.
#pragma once
#include <string>
#include <string_view>

namespace ks {

// The text with every "\u" or "%u" followed by four hexadecimal digits turned into that UTF-16
// unit (surrogate pairs joined) and every "%" followed by two hexadecimal digits into the character
// of that code (as a script's unescape does), as a GBK text. All other bytes, escapes without their
// digits included, stay exactly as they are; characters that GBK lacks become "?".
std::string UnescapeUnicodeText(std::string_view text);

} // namespace ks
