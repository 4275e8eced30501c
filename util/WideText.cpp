/*
 * Converts between byte texts and UTF-16 in two passes of the Windows calls: the first pass has no
 * buffer and returns the size needed, and the second fills a buffer of that size, which is then
 * cut to what was written. The ANSI helpers use CP_ACP and add zero-terminated behaviour on top.
 */
#include "util/WideText.h"

#include <windows.h>

namespace ks {

std::wstring CodePageToWide(std::string_view bytes, unsigned codePage)
{
    if (bytes.empty()) return std::wstring();
    // The length is passed as an explicit count, so embedded zeros are converted too rather than
    // ending the input.
    const int size = static_cast<int>(bytes.size());
    const int n = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    const int done = MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), n);
    // If the second pass fails it returns 0, and the text comes back empty.
    wide.resize(done > 0 ? static_cast<std::size_t>(done) : 0);
    return wide;
}

std::string WideToCodePage(std::wstring_view text, unsigned codePage, unsigned long flags)
{
    if (text.empty()) return std::string();
    const int size = static_cast<int>(text.size());
    const int n = WideCharToMultiByte(codePage, flags, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string out(static_cast<std::size_t>(n), '\0');
    const int done = WideCharToMultiByte(codePage, flags, text.data(), size, out.data(), n, nullptr, nullptr);
    out.resize(done > 0 ? static_cast<std::size_t>(done) : 0);
    return out;
}

std::wstring AnsiToWide(const std::string& text)
{
    std::wstring wide = CodePageToWide(text, CP_ACP);
    // CodePageToWide keeps zeros, so the text is cut here: the bytes "ab", zero, "c" give L"ab".
    const std::size_t zero = wide.find(L'\0');
    if (zero != std::wstring::npos) wide.resize(zero);
    return wide;
}

std::string WideToAnsi(const wchar_t* text, int length)
{
    // A null pointer or zero length gives "" without calling the system; lstrlenW supplies the
    // length when it is negative.
    if (!text || length == 0) return std::string();
    if (length < 0) length = lstrlenW(text);
    return WideToCodePage(std::wstring_view(text, static_cast<std::size_t>(length)), CP_ACP);
}

} // namespace ks
