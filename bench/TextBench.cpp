// Where a drawn line of text spends its time: the parts of a GDI+ text draw measured one by one
// (string format and brush made per call, measuring, the draw itself on a DC and on an image, a
// draw at given glyph positions), the same texts through the Graphics wrapper, and GDI's own
// ExtTextOutW of them, all into the same 32-bit DIB in one run. Prints ms per call and the
// wrapper's ratio to GDI.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/MemoryDc.h"
#include "gui/draw/TextMeasure.h"
#include "gui/draw/TextRaster.h"
#include "gui/draw/TextRasterCheck.h"
#include "gui/draw/TextRequest.h"
#include "util/text/TextConvert.h"

using namespace ks;
using namespace Gdiplus::DllExports;
using bench::Now;

namespace {

// Both sizes set the DIB made below, the DC's surface, and the GDI+ bitmap that wraps the same
// bits. kCalls is the number of calls in each timed round of PerCall.
constexpr int kWidth = 600, kHeight = 400;
constexpr int kCalls = 60;

// ms per call of step, the best of three rounds of kCalls calls; i counts the calls.
double PerCall(const std::function<void(int)>& step)
{
    // Keeping the fastest of the three rounds drops rounds slowed by a first-call setup or by
    // other work on the machine. The difference of Now() is scaled by 1000 to give ms, so Now
    // counts seconds.
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        const double a = Now();
        for (int i = 0; i < kCalls; ++i) step(i);
        // GDI batches calls, so the flush makes any queued drawing finish inside the timed span
        // rather than in the next round.
        GdiFlush();
        best = std::min(best, (Now() - a) * 1000 / kCalls);
    }
    return best;
}

// Each call gets a different short string so no cache can answer from the previous call: i = 0
// gives "value 1000", i = 3 gives "value 1021".
std::string Latin(int i) { return "value " + std::to_string(1000 + i * 7); }
std::string Chinese(int i)
{
    static const char kHanzi[] = "的一是在不了有和人这中大为上个国我以要他时来用们生到作地于出就分对成会可主发年动同工";
    // The table is read as two-byte units; n is their count, and every pick below is a multiple of
    // two bytes, so no unit is split.
    const int n = (sizeof(kHanzi) - 1) / 2;
    std::string s;
    // Unit (i*5 + k*3) mod n is picked for each of 24 positions, so texts differ from call to
    // call. For i = 1 the first picks are units 5, 8 and 11.
    for (int k = 0; k < 24; ++k) s.append(kHanzi + 2 * ((i * 5 + k * 3) % n), 2);
    return s;
}

// The label is left-aligned in 52 columns so the ms values line up in one column.
void Row(const char* what, double ms) { std::printf("  %-52s %8.3f ms\n", what, ms); }

} // namespace

int main()
{
    // Every GDI+ call below needs the library started, so the run stops here with exit code 1 if
    // it is not.
    if (!EnsureGdiplusStarted()) {
        std::printf("GDI+ did not start\n");
        return 1;
    }
    BITMAPINFO bi{};
    // A negative height makes the DIB top-down, so row 0 is the top row. Each pixel is 32 bits, so
    // one row is kWidth * 4 bytes.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB};
    void* bits = nullptr;
    // bits points at the DIB's pixel memory. The GdipCreateBitmapFromScan0 call below wraps that
    // memory so GDI+ can draw into the same pixels without a copy.
    HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    // The old bitmap is kept so it can be selected back before the DIB is deleted at the end,
    // because GDI cannot delete a bitmap while a DC holds it selected.
    HGDIOBJ old = SelectObject(dc, dib);

    {
        // what the glyph cache's decision costs: the start-up check once, and reading a call's
        // settings (a label's format) and the target's row order on every call
        const double start = Now();
        const TextRasterVerdict verdict = CheckTextRaster();
        std::printf("glyph cache start-up check %.1f ms, passed under hints 0x%x\n", (Now() - start) * 1000,
                    verdict.hints);
        Gdiplus::GpGraphics* g = nullptr;
        GdipCreateFromHDC(dc, &g);
        // The owner releases the graphics when this block ends, so the DC is free again for the
        // Graphics wrappers made later.
        const GpGraphicsOwner graphics(g);
        GpFontOwner font(CreateGdipFont("宋体", 12));
        GpStringFormatOwner format = OwnedStringFormat(Gdiplus::StringFormatFlagsNoWrap |
                                                       Gdiplus::StringFormatFlagsLineLimit |
                                                       Gdiplus::StringFormatFlagsMeasureTrailingSpaces);
        GdipSetStringFormatTrimming(format.Get(), Gdiplus::StringTrimmingEllipsisCharacter);
        const std::wstring label = L"label text";
        Row("reading a label call's settings", PerCall([&](int) {
                StringRequestFeatures(g, font.Get(), nullptr, format.Get(), label.c_str(), static_cast<int>(label.size()));
            }));
        // and finding the target's row order from its pixels, on every served call
        Row("finding the DIB's row order (probe pixel)", PerCall([&](int) {
                DibView view;
                // ProbeRowOrder runs only when ViewDib could describe the DC's bitmap, so a failed
                // view adds only the cost of that failed call.
                if (ViewDib(dc, view)) ProbeRowOrder(dc, view);
            }));
    }

    {
        // what the other primitives of a list row cost on the same surface, for comparison
        std::printf("other primitives on the DC\n");
        Graphics g;
        g.CreateFromHdc(dc);
        Gdiplus::GpSolidFill* fill = nullptr;
        GdipCreateSolidFill(0xC0303030, &fill);
        GpBrushOwner fillOwner(fill);
        Gdiplus::GpPen* pen = nullptr;
        GdipCreatePen1(0x50808080, 1, Gdiplus::UnitWorld, &pen);
        GpPenOwner penOwner(pen);
        // Offsetting x by i % 5 cycles the rectangle over five positions, from 10 to 14, so the
        // calls do not repeat an identical fill.
        Row("FillRectangle 110 x 26, alpha 192", PerCall([&](int i) { g.FillRectangle(fill, 10.0f + i % 5, 40, 110, 26); }));
        Row("DrawLine 110 px, alpha 80", PerCall([&](int i) { g.DrawLine(pen, 10.0f + i % 5, 66, 120, 66); }));
        // Setting the clip, clearing and resetting are timed together, because the clear only
        // fills the 550 x 26 clip and the next step must start unclipped.
        Row("Graphics clear inside a clip", PerCall([&](int) {
                GdipSetClipRectI(g.GetHandle(), 10, 40, 550, 26, Gdiplus::CombineModeReplace);
                GdipGraphicsClear(g.GetHandle(), 0);
                GdipResetClip(g.GetHandle());
            }));
        Row("graphics made on the DC and released", PerCall([&](int) {
                Graphics other;
                other.CreateFromHdc(dc);
                other.Release();
            }));
        // The wrapper is released before the per-face blocks below make their own Graphics on the
        // same DC.
        g.Release();
    }
    for (const char* face : {"宋体", "微软雅黑"}) {
        std::printf("face %s 12 px\n", face);
        for (int chinese = 0; chinese < 2; ++chinese) {
            // The lambda reads chinese by reference, so the same text(i) serves every row of this
            // pass.
            auto text = [&](int i) { return chinese ? Chinese(i) : Latin(i); };
            std::printf(" %s text (\"%s\")\n", chinese ? "Chinese" : "Latin", text(0).c_str());
            GpFontOwner font(CreateGdipFont(face, 12, 0, Gdiplus::UnitWorld));
            GpBrushOwner brush;
            {
                Gdiplus::GpSolidFill* b = nullptr;
                GdipCreateSolidFill(0xFE202020, &b);
                brush.Reset(b);
            }
            Gdiplus::GpStringFormat* f = nullptr;
            GdipCreateStringFormat(0x1000, LANG_NEUTRAL, &f);
            GpStringFormatOwner format(f);
            GdipSetStringFormatLineAlign(f, Gdiplus::StringAlignmentCenter);
            GdipSetStringFormatTrimming(f, Gdiplus::StringTrimmingEllipsisCharacter);
            // Latin text gets a 106-wide box and Chinese text a 400-wide box, both 22 high. The
            // GDI rows reuse this width, so every path lays out in the same area.
            const RectF box(10, 10, chinese ? 400.0f : 106.0f, 22);

            Graphics g;
            g.CreateFromHdc(dc);
            // This hint is also set on the image graphics further down, so the DC and image rows
            // render text with the same quality.
            GdipSetTextRenderingHint(g.GetHandle(), Gdiplus::TextRenderingHintAntiAliasGridFit);
            Row("string format made and deleted", PerCall([&](int) {
                    Gdiplus::GpStringFormat* x = nullptr;
                    GdipCreateStringFormat(0x1000, LANG_NEUTRAL, &x);
                    GdipDeleteStringFormat(x);
                }));
            Row("solid brush made and deleted", PerCall([&](int) {
                    Gdiplus::GpSolidFill* x = nullptr;
                    GdipCreateSolidFill(0xFE000000, &x);
                    GdipDeleteBrush(x);
                }));
            Row("font made and deleted", PerCall([&](int) { GpFontOwner x(CreateGdipFont(face, 12, 0, 3)); }));
            Row("MeasureString", PerCall([&](int i) {
                    RectF out;
                    g.MeasureString(text(i), font.Get(), box, format.Get(), out);
                }));
            // The two rows that follow run with the glyph cache bypassed, so they time GDI+
            // itself. Their draw time is kept as drawGdiplus for the ratio printed at the end.
            SetTextRasterBypassed(true);
            const double drawGdiplus =
                PerCall([&](int i) { g.DrawString(text(i), font.Get(), brush.Get(), box, format.Get()); });
            Row("DrawString on the DC, by GDI+", drawGdiplus);
            Row("MeasureString, by GDI+", PerCall([&](int i) {
                    RectF out;
                    g.MeasureString(text(i), font.Get(), box, format.Get(), out);
                }));
            // The cache is switched back on before the wrapper rows, so drawDc times the cached
            // path.
            SetTextRasterBypassed(false);
            const double drawDc = PerCall([&](int i) { g.DrawString(text(i), font.Get(), brush.Get(), box, format.Get()); });
            Row("DrawString on the DC (wrapper, glyph cache)", drawDc);
            // Drawing text(0) every time shows the cost when the same string repeats, for
            // comparison with the changing text of the row above.
            Row("DrawString on the DC, same text every call",
                PerCall([&](int) { g.DrawString(text(0), font.Get(), brush.Get(), box, format.Get()); }));
            Row("DrawDriverString on the DC", PerCall([&](int i) {
                    const std::wstring w = AnsiToWide(text(i));
                    std::vector<PointF> at;
                    // Glyphs are placed 12 units apart from x = 10 on the line y = 26, so
                    // character k = 2 lands at x = 34. No shaping or measuring is done.
                    for (size_t k = 0; k < w.size(); ++k) at.emplace_back(10.0f + 12.0f * k, 26.0f);
                    // The cast is sound on Windows, where wchar_t is 16 bits wide like UINT16.
                    GdipDrawDriverString(g.GetHandle(), reinterpret_cast<const UINT16*>(w.c_str()),
                                         static_cast<INT>(w.size()), font.Get(), brush.Get(), at.data(),
                                         Gdiplus::DriverStringOptionsCmapLookup, nullptr);
                }));
            g.Release();

            Gdiplus::GpBitmap* wrapped = nullptr;
            // The stride is kWidth * 4 = 2400 bytes, the same as the DIB rows, so the bitmap and
            // the DC address the same pixels.
            GdipCreateBitmapFromScan0(kWidth, kHeight, kWidth * 4, PixelFormat32bppPARGB, static_cast<BYTE*>(bits),
                                      &wrapped);
            {
                Graphics gi;
                gi.CreateFromImage(wrapped);
                GdipSetTextRenderingHint(gi.GetHandle(), Gdiplus::TextRenderingHintAntiAliasGridFit);
                Row("DrawString on an image of the DIB's bits", PerCall([&](int i) {
                        gi.DrawString(text(i), font.Get(), brush.Get(), box, format.Get());
                    }));
                gi.Release();
            }
            // The image is disposed only after gi has been released, because gi draws into it.
            GdipDisposeImage(wrapped);

            LOGFONTW lf{};
            // A negative lfHeight asks GDI for a character height of 12, close to the 12 px GDI+
            // font.
            lf.lfHeight = -12;
            lf.lfCharSet = DEFAULT_CHARSET;
            lf.lfQuality = ANTIALIASED_QUALITY;
            const std::wstring wface = AnsiToWide(face);
            // Copying at most LF_FACESIZE - 1 characters leaves the last slot zero from lf{}, so
            // the face name always ends.
            wcsncpy(lf.lfFaceName, wface.c_str(), LF_FACESIZE - 1);
            HFONT hfont = CreateFontIndirectW(&lf);
            HGDIOBJ oldFont = SelectObject(dc, hfont);
            // With a transparent background mode, the GDI calls draw only glyphs and no filled
            // cell, like the GDI+ draws they are compared with.
            SetBkMode(dc, TRANSPARENT);
            const double gdi = PerCall([&](int i) {
                const std::wstring w = AnsiToWide(text(i));
                // The rectangle matches box, from 10 to 10 + width across and from 10 to 32 down,
                // a height of 22. For Latin text it runs from 10 to 116 across.
                RECT r{10, 10, 10 + static_cast<LONG>(box.Width), 32};
                DrawTextW(dc, w.c_str(), static_cast<int>(w.size()), &r,
                          DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
            });
            Row("GDI DrawTextW (single line, centred, ellipsis)", gdi);
            Row("GDI ExtTextOutW", PerCall([&](int i) {
                    const std::wstring w = AnsiToWide(text(i));
                    ExtTextOutW(dc, 10, 10, 0, nullptr, w.c_str(), static_cast<UINT>(w.size()), nullptr);
                }));
            Row("GetGlyphOutlineW gray8, each character of the text", PerCall([&](int i) {
                    const std::wstring w = AnsiToWide(text(i));
                    // Each MAT2 entry is a FIXED value, a fraction and an integer part. {0, 1} is
                    // 1.0, so this matrix is the identity and the glyphs are not transformed.
                    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
                    // The static buffer is allocated once and reused by every call, so only the
                    // glyph lookups are timed and not an allocation.
                    static std::vector<BYTE> buffer(65536);
                    for (wchar_t c : w) {
                        GLYPHMETRICS gm{};
                        GetGlyphOutlineW(dc, c, GGO_GRAY8_BITMAP, &gm, static_cast<DWORD>(buffer.size()), buffer.data(),
                                         &identity);
                    }
                }));
            Row("GetTextExtentExPointW of the text", PerCall([&](int i) {
                    const std::wstring w = AnsiToWide(text(i));
                    SIZE s;
                    std::vector<INT> dx(w.size());
                    // With a maximum extent of 0 and no fit count, the call only fills dx with the
                    // running width after each character and s with the total size.
                    GetTextExtentExPointW(dc, w.c_str(), static_cast<int>(w.size()), 0, nullptr, dx.data(), &s);
                }));
            // The old font is selected back before DeleteObject, so the font is deleted while no
            // DC holds it.
            SelectObject(dc, oldFont);
            DeleteObject(hfont);
            // When gdi is 0, both ratios print 0.00 instead of dividing by zero.
            std::printf("  ratio DrawString / GDI DrawTextW: by GDI+ %.2f, from the glyph cache %.2f\n",
                        gdi > 0 ? drawGdiplus / gdi : 0.0, gdi > 0 ? drawDc / gdi : 0.0);
        }
    }
    // Selecting the original bitmap back frees the DIB, so DeleteObject can delete it before the
    // DC goes.
    SelectObject(dc, old);
    DeleteObject(dib);
    DeleteDC(dc);
    return 0;
}
