// SkinControl: the back buffer of a control, its presentation on the owner window, snapshots,
// the skin setter and the clips of child controls.
#include "gui/control/ControlBackBuffer.h"

#include <gdiplus.h>

#include <algorithm>
#include <cstring>

#include "gui/control/SkinControl.h"
#include "gui/control/WindowComposer.h"
#include "gui/draw/MemoryDc.h"
#include "gui/draw/ImageEncoding.h"
#include "gui/foundation/ChildWindowClip.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/LastGdiplusStatus.h"
#include "gui/draw/StateSkin.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/foundation/WindowRegistry.h"

namespace ks {

// The blend is source-over, with SourceConstantAlpha taken from the low byte of alpha. With
// perPixel the source's own alpha channel is used too, which GdiAlphaBlend expects premultiplied.
// A failed blend is reported through LastGdiplusStatus as well as by the 0 return.
int AlphaBlendBuffer(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int sw, int sh,
                     std::int32_t alpha, bool perPixel)
{
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(alpha & 0xFF),
                              static_cast<BYTE>(perPixel ? AC_SRC_ALPHA : 0)};
    if (!GdiAlphaBlend(dst, x, y, width, height, src, sx, sy, sw, sh, blend)) {
        LastGdiplusStatus = 1;
        return 0;
    }
    return 1;
}

int DeleteDcChecked(HDC dc) { return dc && DeleteMemoryDc(dc) ? 1 : 0; }

namespace {

// The control's record when its owner is registered and its id lies inside the control list.
ControlRecord* RegisteredRecord(HWND owner, std::int32_t id)
{
    WindowRecord* window = FindWindowRecord(owner);
    return window ? window->Control(id) : nullptr;
}

// The 32-bit DIB selected into dc when it has exactly the size; false otherwise (a framed
// buffer is larger).
bool BackBufferView(HDC dc, int width, int height, DibView& view)
{
    return width >= 1 && height >= 1 && ViewDib(dc, view) && view.width == width && view.height == height;
}

// Makes a back buffer of the size ready for the next paint: every pixel 0, no clip, the origin at
// (0, 0). false when dc holds no 32-bit DIB of exactly that size.
bool ClearBackBufferForReuse(HDC dc, int width, int height)
{
    DibView view;
    if (!BackBufferView(dc, width, height, view)) return false;
    // Pending batched GDI drawing is flushed first, or it could land on the pixels after they have
    // been zeroed.
    GdiFlush();
    // Stride times height also clears each row's padding.
    std::memset(view.bits, 0, static_cast<std::size_t>(view.stride) * static_cast<std::size_t>(height));
    // The clip, both origins and the world transform are reset so the next painter does not
    // inherit what the previous paint left on the reused DC; the transform can only be changed in
    // advanced graphics mode.
    SelectClipRgn(dc, nullptr);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    if (GetGraphicsMode(dc) == GM_ADVANCED) ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
    return true;
}

} // namespace

// Zeros only the part of area that lies inside the control and returns the back buffer. It returns
// null when the control is unregistered, its record belongs to another object, it is hidden, or
// the buffer is not an exact-size DIB. Origins and transform are left as they are.
HDC SkinControl::KeepBackBufferClearing(const RECT& area)
{
    ControlRecord* record = RegisteredRecord(GetHandle(), GetId());
    if (!record || record->controlObject != this || ShowWithChildren() == 0) return nullptr;
    const int width = GetWidth(), height = GetHeight();
    HDC dc = record->backBufferDc.Get();
    DibView view;
    if (!BackBufferView(dc, width, height, view)) return nullptr;
    // Example: area (-5, 2, 10, 4) on an 8-pixel-wide control clamps to columns 0..7 of rows 2 and
    // 3, 32 bytes per row; an area outside the control gives left >= right and clears nothing.
    const int left = std::max<int>(area.left, 0), right = std::min<int>(area.right, width);
    const int top = std::max<int>(area.top, 0), bottom = std::min<int>(area.bottom, height);
    GdiFlush();
    for (int y = top; y < bottom && left < right; ++y)
        std::memset(view.Line(y) + left, 0, static_cast<std::size_t>(right - left) * 4);
    SelectClipRgn(dc, nullptr);
    return dc;
}

HDC SkinControl::PrepareBackBuffer(std::int32_t code)
{
    ControlRecord* record = RegisteredRecord(GetHandle(), GetId());
    if (!record || record->controlObject != this) return nullptr;
    // The buffer of the last paint is cleared and drawn again when it has the control's size:
    // making and freeing a bitmap on every paint costs more than the whole drawing of many looks.
    if (!ClearBackBufferForReuse(record->backBufferDc.Get(), GetWidth(), GetHeight()))
        record->backBufferDc.Reset(CreateControlMemoryDc());
    // A visible control gets the buffer to draw into. A hidden one presents its area when code is
    // non-zero, then has its buffer released and gets null. The record is looked up again after
    // presenting rather than reached through the earlier pointer.
    if (ShowWithChildren() != 0) return record->backBufferDc.Get();
    if (code != 0) PresentToParent();
    record = RegisteredRecord(GetHandle(), GetId());
    if (record) record->backBufferDc.Reset();
    return nullptr;
}

// kPropPresenting makes a nested call return at once, whatever presenting triggers; nothing is
// shown before the owner's first frame.
void SkinControl::PresentToParent()
{
    const HWND owner = GetHandle();
    if (!owner || GetPropInt(owner, kPropPresenting) == 1) return;
    SetPropInt(owner, kPropPresenting, 1);
    if (GetPropInt(owner, kPropFirstFrameShown) != 0 && FindWindowRecord(owner)) {
        // A layered owner is recomposed whole, with this control's id.
        if (GetPropInt(owner, kPropLayered) == 1) {
            ComposeOptions options = FadeComposeOptions(owner);
            options.controlId = GetId();
            ComposeAndPresentLayered(owner, options);
        } else {
            const HWND host = reinterpret_cast<HWND>(GetPropA(owner, kPropBoundHost));
            // An owner bound into a layered foreign host is drawn by the host: the control's
            // bounds are shifted by the owner's offset inside the host and used as the compose
            // clip.
            if (GetPropInt(owner, kPropBoundForeign) == 1 && host && GetPropInt(host, kPropLayered) == 1) {
                RECT r = GetBounds();
                const RECT rel = GetRelativeWindowRect(owner, host);
                OffsetRect(&r, rel.left, rel.top);
                ComposeOptions options = FadeComposeOptions(host);
                options.clip = r;
                ComposeAndPresentLayered(host, options);
            } else {
                BlitControlToWindow();
            }
        }
    }
    SetPropInt(owner, kPropPresenting, 0);
}

void SkinControl::BlitControlToWindow()
{
    const ControlRecord* record = RegisteredRecord(GetHandle(), GetId());
    if (!record) return;
    const RECT b = record->Bounds();
    const RECT image = ControlImageRect(*record);
    ComposeOptions options = FadeComposeOptions(GetHandle());
    options.controlId = GetId();
    // A cached composition is used when there is one; a freshly composed DC belongs to this method
    // and is deleted at the end.
    HDC cache = ComposeIntoCache(GetHandle(), options);
    HDC composed = cache ? cache : ComposeWindowImage(GetHandle(), options);
    if (!composed) return;
    HDC dc = GetDC(GetHandle());
    // Only the control's rectangle is copied to the window, with visible child windows excluded so
    // they are not overdrawn.
    IntersectClipRect(dc, b.left, b.top, image.right, image.bottom);
    ExcludeVisibleChildren(GetHandle(), dc);
    BitBlt(dc, b.left, b.top, image.right - b.left + 1, image.bottom - b.top + 1, composed, b.left, b.top, SRCCOPY);
    ReleaseDC(GetHandle(), dc);
    if (composed != cache) DeleteMemoryDc(composed);
}

HDC SkinControl::GetBackBufferDc(bool fresh)
{
    ControlRecord* record = RegisteredRecord(GetHandle(), GetId());
    if (!record) return nullptr;
    // With fresh, the caller gets a new memory DC that is not stored in the record; otherwise it
    // gets the record's own buffer.
    return fresh ? CreateControlMemoryDc() : record->backBufferDc.Get();
}

int SkinControl::BlendOntoParent(HDC source, std::int32_t mode)
{
    ControlRecord* record = RegisteredRecord(GetHandle(), GetId());
    if (!record) return 0;
    const int w = GetWidth(), h = GetHeight();
    HDC buffer = record->backBufferDc.Get();
    // Merging a buffer with itself is skipped. Modes 0 to 2 consume source. Mode 0 replaces the
    // buffer with it and mode 1 blends it over the buffer. Mode 2 blends the buffer over it and
    // copies the result back, so the old buffer content stays on top.
    if (source != buffer) {
        switch (mode) {
        case 0:
            BitBlt(buffer, 0, 0, w, h, source, 0, 0, SRCCOPY);
            DeleteMemoryDc(source);
            break;
        case 1:
            AlphaBlendBuffer(buffer, 0, 0, w, h, source, 0, 0, w, h, 255, true);
            DeleteMemoryDc(source);
            break;
        case 2:
            AlphaBlendBuffer(source, 0, 0, w, h, buffer, 0, 0, w, h, 255, true);
            BitBlt(buffer, 0, 0, w, h, source, 0, 0, SRCCOPY);
            DeleteMemoryDc(source);
            break;
        default: break;  // nothing merged; the source stays the caller's
        }
    }
    // Once the record exists, the parent is presented in every case.
    PresentToParent();
    return 1;
}

std::vector<std::uint8_t> SkinControl::SnapshotBytes(const std::vector<std::uint8_t>* write)
{
    if (write) {
        snapshotBytes = *write;
        return {};
    }
    // A stored value longer than one byte reads back as the single byte 0.
    if (snapshotBytes.size() > 1) return {0x00};
    return snapshotBytes;
}

std::vector<std::uint8_t> SkinControl::SnapshotToImage(std::string* formatId, std::optional<std::int32_t> w,
                                                      std::optional<std::int32_t> h, bool fromPaint)
{
    // From a paint, the snapshot only marks itself with byte 1, asks for a repaint and returns
    // that mark.
    if (fromPaint) {
        snapshotBytes = {0x01};
        RequestRepaint();
        return snapshotBytes;
    }
    // Without a format id, the PNG id is used and written back to the caller.
    const std::string format = formatId && !formatId->empty() ? *formatId : std::string(PngFormatId);
    if (formatId) *formatId = format;
    if (!FindWindowRecord(GetHandle()) || GetId() < 1) return {};
    const RECT r = GetBounds();
    const int outW = w.value_or(GetWidth()), outH = h.value_or(GetHeight());
    HDC composed = ComposeWindowImage(GetHandle(), ComposeOptions{.controlId = GetId()});
    if (!composed) return {};
    HDC out = CreateMemoryDc(outW, outH);
    SetStretchBltMode(out, COLORONCOLOR);
    // The control's bounds are cut from an image of the whole window and stretched to outW by
    // outH; COLORONCOLOR drops rows and columns without blending them.
    StretchBlt(out, 0, 0, outW, outH, composed, r.left, r.top, GetWidth(), GetHeight(), SRCCOPY);
    DeleteMemoryDc(composed);
    return EncodeDcImage(out, outW, outH, format);
}

void SkinControl::SetControlSkin(const StateSkin& newSkin, bool repaint, bool keep)
{
    // With keep false, the old skin is cleared before the new one is set; the layout holds its own
    // copy of newSkin.
    if (!keep) ClearSkin();
    ComponentLayout layout;
    layout.skinMode = newSkin.GetMode();
    layout.skin = std::make_shared<StateSkin>(newSkin);
    SetLayout(layout);
    Paint(repaint ? kPaintAndPresent : kPaintBackBufferOnly);
}

std::vector<RECT> SkinControl::VisibleChildBounds()
{
    std::vector<RECT> out;
    WindowRecord* window = FindWindowRecord(GetHandle());
    if (!window) return out;
    std::vector<std::int32_t> children;
    GetChildIds(children);
    for (std::int32_t child : children) {
        const ControlRecord* record = window->Control(child);
        // Only registered, visible children that are not removed count; ids without a record are
        // skipped.
        if (record && record->Visible() && !record->removed) out.push_back(record->Bounds());
    }
    return out;
}

void SkinControl::ClipGraphicsToControl(Graphics& graphics)
{
    // Each visible child's bounds are cut out of the GDI+ clip, so the control's drawing leaves
    // its children untouched; ExcludeOverlapsFromClip does the same on an HDC.
    for (const RECT& b : VisibleChildBounds())
        Gdiplus::DllExports::GdipSetClipRectI(graphics.GetHandle(), b.left, b.top, b.right - b.left, b.bottom - b.top,
                                              Gdiplus::CombineModeExclude);
}

void SkinControl::ExcludeOverlapsFromClip(HDC dc)
{
    for (const RECT& b : VisibleChildBounds()) ExcludeClipRect(dc, b.left, b.top, b.right, b.bottom);
}

} // namespace ks
