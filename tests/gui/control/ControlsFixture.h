// A host window and pixel helpers for the control tests.
#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <cstdint>
#include <string>
#include <vector>

#include "ControlFixture.h"
#include "gui/control/Tooltip.h"

namespace fixture {

// The control tests' host window whose first frame counts as shown, so controls present onto it.
class ControlHost : public Host {
public:
    ControlHost();
    // The control's back buffer as its last paint left it.
    HDC BackBuffer(int id) const;
};

// Serves the thread's messages until done() holds or 10 s passed; done() at the end.
bool PumpUntilImpl(bool (*done)(void*), void* context);
template <typename Done>
bool PumpUntil(Done done)
{
    return PumpUntilImpl([](void* c) { return (*static_cast<Done*>(c))(); }, &done);
}

// PNG bytes of a w x h picture of one colour (0xAARRGGBB).
std::vector<std::uint8_t> SolidPng(int w, int h, Gdiplus::ARGB colour);
// A strip of frames of the given sizes and colours, each followed by a key-colour column.
std::vector<std::uint8_t> FrameStrip(const std::vector<SIZE>& sizes, const std::vector<Gdiplus::ARGB>& colours);

// A pixel of a 32-bit memory DC as stored (premultiplied 0xAARRGGBB); 0 outside.
std::uint32_t Pixel(HDC dc, int x, int y);
// The smallest rectangle holding every pixel of dc whose alpha is above 0; empty when none.
RECT InkBounds(HDC dc);
// Pixels of a PNG: width, height and the 0xAARRGGBB values row by row.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
Picture DecodePng(const std::vector<std::uint8_t>& png);

// One tool of a tooltip as the system's tooltip control reports it.
struct ToolState {
    bool found = false;
    UINT flags = 0;
    HWND owner = nullptr;
    RECT rect{};
    std::string text;
};
ToolState ReadTool(const ks::Tooltip& tip, UINT_PTR id);

} // namespace fixture
