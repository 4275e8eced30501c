#include "gui/foundation/Fonts.h"

#include <windows.h>

namespace ks {

namespace {

// Stops the enumeration at the first font it is given.
int CALLBACK StopAtFirstFont(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM)
{
    return 0;
}

std::wstring AnsiToWide(const std::string& text)
{
    if (text.empty()) return std::wstring();
    int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

} // namespace

bool IsFontInstalled(const std::string& face, const std::wstring& wideFace)
{
    HDC dc = GetDC(nullptr);
    std::wstring name = !face.empty() ? AnsiToWide(face) : wideFace;
    int r = EnumFontsW(dc, name.empty() ? nullptr : name.c_str(), StopAtFirstFont, 0);
    ReleaseDC(nullptr, dc);
    return r == 0;
}

} // namespace ks
