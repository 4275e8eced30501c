// KS_BENCH_TEXT_CACHE=0 sends every text draw and measurement of a benchmark run to GDI+, as
// before the glyph cache: the run to compare a run with the cache against, on the same build.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gui/draw/TextRaster.h"
#include "gui/draw/TextRasterCheck.h"

namespace bench {

inline void ApplyTextRoute()
{
    const char* value = std::getenv("KS_BENCH_TEXT_CACHE");
    const bool off = value && std::strcmp(value, "0") == 0;
    ks::SetTextRasterBypassed(off);
    std::printf("text drawn %s\n", off ? "by GDI+ (KS_BENCH_TEXT_CACHE=0)" : "from the glyph cache where it applies");
}

// What the figures with the cache stand on: the text calls it served, and whether this GDI+
// passed the start-up check (without it, every call went to GDI+ and the figures are GDI+'s).
inline void ReportTextRoute()
{
    const ks::TextRasterVerdict verdict = ks::CurrentTextRasterVerdict();
    std::printf("glyph cache: %zu text calls served; check passed under hints 0x%x (features 0x%lx under "
                "AntiAliasGridFit)\n",
                ks::TextRasterServed(), verdict.hints,
                static_cast<unsigned long>(verdict.Features(Gdiplus::TextRenderingHintAntiAliasGridFit)));
}

} // namespace bench
