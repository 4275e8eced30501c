// The program's code-page-936 texts and UTF-16, both ways through the ANSI code page.
#pragma once
#include <string>

namespace ks {

// The text as UTF-16; an embedded zero ends it, as a zero-terminated conversion would.
std::wstring AnsiToWide(const std::string& text);

// length UTF-16 units (a negative length: up to the terminating zero) as an ANSI text.
std::string WideToAnsi(const wchar_t* text, int length = -1);

} // namespace ks
