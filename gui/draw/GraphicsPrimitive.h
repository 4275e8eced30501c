// Shared by the Graphics source files: the value helpers and the three primitive patterns
// (offer the primitive to the draw hook, else draw it with GDI+).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "gui/draw/Graphics.h"

namespace ks {
namespace graphics_detail {

using namespace Gdiplus::DllExports;

inline std::int32_t Ref(const void* p) { return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(p)); }
inline std::int32_t Trunc(float v) { return static_cast<std::int32_t>(v); }

inline std::int32_t PenWidth(GpPen* pen)
{
    float w = 0;
    GdipGetPenWidth(pen, &w);
    return Trunc(w);
}

inline std::int32_t PenColor(GpPen* pen)
{
    Gdiplus::ARGB c = 0;
    GdipGetPenColor(pen, &c);
    return static_cast<std::int32_t>(c);
}

inline int Ok() { return LastGdiplusStatus == 0 ? 1 : 0; }

inline int WideLength(const std::vector<std::uint8_t>& wide)
{
    const auto* p = reinterpret_cast<const wchar_t*>(wide.data());
    const std::size_t units = wide.size() / sizeof(wchar_t);
    std::size_t n = 0;
    while (n < units && p[n] != 0) ++n;
    return static_cast<int>(n);
}

inline const WCHAR* WideText(const std::vector<std::uint8_t>& wide)
{
    static const WCHAR empty = 0;
    return wide.size() >= sizeof(WCHAR) ? reinterpret_cast<const WCHAR*>(wide.data()) : &empty;
}

inline UINT ImageWidth(GpImage* image)
{
    UINT w = 0;
    GdipGetImageWidth(image, &w);
    return w;
}

inline UINT ImageHeight(GpImage* image)
{
    UINT h = 0;
    GdipGetImageHeight(image, &h);
    return h;
}

using V5 = std::array<std::int32_t, 5>;

// The values offered with a pen primitive given as one record (a rectangle, or a line's two ends):
// the record, the pen, its width and colour.
inline auto PenRecordValues(const void* record, GpPen* pen)
{
    return [=](std::int32_t width, std::int32_t colour) { return V5{Ref(record), Ref(pen), width, colour, 0}; };
}

// The values offered with a pen primitive given as a list of points or rectangles: the list, the
// pen, its width and colour, the list's length.
template <class List> auto PenListValues(const List& list, GpPen* pen)
{
    return [&list, pen](std::int32_t width, std::int32_t colour) {
        return V5{Ref(&list), Ref(pen), width, colour, static_cast<std::int32_t>(list.size())};
    };
}

// The values offered with a fill of one record: the record, the brush used and its type.
inline auto BrushRecordValues(const void* record)
{
    return [=](GpBrush* brush, std::int32_t type) { return V5{Ref(record), Ref(brush), type, 0, 0}; };
}

// The values offered with a fill of a list: the list, the brush used, its type, the list's length.
template <class List> auto BrushListValues(const List& list)
{
    return [&list](GpBrush* brush, std::int32_t type) {
        return V5{Ref(&list), Ref(brush), type, static_cast<std::int32_t>(list.size()), 0};
    };
}

} // namespace graphics_detail

using namespace graphics_detail;
// ---------------------------------------------------------------- primitive patterns

template <class Values, class Call> int Graphics::Pen(GpPen* pen, DrawCommand command, Values values, Call call)
{
    if (HookFound()) {
        const auto v = values(PenWidth(pen), PenColor(pen));
        if (Offer(command, v[0], v[1], v[2], v[3], v[4])) return Ok();
    }
    LastGdiplusStatus = call();
    return Ok();
}

template <class Values, class Call> int Graphics::Plain(DrawCommand command, Values values, Call call)
{
    if (HookFound()) {
        const auto v = values();
        if (Offer(command, v[0], v[1], v[2], v[3], v[4])) return Ok();
    }
    LastGdiplusStatus = call();
    return Ok();
}

template <class Values, class Call> int Graphics::Brush(GpBrush* brush, DrawCommand command, Values values, Call call)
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

} // namespace ks
