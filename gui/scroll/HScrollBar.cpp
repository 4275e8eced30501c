// HScrollBar: creation with the horizontal bar's defaults.
#include "gui/scroll/HScrollBar.h"


namespace ks {

// Only the fallback size and the control kind are set here. The 100 and 14 are the width and
// height CreateBar uses when the options give none.
int HScrollBar::Create(HWND owner, const ScrollBarOptions& options)
{
    // CreateBar returns 0 without setting the range, steps or arrow size when the control window
    // cannot be made, so a 0 here leaves the model as it was.
    return CreateBar(owner, options, 100, 14, kKindHScrollBar);
}

ControlMethods HScrollBar::OwnMethods()
{
    // An entry's index in this table is its method number, so inserting or reordering entries
    // moves the number of every later method. SetRange and SetChangeCallback are taken from the
    // base class. The static_cast picks the SetChangeCallback overload that takes const void*. The
    // part-skins entry is a ready routine, not one made by kMethodRoutine.
    static constexpr ThunkRoutine kMethods[] = {
        kMethodRoutine<HScrollBar, &HScrollBar::Create>,
        kMethodRoutine<HScrollBar, &HScrollBar::Position>,
        kMethodRoutine<HScrollBar, &ScrollBar::SetRange>,
        kMethodRoutine<HScrollBar, &HScrollBar::GetPartRects>,
        kMethodRoutine<HScrollBar, &HScrollBar::HitTestLocal>,
        kMethodRoutine<HScrollBar, static_cast<void (ScrollBar::*)(const void*)>(&ScrollBar::SetChangeCallback)>,
        kMethodRoutine<HScrollBar, &HScrollBar::SetThumbLength>,
        kMethodRoutine<HScrollBar, &HScrollBar::GetThumbLength>,
        kMethodRoutine<HScrollBar, &HScrollBar::SetLength>,
        kMethodRoutine<HScrollBar, &HScrollBar::GetMaximum>,
        kMethodRoutine<HScrollBar, &HScrollBar::GetArrowSize>,
        kMethodRoutine<HScrollBar, &HScrollBar::Layout>,
        kMethodRoutine<HScrollBar, &HScrollBar::PlaceThumb>,
        kMethodRoutine<HScrollBar, &HScrollBar::SetHoverPart>,
        kMethodRoutine<HScrollBar, &HScrollBar::PaintParts>,
        kMethodRoutine<HScrollBar, &HScrollBar::DeriveColors>,
        kMethodRoutine<HScrollBar, &HScrollBar::SetColors>,
        kMethodRoutine<HScrollBar, &HScrollBar::MouseAction>,
        kMethodRoutine<HScrollBar, &HScrollBar::SetDragReference>,
        kMethodRoutine<HScrollBar, &HScrollBar::HitTest>,
        kMethodRoutine<HScrollBar, &HScrollBar::AnimateHover>,
        kMethodRoutine<HScrollBar, &HScrollBar::Reset>,
        &ScrollBar::PartSkinsRoutine<HScrollBar>,
        kMethodRoutine<HScrollBar, &HScrollBar::SmallStep>,
        kMethodRoutine<HScrollBar, &HScrollBar::LargeStep>,
        kMethodRoutine<HScrollBar, &HScrollBar::SuppressNextNotify>,
    };
    // The table is static and shared by every horizontal bar; pairing it with this gives the
    // routines the instance they act on.
    return {kMethods, this};
}

} // namespace ks
