// VScrollBar: creation with the vertical bar's defaults, and its range with the wheel step.
#include "gui/scroll/VScrollBar.h"


namespace ks {

// Only the vertical defaults and the kind differ from other bars; the control id, or 0, comes
// straight from the shared CreateBar.
int VScrollBar::Create(HWND owner, const ScrollBarOptions& options)
{
    return CreateBar(owner, options, 14, 100, kKindVScrollBar);
}

// An empty argument keeps the bar's current value; in particular an empty wheel step leaves the
// wheel step as it was.
int VScrollBar::SetRange(std::optional<std::int32_t> minimum, std::optional<std::int32_t> maximum,
                         std::optional<std::int32_t> smallStep, std::optional<std::int32_t> largeStep,
                         std::optional<std::int32_t> position, std::optional<std::int32_t> wheelStep)
{
    // The five shared values go through the base class first; the wheel step is the only value
    // this class adds.
    ScrollBar::SetRange(minimum, maximum, smallStep, largeStep, position);
    if (wheelStep) SetWheelStep(*wheelStep);
    return 1;
}

ControlMethods VScrollBar::OwnMethods()
{
    // Each entry's position is its method number for callers, so inserting or reordering entries
    // renumbers everything after it. GetPartRects sits at two positions, and both numbers reach
    // the same routine. The casts pick the ScrollBar overload taking const void* for the two
    // callbacks. The part-skins entry is a ready routine, not one built by kMethodRoutine.
    static constexpr ThunkRoutine kMethods[] = {
        kMethodRoutine<VScrollBar, &VScrollBar::Create>,
        kMethodRoutine<VScrollBar, &VScrollBar::Position>,
        kMethodRoutine<VScrollBar, &VScrollBar::SetRange>,
        kMethodRoutine<VScrollBar, &VScrollBar::GetPartRects>,
        kMethodRoutine<VScrollBar, &VScrollBar::HitTestLocal>,
        kMethodRoutine<VScrollBar, static_cast<void (ScrollBar::*)(const void*)>(&ScrollBar::SetChangeCallback)>,
        kMethodRoutine<VScrollBar, &VScrollBar::SetThumbLength>,
        kMethodRoutine<VScrollBar, &VScrollBar::SetLength>,
        kMethodRoutine<VScrollBar, &VScrollBar::GetMaximum>,
        kMethodRoutine<VScrollBar, &VScrollBar::GetMinimum>,
        kMethodRoutine<VScrollBar, &VScrollBar::Layout>,
        kMethodRoutine<VScrollBar, &VScrollBar::PlaceThumb>,
        kMethodRoutine<VScrollBar, &VScrollBar::GetArrowSize>,
        kMethodRoutine<VScrollBar, &VScrollBar::SetHoverPart>,
        kMethodRoutine<VScrollBar, &VScrollBar::PaintParts>,
        kMethodRoutine<VScrollBar, &VScrollBar::DeriveColors>,
        kMethodRoutine<VScrollBar, &VScrollBar::SetColors>,
        kMethodRoutine<VScrollBar, &VScrollBar::MouseAction>,
        kMethodRoutine<VScrollBar, &VScrollBar::GetPartRects>,
        kMethodRoutine<VScrollBar, &VScrollBar::HitTest>,
        kMethodRoutine<VScrollBar, &VScrollBar::SetDragReference>,
        kMethodRoutine<VScrollBar, &VScrollBar::AnimateHover>,
        kMethodRoutine<VScrollBar, &VScrollBar::Reset>,
        &ScrollBar::PartSkinsRoutine<VScrollBar>,
        kMethodRoutine<VScrollBar, &VScrollBar::SmallStep>,
        kMethodRoutine<VScrollBar, &VScrollBar::LargeStep>,
        kMethodRoutine<VScrollBar, &VScrollBar::WheelStep>,
        kMethodRoutine<VScrollBar, static_cast<void (ScrollBar::*)(const void*)>(&ScrollBar::SetReleaseCallback)>,
        kMethodRoutine<VScrollBar, &VScrollBar::SuppressNextNotify>,
        kMethodRoutine<VScrollBar, &VScrollBar::GetWheelStep>,
        kMethodRoutine<VScrollBar, &VScrollBar::GetThumbLength>,
    };
    // The table is static and shared by every VScrollBar; only the paired this pointer tells
    // instances apart.
    return {kMethods, this};
}

} // namespace ks
