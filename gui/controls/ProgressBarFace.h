// The face of a progress bar: track, filled part, outline and percentage text. The progress bar
// control draws itself with it, and so do the list view's progress cells.
#pragma once
#include <windows.h>
#include <cstdint>
#include <optional>
#include <string>

namespace ks {

class Graphics;

// The outline of a progress bar.
enum ProgressBarShape : std::int32_t { kProgressRounded = 0, kProgressRectangle = 1, kProgressCapsule = 2 };

// Everything one face is drawn from; colours are 0x00BBGGRR, alphas 0-255.
struct ProgressBarFace {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    std::int32_t minimum = 0;      // a maximum below it draws an empty bar
    std::int32_t maximum = 100;
    std::int32_t position = 0;     // not clamped: the outline cuts the fill, the text shows e.g. 120%
    std::int32_t showText = 0;
    std::uint32_t backColor = 0xFFFFFF;
    std::int32_t trackAlpha = 50;
    std::uint32_t barColor = 0xDDCA22;
    std::int32_t barAlpha = 150;
    std::uint32_t textColor = 0;
    std::int32_t shape = kProgressRounded;
    std::int32_t noBorder = 0;
    std::uint32_t borderColor = 0;
    std::string face = "宋体";      // a given empty face is passed on as it is
    std::int32_t fontSize = 12;
    std::int32_t glow = 0;
    std::uint32_t glowColor = 0xFFFFFF;
    std::optional<RECT> clip;      // (x, y) to (x + width + 1, y + height + 1) when not given
    std::int32_t glowRadius = 4;
    std::string textTemplate;      // every "$" becomes the percentage; empty: the percentage and "%"
};

// Width in pixels of the filled part: position / (maximum / width), the quotient taken as a
// 32-bit float, rounded half away from zero. 0 for an empty bar (a maximum of 0 or below the
// minimum) and for a width below 1.
std::int32_t ProgressFillWidth(std::int32_t width, std::int32_t minimum, std::int32_t maximum, std::int32_t position);

// The text of the face: the percentage (position / maximum x 100, rounded half away from zero;
// 0 for an empty bar) put in the template.
std::string ProgressText(const std::string& textTemplate, std::int32_t minimum, std::int32_t maximum,
                         std::int32_t position);

// True when a bar of this range draws nothing filled (a maximum of 0, or below the minimum).
inline bool IsEmptyProgressRange(std::int32_t minimum, std::int32_t maximum)
{
    return maximum == 0 || maximum < minimum;
}

// Draws one face on the canvas; the canvas' clip is reset afterwards.
void DrawProgressBarFace(Graphics& canvas, const ProgressBarFace& face);

} // namespace ks
