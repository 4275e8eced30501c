// Work that must grow with its input no faster than the input: a message box whose text has n
// lines (measured, laid out, created and painted), a message box whose text, title, check box
// and button each hold n bytes (one long paragraph of words; one unbroken line of Chinese; then
// n line breaks), and an image strip of n frames cut into its frames. Each is timed at four
// sizes, each size doubling the last; the ratios to the smallest size are printed beside those of a peer whose cost is known
// to be linear (n lines as n one-line measurements; n bytes as n / 50 measurements of 50-byte
// pieces; n frames as one decode of the strip and n small encodes). For the smallest and the
// largest box of lines it prints where one show spends its time and how often it measured and
// drew the message. The first argument is the smallest long text in bytes (2,500; the line
// breaks start at a quarter of it); a second argument `long` runs the long texts alone, `words`,
// `unbroken` or `breaks` one of them (`bash scripts/bench.sh growing_input_bench -- 1000 long`).
#include <windows.h>
#include "bench/BenchClock.h"
#include "bench/BenchTextRoute.h"
#include <gdiplus.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gui/draw/ImageFrameList.h"
#include "gui/draw/LastGdiplusStatus.h"
#include "gui/controls/SkinLabelLines.h"
#include "gui/draw/TextMeasure.h"
#include "gui/foundation/SkinLibrary.h"
#include "gui/msgbox/SkinMessageBox.h"
#include "util/MessagePump.h"

using namespace ks;
using namespace Gdiplus::DllExports;
using Gdiplus::GpBitmap;
using Gdiplus::GpImage;

namespace {

constexpr int kRounds = 3;

using bench::Now;

// The smallest time of a few runs.
template <class Work> double Best(Work&& work)
{
    double best = 1e30;
    for (int r = 0; r < kRounds; ++r) {
        const double a = Now();
        work();
        best = std::min(best, Now() - a);
    }
    return best;
}

void PrintTable(const char* what, const char* unit, const int sizes[4], const double work[4], const double peer[4])
{
    std::printf("%s\n  %8s %12s %8s %12s %8s\n", what, unit, "ms", "ratio", "peer ms", "ratio");
    for (int i = 0; i < 4; ++i)
        std::printf("  %8d %12.1f %8.2f %12.1f %8.2f\n", sizes[i], work[i] * 1000, work[i] / work[0], peer[i] * 1000,
                    peer[i] / peer[0]);
    std::printf("  each size doubles the last: linear work doubles too (ratios 1, 2, 4, 8)\n");
}

std::string Lines(int n)
{
    std::string text;
    for (int i = 0; i < n; ++i) text += "第 " + std::to_string(i) + " 行：message line\r\n";
    return text;
}

// The moments of one show, stamped by the box's callbacks: the show called, the window made
// (the content's build begins), the content built, the show returned (first paint and
// presentation done), the box closed.
struct ShowStamps {
    double called = 0, windowMade = 0, built = 0, shown = 0, closed = 0;
};
ShowStamps stamps;

std::int32_t __stdcall StampWindowMade(std::int32_t, std::int32_t, std::int32_t)
{
    stamps.windowMade = Now();
    return 0;
}

std::int32_t __stdcall StampBuilt(std::int32_t)
{
    stamps.built = Now();
    return 0;
}

// What the last show gave: its answer and the window's size.
struct ShowOutcome {
    std::int32_t answer = 0;
    int width = 0, height = 0;
};
ShowOutcome lastShow;

void ShowAndClose(SkinMessageBox& box, const std::string& text, bool everyField = false)
{
    MessageBoxOptions o;
    o.text = text;
    if (everyField) {
        o.title = text;
        o.showCheckBox = 1;
        o.checkBoxText = text;
        o.buttonTexts = std::vector<std::string>{text};
    }
    o.modal = 0;
    o.beforeBuildCallback = StampWindowMade;
    o.builtCallback = StampBuilt;
    stamps.called = Now();
    lastShow.answer = box.ShowEx(o);
    stamps.shown = Now();
    RECT r{0, 0, 0, 0};
    GetWindowRect(box.GetWindowHandle(), &r);
    lastShow.width = r.right - r.left;
    lastShow.height = r.bottom - r.top;
    DestroyWindow(box.GetWindowHandle());
    while (box.IsBusy()) ProcessPendingMessages();
    stamps.closed = Now();
}

// Where one show of n lines spends its time, the text's layout (as the show measures it: once
// unwrapped, once wrapped to the box) timed on its own beside.
void PrintBreakdown(int n)
{
    const std::string text = Lines(n);
    SkinMessageBox box;
    const std::uint64_t measuredBefore = MeasuredParagraphCount();
    ShowAndClose(box, text);
    const std::uint64_t measured = MeasuredParagraphCount() - measuredBefore;
    const ShowStamps s = stamps;
    const double a = Now();
    const CaptionLines unwrapped = LayOutCaptionLines(text, "宋体", 14, 0, 0);
    LayOutCaptionLines(text, "宋体", 14, 0, unwrapped.width, &unwrapped);
    const double layout = Now() - a;
    std::printf("  %d lines: measure and make the window %.1f ms (the text's layout alone %.1f ms), build (controls made and drawn) %.1f ms, "
                "first paint and present %.1f ms, close %.1f ms\n",
                n, (s.windowMade - s.called) * 1000, layout * 1000, (s.built - s.windowMade) * 1000,
                (s.shown - s.built) * 1000, (s.closed - s.shown) * 1000);
    std::printf("    paragraphs measured %llu, message drawn %d time(s)\n", static_cast<unsigned long long>(measured),
                box.textLabel.CaptionDrawCount());
}

void MessageBoxes()
{
    const int sizes[4] = {100, 200, 400, 800};
    double work[4], peer[4];
    {
        SkinMessageBox warmUp;  // the first box starts what every later one finds ready
        ShowAndClose(warmUp, Lines(10));
    }
    for (int i = 0; i < 4; ++i) {
        const std::string text = Lines(sizes[i]);
        SkinMessageBox box;
        work[i] = Best([&] { ShowAndClose(box, text); });
        peer[i] = Best([&] {
            for (int k = 0; k < sizes[i]; ++k) MeasureText("第 1 行：message line", "宋体", 14);
        });
    }
    PrintTable("message box of n lines: show, build, paint and close (peer: n one-line measurements)", "lines",
               sizes, work, peer);
    for (int n : {sizes[0], sizes[3]}) PrintBreakdown(n);
}

// n bytes of the piece over and over, filled up with 'x' (whole characters only).
std::string Repeated(int n, const std::string& piece)
{
    std::string text;
    while (text.size() + piece.size() <= static_cast<std::size_t>(n)) text += piece;
    text.append(static_cast<std::size_t>(n) - text.size(), 'x');
    return text;
}

// n bytes of words, Chinese and Latin, with no line break.
std::string Words(int n) { return Repeated(n, "长文本 long message 文字 "); }

// n bytes of Chinese with neither a space nor a line break: one unbroken line.
std::string Unbroken(int n) { return Repeated(n, "长文本消息内容"); }

// n line breaks, each after a short line.
std::string Breaks(int n)
{
    std::string text;
    for (int i = 0; i < n; ++i) text += "行\r\n";
    return text;
}

// A message box whose text, title, check box and button all hold the same long text, at four
// sizes (one show each: the largest takes long under an emulator).
void LongTexts(const char* what, const char* unit, int smallest, std::string (*make)(int))
{
    int sizes[4];
    double work[4], peer[4];
    for (int i = 0; i < 4; ++i) sizes[i] = smallest << i;
    {
        SkinMessageBox warmUp;  // the first box starts what every later one finds ready
        ShowAndClose(warmUp, make(100), true);
    }
    for (int i = 0; i < 4; ++i) {
        const std::string text = make(sizes[i]);
        SkinMessageBox box;
        double a = Now();
        ShowAndClose(box, text, true);
        work[i] = Now() - a;
        const std::string piece = Words(50);
        a = Now();
        for (std::size_t k = 0; k < text.size() / 50; ++k) MeasureText(piece, "宋体", 14);
        peer[i] = Now() - a;
        const ShowStamps t = stamps;
        if (lastShow.width == 0) {
            // the system refused the window (seen with 50,000 bytes): no figure for this size
            std::printf("  (%d %s: the box was not shown, answer %d)\n", sizes[i], unit, lastShow.answer);
            std::fflush(stdout);
            continue;
        }
        std::printf("  (%d %s: %.1f ms, peer %.1f ms; window %d x %d, answer %d, message drawn %d time(s); measure and "
                    "make the window %.1f ms, build %.1f ms, first paint and present %.1f ms, close %.1f ms)\n",
                    sizes[i], unit, work[i] * 1000, peer[i] * 1000, lastShow.width, lastShow.height, lastShow.answer,
                    box.textLabel.CaptionDrawCount(), (t.windowMade - t.called) * 1000, (t.built - t.windowMade) * 1000,
                    (t.shown - t.built) * 1000, (t.closed - t.shown) * 1000);
        std::fflush(stdout);
    }
    PrintTable(what, unit, sizes, work, peer);
    std::printf("  largest against its peer: %.2f times the peer (the smallest: %.2f)\n", work[3] / peer[3],
                work[0] / peer[0]);
}

Bytes Strip(int frames)
{
    std::vector<Bytes> images;
    for (int k = 0; k < frames; ++k) {
        GpBitmap* bitmap = nullptr;
        GdipCreateBitmapFromScan0(20, 20, 0, PixelFormat32bppARGB, nullptr, &bitmap);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) GdipBitmapSetPixel(bitmap, x, y, 0xFF000000u | static_cast<unsigned>(k * 997));
        images.push_back(imaging::EncodePng(bitmap));
        GdipDisposeImage(bitmap);
    }
    return LoadImageArray(images);
}

void FrameStrips()
{
    const int sizes[4] = {25, 50, 100, 200};
    double work[4], peer[4];
    ImageFrameList().LoadStrip(Strip(5));  // the first decode and encode start the codecs
    for (int i = 0; i < 4; ++i) {
        const Bytes strip = Strip(sizes[i]);
        work[i] = Best([&] {
            ImageFrameList list;
            list.LoadStrip(strip);
        });
        peer[i] = Best([&] {
            GpImage* image = imaging::DecodeImage(strip);
            for (int k = 0; k < sizes[i]; ++k) {
                GpBitmap* part = nullptr;
                GdipCloneBitmapAreaI(k * 21, 0, 20, 20, PixelFormat32bppARGB, static_cast<GpBitmap*>(image), &part);
                imaging::EncodePng(part);
                GdipDisposeImage(part);
            }
            imaging::DisposeImage(image);
        });
    }
    PrintTable("image strip of n frames 20 x 20 cut by LoadStrip (peer: one decode, n clones encoded)", "frames",
               sizes, work, peer);
}

} // namespace

int main(int argc, char** argv)
{
    const int smallest = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2500;
    if (!EnsureGdiplusStarted()) {
        std::printf("GDI+ did not start\n");
        return 1;
    }
    bench::ApplyTextRoute();
    InitSkinLibrary();
    const std::string only = argc > 2 ? argv[2] : "";
    if (only != "long" && only != "words" && only != "unbroken" && only != "breaks") {
        FrameStrips();
        MessageBoxes();
    }
    if (only != "breaks" && only != "unbroken")
        LongTexts("message box with text, title, check box and button of n bytes each, one paragraph of words "
                  "(peer: n / 50 measurements of 50 bytes)",
                  "bytes", smallest, Words);
    if (only != "breaks" && only != "words")
        LongTexts("message box with text, title, check box and button of n bytes each, one unbroken line of Chinese "
                  "(peer: n / 50 measurements of 50 bytes)",
                  "bytes", smallest, Unbroken);
    if (only != "words" && only != "unbroken")
        LongTexts("message box with text, title, check box and button of n line breaks each "
                  "(peer: n / 50 measurements of 50 bytes)",
                  "breaks", std::max(1, smallest / 4), Breaks);
    return 0;
}
