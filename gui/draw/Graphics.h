// The library's wrapper of one GDI+ graphics object, with the draw hook that lets a registered
// window or control take each primitive over.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gui/draw/GraphicsDc.h"
#include "gui/draw/LastGdiplusStatus.h"
#include "gui/draw/DrawCommand.h"
#include "gui/draw/DrawContext.h"

namespace ks {

using GpGraphics = Gdiplus::GpGraphics;
using GpPen = Gdiplus::GpPen;
using GpBrush = Gdiplus::GpBrush;
using GpImage = Gdiplus::GpImage;
using GpPath = Gdiplus::GpPath;
using GpRegion = Gdiplus::GpRegion;
using GpFont = Gdiplus::GpFont;
using GpStringFormat = Gdiplus::GpStringFormat;
using GpImageAttributes = Gdiplus::GpImageAttributes;
using GpCachedBitmap = Gdiplus::GpCachedBitmap;
using GpMatrix = Gdiplus::GpMatrix;
using RectF = Gdiplus::RectF;   // x, y, width, height (a line's record: x1, y1, x2, y2)
using RectI = Gdiplus::Rect;
using PointF = Gdiplus::PointF;
using PointI = Gdiplus::Point;

// What the draw hook reads of the window registry: the windows' and controls' hooks, their
// modes, draw contexts and state codes, and the windows' fill-brush modes. Window indexes are the
// registry's 1-based indexes; element 0 (or out of range) means the window record itself.
class DrawHookRegistry {
public:
    virtual ~DrawHookRegistry() = default;
    // The index of a registered window, 0 for any other window.
    virtual int WindowIndex(HWND window) const = 0;
    virtual int WindowCount() const = 0;
    virtual int ControlCount(int windowIndex) const = 0;
    virtual const void* Hook(int windowIndex, int element) const = 0;
    virtual int HookMode(int windowIndex, int element) const = 0;
    virtual const DrawContext* Context(int windowIndex, int element) const = 0;
    virtual int StateCode(int windowIndex, int element) const = 0;
    virtual int FillBrushMode(int windowIndex) const = 0;
};

// Installs the registry the hook reads; the window layer installs its WindowRegistry at library
// start-up (nullptr: no window is registered, the hook is never called). Returns the previous one.
const DrawHookRegistry* SetDrawHookRegistry(const DrawHookRegistry* registry);
const DrawHookRegistry* GetDrawHookRegistry();

// State code of the control element of the window (its registry record), 0 when not found.
int GetSkinElementState(HWND window, int element);

// GetWindowDC of the window when wholeWindow is 1 (frame included), else GetDC (client area).
HDC GetWindowOrClientDc(HWND window, int wholeWindow);
// ReleaseDC; 1 when it succeeded.
int ReleaseDcChecked(HWND window, HDC dc);

// The text the hook of a control receives when its Graphics is released.
extern const char* const PaintDoneText;

// (b << 16) | (a & 0xFFFF)
inline std::int32_t PackWords(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(b) << 16) | (static_cast<std::uint32_t>(a) & 0xFFFF));
}

// Address of a record, list or text as a 32-bit hook value.
template <class T> std::int32_t HookRef(const T* p) { return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(p)); }

class Graphics {
public:
    Graphics() = default;
    // Releases what the object still holds (as Release does).
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    // Moves hand the GDI+ object and the window DC over; the target releases what it held first.
    Graphics(Graphics&& other) noexcept { TakeFrom(other); }
    Graphics& operator=(Graphics&& other) noexcept
    {
        if (this != &other) {
            Release();
            TakeFrom(other);
        }
        return *this;
    }

    // --- creation, release, accessors ---
    // Each creation releases what the object held before (as Release does).
    int CreateFromWindow(HWND window, int wholeWindow = 0, HANDLE device = nullptr, std::int32_t element = 0);
    int CreateFromHdc(HDC dc, HANDLE device = nullptr, std::int32_t element = 0, HWND window = nullptr, int direct = 0);
    int CreateFromImage(GpImage* image);
    int Release();

    GpGraphics* GetHandle() const { return handle_; }
    void AttachHandle(GpGraphics* handle);
    void SetDrawHandle(GpGraphics* handle);
    void SetOwnedHandle(GpGraphics* handle) { ownedHandle_ = handle; }
    GpGraphics* GetDrawHandle() const { return drawHandle_; }
    GpGraphics* GetOwnedHandle() const { return ownedHandle_; }
    static void* Alloc(std::size_t size);
    static void Free(void* address);
    void SetHookTarget(HDC hookDc = nullptr, HWND hookWindow = nullptr, int windowIndex = 0, std::int32_t element = 0,
                       int direct = 0);
    HWND GetWindow() const { return window_; }
    HDC GetHookDc() const { return hookDc_; }
    int GetHookProp() const { return hookWindowIndex_; }
    std::int32_t GetHookElement() const { return hookElement_; }
    int GetHookFlag() const { return hookDirect_; }
    HWND GetHookWindow() const { return hookWindow_; }
    // The DC of the last CreateFromHdc, kept after a release and through other creations.
    HDC GetHdc() const { return givenDc_; }

    // The draw-hook test: 1 and the routine when the target has a hook in mode 1.
    int HasDrawHook(int windowIndex, std::int32_t element, const void** hook = nullptr) const;
    // The draw-hook call with the primitive's five values; 1 when the hook answered non-zero.
    int CallDrawHook(HWND hookWindow, int windowIndex, std::int32_t element, HDC hookDc, std::int32_t v5,
                     std::int32_t v6, std::int32_t v7, std::int32_t v8, std::int32_t v9, DrawCommand command) const;

    // --- pen primitives ---
    int DrawPoint(GpPen* pen, float x, float y);
    int DrawPointI(GpPen* pen, int x, int y);
    int DrawLine(GpPen* pen, float x1, float y1, float x2, float y2);
    int DrawLineI(GpPen* pen, int x1, int y1, int x2, int y2);
    int DrawLines(GpPen* pen, const std::vector<PointF>& points);
    int DrawLinesI(GpPen* pen, const std::vector<PointI>& points);
    int DrawArc(GpPen* pen, float x, float y, float width, float height, float start, float sweep);
    int DrawArcI(GpPen* pen, int x, int y, int width, int height, float start, float sweep);
    int DrawBezier(GpPen* pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
    int DrawBezierI(GpPen* pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    int DrawBeziers(GpPen* pen, const std::vector<PointF>& points);
    int DrawBeziersI(GpPen* pen, const std::vector<PointI>& points);
    int DrawRectangle(GpPen* pen, float x, float y, float width, float height);
    int DrawRectangleI(GpPen* pen, int x, int y, int width, int height);
    int DrawRectangles(GpPen* pen, const std::vector<RectF>& rects);
    int DrawRectanglesI(GpPen* pen, const std::vector<RectI>& rects);
    int DrawCircle(GpPen* pen, float x, float y, float diameter);
    int DrawCircleF(GpPen* pen, int x, int y, float diameter);
    int DrawEllipse(GpPen* pen, float x, float y, float width, float height);
    int DrawEllipseI(GpPen* pen, int x, int y, int width, int height);
    int DrawPie(GpPen* pen, float x, float y, float width, float height, float start, float sweep);
    int DrawPieI(GpPen* pen, int x, int y, int width, int height, float start, float sweep);
    int DrawPolygon(GpPen* pen, const std::vector<PointF>& points);
    int DrawPolygonI(GpPen* pen, const std::vector<PointI>& points);
    int DrawPath(GpPen* pen, GpPath* path);
    int DrawCurve(GpPen* pen, const std::vector<PointF>& points);
    int DrawCurveI(GpPen* pen, const std::vector<PointI>& points);
    int DrawCurve2(GpPen* pen, const std::vector<PointF>& points, float tension);
    int DrawCurve2I(GpPen* pen, const std::vector<PointI>& points, float tension);
    int DrawCurve3(GpPen* pen, const std::vector<PointF>& points, int offset, int segments, float tension);
    int DrawCurve3I(GpPen* pen, const std::vector<PointI>& points, int offset, int segments, float tension);
    int DrawClosedCurve(GpPen* pen, const std::vector<PointF>& points);
    int DrawClosedCurveI(GpPen* pen, const std::vector<PointI>& points);
    int DrawClosedCurve2(GpPen* pen, const std::vector<PointF>& points, float tension);
    int DrawClosedCurve2I(GpPen* pen, const std::vector<PointI>& points, float tension);

    // --- brush primitives ---
    // The brush to fill with under the target window's fill-brush mode (0 = refused); replaced
    // is 1 when a new brush was made (the caller deletes it); type is the GDI+ brush type.
    GpBrush* ResolveFillBrush(GpBrush* brush, int& replaced, int& type) const;
    int FillRectangle(GpBrush* brush, float x, float y, float width, float height);
    int FillRectangleI(GpBrush* brush, int x, int y, int width, int height);
    int FillRectangles(GpBrush* brush, const std::vector<RectF>& rects);
    int FillRectanglesI(GpBrush* brush, const std::vector<RectI>& rects);
    int FillPolygon(GpBrush* brush, const std::vector<PointF>& points, int fillMode = 0);
    int FillPolygonI(GpBrush* brush, const std::vector<PointI>& points, int fillMode = 0);
    int FillCircle(GpBrush* brush, float x, float y, float diameter);
    int FillCircleF(GpBrush* brush, int x, int y, float diameter);
    int FillEllipse(GpBrush* brush, float x, float y, float width, float height);
    int FillEllipseI(GpBrush* brush, int x, int y, int width, int height);
    int FillPie(GpBrush* brush, float x, float y, float width, float height, float start, float sweep);
    int FillPieI(GpBrush* brush, int x, int y, int width, int height, float start, float sweep);
    int FillPath(GpBrush* brush, GpPath* path);
    int FillClosedCurve(GpBrush* brush, const std::vector<PointF>& points);
    int FillClosedCurveI(GpBrush* brush, const std::vector<PointI>& points);
    int FillClosedCurve2(GpBrush* brush, const std::vector<PointF>& points, float tension, int fillMode = 0);
    int FillClosedCurve2I(GpBrush* brush, const std::vector<PointI>& points, float tension, int fillMode = 0);
    int FillRegion(GpBrush* brush, GpRegion* region);

    // --- text (GBK text; the Alt forms take zero-terminated UTF-16 bytes) ---
    int DrawString(const std::string& text, GpFont* font, GpBrush* brush, const RectF& layout,
                   GpStringFormat* format = nullptr);
    int DrawStringAlt(const std::vector<std::uint8_t>& wide, GpFont* font, GpBrush* brush, const RectF& layout,
                      GpStringFormat* format = nullptr);
    int MeasureString(const std::string& text, GpFont* font, const RectF& layout, GpStringFormat* format,
                      RectF& bounds);
    int MeasureStringAlt(const std::vector<std::uint8_t>& wide, GpFont* font, const RectF& layout,
                         GpStringFormat* format, RectF& bounds);
    // Fills regions with rangeCount new regions (the caller's afterwards) and measures into them.
    int MeasureCharacterRanges(const std::string& text, GpFont* font, const RectF& layout, GpStringFormat* format,
                               int rangeCount, std::vector<GpRegion*>& regions);
    int MeasureCharacterRangesAlt(const std::vector<std::uint8_t>& wide, GpFont* font, const RectF& layout,
                                  GpStringFormat* format, int rangeCount, std::vector<GpRegion*>& regions);
    int DrawDriverString(const std::string& text, GpFont* font, GpBrush* brush, const std::vector<PointF>& positions,
                         int flags = 1, GpMatrix* matrix = nullptr);
    int DrawDriverStringAlt(const std::vector<std::uint8_t>& wide, GpFont* font, GpBrush* brush,
                            const std::vector<PointF>& positions, int flags = 1, GpMatrix* matrix = nullptr);

    // --- images (units default to pixel, attributes to none) ---
    int DrawImageRect(GpImage* image, float x, float y, int unit = 2, GpImageAttributes* attributes = nullptr);
    int DrawImageRectI(GpImage* image, int x, int y, int unit = 2, GpImageAttributes* attributes = nullptr);
    int DrawImage(GpImage* image, float x, float y);
    int DrawImageI(GpImage* image, int x, int y);
    int DrawCachedBitmap(GpCachedBitmap* bitmap, float x, float y);
    int DrawImageScaled(GpImage* image, float x, float y, std::optional<float> width = {},
                        std::optional<float> height = {}, int unit = 2, GpImageAttributes* attributes = nullptr);
    int DrawImageScaledI(GpImage* image, int x, int y, std::optional<int> width = {}, std::optional<int> height = {},
                         int unit = 2, GpImageAttributes* attributes = nullptr);
    int DrawImageScaledF(GpImage* image, float x, float y, std::optional<float> width = {},
                         std::optional<float> height = {}, int unit = 2, GpImageAttributes* attributes = nullptr);
    int DrawImageScaledFI(GpImage* image, int x, int y, std::optional<int> width = {}, std::optional<int> height = {},
                          int unit = 2, GpImageAttributes* attributes = nullptr);
    int DrawImagePoints(GpImage* image, float x1, float y1, float x2, float y2, float x3, float y3, int unit = 2,
                        GpImageAttributes* attributes = nullptr);
    int DrawImagePointsI(GpImage* image, int x1, int y1, int x2, int y2, int x3, int y3, int unit = 2,
                         GpImageAttributes* attributes = nullptr);
    int DrawImagePointRect(GpImage* image, float x, float y, float sx, float sy, float sw, float sh, int unit = 2);
    int DrawImagePointRectI(GpImage* image, int x, int y, int sx, int sy, int sw, int sh, int unit = 2);
    int DrawImagePart(GpImage* image, float x, float y, float sx, float sy, float sw, float sh, int unit = 2,
                      GpImageAttributes* attributes = nullptr);
    int DrawImagePartI(GpImage* image, int x, int y, int sx, int sy, int sw, int sh, int unit = 2,
                       GpImageAttributes* attributes = nullptr);
    int DrawImagePartRects(GpImage* image, float dx, float dy, float dw, float dh, float sx, float sy, float sw,
                           float sh, int unit = 2, GpImageAttributes* attributes = nullptr);
    int DrawImagePartRectsI(GpImage* image, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh,
                            int unit = 2, GpImageAttributes* attributes = nullptr);
    int DrawImagePointsRect(GpImage* image, float x1, float y1, float x2, float y2, float x3, float y3, float sx,
                            float sy, float sw, float sh, int unit = 2, GpImageAttributes* attributes = nullptr);
    int DrawImagePointsRectI(GpImage* image, int x1, int y1, int x2, int y2, int x3, int y3, int sx, int sy, int sw,
                             int sh, int unit = 2, GpImageAttributes* attributes = nullptr);

private:
    bool HookFound() const { return HasDrawHook(hookWindowIndex_, hookElement_) != 0; }
    bool Offer(DrawCommand command, std::int32_t v5, std::int32_t v6, std::int32_t v7, std::int32_t v8,
               std::int32_t v9) const
    {
        return CallDrawHook(hookWindow_, hookWindowIndex_, hookElement_, hookDc_, v5, v6, v7, v8, v9, command) != 0;
    }
    template <class Values, class Call> int Pen(GpPen* pen, DrawCommand command, Values values, Call call);
    template <class Values, class Call> int Brush(GpBrush* brush, DrawCommand command, Values values, Call call);
    template <class Values, class Call> int Plain(DrawCommand command, Values values, Call call);
    void TakeFrom(Graphics& other) noexcept;
    // Makes the GDI+ graphics on the DC (with the device when one is given), attaches it and
    // gives the text path the DC as it was at the making.
    void MakeOnDc(HDC dc, HANDLE device);

    GpGraphics* handle_ = nullptr;
    HDC hookDc_ = nullptr;
    HWND hookWindow_ = nullptr;
    int hookWindowIndex_ = 0;
    std::int32_t hookElement_ = 0;
    int hookDirect_ = 0;
    GpGraphics* drawHandle_ = nullptr;
    GpGraphics* ownedHandle_ = nullptr;
    HDC givenDc_ = nullptr;
    // What the text path knows of the DC under drawHandle_: the DC of this creation from a DC or
    // a window, as it was when the graphics was made; an image; or nothing (a handle attached or
    // set from elsewhere, or released). Each creation, attachment and release sets it anew.
    GraphicsDc textDc_;
    HWND window_ = nullptr;
    HDC ownDc_ = nullptr;
    HANDLE device_ = nullptr;
};

} // namespace ks
