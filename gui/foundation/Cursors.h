// Cursors: the standard ones by number, one made from the bytes of a .cur file, and one loaded
// from a .cur, .ico or .ani file. The system's readers of these formats trust the sizes inside
// the bytes (a damaged image header or RIFF chunk crashes the process), so bytes and files are
// checked here before any of them reaches the system.
#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ks {

// Standard cursor by number: 1 cross, 2 help, 3 I-beam, 4 no, 5 size-all, 6 NE-SW, 7 N-S,
// 8 NW-SE, 9 W-E, 10 up arrow, 11 wait, 12 hand; any other number the arrow.
HCURSOR LoadStandardCursor(int number);
// The arrow's system resource number (IDC_ARROW), for callers that pass a cursor number.
inline constexpr int kArrowCursor = 32512;

// A cursor from the bytes of a .cur file (its first image and hotspot); 0 when the bytes are
// not a cursor file, the image does not lie inside them or is not a sound image (see
// IsSoundCursorImage).
HCURSOR CreateCursorFromCurBytes(const std::vector<std::uint8_t>& bytes);

// A cursor loaded by the system from a .cur, .ico or .ani file, after the file's bytes passed
// IsSoundCursorFile or IsSoundAnimatedCursor; 0 when the file cannot be read or is refused.
HCURSOR LoadCursorFromFileChecked(const std::string& path);

// One image of a cursor or icon file: a PNG (signature and a header of positive size), or a
// bitmap header of at least 40 bytes with positive width, positive even height (colour and mask
// rows), 1, 4, 8, 16, 24 or 32 bits per pixel, no compression but bit fields, whose colour table,
// colour rows and mask rows all lie inside the bytes.
bool IsSoundCursorImage(const std::uint8_t* data, std::size_t size);

// A .cur or .ico file: its directory and every image it lists lie inside the bytes and are sound.
bool IsSoundCursorFile(const std::uint8_t* data, std::size_t size);

// An .ani file: a RIFF "ACON" form whose chunks all lie inside their parents, one "anih" header
// with a frame and a step count of at least 1, a "fram" list (lists hold no lists) with at least
// as many frames as the header counts, each a sound cursor file (or, without the header's icon
// flag, a sound image), "rate" and "seq " chunks long enough for the steps, every sequence entry
// naming a present frame, and without a sequence no more steps than frames.
bool IsSoundAnimatedCursor(const std::uint8_t* data, std::size_t size);

} // namespace ks
