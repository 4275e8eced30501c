// Cursors: the standard ones by number, and one made from the bytes of a .cur file.
#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>

namespace ks {

// Standard cursor by number: 1 cross, 2 help, 3 I-beam, 4 no, 5 size-all, 6 NE-SW, 7 N-S,
// 8 NW-SE, 9 W-E, 10 up arrow, 11 wait, 12 hand; any other number the arrow.
HCURSOR LoadStandardCursor(int number);
// The arrow's system resource number (IDC_ARROW), for callers that pass a cursor number.
inline constexpr int kArrowCursor = 32512;

// A cursor from the bytes of a .cur file (its first image and hotspot); 0 when the bytes are
// not a cursor file or the image does not lie inside them.
HCURSOR CreateCursorFromCurBytes(const std::vector<std::uint8_t>& bytes);

} // namespace ks
