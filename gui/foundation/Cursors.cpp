#include "gui/foundation/Cursors.h"

#include <cstring>

namespace ks {

HCURSOR LoadStandardCursor(int number)
{
    static const LPCSTR kCursors[] = {IDC_CROSS,    IDC_HELP,     IDC_IBEAM,  IDC_NO,      IDC_SIZEALL, IDC_SIZENESW,
                                      IDC_SIZENS,   IDC_SIZENWSE, IDC_SIZEWE, IDC_UPARROW, IDC_WAIT,    IDC_HAND};
    const LPCSTR name = number >= 1 && number <= 12 ? kCursors[number - 1] : IDC_ARROW;
    return LoadCursorA(nullptr, name);
}

HCURSOR CreateCursorFromCurBytes(const std::vector<std::uint8_t>& bytes)
{
    const std::size_t length = bytes.size();
    if (length <= 22) return nullptr;
    auto u16 = [&](std::size_t at) { return static_cast<std::uint32_t>(bytes[at] | (bytes[at + 1] << 8)); };
    auto u32 = [&](std::size_t at) { return u16(at) | (u16(at + 2) << 16); };
    if (u16(0) != 0 || u16(2) != 2 || u16(4) == 0) return nullptr;
    const std::uint32_t imageSize = u32(14), imageOffset = u32(18);
    if (imageSize > length - 22 || imageOffset > length || imageSize > length - imageOffset) return nullptr;
    std::vector<std::uint8_t> resource(imageSize + 4);
    const std::uint32_t hotspot = u16(10) | (u16(12) << 16);
    std::memcpy(resource.data(), &hotspot, 4);
    if (imageSize) std::memcpy(resource.data() + 4, bytes.data() + imageOffset, imageSize);
    return reinterpret_cast<HCURSOR>(CreateIconFromResourceEx(resource.data(), static_cast<DWORD>(resource.size()), FALSE,
                                                              0x30000, bytes[6], bytes[7], 0));
}

} // namespace ks
