#include "util/text/TextConvert.h"

#include <windows.h>
#include <objbase.h>
#include <cstring>

namespace ks {

namespace {
// Both directions use the ANSI code page (936 on the target systems).
constexpr UINT kCodePage = CP_ACP;
} // namespace

std::vector<std::uint8_t> AnsiToWideBytes(const std::string& text)
{
    const std::wstring wide = AnsiToWide(text);
    std::vector<std::uint8_t> bytes((wide.size() + 1) * sizeof(wchar_t), 0);
    if (!wide.empty()) std::memcpy(bytes.data(), wide.data(), wide.size() * sizeof(wchar_t));
    return bytes;
}

std::string WideToMultiByteText(const wchar_t* wide)
{
    if (!wide || !*wide) return std::string();
    const int n = WideCharToMultiByte(kCodePage, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return std::string();
    std::string text(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(kCodePage, 0, wide, -1, text.data(), n, nullptr, nullptr);
    text.resize(static_cast<std::size_t>(n - 1));
    return text;
}

std::string WideToMultiByteText(const std::wstring& wide) { return WideToMultiByteText(wide.c_str()); }

std::string WideToMultiByteText(const std::vector<std::uint8_t>& wideBytes)
{
    std::wstring wide(wideBytes.size() / sizeof(wchar_t), L'\0');
    if (!wide.empty()) std::memcpy(wide.data(), wideBytes.data(), wide.size() * sizeof(wchar_t));
    return WideToMultiByteText(wide.c_str());
}

std::string GuidToText(const std::vector<std::uint8_t>& bytes)
{
    GUID guid{};
    std::memcpy(&guid, bytes.data(), bytes.size() < sizeof(guid) ? bytes.size() : sizeof(guid));
    wchar_t buffer[39] = {};
    StringFromGUID2(guid, buffer, 39);
    return WideToMultiByteText(buffer);
}

std::vector<std::uint8_t> GuidFromText(const std::string& text)
{
    std::vector<std::uint8_t> bytes(16, 0);
    std::wstring wide = AnsiToWide(text);
    CLSID clsid{};
    if (!wide.empty() && SUCCEEDED(CLSIDFromString(wide.data(), &clsid))) std::memcpy(bytes.data(), &clsid, 16);
    return bytes;
}

namespace {

// The text with every character mapped to its full-width (LCMAP_FULLWIDTH) or half-width form.
std::wstring MapWidth(const std::wstring& in, DWORD flags)
{
    if (in.empty()) return std::wstring();
    const int len = LCMapStringW(LOCALE_SYSTEM_DEFAULT, flags, in.data(), static_cast<int>(in.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(len > 0 ? len : 0), L'\0');
    if (len > 0) LCMapStringW(LOCALE_SYSTEM_DEFAULT, flags, in.data(), static_cast<int>(in.size()), out.data(), len);
    return out;
}

} // namespace

std::string LeftCharacters(const std::string& text, int n)
{
    if (n <= 0 || text.empty()) return std::string();
    std::wstring full = MapWidth(AnsiToWide(text), LCMAP_FULLWIDTH);
    // every character is one UTF-16 unit in its full-width form (a surrogate pair is kept whole)
    std::size_t cut = 0;
    for (int count = 0; cut < full.size() && count < n; ++count)
        cut += (IS_HIGH_SURROGATE(full[cut]) && cut + 1 < full.size()) ? 2 : 1;
    full.resize(cut);
    return WideToMultiByteText(MapWidth(full, LCMAP_HALFWIDTH));
}

std::string RightCharacters(const std::string& text, int n)
{
    if (n <= 0 || text.empty()) return std::string();
    std::wstring full = MapWidth(AnsiToWide(text), LCMAP_FULLWIDTH);
    std::size_t cut = full.size();
    for (int count = 0; cut > 0 && count < n; ++count)
        cut -= (IS_LOW_SURROGATE(full[cut - 1]) && cut >= 2 && IS_HIGH_SURROGATE(full[cut - 2])) ? 2 : 1;
    full.erase(0, cut);
    return WideToMultiByteText(MapWidth(full, LCMAP_HALFWIDTH));
}

} // namespace ks
