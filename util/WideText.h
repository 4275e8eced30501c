// The program's code-page-936 texts and UTF-16, both ways through the ANSI code page, and the
// same conversions for any other code page.
#pragma once
#include <string>
#include <string_view>

namespace ks {

// The text as UTF-16; an embedded zero ends it, as a zero-terminated conversion would.
std::wstring AnsiToWide(const std::string& text);

// length UTF-16 units (a negative length: up to the terminating zero) as an ANSI text.
std::string WideToAnsi(const wchar_t* text, int length = -1);

// All bytes of a text in codePage as UTF-16 (zeros included); "" when the system refuses the code page.
std::wstring CodePageToWide(std::string_view bytes, unsigned codePage);
// All units of a UTF-16 text in codePage with the conversion flags; "" when the system refuses it.
std::string WideToCodePage(std::wstring_view text, unsigned codePage, unsigned long flags = 0);

} // namespace ks
