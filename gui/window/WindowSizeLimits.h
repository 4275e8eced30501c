// The size limits of a skinned window: the minimum and maximum tracking sizes it answers on
// WM_GETMINMAXINFO, and the caption bar's own minimum (the smallest size that still shows the
// bar whole), which applies together with them: the larger minimum wins.
#pragma once
#include <windows.h>
#include <cstdint>
#include <optional>

namespace ks {

class WindowSizeLimits {
public:
    // Switches the limits on (or as `on` says) and stores the minima given; the maxima are the
    // values given, else the work area.
    void Set(std::optional<std::int32_t> minWidth, std::optional<std::int32_t> minHeight,
             std::optional<std::int32_t> maxWidth, std::optional<std::int32_t> maxHeight,
             std::optional<std::int32_t> on);
    // The caption bar's minimum; switches the limits on (maximum = work area) when none were set.
    void SetCaptionMinimum(std::int32_t width, std::int32_t height);
    SIZE CaptionMinimum() const { return SIZE{captionMinWidth_, captionMinHeight_}; }
    // The larger of the limits' and the caption bar's minimum.
    SIZE MinimumTrackSize() const;
    bool On() const { return on_; }
    // The minimum and maximum tracking sizes of a window that is not maximised; nothing while the
    // limits are off.
    void FillTrackSizes(MINMAXINFO& info) const;

private:
    bool on_ = false;
    std::int32_t minWidth_ = 0, minHeight_ = 0, maxWidth_ = 0, maxHeight_ = 0;
    std::int32_t captionMinWidth_ = 0, captionMinHeight_ = 0;
};

} // namespace ks
