#include "gui/controls/UrlOpener.h"

#include <windows.h>
#include <shellapi.h>

#include <cctype>
#include <string>

#include "util/WideText.h"

namespace ks {

namespace {

bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    for (std::size_t i = 0; prefix[i]; ++i) {
        if (i >= text.size()) return false;
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool ShellOpen(const std::string& address)
{
    const std::wstring wide = AnsiToWide(address);
    const HINSTANCE result = ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

WebAddressOpener g_opener = &ShellOpen;

} // namespace

bool IsWebAddress(const std::string& address)
{
    std::size_t rest = 0;
    if (StartsWithNoCase(address, "http://")) rest = 7;
    else if (StartsWithNoCase(address, "https://")) rest = 8;
    else return false;
    if (address.size() <= rest) return false;
    for (unsigned char c : address)
        if (c <= 0x20 || c == 0x7F || c == '"') return false;
    return true;
}

bool OpenWebAddress(const std::string& address)
{
    if (!IsWebAddress(address)) return false;
    return g_opener(address);
}

WebAddressOpener SetWebAddressOpener(WebAddressOpener opener)
{
    const WebAddressOpener previous = g_opener;
    g_opener = opener ? opener : &ShellOpen;
    return previous;
}

} // namespace ks
