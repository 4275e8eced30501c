// Drawing of state skins and the nine-grid helpers the library shares from here.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <cstdint>
#include <vector>

#include "gui/draw/StateSkin.h"

namespace ks {

class Graphics;

// Nine parts of an image of W x H into (x, y, width, height) with the margins (left, top,
// right, bottom): corners at their size, edges stretched along, centre both ways.
void DrawNineGridImage(Graphics& graphics, Gdiplus::GpImage* image, std::int32_t x, std::int32_t y,
                       std::int32_t width, std::int32_t height, const SkinRect& margins);

// The sum and the difference of two 32-bit integers, wrapping around at the ends of the range
// as the machine's 32-bit arithmetic does (never undefined). The nine-grid arithmetic's helpers.
constexpr std::int32_t AddInts(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t SubtractInts(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Rounded rectangle with arcs in c x c boxes (visible radius c / 2); c 0 or -1 gives the
// plain rectangle; c is kept within 1 ... 100.
void AddRoundRectPathI(Gdiplus::GpPath* path, float x, float y, float width, float height, std::int32_t corner);

// How the drawing layer learns a control's bounds (left, top, right, bottom in the window's
// client area; local: relative to its container) without knowing the registry: the window layer
// installs the lookup at library start-up. False when the control does not answer.
using ControlBoundsLookup = bool (*)(HWND window, int controlId, bool local, SkinRect* bounds);
// Installs the lookup; returns the previous one.
ControlBoundsLookup SetControlBoundsLookup(ControlBoundsLookup lookup);

// Bounds of control `index` of the window through the installed lookup; all zero when there is
// none or the control does not answer.
SkinRect QueryControlRect(HWND window, int index, bool secondForm = false);

// The image stretched as a nine-grid of margin m to width x height at the origin. The slices
// (ordered top-left, top-right, bottom-left, bottom-right, left, top, right, bottom, centre)
// are made by SliceNineGrid when fewer than nine are given. 0 when refused.
// A decoded image of the bytes, when the caller holds one, saves decoding them again.
std::int32_t DrawImageWithWrapMode(Graphics& graphics, const Bytes& image, std::vector<SkinRectF>& slices,
                                   std::int32_t margin, float width, float height,
                                   Gdiplus::GpImage* decoded = nullptr);

// Nine uniform slices of margin m; with a guide colour, the image with the four guide lines as
// PNG bytes (empty otherwise).
Bytes SliceNineGrid(const Bytes& image, float margin, std::vector<SkinRectF>& slices, Gdiplus::ARGB guideColour = 0);

} // namespace ks
