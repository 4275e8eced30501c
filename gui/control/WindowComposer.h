// Composition of a skinned window's image: its background layer, the back buffers of its
// windowless controls and the images of the windows bound into it, blended into one memory DC
// of the window's size. A copy of every composition is kept in the window's "Fcsx_gycj" cache, from
// which the parts a partial composition does not redraw are taken again.
//
// The window's own painting and the control base's presentation both compose through here, so it
// lives below both of them (the window layer builds on the control base).
#pragma once
#include <windows.h>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ks {

struct ControlRecord;

struct ComposeOptions {
    HDC underlay = nullptr;                     // drawn under the background (a fade's old background)
    std::optional<std::int32_t> backgroundAlpha;  // constant alpha of the background layer (255)
    std::optional<std::int32_t> controlId;      // compose only this control's rectangle
    std::optional<RECT> clip;                   // compose only this rectangle; wins over controlId
};

// The window's image as a new memory DC of the window rectangle's size (the caller deletes it with
// DeleteMemoryDc); 0 for a window that is not registered.
HDC ComposeWindowImage(HWND window, const ComposeOptions& options = {});

// The same composition made in place in the window's cache "Fcsx_gycj", which it returns (owned by
// the window) with the rectangle that changed: nothing is allocated or copied when the cache has
// the window's size. Null for a window that keeps no cache of its own (one bound into a layered
// window) or is not registered; callers then compose with ComposeWindowImage.
HDC ComposeIntoCache(HWND window, const ComposeOptions& options, RECT* changed = nullptr);

// UpdateLayeredWindow of the image at the window's place with per-pixel alpha; with dirty only
// that rectangle of the image is taken anew.
void PresentLayeredImage(HWND window, HDC image, const RECT* dirty = nullptr);

// Composes the layered window (in its cache when it keeps one) and presents it; a partial
// composition presents only its rectangle anew.
void ComposeAndPresentLayered(HWND window, const ComposeOptions& options = {});

// The options of the window's running fade: its underlay "Fc_Jbcj" and alpha "Fc_Jbtmd" while
// "Fc_Bjjbz" is 1, else none.
ComposeOptions FadeComposeOptions(HWND window);

// The window's screen rectangle minus the reference window's top-left corner.
RECT GetRelativeWindowRect(HWND window, HWND reference);
// The window's rectangle cut to other's rectangle (default: the window's parent), relative to
// other's top-left.
RECT VisibleRectInParent(HWND window, HWND other = nullptr);
// 1 and the intersection in out when a and b overlap in a non-empty rectangle, else 0.
int IntersectRects(const RECT& a, const RECT& b, RECT& out);
// Narrows the DC's clip: to rect when given, then to every container of the control (each
// container's bounds shrunk by its clip inset, rounded by its clip radius), then to the window's
// rounded border when "CK_bkdkd" is above 0.
void ClipToContainers(HWND window, int controlId, HDC dc, const RECT* rect = nullptr);
// Blends the backgrounds of the window's ancestors (outermost first) into the DC, positioned as
// the window sits in each; the fading ancestor it is bound into contributes its fade.
void DrawAncestorBackgrounds(HWND window, HDC dc);

// The rectangle, in window coordinates, that a control's back buffer covers: its bounds' top-left
// and the buffer's own size (bounds widened by twice a drawn focus frame). The plain bounds when
// the control has no back buffer.
RECT ControlImageRect(const ControlRecord& control);
// Width and height of the bitmap selected into a memory DC; 0 x 0 for none.
SIZE MemoryDcSize(HDC dc);

// The 32-bit pixel (x, y) of a memory DC holding a 32-bit DIB section, as stored (alpha in the top
// byte, colours premultiplied); 0 outside the image or for another kind of DC.
std::uint32_t ReadMemoryDcPixel(HDC dc, int x, int y);

// A memory DC's width x height image as encoded bytes (made into a bitmap first, which drops the
// alpha); the DC is deleted. Empty when no encoder matches formatId.
std::vector<std::uint8_t> EncodeDcImage(HDC dc, int width, int height, const std::string& formatId);

// A memory DC kept in a window property.
HDC GetPropDc(HWND window, const char* name);

} // namespace ks
