/*
 * Wraps Windows user-interface calls into 0/1 integers, handles and raw addresses.
 * ExcludeVisibleChildren relies on GetRectInParentClient to place each child in its parent's
 * client coordinates; the cursor helpers pick a system cursor by number or build one from .cur
 * bytes.
 */
#include "gui/foundation/WindowHelpers.h"

#include <cstring>

#include "gui/draw/LayeredHelpers.h"

namespace ks {

int IsWindowShown(HWND window) { return IsWindowVisible(window) ? 1 : 0; }

int IsWindowValid(HWND window) { return IsWindow(window) ? 1 : 0; }

int HasTransparentExStyle(HWND window)
{
    return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0 ? 1 : 0;
}

// The screen rectangle is shifted by where the parent's client area begins: a window at screen
// (300, 200) under a client origin at (250, 120) gets left 50, top 80.
RECT GetRectInParentClient(HWND window)
{
    RECT rect{0, 0, 0, 0};
    GetWindowRect(window, &rect);
    POINT origin{0, 0};
    ClientToScreen(GetAncestor(window, GA_PARENT), &origin);
    OffsetRect(&rect, -origin.x, -origin.y);
    return rect;
}

HDC ExcludeVisibleChildren(HWND window, HDC dc)
{
    if (!dc) dc = GetDC(window);
    for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(window, child, nullptr, nullptr)) {
        if (!IsWindowVisible(child)) continue;
        RECT r = GetRectInParentClient(child);
        // Parts left of or above the client area are cut off; a rectangle that the clamp inverts
        // collapses to zero width or height.
        if (r.left < 0) r.left = 0;
        if (r.top < 0) r.top = 0;
        if (r.right < r.left) r.right = r.left;
        if (r.bottom < r.top) r.bottom = r.top;
        ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
    }
    return dc;
}

BOOL UnregisterWindowClass(const std::string& className)
{
    return UnregisterClassA(className.c_str(), GetModuleHandleA(nullptr));
}

HCURSOR LoadStandardCursor(int number)
{
    static const LPCSTR kCursors[] = {IDC_CROSS,    IDC_HELP,     IDC_IBEAM,  IDC_NO,      IDC_SIZEALL, IDC_SIZENESW,
                                      IDC_SIZENS,   IDC_SIZENWSE, IDC_SIZEWE, IDC_UPARROW, IDC_WAIT,    IDC_HAND};
    // The table is indexed from 1, so 3 gives IDC_IBEAM; 0, negatives and 13 upward give
    // IDC_ARROW.
    const LPCSTR name = number >= 1 && number <= 12 ? kCursors[number - 1] : IDC_ARROW;
    return LoadCursorA(nullptr, name);
}

HCURSOR CreateCursorFromCurBytes(const std::vector<std::uint8_t>& bytes)
{
    const std::size_t length = bytes.size();
    // 22 bytes is the 6-byte header plus one 16-byte directory entry; only the first entry is
    // read.
    if (length <= 22) return nullptr;
    auto u16 = [&](std::size_t at) { return static_cast<std::uint32_t>(bytes[at] | (bytes[at + 1] << 8)); };
    auto u32 = [&](std::size_t at) { return u16(at) | (u16(at + 2) << 16); };
    if (u16(0) != 0 || u16(2) != 2 || u16(4) == 0) return nullptr;
    const std::uint32_t imageSize = u32(14), imageOffset = u32(18);
    // Bounds are checked by subtraction so nothing wraps: in 100 bytes, size 78 at offset 22
    // passes, while offset 30 fails since 78 exceeds 100 - 30 = 70.
    if (imageSize > length - 22 || imageOffset > length || imageSize > length - imageOffset) return nullptr;
    std::vector<std::uint8_t> resource(imageSize + 4);
    // Cursor resource data begins with the hotspot as two 16-bit values, x then y, which this
    // prefix supplies.
    const std::uint32_t hotspot = u16(10) | (u16(12) << 16);
    std::memcpy(resource.data(), &hotspot, 4);
    if (imageSize) std::memcpy(resource.data() + 4, bytes.data() + imageOffset, imageSize);
    return reinterpret_cast<HCURSOR>(CreateIconFromResourceEx(resource.data(), static_cast<DWORD>(resource.size()), FALSE,
                                                              0x30000, bytes[6], bytes[7], 0));
}

// The address is valid only while the string lives and is not modified.
std::intptr_t TextAddress(const std::string& text) { return reinterpret_cast<std::intptr_t>(text.c_str()); }

std::string TextFromAddress(std::intptr_t address)
{
    if (!address) return std::string();
    return std::string(reinterpret_cast<const char*>(address));
}

std::intptr_t ByteSetDataAddress(const std::vector<std::uint8_t>& bytes)
{
    return bytes.empty() ? 0 : reinterpret_cast<std::intptr_t>(bytes.data());
}

std::int32_t ReadByteAt(std::intptr_t address) { return *reinterpret_cast<const std::uint8_t*>(address); }

std::int32_t ReadWordAt(std::intptr_t address)
{
    std::uint16_t v;
    std::memcpy(&v, reinterpret_cast<const void*>(address), 2);
    return v;
}

std::int32_t ReadDwordAt(std::intptr_t address)
{
    std::int32_t v;
    std::memcpy(&v, reinterpret_cast<const void*>(address), 4);
    return v;
}

std::intptr_t WriteDwordAt(std::intptr_t address, std::int32_t value)
{
    std::memcpy(reinterpret_cast<void*>(address), &value, 4);
    return address;
}

// Only an exact match counts: "TRUE", "true" or " 1" give 0.
int ParseBoolText(const std::string& text) { return text == "真" || text == "1" ? 1 : 0; }

} // namespace ks
