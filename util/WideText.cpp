#include "util/WideText.h"

#include <windows.h>

namespace ks {

std::wstring AnsiToWide(const std::string& text)
{
    if (text.empty()) return std::wstring();
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    const std::size_t zero = wide.find(L'\0');
    if (zero != std::wstring::npos) wide.resize(zero);
    return wide;
}

std::string WideToAnsi(const wchar_t* text, int length)
{
    if (!text || length == 0) return std::string();
    if (length < 0) length = lstrlenW(text);
    if (length == 0) return std::string();
    const int n = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, length, out.data(), n, nullptr, nullptr);
    return out;
}

} // namespace ks
