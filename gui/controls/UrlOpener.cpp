/*
 * Checks that an address is a plain http or https address, then hands it to a replaceable opener
 * whose default chooses among three replaceable roads. The default opener tries the desktop
 * shell's process first only while this process is elevated above the shell, and falls back to
 * ShellExecuteW from this process when that fails. Each setter returns what it replaced, and a
 * null always restores the built-in function.
 */
#include "gui/controls/UrlOpener.h"

#include <windows.h>
#include <shellapi.h>

#include <cctype>
#include <string>

#include "util/WideText.h"
#include "util/com/DesktopShell.h"

namespace ks {

namespace {

// Only the text is lowered, so the prefix must be written in lower case; text shorter than the
// prefix fails.
bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    for (std::size_t i = 0; prefix[i]; ++i) {
        if (i >= text.size()) return false;
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool TokenIsElevated(HANDLE process)
{
    HANDLE token = nullptr;
    // A token that cannot be opened or queried counts as not elevated.
    if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return false;
    TOKEN_ELEVATION elevation = {};
    DWORD size = 0;
    const bool ok = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) != FALSE;
    CloseHandle(token);
    return ok && elevation.TokenIsElevated != 0;
}

// This process runs elevated and the desktop shell does not (a shell that cannot be asked counts as
// not elevated). Where the shell runs elevated too (no user account control, or a system that
// elevates every process) going through it gains nothing; without a shell window there is no
// desktop shell to go through.
bool ElevatedAboveTheShell()
{
    if (!TokenIsElevated(GetCurrentProcess())) return false;
    DWORD shellProcessId = 0;
    const HWND shell = GetShellWindow();
    if (!shell || !GetWindowThreadProcessId(shell, &shellProcessId) || shellProcessId == 0) return false;
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, shellProcessId);
    if (!process) return true;
    const bool shellElevated = TokenIsElevated(process);
    CloseHandle(process);
    return !shellElevated;
}

bool DesktopOpen(const std::string& address)
{
    return OpenThroughDesktopShell(AnsiToWide(address));
}

bool ShellOpen(const std::string& address)
{
    const std::wstring wide = AnsiToWide(address);
    const HINSTANCE result = ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecuteW reports success with a value above 32; any value at or below 32 is an error
    // code.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

WebAddressRoads g_roads{&ElevatedAboveTheShell, &DesktopOpen, &ShellOpen};

bool OpenAsSignedInUser(const std::string& address)
{
    // A failed hand-over to the desktop shell still falls through to the plain open, now run from
    // this process.
    if (g_roads.elevated() && g_roads.throughDesktop(address)) return true;
    return g_roads.plain(address);
}

WebAddressOpener g_opener = &OpenAsSignedInUser;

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
    g_opener = opener ? opener : &OpenAsSignedInUser;
    return previous;
}

WebAddressRoads SystemWebAddressRoads()
{
    WebAddressRoads roads;
    roads.elevated = &ElevatedAboveTheShell;
    roads.throughDesktop = &DesktopOpen;
    roads.plain = &ShellOpen;
    return roads;
}

WebAddressRoads SetWebAddressRoads(const WebAddressRoads& roads)
{
    const WebAddressRoads previous = g_roads;
    const WebAddressRoads system = SystemWebAddressRoads();
    // Each member is replaced on its own, so a caller may override one road and keep the system's
    // others.
    g_roads.elevated = roads.elevated ? roads.elevated : system.elevated;
    g_roads.throughDesktop = roads.throughDesktop ? roads.throughDesktop : system.throughDesktop;
    g_roads.plain = roads.plain ? roads.plain : system.plain;
    return previous;
}

} // namespace ks
