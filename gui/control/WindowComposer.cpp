/*
 * Builds a skinned window's image in layers and keeps a copy of it as the window's cached image.
 * ScopeOf decides whether a call covers the whole window or only a rectangle R, taken from a clip
 * or from one control's back-buffer rectangle. DrawWindowLayers then blends, in order, the
 * underlay, the background layer, the controls' back buffers and, for a layered window, the
 * windows bound into it. ComposeWindowImage draws into a new memory DC and then updates the cache,
 * while ComposeIntoCache clears and redraws the cache itself. ComposeAndPresentLayered tries the
 * cache first and falls back to a new image. The cache is named by a window property and owned by
 * the window's record, and SetComposedImage updates both together.
 */
#include "gui/control/WindowComposer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/DcBlit.h"
#include "gui/draw/MemoryDc.h"
#include "gui/draw/ImageEncoding.h"
#include "gui/foundation/ChildWindowClip.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/foundation/WindowRegistry.h"

namespace ks {
namespace {

int RectWidth(const RECT& r) { return r.right - r.left; }
int RectHeight(const RECT& r) { return r.bottom - r.top; }

// Restricts the DC's clip to a region (AND with the current clip) and deletes the region.
void AndClip(HDC dc, HRGN region)
{
    if (!region) return;
    ExtSelectClipRgn(dc, region, RGN_AND);
    DeleteObject(region);
}

// Only the value 1 counts as layered. A null window is never layered.
bool IsLayeredProp(HWND window) { return window && GetPropInt(window, kPropLayered) == 1; }

// A bound window drawn into a layered skinned window keeps no cache of its own.
bool BoundIntoLayered(HWND window)
{
    if (GetPropInt(window, kPropBoundForeign) != 1) return false;
    // The host is stored as a raw window handle in a property, so a missing property gives a null
    // host, which is not layered.
    return IsLayeredProp(reinterpret_cast<HWND>(GetPropA(window, kPropBoundHost)));
}

// Makes dc the window's cached composed image: its record owns it (the one before is deleted) and
// the property names it. Without a record the image is deleted.
void SetComposedImage(HWND window, HDC dc)
{
    // A window without a record cannot own the image, so the DC is freed here rather than leaked.
    WindowRecord* record = FindWindowRecord(window);
    if (!record) {
        DeleteMemoryDc(dc);
        return;
    }
    // The property is pointed at the new DC before the record replaces the old one, so the
    // property never names a DC that the record has already dropped.
    SetPropA(window, kPropComposedDc, reinterpret_cast<HANDLE>(dc));
    record->composedImage.Reset(dc);
}

} // namespace

std::vector<std::uint8_t> EncodeDcImage(HDC dc, int width, int height, const std::string& formatId)
{
    // CopyDcToBitmap consumes dc, so the caller must not use or delete dc after this call.
    HBITMAP bitmap = CopyDcToBitmap(dc, width, height);  // deletes dc
    Gdiplus::GpBitmap* made = nullptr;
    Gdiplus::DllExports::GdipCreateBitmapFromHBITMAP(bitmap, nullptr, &made);
    std::vector<std::uint8_t> bytes;
    // If GDI+ could not make a bitmap, made stays null, the owner tests false and an empty vector
    // is returned. The owner releases the GDI+ bitmap at the end of this statement, before its
    // HBITMAP is deleted.
    if (const GpBitmapOwner image{made}) bytes = EncodeImageToBytes(image.Get(), formatId);
    DeleteObject(bitmap);
    return bytes;
}

HDC GetPropDc(HWND window, const char* name) { return reinterpret_cast<HDC>(GetPropA(window, name)); }

SIZE MemoryDcSize(HDC dc)
{
    SIZE size{0, 0};
    if (!dc) return size;
    BITMAP bitmap{};
    HGDIOBJ object = GetCurrentObject(dc, OBJ_BITMAP);
    // If the DC has no bitmap selected, or the query fails, the result stays 0 x 0.
    if (object && GetObjectA(object, sizeof(bitmap), &bitmap) == sizeof(bitmap)) {
        size.cx = bitmap.bmWidth;
        size.cy = bitmap.bmHeight < 0 ? -bitmap.bmHeight : bitmap.bmHeight;
    }
    return size;
}

std::uint32_t ReadMemoryDcPixel(HDC dc, int x, int y)
{
    // Only a 32-bit DIB section with reachable bits can be read. Any other DC, or a point outside
    // the image, gives 0.
    if (!dc) return 0;
    DIBSECTION dib{};
    HGDIOBJ object = GetCurrentObject(dc, OBJ_BITMAP);
    if (!object || GetObjectA(object, sizeof(dib), &dib) != sizeof(dib) || !dib.dsBm.bmBits ||
        dib.dsBm.bmBitsPixel != 32)
        return 0;
    const int w = dib.dsBm.bmWidth, h = dib.dsBm.bmHeight < 0 ? -dib.dsBm.bmHeight : dib.dsBm.bmHeight;
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    // GdiFlush finishes batched GDI drawing, so the bits read below include everything drawn so
    // far.
    GdiFlush();
    // For example, in a bottom-up image with h = 10, y = 0 is stored in row 9.
    const int row = dib.dsBmih.biHeight > 0 ? h - 1 - y : y;  // bottom-up unless the height is negative
    const auto* bits = static_cast<const std::uint8_t*>(dib.dsBm.bmBits);
    // Each row is bmWidthBytes long and each pixel 4 bytes, so pixel (x, y) starts at row *
    // bmWidthBytes + x * 4.
    return *reinterpret_cast<const std::uint32_t*>(bits + static_cast<std::size_t>(row) * dib.dsBm.bmWidthBytes +
                                                   static_cast<std::size_t>(x) * 4);
}

RECT ControlImageRect(const ControlRecord& control)
{
    // For example, bounds {10, 20, 110, 45} with a 104 x 29 buffer give {10, 20, 114, 49}.
    RECT r = control.Bounds();
    if (!control.backBufferDc) return r;
    const SIZE size = MemoryDcSize(control.backBufferDc.Get());
    r.right = r.left + size.cx;
    r.bottom = r.top + size.cy;
    return r;
}

ComposeOptions FadeComposeOptions(HWND window)
{
    ComposeOptions options;
    // With no fade running, the options stay default: no underlay, and no background alpha, so 255
    // is used later.
    if (GetPropInt(window, kPropFadeRunning) == 1) {
        options.underlay = GetPropDc(window, kPropFadeDc);
        options.backgroundAlpha = GetPropInt(window, kPropFadeAlpha);
    }
    return options;
}

RECT GetRelativeWindowRect(HWND window, HWND reference)
{
    RECT r{0, 0, 0, 0}, ref{0, 0, 0, 0};
    GetWindowRect(window, &r);
    GetWindowRect(reference, &ref);
    // For example, a window at screen {150, 120, 250, 170} and a reference at {100, 100, ...} give
    // {50, 20, 150, 70}.
    OffsetRect(&r, -ref.left, -ref.top);
    return r;
}

RECT VisibleRectInParent(HWND window, HWND other)
{
    if (!other) other = GetParent(window);
    RECT w{0, 0, 0, 0}, o{0, 0, 0, 0};
    GetWindowRect(window, &w);
    GetWindowRect(other, &o);
    RECT r;
    // Left and top become 0 when the window starts before other's left or top edge.
    r.left = w.left < o.left ? 0 : w.left - o.left;
    r.top = w.top < o.top ? 0 : w.top - o.top;
    // Right and bottom are cut to other's edges. For example, window {90, 50, 200, 150} and other
    // {100, 40, 180, 300} give {0, 10, 80, 110}.
    r.right = std::min(w.right, o.right) - o.left;
    r.bottom = std::min(w.bottom, o.bottom) - o.top;
    return r;
}

int IntersectRects(const RECT& a, const RECT& b, RECT& out)
{
    HRGN ra = CreateRectRgn(a.left, a.top, a.right, a.bottom);
    HRGN rb = CreateRectRgn(b.left, b.top, b.right, b.bottom);
    HRGN both = CreateRectRgn(0, 0, 0, 0);
    // Only SIMPLEREGION counts as an overlap. NULLREGION (no overlap) and ERROR both return 0 and
    // leave out unchanged.
    const int kind = CombineRgn(both, ra, rb, RGN_AND);
    int result = 0;
    if (kind == SIMPLEREGION) {
        GetRgnBox(both, &out);
        result = 1;
    }
    // All three regions are deleted on every path, including when no overlap was found.
    DeleteObject(ra);
    DeleteObject(rb);
    DeleteObject(both);
    return result;
}

void ClipToContainers(HWND window, int controlId, HDC dc, const RECT* rect)
{
    // The optional rectangle is applied first. Every later step only narrows the clip further.
    if (rect) AndClip(dc, CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom));
    WindowRecord* record = FindWindowRecord(window);
    if (record) {
        const ControlRecord* control = record->Control(controlId);
        // An unknown control, or one whose container id is below 1, adds no container clips.
        std::int32_t container = control ? control->ContainerId() : 0;
        // a container chain never loops back, but a damaged one must not hang the paint
        for (int guard = record->ControlCount(); container >= 1 && guard > 0; --guard) {
            const ControlRecord* parent = record->Control(container);
            if (!parent) break;
            const RECT b = parent->Bounds();
            const int i = parent->clipInset;
            // A radius below 1 gives a plain rectangle. For example, bounds {0, 0, 100, 50} with
            // inset 2 clip to {2, 2, 98, 48}.
            if (parent->clipRadius < 1)
                AndClip(dc, CreateRectRgn(b.left + i, b.top + i, b.right - i, b.bottom - i));
            else
                AndClip(dc, CreateRoundRectRgn(b.left + i, b.top + i, b.right - i, b.bottom - i, parent->clipRadius,
                                               parent->clipRadius));
            container = parent->ContainerId();
        }
    }
    const std::int32_t border = GetPropInt(window, kPropBorderWidth);
    if (border > 0) {
        RECT client{0, 0, 0, 0};
        GetClientRect(window, &client);
        std::int32_t corner = GetPropInt(window, kPropCornerSize);
        // The corner is made 2 smaller once it is above 2. For example, border 1, a 300 x 200
        // client area and corner 8 give a round rectangle {1, 1, 300, 200} with corner 6.
        if (corner > 2) corner -= 2;
        AndClip(dc, CreateRoundRectRgn(border, border, client.right - border + 1, client.bottom - border + 1, corner,
                                       corner));
    }
}

void DrawAncestorBackgrounds(HWND window, HDC dc)
{
    std::vector<HWND> ancestors;
    for (HWND a = GetParent(window); a; a = GetParent(a)) {
        // Stopping at the first repeated ancestor keeps a looping parent chain from running
        // forever.
        if (std::find(ancestors.begin(), ancestors.end(), a) != ancestors.end()) break;
        // Each ancestor is inserted at the front, so the list runs from the outermost ancestor
        // down to the parent.
        ancestors.insert(ancestors.begin(), a);
    }
    const HWND boundHost = reinterpret_cast<HWND>(GetPropA(window, kPropBoundHost));
    for (HWND a : ancestors) {
        const RECT s = GetRelativeWindowRect(window, a);
        const RECT r = VisibleRectInParent(window, a);
        // dx and dy move the drawing right or down by as much as the window sticks out past the
        // ancestor's left or top edge. That part of the window has no ancestor background under
        // it.
        const int dx = s.left < 0 ? -s.left : 0, dy = s.top < 0 ? -s.top : 0;
        const int w = RectWidth(r), h = RectHeight(r);
        HDC background = GetPropDc(a, kPropBackgroundDc);
        // While the host this window is bound into is fading, its old fade image is drawn fully
        // opaque first, and the current background is blended over it with the fade alpha.
        if (a == boundHost && GetPropInt(a, kPropFadeRunning) == 1) {
            AlphaBlendDc(dc, dx, dy, w, h, GetPropDc(a, kPropFadeDc), r.left, r.top, w, h, 255);
            std::int32_t alpha = GetPropInt(a, kPropFadeAlpha);
            // An alpha of 0 is read as fully opaque.
            if (alpha == 0) alpha = 255;
            if (background) AlphaBlendDc(dc, dx, dy, w, h, background, r.left, r.top, w, h, static_cast<std::uint8_t>(alpha));
        } else if (background) {
            AlphaBlendDc(dc, dx, dy, w, h, background, r.left, r.top, w, h, 255);
        }
    }
}

namespace {

// Zeroes a rectangle of a 32-bit DIB section (fully transparent); false for another kind of DC.
bool ClearDib(HDC dc, RECT r)
{
    DIBSECTION dib{};
    HGDIOBJ object = GetCurrentObject(dc, OBJ_BITMAP);
    if (!object || GetObjectA(object, sizeof(dib), &dib) != sizeof(dib) || !dib.dsBm.bmBits ||
        dib.dsBm.bmBitsPixel != 32)
        return false;
    const int w = dib.dsBm.bmWidth, h = dib.dsBm.bmHeight < 0 ? -dib.dsBm.bmHeight : dib.dsBm.bmHeight;
    // The rectangle is clamped to the image. A rectangle that is empty after clamping still
    // returns true, because the DC is a suitable DIB and there is simply nothing to clear.
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, w);
    r.bottom = std::min<LONG>(r.bottom, h);
    if (r.right <= r.left || r.bottom <= r.top) return true;
    // Pending GDI drawing is flushed first, so it cannot land on the pixels after they have been
    // zeroed.
    GdiFlush();
    auto* bits = static_cast<std::uint8_t*>(dib.dsBm.bmBits);
    for (int y = r.top; y < r.bottom; ++y) {
        const int row = dib.dsBmih.biHeight > 0 ? h - 1 - y : y;
        std::memset(bits + static_cast<std::size_t>(row) * dib.dsBm.bmWidthBytes + static_cast<std::size_t>(r.left) * 4,
                    0, static_cast<std::size_t>(r.right - r.left) * 4);
    }
    return true;
}

// What one composition covers: the window size, whether it is partial and its rectangle R.
struct ComposeScope {
    // W and H are the window rectangle's size. R equals {0, 0, W, H} when partial is false.
    int W = 0, H = 0;
    bool partial = false;
    RECT R{0, 0, 0, 0};
};

ComposeScope ScopeOf(HWND window, WindowRecord& record, const ComposeOptions& options)
{
    ComposeScope scope;
    RECT windowRect{0, 0, 0, 0};
    GetWindowRect(window, &windowRect);
    scope.W = RectWidth(windowRect);
    scope.H = RectHeight(windowRect);
    scope.R = RECT{0, 0, scope.W, scope.H};
    // A control id that matches no control gives a full composition, not an empty one.
    const ControlRecord* only = options.controlId ? record.Control(*options.controlId) : nullptr;
    scope.partial = options.clip.has_value() || (options.controlId.has_value() && only);
    if (scope.partial) {
        // A clip wins over a control id.
        RECT R = options.clip ? *options.clip : ControlImageRect(*only);
        // R is clamped to the window. For example, with W = 400 and H = 300, the clip {-10, 250,
        // 100, 350} becomes {0, 250, 100, 300}.
        R.left = std::max<LONG>(R.left, 0);
        R.top = std::max<LONG>(R.top, 0);
        R.right = std::min<LONG>(R.right, scope.W);
        R.bottom = std::min<LONG>(R.bottom, scope.H);
        scope.R = R;
    }
    return scope;
}

// What lies under the background: the ancestors' backgrounds of a window bound into another one,
// else the caller's underlay.
void DrawUnderlay(HWND window, HDC target, const ComposeOptions& options, const ComposeScope& scope)
{
    // A window bound into a layered host gets no underlay, because that host composes it. A window
    // bound into a host that is not layered gets its ancestors' backgrounds instead.
    if (GetPropInt(window, kPropBoundForeign) == 1) {
        if (!IsLayeredProp(reinterpret_cast<HWND>(GetPropA(window, kPropBoundHost)))) DrawAncestorBackgrounds(window, target);
    } else if (options.underlay) {
        // A composition of one control takes the underlay only inside that control's rectangle.
        // Otherwise the underlay is blended over the whole window, and the target's clip limits it
        // to R.
        const RECT u = options.controlId && !options.clip ? scope.R : RECT{0, 0, scope.W, scope.H};
        AlphaBlendDc(target, u.left, u.top, RectWidth(u), RectHeight(u), options.underlay, u.left, u.top, RectWidth(u),
                     RectHeight(u), 255);
    }
}

// The background layer, with the options' alpha.
void DrawBackgroundLayer(HWND window, HDC target, const ComposeOptions& options, const ComposeScope& scope)
{
    HDC background = GetPropDc(window, kPropBackgroundDc);
    if (!background) return;
    const SIZE have = MemoryDcSize(background);
    RECT b = scope.partial ? scope.R : RECT{0, 0, scope.W, scope.H};
    // the layer may be smaller than the window (client area only): never read past it
    b.right = std::min<LONG>(b.right, have.cx);
    b.bottom = std::min<LONG>(b.bottom, have.cy);
    if (b.right > b.left && b.bottom > b.top)
        AlphaBlendDc(target, b.left, b.top, RectWidth(b), RectHeight(b), background, b.left, b.top, RectWidth(b),
                     RectHeight(b), static_cast<std::uint8_t>(options.backgroundAlpha.value_or(255)));
}

// Drops the clip back to R (nothing when not partial).
void ResetClip(HDC target, const ComposeScope& scope)
{
    // The clip is removed first, so it can only be narrowed to R again and never to what an
    // earlier control left behind.
    SelectClipRgn(target, nullptr);
    if (scope.partial) IntersectClipRect(target, scope.R.left, scope.R.top, scope.R.right, scope.R.bottom);
}

// The controls' back buffers: those in paint order, then the top layer, each clipped to its
// containers.
void DrawControlLayers(HWND window, const WindowRecord& record, HDC target, const ComposeScope& scope)
{
    // The two id lists are copied, so the loops run over fixed lists.
    const std::vector<std::int32_t> passes[2] = {record.controlOrder, record.topControlIds};
    const RECT area = scope.partial ? scope.R : RECT{0, 0, scope.W, scope.H};
    for (const std::vector<std::int32_t>& ids : passes) {
        for (std::int32_t id : ids) {
            if (id == 0) continue;
            const ControlRecord* control = record.Control(id);
            // Controls without a back buffer, or whose Visible() is not exactly 1, are skipped.
            if (!control || !control->backBufferDc || control->Visible() != 1) continue;
            const RECT B = ControlImageRect(*control);
            RECT V;
            // V is the part of the control's buffer inside the area. For example, B {10, 20, 114,
            // 49} and area {50, 0, 400, 300} give V {50, 20, 114, 49}, read from the buffer at x
            // 40, y 0.
            if (!IntersectRect(&V, &B, &area)) continue;
            // The clip is reset before each control, so one control's container clips never cut
            // the next control.
            ResetClip(target, scope);
            ClipToContainers(window, id, target);
            AlphaBlendDc(target, V.left, V.top, RectWidth(V), RectHeight(V), control->backBufferDc.Get(), V.left - B.left,
                         V.top - B.top, RectWidth(V), RectHeight(V), 255);
        }
    }
}

// The visible windows bound into a layered window, each composed (the part inside R when
// partial) and drawn at its place.
void DrawBoundWindows(HWND window, const WindowRecord& record, HDC target, const ComposeScope& scope)
{
    const RECT R = scope.R;
    // The bound windows are walked over a copy of the record's list.
    const std::vector<HWND> bound = record.boundWindows;
    for (HWND child : bound) {
        if (!IsWindowVisible(child) || !FindWindowRecord(child)) continue;
        const RECT M = VisibleRectInParent(child);
        const RECT rel = GetRelativeWindowRect(child, window);
        RECT N{0, 0, 0, 0}, parentRect{0, 0, 0, 0};
        GetWindowRect(child, &N);
        GetWindowRect(GetParent(child), &parentRect);
        OffsetRect(&N, -parentRect.left, -parentRect.top);
        // O and P are how far the child sticks out past its parent's left and top edges. Only the
        // visible part M is blended, starting that far into the child's image.
        const int O = N.left < 0 ? -N.left : 0, P = N.top < 0 ? -N.top : 0;
        HDC image = nullptr;
        if (!scope.partial) {
            // A full composition recomposes every bound child. The child's record takes ownership
            // of the new image, so it is not deleted here.
            image = ComposeWindowImage(child);
            SetComposedImage(child, image);
        } else {
            RECT V2;
            // In a partial composition, a child is recomposed only where it overlaps R, with the
            // overlap moved into the child's own coordinates as its clip.
            if (IntersectRects(rel, R, V2)) {
                OffsetRect(&V2, -rel.left, -rel.top);
                ComposeOptions childOptions;
                childOptions.clip = V2;
                image = ComposeWindowImage(child, childOptions);
                SetComposedImage(child, image);
            } else {
                // A child outside R reuses its cached image unchanged.
                image = GetPropDc(child, kPropComposedDc);
            }
        }
        if (image)
            AlphaBlendDc(target, rel.left + O, rel.top + P, RectWidth(M), RectHeight(M), image, O, P, RectWidth(M),
                         RectHeight(M), 255);
    }
}

// Draws the layers of a composition onto target, whose pixels inside R (everything when not partial)
// are transparent and whose clip is R when partial. Leaves the clip removed.
void DrawWindowLayers(HWND window, WindowRecord& record, HDC target, const ComposeOptions& options,
                      const ComposeScope& scope)
{
    DrawUnderlay(window, target, options, scope);
    DrawBackgroundLayer(window, target, options, scope);
    DrawControlLayers(window, record, target, scope);
    // The controls' container clips are dropped again before the bound windows are drawn.
    ResetClip(target, scope);
    // Only a window whose layered property is 1 draws its bound windows into its own image.
    if (GetPropInt(window, kPropLayered) == 1) DrawBoundWindows(window, record, target, scope);
    SelectClipRgn(target, nullptr);
}

} // namespace

HDC ComposeWindowImage(HWND window, const ComposeOptions& options)
{
    WindowRecord* record = FindWindowRecord(window);
    if (!record) return nullptr;
    // The image always has the full window size. A partial composition changes only R.
    const ComposeScope scope = ScopeOf(window, *record, options);
    const int W = scope.W, H = scope.H;
    const RECT R = scope.R;
    HDC target = CreateMemoryDcForRect(RECT{0, 0, W, H});
    if (!target) return nullptr;

    // A partial composition starts from the cached image outside its rectangle R.
    if (scope.partial) {
        HDC cache = GetPropDc(window, kPropComposedDc);
        if (cache) {
            // The cache is copied everywhere except R, and R is then redrawn from the layers under
            // a clip set to R.
            ExcludeClipRect(target, R.left, R.top, R.right, R.bottom);
            BitBlt(target, 0, 0, W, H, cache, 0, 0, SRCCOPY);
            SelectClipRgn(target, nullptr);
        }
        IntersectClipRect(target, R.left, R.top, R.right, R.bottom);
    }
    DrawWindowLayers(window, *record, target, options, scope);

    // Keep the result as the window's cached image.
    if (!BoundIntoLayered(window)) {
        HDC cache = GetPropDc(window, kPropComposedDc);
        const SIZE have = MemoryDcSize(cache);
        const bool fits = cache && have.cx == W && have.cy == H;
        // A composition of one control copies just R into the cache, and creates the cache first
        // if the window has none.
        if (scope.partial && !options.clip) {
            if (!cache) {
                cache = CreateMemoryDcForRect(RECT{0, 0, W, H});
                SetComposedImage(window, cache);
            }
            BitBlt(cache, R.left, R.top, RectWidth(R), RectHeight(R), target, R.left, R.top, SRCCOPY);
        } else if (fits) {
            BitBlt(cache, 0, 0, W, H, target, 0, 0, SRCCOPY);  // same size: the cache is overwritten in place
        } else {
            // A missing cache, or one of another size, is replaced by a new full-size copy of the
            // result.
            HDC fresh = CreateMemoryDcForRect(RECT{0, 0, W, H});
            if (fresh) BitBlt(fresh, 0, 0, W, H, target, 0, 0, SRCCOPY);
            SetComposedImage(window, fresh);
        }
    }
    // The caller owns the returned DC, whichever cache path was taken.
    return target;
}

HDC ComposeIntoCache(HWND window, const ComposeOptions& options, RECT* changed)
{
    WindowRecord* record = FindWindowRecord(window);
    if (!record || BoundIntoLayered(window)) return nullptr;
    const ComposeScope scope = ScopeOf(window, *record, options);
    HDC cache = GetPropDc(window, kPropComposedDc);
    const SIZE have = MemoryDcSize(cache);
    // A missing cache, or one whose size differs from the window's, is replaced before drawing.
    // The new cache is registered right away.
    if (!cache || have.cx != scope.W || have.cy != scope.H) {
        // a window that has none, or changed its size, gets a new, transparent one
        cache = CreateMemoryDcForRect(RECT{0, 0, scope.W, scope.H});
        if (!cache) return nullptr;
        SetComposedImage(window, cache);
    }
    // A cache that is not a 32-bit DIB section cannot be cleared, so null is returned and the
    // caller composes a new image instead. Only R is cleared, and the pixels outside it keep the
    // previous composition.
    if (!ClearDib(cache, scope.R)) return nullptr;
    SelectClipRgn(cache, nullptr);
    // The clip is limited to R only for a partial composition. A full one draws over the whole
    // cache.
    if (scope.partial) IntersectClipRect(cache, scope.R.left, scope.R.top, scope.R.right, scope.R.bottom);
    DrawWindowLayers(window, *record, cache, options, scope);
    // For a full composition, changed is the whole window, {0, 0, W, H}.
    if (changed) *changed = scope.R;
    return cache;
}

void PresentLayeredImage(HWND window, HDC image, const RECT* dirty)
{
    RECT rect{0, 0, 0, 0};
    GetWindowRect(window, &rect);
    POINT position{rect.left, rect.top};
    SIZE size{rect.right - rect.left, rect.bottom - rect.top};
    POINT source{0, 0};
    // AC_SRC_ALPHA makes the system use each pixel's alpha, which needs premultiplied colours in
    // the image.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UPDATELAYEREDWINDOWINFO info{};
    info.cbSize = sizeof(info);
    // a part is presented where the window is: its place and size are left as they are
    info.pptDst = dirty ? nullptr : &position;
    info.psize = dirty ? nullptr : &size;
    info.hdcSrc = image;
    info.pptSrc = &source;
    info.pblend = &blend;
    info.dwFlags = ULW_ALPHA;
    info.prcDirty = dirty;
    UpdateLayeredWindowIndirect(window, &info);
}

// A control id that matches no control still counts as a part here. In that case dirty is the full
// window rectangle, so the whole image is presented anyway.
void ComposeAndPresentLayered(HWND window, const ComposeOptions& options)
{
    RECT dirty{0, 0, 0, 0};
    if (HDC cache = ComposeIntoCache(window, options, &dirty)) {
        const bool part = options.controlId.has_value() || options.clip.has_value();
        PresentLayeredImage(window, cache, part ? &dirty : nullptr);
        return;
    }
    // This path is taken for a window with no cache of its own, or when the cache could not be
    // made or cleared. The new image is presented whole and then freed.
    HDC image = ComposeWindowImage(window, options);
    if (image) PresentLayeredImage(window, image);
    DeleteMemoryDc(image);
}

} // namespace ks
