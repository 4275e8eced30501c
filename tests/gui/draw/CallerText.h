// What the text tests draw as a caller would: a 32-bit DIB section of the caller's own, and a
// text drawn and measured on it, or on any graphics, through the wrapper or straight through GDI+.
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/TextMeasure.h"
#include "util/text/TextConvert.h"

namespace ks::testing_draw {

using namespace Gdiplus::DllExports;

constexpr int kCallerWidth = 220, kCallerHeight = 90;

// The number of 32-bit pixels in which two byte images differ.
inline int DifferentPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        if (std::memcmp(&a[i], &b[i], 4) != 0) ++n;
    return n;
}

// Boxes for the caller's text: across the left of the section, and one only right of x = 100.
inline std::vector<Gdiplus::RectF> CallerBoxes()
{
    return {Gdiplus::RectF(6.5f, 4.25f, 200, 60), Gdiplus::RectF(100, 20, 110, 40)};
}

// The bounds measured one way equal those measured the other, layout by layout.
inline void ExpectSameBounds(const std::vector<Gdiplus::RectF>& ours, const std::vector<Gdiplus::RectF>& theirs)
{
    ASSERT_EQ(ours.size(), theirs.size());
    for (std::size_t i = 0; i < ours.size(); ++i) {
        SCOPED_TRACE("layout " + std::to_string(i));
        EXPECT_EQ(ours[i].X, theirs[i].X);
        EXPECT_EQ(ours[i].Y, theirs[i].Y);
        EXPECT_EQ(ours[i].Width, theirs[i].Width);
        EXPECT_EQ(ours[i].Height, theirs[i].Height);
    }
}

// A 32-bit DIB section a caller made itself, bottom-up (a positive height) or top-down (a
// negative one), plain or with colour masks, in a memory DC of its own, its bits filled with a
// pattern as they lie.
class CallerDib {
public:
    explicit CallerDib(int height, bool masks = false) : dc_(CreateCompatibleDC(nullptr))
    {
        struct {
            BITMAPINFOHEADER header;
            DWORD masks[3];
        } info{{sizeof(BITMAPINFOHEADER), kCallerWidth, height, 1, 32, static_cast<DWORD>(masks ? BI_BITFIELDS : BI_RGB), 0, 0, 0, 0, 0},
               {0xFF0000, 0xFF00, 0xFF}};
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<std::uint32_t*>(bits);
        old_ = SelectObject(dc_, bitmap_);
        for (int i = 0; bits_ && i < kCallerWidth * kCallerHeight; ++i)
            bits_[i] = i % 7 == 0 ? 0x40201008u : 0xFF000000u | static_cast<std::uint32_t>(i / kCallerWidth) * 0x020301u;
    }
    ~CallerDib()
    {
        SelectObject(dc_, old_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    CallerDib(const CallerDib&) = delete;
    CallerDib& operator=(const CallerDib&) = delete;

    HDC Dc() const { return dc_; }
    HBITMAP Section() const { return bitmap_; }
    // Puts the DC's first bitmap back in place of the section, or the section back in.
    void Deselect() const { SelectObject(dc_, old_); }
    void Reselect() const { SelectObject(dc_, bitmap_); }
    std::vector<std::uint8_t> Bytes() const
    {
        GdiFlush();
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(bits_);
        return bits_ ? std::vector<std::uint8_t>(bytes, bytes + kCallerWidth * kCallerHeight * 4) : std::vector<std::uint8_t>{};
    }

private:
    HDC dc_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    std::uint32_t* bits_ = nullptr;
};

// The text a caller draws on its own section: two lines in boxes (the first with a solid brush,
// the others with a translucent one) and a run of glyphs at given places, through the wrapper
// (the cache's route) or straight through GDI+. Each way calls made(), when given, just after the
// graphics is made and before any text, and can measure the text first (MeasuredIn).
class CallerText {
public:
    CallerText()
        : font_(CreateGdipFont("宋体", 12)),
          bold_(CreateGdipFont("微软雅黑", 15, Gdiplus::FontStyleBold, Gdiplus::UnitPixel)),
          solid_(SolidBrush(0xFE202020)),
          translucent_(SolidBrush(0x80336699)),
          wide_(AnsiToWide(kText))
    {
        for (std::size_t i = 0; i < kGlyphs.size(); ++i)
            origins_.emplace_back(3.4f + 9.5f * static_cast<float>(i), 70.6f);
        glyphBytes_.assign((kGlyphs.size() + 1) * 2, 0);
        std::memcpy(glyphBytes_.data(), kGlyphs.data(), kGlyphs.size() * 2);
    }
    bool Ready() const { return font_ && bold_; }

    void DrawOurs(HDC dc, const std::vector<RectF>& boxes, const std::function<void()>& made = {},
                  std::vector<RectF>* measured = nullptr) const
    {
        Graphics g;
        ASSERT_EQ(g.CreateFromHdc(dc), 1);
        if (made) made();
        DrawWith(g, boxes, measured);
        g.Release();
    }
    void DrawTheirs(HDC dc, const std::vector<RectF>& boxes, const std::function<void()>& afterMade = {},
                    std::vector<RectF>* measured = nullptr) const
    {
        GpGraphics* made = nullptr;
        ASSERT_EQ(GdipCreateFromHDC(dc, &made), Gdiplus::Ok);
        const GpGraphicsOwner g(made);
        if (afterMade) afterMade();
        DrawWithGdiplus(made, boxes, measured);
    }
    // The same text on a graphics made already: through the wrapper, or straight through GDI+.
    void DrawWith(Graphics& g, const std::vector<RectF>& boxes, std::vector<RectF>* measured = nullptr) const
    {
        if (measured) {
            const std::vector<RectF> layouts = MeasuredIn(boxes);
            measured->assign(layouts.size(), RectF(-1, -1, -1, -1));
            for (std::size_t i = 0; i < layouts.size(); ++i)
                g.MeasureString(kText, font_.Get(), layouts[i], nullptr, (*measured)[i]);
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) g.DrawString(kText, font_.Get(), Brush(i), boxes[i]);
        g.DrawDriverStringAlt(glyphBytes_, bold_.Get(), translucent_.Get(), origins_, kCmap);
    }
    void DrawWithGdiplus(GpGraphics* g, const std::vector<RectF>& boxes, std::vector<RectF>* measured = nullptr) const
    {
        if (measured) {
            const std::vector<RectF> layouts = MeasuredIn(boxes);
            measured->assign(layouts.size(), RectF(-1, -1, -1, -1));
            for (std::size_t i = 0; i < layouts.size(); ++i)
                GdipMeasureString(g, wide_.c_str(), static_cast<INT>(wide_.size()), font_.Get(), &layouts[i], nullptr,
                                  &(*measured)[i], nullptr, nullptr);
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)
            GdipDrawString(g, wide_.c_str(), static_cast<INT>(wide_.size()), font_.Get(), &boxes[i], nullptr, Brush(i));
        GdipDrawDriverString(g, reinterpret_cast<const UINT16*>(kGlyphs.c_str()), static_cast<INT>(kGlyphs.size()),
                             bold_.Get(), translucent_.Get(), origins_.data(), kCmap, nullptr);
        GdipFlush(g, Gdiplus::FlushIntentionSync);
    }

private:
    static constexpr const char* kText = "设置中文 Device 42\r\n第二行 second line";
    static constexpr int kCmap = Gdiplus::DriverStringOptionsCmapLookup;
    inline static const std::wstring kGlyphs = L"ab \u8BBE\u7F6E 42";

    static GpBrushOwner SolidBrush(Gdiplus::ARGB colour)
    {
        Gdiplus::GpSolidFill* b = nullptr;
        GdipCreateSolidFill(colour, &b);
        return GpBrushOwner(b);
    }
    GpBrush* Brush(std::size_t box) const { return box == 0 ? solid_.Get() : translucent_.Get(); }
    // The text is measured in each box and in a layout of no size, where nothing bounds it.
    static std::vector<RectF> MeasuredIn(std::vector<RectF> boxes)
    {
        boxes.emplace_back(3.0f, 2.0f, 0.0f, 0.0f);
        return boxes;
    }

    GpFontOwner font_, bold_;
    GpBrushOwner solid_, translucent_;
    std::wstring wide_;
    std::vector<PointF> origins_;
    std::vector<std::uint8_t> glyphBytes_;
};

} // namespace ks::testing_draw
