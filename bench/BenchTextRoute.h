// KS_BENCH_TEXT_CACHE=0 sends every text draw and measurement of a benchmark run to GDI+, as
// before the glyph cache: the run to compare a run with the cache against, on the same build.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gui/draw/TextRaster.h"

namespace bench {

inline void ApplyTextRoute()
{
    const char* value = std::getenv("KS_BENCH_TEXT_CACHE");
    const bool off = value && std::strcmp(value, "0") == 0;
    ks::SetTextRasterBypassed(off);
    std::printf("text drawn %s\n", off ? "by GDI+ (KS_BENCH_TEXT_CACHE=0)" : "from the glyph cache where it applies");
}

} // namespace bench
