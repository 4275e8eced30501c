#include "gui/draw/Graphics.h"

#include <array>
#include <cmath>
#include <utility>

#include "gui/draw/Callbacks.h"
#include "util/text/TextConvert.h"

namespace ks {

using namespace Gdiplus::DllExports;

const char* const PaintDoneText = "绘画完毕";

namespace {

// None until the window layer installs the registry at library start-up.
const DrawHookRegistry* g_registry = nullptr;

int WindowIndexOf(HWND window)
{
    if (!window) return 0;
    return static_cast<int>(reinterpret_cast<std::intptr_t>(GetPropA(window, "Fc_lbID")));
}

std::int32_t Ref(const void* p) { return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(p)); }
std::int32_t Trunc(float v) { return static_cast<std::int32_t>(v); }

std::int32_t PenWidth(GpPen* pen)
{
    float w = 0;
    GdipGetPenWidth(pen, &w);
    return Trunc(w);
}

std::int32_t PenColor(GpPen* pen)
{
    Gdiplus::ARGB c = 0;
    GdipGetPenColor(pen, &c);
    return static_cast<std::int32_t>(c);
}

int Ok() { return LastGdiplusStatus == 0 ? 1 : 0; }

int WideLength(const std::vector<std::uint8_t>& wide)
{
    const auto* p = reinterpret_cast<const wchar_t*>(wide.data());
    const std::size_t units = wide.size() / sizeof(wchar_t);
    std::size_t n = 0;
    while (n < units && p[n] != 0) ++n;
    return static_cast<int>(n);
}

const WCHAR* WideText(const std::vector<std::uint8_t>& wide)
{
    static const WCHAR empty = 0;
    return wide.size() >= sizeof(WCHAR) ? reinterpret_cast<const WCHAR*>(wide.data()) : &empty;
}

UINT ImageWidth(GpImage* image)
{
    UINT w = 0;
    GdipGetImageWidth(image, &w);
    return w;
}

UINT ImageHeight(GpImage* image)
{
    UINT h = 0;
    GdipGetImageHeight(image, &h);
    return h;
}

} // namespace

const DrawHookRegistry* SetDrawHookRegistry(const DrawHookRegistry* registry)
{
    const DrawHookRegistry* previous = g_registry;
    g_registry = registry;
    return previous;
}

const DrawHookRegistry* GetDrawHookRegistry() { return g_registry; }

int GetSkinElementState(HWND window, int element)
{
    if (!g_registry) return 0;
    const int w = WindowIndexOf(window);
    if (w < 1 || w > g_registry->WindowCount()) return 0;
    if (element < 1 || element > g_registry->ControlCount(w)) return 0;
    return g_registry->StateCode(w, element);
}

HDC GetWindowOrClientDc(HWND window, int wholeWindow) { return wholeWindow == 1 ? GetWindowDC(window) : GetDC(window); }

int ReleaseDcChecked(HWND window, HDC dc) { return ReleaseDC(window, dc) != 0 ? 1 : 0; }

// ---------------------------------------------------------------- object

Graphics::~Graphics() { Release(); }

void Graphics::TakeFrom(Graphics& other) noexcept
{
    handle_ = std::exchange(other.handle_, nullptr);
    hookDc_ = std::exchange(other.hookDc_, nullptr);
    hookWindow_ = std::exchange(other.hookWindow_, nullptr);
    hookWindowIndex_ = std::exchange(other.hookWindowIndex_, 0);
    hookElement_ = std::exchange(other.hookElement_, 0);
    hookDirect_ = std::exchange(other.hookDirect_, 0);
    drawHandle_ = std::exchange(other.drawHandle_, nullptr);
    ownedHandle_ = std::exchange(other.ownedHandle_, nullptr);
    givenDc_ = std::exchange(other.givenDc_, nullptr);
    window_ = std::exchange(other.window_, nullptr);
    ownDc_ = std::exchange(other.ownDc_, nullptr);
    device_ = std::exchange(other.device_, nullptr);
}

void Graphics::AttachHandle(GpGraphics* handle)
{
    handle_ = handle;
    SetDrawHandle(handle);
    SetHookTarget();
}

void Graphics::SetDrawHandle(GpGraphics* handle)
{
    drawHandle_ = handle;
    SetOwnedHandle(handle);
}

void* Graphics::Alloc(std::size_t size) { return GdipAlloc(size); }
void Graphics::Free(void* address) { GdipFree(address); }

void Graphics::SetHookTarget(HDC hookDc, HWND hookWindow, int windowIndex, std::int32_t element, int direct)
{
    if (!handle_) {
        hookDc_ = nullptr;
        hookWindow_ = nullptr;
        hookWindowIndex_ = 0;
        hookElement_ = 0;
        hookDirect_ = 0;
        return;
    }
    hookDc_ = hookDc;
    hookWindow_ = hookWindow;
    hookWindowIndex_ = windowIndex;
    hookElement_ = element;
    hookDirect_ = direct;
}

int Graphics::CreateFromWindow(HWND window, int wholeWindow, HANDLE device, std::int32_t element)
{
    Release();
    ownDc_ = GetWindowOrClientDc(window, wholeWindow);
    GpGraphics* g = nullptr;
    LastGdiplusStatus = device ? GdipCreateFromHDC2(ownDc_, device, &g) : GdipCreateFromHDC(ownDc_, &g);
    ownedHandle_ = g;
    window_ = window;
    device_ = device;
    AttachHandle(ownedHandle_);
    if (window) SetHookTarget(ownDc_, window, WindowIndexOf(window), element, 0);
    return Ok();
}

int Graphics::CreateFromHdc(HDC dc, HANDLE device, std::int32_t element, HWND window, int direct)
{
    Release();  // the former GDI+ object, and a window DC against the window it came from
    GpGraphics* g = nullptr;
    LastGdiplusStatus = device ? GdipCreateFromHDC2(dc, device, &g) : GdipCreateFromHDC(dc, &g);
    ownedHandle_ = g;
    AttachHandle(ownedHandle_);
    window_ = window;
    if (window) SetHookTarget(dc, window, WindowIndexOf(window), element, direct);
    givenDc_ = dc;
    return Ok();
}

int Graphics::CreateFromImage(GpImage* image)
{
    Release();
    GpGraphics* g = nullptr;
    LastGdiplusStatus = GdipGetImageGraphicsContext(image, &g);
    ownedHandle_ = g;
    AttachHandle(ownedHandle_);
    return Ok();
}

int Graphics::Release()
{
    bool deleted = false;
    if (ownedHandle_) {
        const void* hook = nullptr;
        if (window_ && hookElement_ != 0 && HasDrawHook(hookWindowIndex_, hookElement_, &hook) && hook) {
            const DrawHookReleaseValues values{Ref(window_), hookElement_, Ref(handle_), Ref(hookDc_), 0, 0, 0, 0, 0,
                                               0, 0, 0, 0, Ref(PaintDoneText), 0, 0, 0};
            CallDrawHookRelease(reinterpret_cast<DrawHookProc>(hook), values);
        }
        LastGdiplusStatus = GdipDeleteGraphics(ownedHandle_);
        AttachHandle(nullptr);
        deleted = true;
    }
    if (ownDc_) {
        ReleaseDcChecked(window_, ownDc_);
        ownDc_ = nullptr;
    }
    return deleted && LastGdiplusStatus == 0 ? 1 : 0;
}

int Graphics::HasDrawHook(int w, std::int32_t e, const void** hook) const
{
    if (w < 1 || !g_registry || w > g_registry->WindowCount()) return 0;
    if (hookDirect_ == 1) {
        if (e == 0) {
            if (hook) *hook = nullptr;
            return 0;
        }
        if (hook) *hook = reinterpret_cast<const void*>(static_cast<std::intptr_t>(e));
        return 1;
    }
    const int element = (e < 1 || e > g_registry->ControlCount(w)) ? 0 : e;
    const void* routine = g_registry->Hook(w, element);
    if (!routine || g_registry->HookMode(w, element) != 1) return 0;
    if (hook) *hook = routine;
    return 1;
}

int Graphics::CallDrawHook(HWND hookWindow, int w, std::int32_t e, HDC hookDc, std::int32_t v5, std::int32_t v6,
                           std::int32_t v7, std::int32_t v8, std::int32_t v9, std::int32_t command) const
{
    if (w < 1 || !g_registry || w > g_registry->WindowCount()) return 0;
    const void* routine = nullptr;
    const DrawContext* context = nullptr;
    std::int32_t state = 0;
    if (hookDirect_ == 1) {
        if (e == 0) return 0;
        routine = reinterpret_cast<const void*>(static_cast<std::intptr_t>(e));
    } else {
        const bool control = e >= 1 && e <= g_registry->ControlCount(w);
        const int element = control ? e : 0;
        routine = g_registry->Hook(w, element);
        if (!routine || g_registry->HookMode(w, element) == 0) return 0;
        // the window's own context for element 0, the control's for a control; none beyond the controls
        if (e < 1 || control) context = g_registry->Context(w, element);
        state = GetSkinElementState(hookWindow, e);
    }
    if (!hookDc) return 0;
    DrawHookValues values{Ref(hookWindow), e, Ref(handle_), Ref(hookDc), v5, v6, v7, v8, v9, 0, 0, 0, 0, 0,
                          command, state};
    if (context) {
        values[9] = context->value1;
        values[10] = context->value2;
        values[11] = context->value3;
        values[12] = context->value4;
        values[13] = Ref(context->names.c_str());
    }
    return ks::CallDrawHook(reinterpret_cast<DrawHookProc>(routine), values) != 0 ? 1 : 0;
}

// ---------------------------------------------------------------- primitive patterns

template <class Values, class Call> int Graphics::Pen(GpPen* pen, std::int32_t command, Values values, Call call)
{
    if (HookFound()) {
        const auto v = values(PenWidth(pen), PenColor(pen));
        if (Offer(command, v[0], v[1], v[2], v[3], v[4])) return Ok();
    }
    LastGdiplusStatus = call();
    return Ok();
}

template <class Values, class Call> int Graphics::Plain(std::int32_t command, Values values, Call call)
{
    if (HookFound()) {
        const auto v = values();
        if (Offer(command, v[0], v[1], v[2], v[3], v[4])) return Ok();
    }
    LastGdiplusStatus = call();
    return Ok();
}

template <class Values, class Call> int Graphics::Brush(GpBrush* brush, std::int32_t command, Values values, Call call)
{
    int replaced = 0, type = 0;
    GpBrush* b = ResolveFillBrush(brush, replaced, type);
    if (!b) return 0;
    bool taken = false;
    if (HookFound()) {
        const auto v = values(b, type);
        taken = Offer(command, v[0], v[1], v[2], v[3], v[4]);
    }
    if (!taken) LastGdiplusStatus = call(b);
    if (replaced) GdipDeleteBrush(b);
    return Ok();
}

using V5 = std::array<std::int32_t, 5>;

// ---------------------------------------------------------------- pen family

int Graphics::DrawPoint(GpPen* pen, float x, float y)
{
    const bool found = HookFound();
    float width = 0;
    Gdiplus::ARGB color = 0;
    GdipGetPenWidth(pen, &width);
    GdipGetPenColor(pen, &color);
    Gdiplus::GpSolidFill* brush = nullptr;
    GdipCreateSolidFill(color, &brush);
    const float s = static_cast<float>(Trunc(width)) + 0.4f;
    const RectF rec(x, y, s, s);
    int result = 0;
    if (!(found && Offer(11, Ref(&rec), Ref(brush), Trunc(width), static_cast<std::int32_t>(color), 0)))
        result = FillEllipse(brush, rec.X, rec.Y, rec.Width, rec.Height);
    GdipDeleteBrush(brush);
    return result;
}

int Graphics::DrawPointI(GpPen* pen, int x, int y)
{
    const bool found = HookFound();
    float width = 0;
    Gdiplus::ARGB color = 0;
    GdipGetPenWidth(pen, &width);
    GdipGetPenColor(pen, &color);
    Gdiplus::GpSolidFill* brush = nullptr;
    GdipCreateSolidFill(color, &brush);
    const int s = Trunc(static_cast<float>(Trunc(width)) + 0.4f);
    const RectI rec(x, y, s, s);
    int result = 0;
    if (!(found && Offer(12, Ref(&rec), Ref(brush), Trunc(width), static_cast<std::int32_t>(color), 0)))
        result = FillEllipse(brush, static_cast<float>(x), static_cast<float>(y), static_cast<float>(s),
                             static_cast<float>(s));
    GdipDeleteBrush(brush);
    return result;
}

#define KS_PEN_RECORD(code, rec, call)                                                                             \
    return Pen(                                                                                                     \
        pen, code, [&](std::int32_t w, std::int32_t c) { return V5{Ref(&rec), Ref(pen), w, c, 0}; },              \
        [&] { return call; })
#define KS_PEN_LIST(code, list, call)                                                                              \
    return Pen(                                                                                                     \
        pen, code,                                                                                                  \
        [&](std::int32_t w, std::int32_t c) {                                                                      \
            return V5{Ref(&list), Ref(pen), w, c, static_cast<std::int32_t>(list.size())};                         \
        },                                                                                                          \
        [&] { return call; })

int Graphics::DrawLine(GpPen* pen, float x1, float y1, float x2, float y2)
{
    const RectF rec(x1, y1, x2, y2);
    KS_PEN_RECORD(56, rec, GdipDrawLine(drawHandle_, pen, rec.X, rec.Y, rec.Width, rec.Height));
}

int Graphics::DrawLineI(GpPen* pen, int x1, int y1, int x2, int y2)
{
    const RectI rec(x1, y1, x2, y2);
    KS_PEN_RECORD(57, rec, GdipDrawLineI(drawHandle_, pen, rec.X, rec.Y, rec.Width, rec.Height));
}

int Graphics::DrawLines(GpPen* pen, const std::vector<PointF>& points)
{
    KS_PEN_LIST(58, points, GdipDrawLines(drawHandle_, pen, points.data(), static_cast<INT>(points.size())));
}

int Graphics::DrawLinesI(GpPen* pen, const std::vector<PointI>& points)
{
    KS_PEN_LIST(59, points, GdipDrawLinesI(drawHandle_, pen, points.data(), static_cast<INT>(points.size())));
}

int Graphics::DrawArc(GpPen* pen, float x, float y, float width, float height, float start, float sweep)
{
    const RectF rec(x, y, width, height);
    return Pen(
        pen, 54, [&](std::int32_t, std::int32_t c) { return V5{Ref(&rec), Trunc(start), Trunc(sweep), Ref(pen), c}; },
        [&] { return GdipDrawArc(drawHandle_, pen, x, y, width, height, start, sweep); });
}

int Graphics::DrawArcI(GpPen* pen, int x, int y, int width, int height, float start, float sweep)
{
    const RectI rec(x, y, width, height);
    return Pen(
        pen, 55, [&](std::int32_t, std::int32_t c) { return V5{Ref(&rec), Trunc(start), Trunc(sweep), Ref(pen), c}; },
        [&] { return GdipDrawArcI(drawHandle_, pen, x, y, width, height, start, sweep); });
}

int Graphics::DrawBezier(GpPen* pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
{
    const RectF a(x1, y1, x2, y2), b(x3, y3, x4, y4);
    return Pen(
        pen, 1, [&](std::int32_t w, std::int32_t c) { return V5{Ref(&a), Ref(&b), Ref(pen), w, c}; },
        [&] { return GdipDrawBezier(drawHandle_, pen, x1, y1, x2, y2, x3, y3, x4, y4); });
}

int Graphics::DrawBezierI(GpPen* pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const RectI a(x1, y1, x2, y2), b(x3, y3, x4, y4);
    return Pen(
        pen, 2, [&](std::int32_t w, std::int32_t c) { return V5{Ref(&a), Ref(&b), Ref(pen), w, c}; },
        [&] { return GdipDrawBezierI(drawHandle_, pen, x1, y1, x2, y2, x3, y3, x4, y4); });
}

int Graphics::DrawBeziers(GpPen* pen, const std::vector<PointF>& points)
{
    KS_PEN_LIST(3, points, GdipDrawBeziers(drawHandle_, pen, points.data(), static_cast<INT>(points.size())));
}

int Graphics::DrawBeziersI(GpPen* pen, const std::vector<PointI>& points)
{
    KS_PEN_LIST(4, points, GdipDrawBeziersI(drawHandle_, pen, points.data(), static_cast<INT>(points.size())));
}

int Graphics::DrawRectangle(GpPen* pen, float x, float y, float width, float height)
{
    const RectF rec(x, y, width, height);
    KS_PEN_RECORD(18, rec, GdipDrawRectangle(drawHandle_, pen, x, y, width, height));
}

int Graphics::DrawRectangleI(GpPen* pen, int x, int y, int width, int height)
{
    const RectI rec(x, y, width, height);
    KS_PEN_RECORD(19, rec, GdipDrawRectangleI(drawHandle_, pen, x, y, width, height));
}

int Graphics::DrawRectangles(GpPen* pen, const std::vector<RectF>& rects)
{
    KS_PEN_LIST(20, rects, GdipDrawRectangles(drawHandle_, pen, rects.data(), static_cast<INT>(rects.size())));
}

int Graphics::DrawRectanglesI(GpPen* pen, const std::vector<RectI>& rects)
{
    KS_PEN_LIST(21, rects, GdipDrawRectanglesI(drawHandle_, pen, rects.data(), static_cast<INT>(rects.size())));
}

int Graphics::DrawCircle(GpPen* pen, float x, float y, float diameter)
{
    return DrawEllipse(pen, x, y, diameter, diameter);
}

int Graphics::DrawCircleF(GpPen* pen, int x, int y, float diameter)
{
    return DrawEllipseI(pen, x, y, Trunc(diameter), Trunc(diameter));
}

int Graphics::DrawEllipse(GpPen* pen, float x, float y, float width, float height)
{
    const RectF rec(x, y, width, height);
    KS_PEN_RECORD(50, rec, GdipDrawEllipse(drawHandle_, pen, x, y, width, height));
}

int Graphics::DrawEllipseI(GpPen* pen, int x, int y, int width, int height)
{
    const RectI rec(x, y, width, height);
    KS_PEN_RECORD(51, rec, GdipDrawEllipseI(drawHandle_, pen, x, y, width, height));
}

int Graphics::DrawPie(GpPen* pen, float x, float y, float width, float height, float start, float sweep)
{
    const RectF rec(x, y, width, height);
    return Pen(
        pen, 9, [&](std::int32_t, std::int32_t c) { return V5{Ref(&rec), Trunc(start), Trunc(sweep), Ref(pen), c}; },
        [&] { return GdipDrawPie(drawHandle_, pen, x, y, width, height, start, sweep); });
}

int Graphics::DrawPieI(GpPen* pen, int x, int y, int width, int height, float start, float sweep)
{
    const RectI rec(x, y, width, height);
    return Pen(
        pen, 10, [&](std::int32_t, std::int32_t c) { return V5{Ref(&rec), Trunc(start), Trunc(sweep), Ref(pen), c}; },
        [&] { return GdipDrawPieI(drawHandle_, pen, x, y, width, height, start, sweep); });
}

int Graphics::DrawPolygon(GpPen* pen, const std::vector<PointF>& points)
{
    KS_PEN_LIST(13, points, GdipDrawPolygon(drawHandle_, pen, points.data(), static_cast<INT>(points.size())));
}

int Graphics::DrawPolygonI(GpPen* pen, const std::vector<PointI>& points)
{
    KS_PEN_LIST(14, points, GdipDrawPolygonI(drawHandle_, pen, points.data(), static_cast<INT>(points.size())));
}

int Graphics::DrawPath(GpPen* pen, GpPath* path)
{
    return Pen(
        pen, 24, [&](std::int32_t w, std::int32_t c) { return V5{Ref(path), Ref(pen), w, c, 0}; },
        [&] { return GdipDrawPath(drawHandle_, pen, path); });
}

int Graphics::DrawCurve(GpPen* pen, const std::vector<PointF>& points)
{
    KS_PEN_LIST(25, points, GdipDrawCurve(drawHandle_, pen, points.data(), static_cast<INT>(points.size())));
}

int Graphics::DrawCurveI(GpPen* pen, const std::vector<PointI>& points)
{
    KS_PEN_LIST(26, points, GdipDrawCurveI(drawHandle_, pen, points.data(), static_cast<INT>(points.size())));
}

int Graphics::DrawCurve2(GpPen* pen, const std::vector<PointF>& points, float tension)
{
    return Pen(
        pen, 27, [&](std::int32_t w, std::int32_t c) { return V5{Ref(&points), Ref(pen), w, c, Trunc(tension)}; },
        [&] { return GdipDrawCurve2(drawHandle_, pen, points.data(), static_cast<INT>(points.size()), tension); });
}

int Graphics::DrawCurve2I(GpPen* pen, const std::vector<PointI>& points, float tension)
{
    return Pen(
        pen, 28, [&](std::int32_t w, std::int32_t c) { return V5{Ref(&points), Ref(pen), w, c, Trunc(tension)}; },
        [&] { return GdipDrawCurve2I(drawHandle_, pen, points.data(), static_cast<INT>(points.size()), tension); });
}

int Graphics::DrawCurve3(GpPen* pen, const std::vector<PointF>& points, int offset, int segments, float tension)
{
    return Pen(
        pen, 29, [&](std::int32_t, std::int32_t c) { return V5{Ref(&points), segments, Trunc(tension), Ref(pen), c}; },
        [&] {
            return GdipDrawCurve3(drawHandle_, pen, points.data(), static_cast<INT>(points.size()), offset, segments,
                                  tension);
        });
}

int Graphics::DrawCurve3I(GpPen* pen, const std::vector<PointI>& points, int offset, int segments, float tension)
{
    return Pen(
        pen, 30, [&](std::int32_t, std::int32_t c) { return V5{Ref(&points), segments, Trunc(tension), Ref(pen), c}; },
        [&] {
            return GdipDrawCurve3I(drawHandle_, pen, points.data(), static_cast<INT>(points.size()), offset, segments,
                                   tension);
        });
}

int Graphics::DrawClosedCurve(GpPen* pen, const std::vector<PointF>& points)
{
    KS_PEN_LIST(5, points, GdipDrawClosedCurve(drawHandle_, pen, points.data(), static_cast<INT>(points.size())));
}

int Graphics::DrawClosedCurveI(GpPen* pen, const std::vector<PointI>& points)
{
    KS_PEN_LIST(8, points, GdipDrawClosedCurveI(drawHandle_, pen, points.data(), static_cast<INT>(points.size())));
}

int Graphics::DrawClosedCurve2(GpPen* pen, const std::vector<PointF>& points, float tension)
{
    return Pen(
        pen, 6, [&](std::int32_t w, std::int32_t c) { return V5{Ref(&points), Ref(pen), w, c, Trunc(tension)}; },
        [&] {
            return GdipDrawClosedCurve2(drawHandle_, pen, points.data(), static_cast<INT>(points.size()), tension);
        });
}

int Graphics::DrawClosedCurve2I(GpPen* pen, const std::vector<PointI>& points, float tension)
{
    return Pen(
        pen, 7, [&](std::int32_t w, std::int32_t c) { return V5{Ref(&points), Ref(pen), w, c, Trunc(tension)}; },
        [&] {
            return GdipDrawClosedCurve2I(drawHandle_, pen, points.data(), static_cast<INT>(points.size()), tension);
        });
}

#undef KS_PEN_RECORD
#undef KS_PEN_LIST

// ---------------------------------------------------------------- brush family

GpBrush* Graphics::ResolveFillBrush(GpBrush* brush, int& replaced, int& type) const
{
    Gdiplus::BrushType t = Gdiplus::BrushTypeSolidColor;
    GdipGetBrushType(brush, &t);
    type = static_cast<int>(t);
    replaced = 0;
    if (t == Gdiplus::BrushTypeSolidColor) return brush;
    if (!IsWindow(hookWindow_)) return brush;
    if (!g_registry || hookWindowIndex_ < 1 || hookWindowIndex_ > g_registry->WindowCount()) return brush;
    const int mode = g_registry->FillBrushMode(hookWindowIndex_);
    if (mode == 0) return brush;
    if (mode == 1) return nullptr;
    Gdiplus::ARGB color = 0;
    switch (t) {
    case Gdiplus::BrushTypeHatchFill:
        GdipGetHatchForegroundColor(reinterpret_cast<Gdiplus::GpHatch*>(brush), &color);
        break;
    case Gdiplus::BrushTypeLinearGradient: {
        Gdiplus::ARGB colors[2] = {0, 0};
        GdipGetLineColors(reinterpret_cast<Gdiplus::GpLineGradient*>(brush), colors);
        color = colors[0] != 0 ? colors[0] : colors[1];
        break;
    }
    case Gdiplus::BrushTypePathGradient: {
        auto* pg = reinterpret_cast<Gdiplus::GpPathGradient*>(brush);
        GdipGetPathGradientCenterColor(pg, &color);
        if (color == 0) {
            INT count = 0;
            GdipGetPathGradientSurroundColorCount(pg, &count);
            if (count > 0) {
                std::vector<Gdiplus::ARGB> colors(static_cast<std::size_t>(count), 0);
                GdipGetPathGradientSurroundColorsWithCount(pg, colors.data(), &count);
                for (Gdiplus::ARGB c : colors)
                    if (c != 0) {
                        color = c;
                        break;
                    }
            }
        }
        break;
    }
    default:
        return nullptr;
    }
    Gdiplus::GpSolidFill* solid = nullptr;
    GdipCreateSolidFill(color, &solid);
    replaced = 1;
    return solid;
}

#define KS_BRUSH_RECORD(code, rec, call)                                                                           \
    return Brush(                                                                                                   \
        brush, code, [&](GpBrush* b, std::int32_t t) { return V5{Ref(&rec), Ref(b), t, 0, 0}; },                   \
        [&](GpBrush* b) { return call; })
#define KS_BRUSH_LIST(code, list, call)                                                                            \
    return Brush(                                                                                                   \
        brush, code,                                                                                                \
        [&](GpBrush* b, std::int32_t t) {                                                                          \
            return V5{Ref(&list), Ref(b), t, static_cast<std::int32_t>(list.size()), 0};                            \
        },                                                                                                          \
        [&](GpBrush* b) { return call; })

int Graphics::FillRectangle(GpBrush* brush, float x, float y, float width, float height)
{
    const RectF rec(x, y, width, height);
    KS_BRUSH_RECORD(68, rec, GdipFillRectangle(drawHandle_, b, x, y, width, height));
}

int Graphics::FillRectangleI(GpBrush* brush, int x, int y, int width, int height)
{
    const RectI rec(x, y, width, height);
    KS_BRUSH_RECORD(69, rec, GdipFillRectangleI(drawHandle_, b, x, y, width, height));
}

int Graphics::FillRectangles(GpBrush* brush, const std::vector<RectF>& rects)
{
    KS_BRUSH_LIST(70, rects, GdipFillRectangles(drawHandle_, b, rects.data(), static_cast<INT>(rects.size())));
}

int Graphics::FillRectanglesI(GpBrush* brush, const std::vector<RectI>& rects)
{
    KS_BRUSH_LIST(71, rects, GdipFillRectanglesI(drawHandle_, b, rects.data(), static_cast<INT>(rects.size())));
}

int Graphics::FillPolygon(GpBrush* brush, const std::vector<PointF>& points, int fillMode)
{
    return Brush(
        brush, 66,
        [&](GpBrush* b, std::int32_t t) {
            return V5{Ref(&points), Ref(b), t, static_cast<std::int32_t>(points.size()), fillMode};
        },
        [&](GpBrush* b) {
            return GdipFillPolygon(drawHandle_, b, points.data(), static_cast<INT>(points.size()),
                                   static_cast<Gdiplus::FillMode>(fillMode));
        });
}

int Graphics::FillPolygonI(GpBrush* brush, const std::vector<PointI>& points, int fillMode)
{
    return Brush(
        brush, 67,
        [&](GpBrush* b, std::int32_t t) {
            return V5{Ref(&points), Ref(b), t, static_cast<std::int32_t>(points.size()), fillMode};
        },
        [&](GpBrush* b) {
            return GdipFillPolygonI(drawHandle_, b, points.data(), static_cast<INT>(points.size()),
                                    static_cast<Gdiplus::FillMode>(fillMode));
        });
}

int Graphics::FillCircle(GpBrush* brush, float x, float y, float diameter)
{
    return FillEllipse(brush, x, y, diameter, diameter);
}

int Graphics::FillCircleF(GpBrush* brush, int x, int y, float diameter)
{
    return FillEllipseI(brush, x, y, Trunc(diameter), Trunc(diameter));
}

int Graphics::FillEllipse(GpBrush* brush, float x, float y, float width, float height)
{
    const RectF rec(x, y, width, height);
    KS_BRUSH_RECORD(74, rec, GdipFillEllipse(drawHandle_, b, x, y, width, height));
}

int Graphics::FillEllipseI(GpBrush* brush, int x, int y, int width, int height)
{
    const RectI rec(x, y, width, height);
    KS_BRUSH_RECORD(75, rec, GdipFillEllipseI(drawHandle_, b, x, y, width, height));
}

int Graphics::FillPie(GpBrush* brush, float x, float y, float width, float height, float start, float sweep)
{
    const RectF rec(x, y, width, height);
    return Brush(
        brush, 64, [&](GpBrush* b, std::int32_t t) { return V5{Ref(&rec), Trunc(start), Trunc(sweep), Ref(b), t}; },
        [&](GpBrush* b) { return GdipFillPie(drawHandle_, b, x, y, width, height, start, sweep); });
}

int Graphics::FillPieI(GpBrush* brush, int x, int y, int width, int height, float start, float sweep)
{
    const RectI rec(x, y, width, height);
    return Brush(
        brush, 65, [&](GpBrush* b, std::int32_t t) { return V5{Ref(&rec), Trunc(start), Trunc(sweep), Ref(b), t}; },
        [&](GpBrush* b) { return GdipFillPieI(drawHandle_, b, x, y, width, height, start, sweep); });
}

int Graphics::FillPath(GpBrush* brush, GpPath* path)
{
    return Brush(
        brush, 72, [&](GpBrush* b, std::int32_t t) { return V5{Ref(path), Ref(b), t, 0, 0}; },
        [&](GpBrush* b) { return GdipFillPath(drawHandle_, b, path); });
}

int Graphics::FillClosedCurve(GpBrush* brush, const std::vector<PointF>& points)
{
    KS_BRUSH_LIST(60, points,
                  GdipFillClosedCurve(drawHandle_, b, points.data(), static_cast<INT>(points.size())));
}

int Graphics::FillClosedCurveI(GpBrush* brush, const std::vector<PointI>& points)
{
    KS_BRUSH_LIST(61, points,
                  GdipFillClosedCurveI(drawHandle_, b, points.data(), static_cast<INT>(points.size())));
}

int Graphics::FillClosedCurve2(GpBrush* brush, const std::vector<PointF>& points, float tension, int fillMode)
{
    return Brush(
        brush, 62,
        [&](GpBrush* b, std::int32_t) {
            return V5{Ref(&points), Ref(b), Trunc(tension), fillMode, static_cast<std::int32_t>(points.size())};
        },
        [&](GpBrush* b) {
            return GdipFillClosedCurve2(drawHandle_, b, points.data(), static_cast<INT>(points.size()), tension,
                                        static_cast<Gdiplus::FillMode>(fillMode));
        });
}

int Graphics::FillClosedCurve2I(GpBrush* brush, const std::vector<PointI>& points, float tension, int fillMode)
{
    return Brush(
        brush, 63,
        [&](GpBrush* b, std::int32_t) {
            return V5{Ref(&points), Ref(b), Trunc(tension), fillMode, static_cast<std::int32_t>(points.size())};
        },
        [&](GpBrush* b) {
            return GdipFillClosedCurve2I(drawHandle_, b, points.data(), static_cast<INT>(points.size()), tension,
                                         static_cast<Gdiplus::FillMode>(fillMode));
        });
}

int Graphics::FillRegion(GpBrush* brush, GpRegion* region)
{
    return Brush(
        brush, 73, [&](GpBrush* b, std::int32_t t) { return V5{Ref(region), Ref(b), t, 0, 0}; },
        [&](GpBrush* b) { return GdipFillRegion(drawHandle_, b, region); });
}

#undef KS_BRUSH_RECORD
#undef KS_BRUSH_LIST

// ---------------------------------------------------------------- text

int Graphics::DrawString(const std::string& text, GpFont* font, GpBrush* brush, const RectF& layout,
                         GpStringFormat* format)
{
    const std::vector<std::uint8_t> wide = AnsiToWideBytes(text);
    return Plain(
        52, [&] { return V5{Ref(&layout), Ref(text.c_str()), Ref(brush), Ref(font), Ref(format)}; },
        [&] { return GdipDrawString(drawHandle_, WideText(wide), WideLength(wide), font, &layout, format, brush); });
}

int Graphics::DrawStringAlt(const std::vector<std::uint8_t>& wide, GpFont* font, GpBrush* brush, const RectF& layout,
                            GpStringFormat* format)
{
    return Plain(
        53, [&] { return V5{Ref(&layout), Ref(WideText(wide)), Ref(brush), Ref(font), Ref(format)}; },
        [&] { return GdipDrawString(drawHandle_, WideText(wide), WideLength(wide), font, &layout, format, brush); });
}

int Graphics::MeasureString(const std::string& text, GpFont* font, const RectF& layout, GpStringFormat* format,
                            RectF& bounds)
{
    return MeasureStringAlt(AnsiToWideBytes(text), font, layout, format, bounds);
}

int Graphics::MeasureStringAlt(const std::vector<std::uint8_t>& wide, GpFont* font, const RectF& layout,
                               GpStringFormat* format, RectF& bounds)
{
    LastGdiplusStatus =
        GdipMeasureString(drawHandle_, WideText(wide), WideLength(wide), font, &layout, format, &bounds, nullptr, nullptr);
    return Ok();
}

int Graphics::MeasureCharacterRanges(const std::string& text, GpFont* font, const RectF& layout,
                                     GpStringFormat* format, int rangeCount, std::vector<GpRegion*>& regions)
{
    return MeasureCharacterRangesAlt(AnsiToWideBytes(text), font, layout, format, rangeCount, regions);
}

int Graphics::MeasureCharacterRangesAlt(const std::vector<std::uint8_t>& wide, GpFont* font, const RectF& layout,
                                        GpStringFormat* format, int rangeCount, std::vector<GpRegion*>& regions)
{
    if (rangeCount < 1) {
        LastGdiplusStatus = Gdiplus::InvalidParameter;
        return 0;
    }
    regions.assign(static_cast<std::size_t>(rangeCount), nullptr);
    for (auto& region : regions) {
        LastGdiplusStatus = GdipCreateRegion(&region);
        if (LastGdiplusStatus != 0) return 0;
    }
    LastGdiplusStatus = GdipMeasureCharacterRanges(drawHandle_, WideText(wide), WideLength(wide), font, layout,
                                                   format, rangeCount, regions.data());
    return Ok();
}

int Graphics::DrawDriverString(const std::string& text, GpFont* font, GpBrush* brush,
                               const std::vector<PointF>& positions, int flags, GpMatrix* matrix)
{
    const std::vector<std::uint8_t> wide = AnsiToWideBytes(text);
    return Plain(
        22, [&] { return V5{Ref(&positions), Ref(text.c_str()), Ref(brush), Ref(font), Ref(matrix)}; },
        [&] {
            return GdipDrawDriverString(drawHandle_, reinterpret_cast<const UINT16*>(WideText(wide)), WideLength(wide),
                                        font, brush, positions.data(), flags, matrix);
        });
}

int Graphics::DrawDriverStringAlt(const std::vector<std::uint8_t>& wide, GpFont* font, GpBrush* brush,
                                  const std::vector<PointF>& positions, int flags, GpMatrix* matrix)
{
    return Plain(
        23, [&] { return V5{Ref(&positions), Ref(WideText(wide)), Ref(brush), Ref(font), Ref(matrix)}; },
        [&] {
            return GdipDrawDriverString(drawHandle_, reinterpret_cast<const UINT16*>(WideText(wide)), WideLength(wide),
                                        font, brush, positions.data(), flags, matrix);
        });
}

// ---------------------------------------------------------------- images

namespace {
Gdiplus::Unit U(int unit) { return static_cast<Gdiplus::Unit>(unit); }
} // namespace

int Graphics::DrawImageRect(GpImage* image, float x, float y, int unit, GpImageAttributes* attributes)
{
    const float w = static_cast<float>(ImageWidth(image)), h = static_cast<float>(ImageHeight(image));
    const RectF rec(x, y, w, h);
    return Plain(
        32, [&] { return V5{Ref(&rec), Ref(image), unit, Ref(attributes), 0}; },
        [&] {
            return GdipDrawImageRectRect(drawHandle_, image, x, y, w, h, 0, 0, w, h, U(unit), attributes, nullptr,
                                         nullptr);
        });
}

int Graphics::DrawImageRectI(GpImage* image, int x, int y, int unit, GpImageAttributes* attributes)
{
    const int w = static_cast<int>(ImageWidth(image)), h = static_cast<int>(ImageHeight(image));
    const RectI rec(x, y, w, h);
    return Plain(
        33, [&] { return V5{Ref(&rec), Ref(image), unit, Ref(attributes), 0}; },
        [&] {
            return GdipDrawImageRectRectI(drawHandle_, image, x, y, w, h, 0, 0, w, h, U(unit), attributes, nullptr,
                                          nullptr);
        });
}

int Graphics::DrawImage(GpImage* image, float x, float y)
{
    return Plain(
        48, [&] { return V5{Trunc(x), Trunc(y), Ref(image), 0, 0}; },
        [&] { return GdipDrawImage(drawHandle_, image, x, y); });
}

int Graphics::DrawImageI(GpImage* image, int x, int y)
{
    return Plain(
        49, [&] { return V5{x, y, Ref(image), 0, 0}; }, [&] { return GdipDrawImageI(drawHandle_, image, x, y); });
}

int Graphics::DrawCachedBitmap(GpCachedBitmap* bitmap, float x, float y)
{
    return Plain(
        15, [&] { return V5{Trunc(x), Trunc(y), Ref(bitmap), 0, 0}; },
        [&] { return GdipDrawCachedBitmap(drawHandle_, bitmap, Trunc(x), Trunc(y)); });
}

int Graphics::DrawImageScaled(GpImage* image, float x, float y, std::optional<float> width,
                              std::optional<float> height, int unit, GpImageAttributes* attributes)
{
    const float iw = static_cast<float>(ImageWidth(image)), ih = static_cast<float>(ImageHeight(image));
    const RectF rec(x, y, width.value_or(iw), height.value_or(ih));
    return Plain(
        42, [&] { return V5{Ref(&rec), Ref(image), unit, Ref(attributes), 0}; },
        [&] {
            return GdipDrawImageRectRect(drawHandle_, image, rec.X, rec.Y, rec.Width, rec.Height, 0, 0, iw, ih,
                                         U(unit), attributes, nullptr, nullptr);
        });
}

int Graphics::DrawImageScaledI(GpImage* image, int x, int y, std::optional<int> width, std::optional<int> height,
                               int unit, GpImageAttributes* attributes)
{
    const int iw = static_cast<int>(ImageWidth(image)), ih = static_cast<int>(ImageHeight(image));
    const RectI rec(x, y, width.value_or(iw), height.value_or(ih));
    return Plain(
        43, [&] { return V5{Ref(&rec), Ref(image), unit, Ref(attributes), 0}; },
        [&] {
            return GdipDrawImageRectRectI(drawHandle_, image, rec.X, rec.Y, rec.Width, rec.Height, 0, 0, iw, ih,
                                          U(unit), attributes, nullptr, nullptr);
        });
}

namespace {
// The destination size that keeps the image's aspect when only one side is given.
void AspectSize(double iw, double ih, std::optional<double> w, std::optional<double> h, double& outW, double& outH)
{
    outW = iw;
    outH = ih;
    if (w && h) {
        outW = *w;
        outH = *h;
    } else if (h) {
        outH = *h;
        outW = iw / ((ih / *h) * 100.0) * 100.0;
    } else if (w) {
        outW = *w;
        outH = ih / ((iw / *w) * 100.0) * 100.0;
    }
}
} // namespace

int Graphics::DrawImageScaledF(GpImage* image, float x, float y, std::optional<float> width,
                               std::optional<float> height, int unit, GpImageAttributes* attributes)
{
    const float iw = static_cast<float>(ImageWidth(image)), ih = static_cast<float>(ImageHeight(image));
    double dw = 0, dh = 0;
    AspectSize(iw, ih, width ? std::optional<double>(*width) : std::nullopt,
               height ? std::optional<double>(*height) : std::nullopt, dw, dh);
    const RectF rec(x, y, iw, ih);
    return Plain(
        44, [&] { return V5{Ref(&rec), Ref(image), unit, Ref(attributes), 0}; },
        [&] {
            return GdipDrawImageRectRect(drawHandle_, image, x, y, static_cast<float>(dw), static_cast<float>(dh), 0,
                                         0, iw, ih, U(unit), attributes, nullptr, nullptr);
        });
}

int Graphics::DrawImageScaledFI(GpImage* image, int x, int y, std::optional<int> width, std::optional<int> height,
                                int unit, GpImageAttributes* attributes)
{
    const int iw = static_cast<int>(ImageWidth(image)), ih = static_cast<int>(ImageHeight(image));
    double dw = 0, dh = 0;
    AspectSize(iw, ih, width ? std::optional<double>(*width) : std::nullopt,
               height ? std::optional<double>(*height) : std::nullopt, dw, dh);
    const RectI rec(x, y, iw, ih);
    return Plain(
        45, [&] { return V5{Ref(&rec), Ref(image), unit, Ref(attributes), 0}; },
        [&] {
            return GdipDrawImageRectRectI(drawHandle_, image, x, y, static_cast<int>(dw), static_cast<int>(dh), 0, 0,
                                          iw, ih, U(unit), attributes, nullptr, nullptr);
        });
}

int Graphics::DrawImagePoints(GpImage* image, float x1, float y1, float x2, float y2, float x3, float y3, int unit,
                              GpImageAttributes* attributes)
{
    const std::vector<PointF> points{PointF(x1, y1), PointF(x2, y2), PointF(x3, y3)};
    const float iw = static_cast<float>(ImageWidth(image)), ih = static_cast<float>(ImageHeight(image));
    return Plain(
        34, [&] { return V5{Ref(&points), Ref(image), unit, Ref(attributes), 0}; },
        [&] {
            return GdipDrawImagePointsRect(drawHandle_, image, points.data(), 3, 0, 0, iw, ih, U(unit), attributes,
                                           nullptr, nullptr);
        });
}

int Graphics::DrawImagePointsI(GpImage* image, int x1, int y1, int x2, int y2, int x3, int y3, int unit,
                               GpImageAttributes* attributes)
{
    const std::vector<PointI> points{PointI(x1, y1), PointI(x2, y2), PointI(x3, y3)};
    const int iw = static_cast<int>(ImageWidth(image)), ih = static_cast<int>(ImageHeight(image));
    return Plain(
        35, [&] { return V5{Ref(&points), Ref(image), unit, Ref(attributes), 0}; },
        [&] {
            return GdipDrawImagePointsRectI(drawHandle_, image, points.data(), 3, 0, 0, iw, ih, U(unit), attributes,
                                            nullptr, nullptr);
        });
}

int Graphics::DrawImagePointRect(GpImage* image, float x, float y, float sx, float sy, float sw, float sh, int unit)
{
    const RectF rec(sx, sy, sw, sh);
    return Plain(
        40, [&] { return V5{Ref(&rec), Ref(image), unit, Trunc(x), Trunc(y)}; },
        [&] { return GdipDrawImagePointRect(drawHandle_, image, x, y, sx, sy, sw, sh, U(unit)); });
}

int Graphics::DrawImagePointRectI(GpImage* image, int x, int y, int sx, int sy, int sw, int sh, int unit)
{
    const RectI rec(sx, sy, sw, sh);
    return Plain(
        41, [&] { return V5{Ref(&rec), Ref(image), unit, x, y}; },
        [&] { return GdipDrawImagePointRectI(drawHandle_, image, x, y, sx, sy, sw, sh, U(unit)); });
}

int Graphics::DrawImagePart(GpImage* image, float x, float y, float sx, float sy, float sw, float sh, int unit,
                            GpImageAttributes* attributes)
{
    const RectF rec(sx, sy, sw, sh);
    return Plain(
        38, [&] { return V5{Ref(&rec), Ref(image), unit, Ref(attributes), PackWords(Trunc(x), Trunc(y))}; },
        [&] {
            return GdipDrawImageRectRect(drawHandle_, image, x, y, sw, sh, sx, sy, sw, sh, U(unit), attributes, nullptr,
                                         nullptr);
        });
}

int Graphics::DrawImagePartI(GpImage* image, int x, int y, int sx, int sy, int sw, int sh, int unit,
                             GpImageAttributes* attributes)
{
    const RectI rec(sx, sy, sw, sh);
    return Plain(
        39, [&] { return V5{Ref(&rec), Ref(image), unit, Ref(attributes), PackWords(x, y)}; },
        [&] {
            return GdipDrawImageRectRectI(drawHandle_, image, x, y, sw, sh, sx, sy, sw, sh, U(unit), attributes,
                                          nullptr, nullptr);
        });
}

int Graphics::DrawImagePartRects(GpImage* image, float dx, float dy, float dw, float dh, float sx, float sy, float sw,
                                 float sh, int unit, GpImageAttributes* attributes)
{
    const RectF dst(dx, dy, dw, dh), src(sx, sy, sw, sh);
    return Plain(
        46, [&] { return V5{Ref(&dst), Ref(&src), Ref(image), unit, Ref(attributes)}; },
        [&] {
            return GdipDrawImageRectRect(drawHandle_, image, dx, dy, dw, dh, sx, sy, sw, sh, U(unit), attributes,
                                         nullptr, nullptr);
        });
}

int Graphics::DrawImagePartRectsI(GpImage* image, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh,
                                  int unit, GpImageAttributes* attributes)
{
    const RectI dst(dx, dy, dw, dh), src(sx, sy, sw, sh);
    return Plain(
        47, [&] { return V5{Ref(&dst), Ref(&src), Ref(image), unit, Ref(attributes)}; },
        [&] {
            return GdipDrawImageRectRectI(drawHandle_, image, dx, dy, dw, dh, sx, sy, sw, sh, U(unit), attributes,
                                          nullptr, nullptr);
        });
}

int Graphics::DrawImagePointsRect(GpImage* image, float x1, float y1, float x2, float y2, float x3, float y3, float sx,
                                  float sy, float sw, float sh, int unit, GpImageAttributes* attributes)
{
    const std::vector<PointF> points{PointF(x1, y1), PointF(x2, y2), PointF(x3, y3)};
    const RectF src(sx, sy, sw, sh);
    return Plain(
        36, [&] { return V5{Ref(&points), Ref(&src), Ref(image), unit, Ref(attributes)}; },
        [&] {
            return GdipDrawImagePointsRect(drawHandle_, image, points.data(), 3, sx, sy, sw, sh, U(unit), attributes,
                                           nullptr, nullptr);
        });
}

int Graphics::DrawImagePointsRectI(GpImage* image, int x1, int y1, int x2, int y2, int x3, int y3, int sx, int sy,
                                   int sw, int sh, int unit, GpImageAttributes* attributes)
{
    const std::vector<PointI> points{PointI(x1, y1), PointI(x2, y2), PointI(x3, y3)};
    const RectI src(sx, sy, sw, sh);
    return Plain(
        37, [&] { return V5{Ref(&points), Ref(&src), Ref(image), unit, Ref(attributes)}; },
        [&] {
            return GdipDrawImagePointsRectI(drawHandle_, image, points.data(), 3, sx, sy, sw, sh, U(unit), attributes,
                                            nullptr, nullptr);
        });
}

} // namespace ks
