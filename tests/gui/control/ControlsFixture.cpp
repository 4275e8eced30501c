/*
 * Implements the control-test helpers: a host window whose first frame counts as shown, a message
 * pump bounded by a ten-second timer, and GDI+ builders for solid PNGs and frame strips. Pixel
 * reads the stored value straight from the DIB section selected into a DC, and InkBounds and
 * DecodePng build on per-pixel reads. ReadTool asks the system tooltip control for one tool and
 * its text. The pump's give-up flag is file-level state, reset at the start of each pump.
 */
#include "ControlsFixture.h"

#include <commctrl.h>

#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/ImageEncoding.h"
#include "gui/draw/Image.h"
#include "gui/draw/ImageFrameList.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/foundation/WindowRegistry.h"

using namespace Gdiplus::DllExports;

namespace fixture {

namespace {
// Set only by the timer callback; PumpUntilImpl clears it before each wait.
bool g_gaveUp = false;
void CALLBACK GiveUp(HWND, UINT, UINT_PTR, DWORD) { g_gaveUp = true; }
} // namespace

ControlHost::ControlHost() { ks::SetPropInt(hwnd, ks::kPropFirstFrameShown, 1); }

HDC ControlHost::BackBuffer(int id) const
{
    ks::ControlRecord* control = Control(id);
    return control ? control->backBufferDc.Get() : nullptr;
}

bool PumpUntilImpl(bool (*done)(void*), void* context)
{
    g_gaveUp = false;
    // A thread timer with no window: DispatchMessageA runs GiveUp for its WM_TIMER, so the loop
    // ends even when no other message ever arrives.
    const UINT_PTR guard = SetTimer(nullptr, 0, 10000, &GiveUp);
    MSG msg;
    while (!done(context) && !g_gaveUp && GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    KillTimer(nullptr, guard);
    // Asked once more so a condition met just as the timer fired still counts as success.
    return done(context);
}

std::vector<std::uint8_t> SolidPng(int w, int h, Gdiplus::ARGB colour)
{
    Gdiplus::GpBitmap* bitmap = nullptr;
    GdipCreateBitmapFromScan0(w, h, 0, PixelFormat32bppARGB, nullptr, &bitmap);
    const ks::GpBitmapOwner owned(bitmap);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) GdipBitmapSetPixel(bitmap, x, y, colour);
    // The owner frees the bitmap when this scope ends, after the bytes are encoded.
    return ks::EncodeImageToBytes(bitmap);
}

std::vector<std::uint8_t> FrameStrip(const std::vector<SIZE>& sizes, const std::vector<Gdiplus::ARGB>& colours)
{
    std::vector<ks::Bytes> images;
    // colours needs at least as many entries as sizes.
    for (std::size_t i = 0; i < sizes.size(); ++i) images.push_back(SolidPng(sizes[i].cx, sizes[i].cy, colours[i]));
    return ks::LoadImageArray(images);
}

std::uint32_t Pixel(HDC dc, int x, int y)
{
    DIBSECTION dib{};
    if (!dc || !GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof(dib), &dib)) return 0;
    // Flushes pending GDI drawing so the bits read below are current.
    GdiFlush();
    const int w = dib.dsBm.bmWidth, h = dib.dsBm.bmHeight;
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    const auto* bits = static_cast<const std::uint8_t*>(dib.dsBm.bmBits);
    // A positive height means bottom-up rows: with h = 10, y = 0 reads stored row 9.
    const int row = dib.dsBmih.biHeight > 0 ? h - 1 - y : y;
    return *reinterpret_cast<const std::uint32_t*>(bits + static_cast<std::size_t>(row) * dib.dsBm.bmWidthBytes +
                                                   static_cast<std::size_t>(x) * 4);
}

RECT InkBounds(HDC dc)
{
    DIBSECTION dib{};
    RECT r{0, 0, 0, 0};
    if (!dc || !GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof(dib), &dib)) return r;
    bool any = false;
    for (int y = 0; y < dib.dsBm.bmHeight; ++y)
        for (int x = 0; x < dib.dsBm.bmWidth; ++x) {
            if ((Pixel(dc, x, y) >> 24) == 0) continue;
            // The first inked pixel seeds the rectangle; right and bottom are exclusive, so a lone
            // pixel at (2, 3) gives {2, 3, 3, 4}.
            if (!any) r = RECT{x, y, x + 1, y + 1};
            any = true;
            r.left = std::min<LONG>(r.left, x);
            r.top = std::min<LONG>(r.top, y);
            r.right = std::max<LONG>(r.right, x + 1);
            r.bottom = std::max<LONG>(r.bottom, y + 1);
        }
    return r;
}

Picture DecodePng(const std::vector<std::uint8_t>& png)
{
    Picture picture;
    ks::Image image;
    // Empty or undecodable bytes give a 0 x 0 picture with no pixels.
    if (png.empty() || image.LoadFromBytes(png) != Gdiplus::Ok) return picture;
    UINT w = 0, h = 0;
    GdipGetImageWidth(image.GetHandle(), &w);
    GdipGetImageHeight(image.GetHandle(), &h);
    picture.width = static_cast<int>(w);
    picture.height = static_cast<int>(h);
    for (UINT y = 0; y < h; ++y)
        for (UINT x = 0; x < w; ++x) {
            Gdiplus::ARGB v = 0;
            // Pushed row by row, the order Picture::At indexes.
            GdipBitmapGetPixel(reinterpret_cast<Gdiplus::GpBitmap*>(image.GetHandle()), static_cast<INT>(x),
                               static_cast<INT>(y), &v);
            picture.pixels.push_back(v);
        }
    return picture;
}

ToolState ReadTool(const ks::Tooltip& tip, UINT_PTR id)
{
    ToolState state;
    char text[256] = {};
    TOOLINFOA info{};
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    info.hwnd = tip.GetOwner();
    info.uId = id;
    info.lpszText = text;
    // The tool is looked up by its owner window and id.
    state.found = SendMessageA(tip.GetWindow(), TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)) != 0;
    state.flags = info.uFlags;
    state.owner = info.hwnd;
    state.rect = info.rect;
    // Pointed back at the local buffer before TTM_GETTEXTA, whose wParam caps the copy at 256
    // bytes.
    info.lpszText = text;
    SendMessageA(tip.GetWindow(), TTM_GETTEXTA, sizeof(text), reinterpret_cast<LPARAM>(&info));
    state.text = text;
    return state;
}

} // namespace fixture
