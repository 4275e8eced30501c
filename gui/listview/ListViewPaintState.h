// What the list view's layout and painting keep between calls: the re-entry guards, the bars'
// placement flags, the scroll positions of the last report layout, the scroll callback, the
// fonts the painters keep and what the last report paint left for a scroll to reuse.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "gui/listview/ListViewItem.h"
#include "gui/listview/ListViewPaintFonts.h"
#include "gui/listview/ListViewPaintScroll.h"

namespace ks {

// Called after a scroll bar of a report list moved: (owner window, the bar's new position, the
// horizontal and vertical positions of the layout before the move, changed). changed is 1 when
// the new position differs from the moved bar's position at that layout.
using ListScrollCallback = std::int32_t(__stdcall*)(std::int32_t window, std::int32_t position, std::int32_t lastH,
                                                     std::int32_t lastV, std::int32_t changed);

// The report rows or icon items in view that a paint running through began with. The first
// change that makes rows come, go or move while it paints copies them as they stood, and the
// paint draws the rest of its rows from those copies: each row in view exactly once, with what
// it held and where it stood when the paint began, whatever a draw hook does to the rows
// meanwhile. The copies live until that paint ends.
struct ListHeldRows {
    bool watching = false;  // a paint running through draws the rows or items first ... last
    int first = 0, last = 0;
    bool held = false;        // the rows were reshaped under it: rows holds them
    bool stepsOnHeld = false;  // the running step of a row reads the held rows
    std::vector<ListViewItem> rows;  // row first + i at i
};

struct ListViewPaintState {
    bool layingOut = false;    // the report layout runs: paints wait meanwhile
    bool painting = false;     // a whole paint runs
    bool rowPainting = false;  // a row paints
    bool headerPainting = false;  // a header cell paints
    // A paint asked for while the list laid out or painted: done when that ends. The code is the
    // last non-zero one asked for (a presenting paint wins over a back-buffer one).
    bool paintDeferred = false;
    std::int32_t deferredCode = 0;
    // The last round served of a paint left waiting runs through: a row whose rows are reshaped
    // under it goes on with its next step and the paint with the next row, so the list shows
    // every row in view even when a draw hook reshapes the rows at every row it draws. The paint
    // then draws the rows or icon items as they stood when it began (heldRows).
    bool paintThrough = false;
    ListHeldRows heldRows;
    // The one-shot timer that serves a waiting paint the rounds after a paint left over (a draw
    // hook that changes the rows from every paint); 0 when none runs.
    UINT_PTR pendingPaintTimer = 0;
    bool servingScheduled = false;      // the timer's paint runs
    std::uint32_t scheduledInARow = 0;  // timer paints since a paint asked for otherwise
    // Counts the changes that make rows or columns come, go or move, or a cell's buttons come or
    // go: a row or header cell painter sees them (a draw hook may make one while it draws) and
    // stops. reshapesAtRowPaint is the count the running row or icon item paint began at.
    std::uint32_t reshapes = 0;
    std::uint32_t reshapesAtRowPaint = 0;
    bool vScrollPlaced = false, hScrollPlaced = false;  // the bar was moved and sized for the present visibility
    std::int32_t lastVScrollPos = 0, lastHScrollPos = 0;
    std::int32_t lastScrollFlag = 0;
    std::int32_t edgeInset = 0;  // taken off the right and bottom limits of the painters
    ListScrollCallback onScroll = nullptr;
    std::uint32_t presents = 0;  // presentations of the list so far
    ListPaintFonts fonts;        // the painters' fonts, kept between paints
    ListPaintedFrame painted;    // what the last whole report paint left, for a scroll to reuse
};

// A report or icon paint running through watches its rows for the life of a scope; what it held
// goes with the scope.
class HeldRowsScope {
public:
    HeldRowsScope(ListHeldRows& held, int first, int last) : held_(held)
    {
        held_ = ListHeldRows{};
        held_.watching = true;
        held_.first = first;
        held_.last = last;
    }
    ~HeldRowsScope() { held_ = ListHeldRows{}; }
    HeldRowsScope(const HeldRowsScope&) = delete;
    HeldRowsScope& operator=(const HeldRowsScope&) = delete;

private:
    ListHeldRows& held_;
};

} // namespace ks
