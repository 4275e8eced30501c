// The places where a skinned window paints itself. The composed, layered presentation, the title
// and the rounded region are not built yet: until then a window keeps the system's background and
// shape, which lets it show and close like any other window.
#include "gui/window/SkinWindow.h"

namespace ks {

void SkinWindow::SkinWindowOnPaint(std::optional<std::int32_t>, std::optional<std::int32_t>) {}

std::int32_t SkinWindow::MeasureCaption() { return captionTextRect.bottom; }

void SkinWindow::ApplyRoundRegion() {}

void SkinWindow::LayoutCaptionButtons(std::int32_t) {}

} // namespace ks
