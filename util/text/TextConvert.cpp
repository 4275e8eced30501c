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

// Full-width letters, digits, signs (U+FF01-FF5E) and the ideographic blank (U+3000) become their
// half-width forms; every other character stays as it is. A general half-width mapping would also
// turn 。、「」 and katakana into half-width forms that code page 936 cannot hold.
std::wstring NarrowFullWidthAscii(std::wstring text)
{
    for (wchar_t& c : text) {
        if (c >= 0xFF01 && c <= 0xFF5E) c = static_cast<wchar_t>(c - 0xFEE0);
        else if (c == 0x3000) c = L' ';
    }
    return text;
}

// Every character of a code-page-936 text is one UTF-16 unit (a surrogate pair is kept whole),
// whatever its byte width, so the texts are cut there.
bool StartsPair(const std::wstring& w, std::size_t i) { return IS_HIGH_SURROGATE(w[i]) && i + 1 < w.size(); }
bool EndsPair(const std::wstring& w, std::size_t end) { return end >= 2 && IS_LOW_SURROGATE(w[end - 1]) && IS_HIGH_SURROGATE(w[end - 2]); }

} // namespace

std::string LeftCharacters(const std::string& text, int n)
{
    if (n <= 0 || text.empty()) return std::string();
    std::wstring wide = AnsiToWide(text);
    std::size_t cut = 0;
    for (int count = 0; cut < wide.size() && count < n; ++count) cut += StartsPair(wide, cut) ? 2 : 1;
    wide.resize(cut);
    return WideToMultiByteText(NarrowFullWidthAscii(std::move(wide)));
}

std::string RightCharacters(const std::string& text, int n)
{
    if (n <= 0 || text.empty()) return std::string();
    std::wstring wide = AnsiToWide(text);
    std::size_t cut = wide.size();
    for (int count = 0; cut > 0 && count < n; ++count) cut -= EndsPair(wide, cut) ? 2 : 1;
    wide.erase(0, cut);
    return WideToMultiByteText(NarrowFullWidthAscii(std::move(wide)));
}

} // namespace ks
