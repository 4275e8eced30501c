#include "gui/draw/LastGdiplusStatus.h"

#include <windows.h>
#include <gdiplus.h>

namespace ks {

std::int32_t LastGdiplusStatus = 0;

bool EnsureGdiplusStarted()
{
    static const bool started = [] {
        Gdiplus::GdiplusStartupInput input;
        ULONG_PTR token = 0;
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    return started;
}

} // namespace ks
