/*
 * Stores a window's minimum and maximum sizes and writes them into MINMAXINFO, using the larger of
 * the set minimum and the caption minimum.
 */
#include "gui/window/WindowSizeLimits.h"

#include <algorithm>

namespace ks {

void WindowSizeLimits::Set(std::optional<std::int32_t> minWidth, std::optional<std::int32_t> minHeight,
                           std::optional<std::int32_t> maxWidth, std::optional<std::int32_t> maxHeight,
                           std::optional<std::int32_t> on)
{
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    if (minWidth) minWidth_ = *minWidth;
    if (minHeight) minHeight_ = *minHeight;
    // Any on value other than 1 switches the limits off. Minima not given keep their earlier
    // values, but maxima not given are reset to the current work area on every call.
    on_ = on.value_or(1) == 1;
    maxWidth_ = maxWidth.value_or(work.right - work.left);
    maxHeight_ = maxHeight.value_or(work.bottom - work.top);
}

void WindowSizeLimits::SetCaptionMinimum(std::int32_t width, std::int32_t height)
{
    captionMinWidth_ = width;
    captionMinHeight_ = height;
    // Calling Set with nothing given turns the limits on, keeps the minima and takes the work area
    // as the maxima.
    if (!on_) Set(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
}

SIZE WindowSizeLimits::MinimumTrackSize() const
{
    return SIZE{std::max(minWidth_, captionMinWidth_), std::max(minHeight_, captionMinHeight_)};
}

void WindowSizeLimits::FillTrackSizes(MINMAXINFO& info) const
{
    if (!on_) return;
    const SIZE minimum = MinimumTrackSize();
    info.ptMinTrackSize = POINT{minimum.cx, minimum.cy};
    // The maximised size is set to the same values as the maximum tracking size.
    info.ptMaxTrackSize = info.ptMaxSize = POINT{maxWidth_, maxHeight_};
}

} // namespace ks
