/*
 * Creates the list control in either view and finds its cells. Both creates refuse once an owner
 * is recorded, set the colours the placement needs, and call PlaceOnOwner, which makes the control
 * window, records the owner, empties the model and adds the tooltip's tool. Next, TakeSharedLook
 * and the view's own settings fill look_, and the bars are made and wired to the child-notify
 * thunk. LayoutView runs last. Cell lookup goes FindCell → EditCell → CellOf: items count from 1,
 * and column 1 is the row's own cell.
 */
#include "gui/listview/ListView.h"
#include "gui/listview/ListViewGeometry.h"

#include <cmath>

#include "gui/control/ControlCreation.h"
#include "gui/foundation/SkinLibrary.h"

namespace ks {
namespace {

// Shared default for the hot and selected rows, the report header and the first column's button
// face.
constexpr std::int32_t kDefaultRowColour = 0xDDCA22;

// A bar inside the list: its placement, look and visibility.
ScrollBarOptions BarOptions(int listId, const ListViewLook& look, std::int32_t x, std::int32_t y,
                            std::optional<std::int32_t> width, std::optional<std::int32_t> height, bool visible)
{
    ScrollBarOptions o;
    o.container = listId;
    o.x = x;
    o.y = y;
    o.width = width;
    o.height = height;
    o.baseColor = static_cast<COLORREF>(look.barColor);
    o.rounded = look.barStyle;
    // Arrows take 15 pixels when barArrows is non-zero, none otherwise.
    o.arrowSize = look.barArrows != 0 ? 15 : 0;
    o.visible = visible ? 1 : 0;
    return o;
}

// The settings both creates take alike: frame, colours, selection mode and the bars' look.
template <typename Options>
void TakeSharedLook(ListViewLook& look, const FontSpec& font, const Options& o)
{
    look.borderShown = o.borderShown.value_or(1);
    look.textColor = -1;
    // The accent colour comes from the control font, which is resolved only after placement, so
    // this runs after PlaceOnOwner.
    look.accentColor = static_cast<std::int32_t>(font.colour);
    look.multiSelect = o.multiSelect.value_or(1);
    look.hotRowColor = look.selectedRowColor = kDefaultRowColour;
    look.hotRowAlpha = 30;
    look.selectedRowAlpha = 60;
    look.barColor = o.barColor;
    look.barStyle = o.barStyle.value_or(1);
    look.barThickness = o.barThickness.value_or(12);
    look.barArrows = o.barArrows.value_or(1);
}

} // namespace

ListView::ListView() = default;
ListView::~ListView() = default;

void ListView::ResetModel()
{
    // Announced before anything is cleared, so a painter holding a row stops at its next step and
    // a paint running through keeps its rows.
    RowsReshaped();
    items_.clear();
    columns_.clear();
    tracking_.selectedItems.clear();
}

int ListView::PlaceOnOwner(HWND parent, std::int32_t container, std::int32_t x, std::int32_t y, std::int32_t width,
                           std::int32_t height, std::int32_t kind)
{
    ControlPlacement p = PlacementFor(kind, container, x, y, width, height, 1);
    p.backColor = look_.backColor;
    p.foreColor = look_.backAlpha;  // the control base keeps the alpha as its fore colour
    const int id = CreateControlWindow(parent, p);
    // The owner is recorded below this return, so a refused create leaves the list creatable.
    if (id < 1) return 0;
    // Only a made control has an owner: a refused create leaves the list creatable.
    ownerWindow_ = parent;
    ResetModel();
    // One tool over the whole control, with empty text and the control id as its tool id.
    tooltip_.Create(ownerWindow_, false);
    tooltip_.AddTool(GetBounds(), std::string(), static_cast<UINT_PTR>(id));
    return id;
}

int ListView::CreateEx(HWND parent, const ListViewIconOptions& o)
{
    // ownerWindow_ is set only by a successful PlaceOnOwner, so a second create answers 0.
    if (ownerWindow_) return 0;
    const std::int32_t width = o.width.value_or(200), height = o.height.value_or(100);
    // Set before PlaceOnOwner, which copies the back colour and alpha into the placement.
    look_.backColor = o.backColor.value_or(static_cast<std::int32_t>(GetSysColor(COLOR_BTNFACE)));
    look_.backAlpha = o.backAlpha;

    const int id = PlaceOnOwner(parent, o.container, o.x, o.y, width, height, kKindListIconView);
    if (id < 1) return 0;
    const FontSpec font = ResolveControlFont();

    TakeSharedLook(look_, font, o);
    look_.viewMode = kIconView;
    look_.pressLook = o.pressLook;
    look_.iconCellWidth = o.cellWidth.value_or(74);
    look_.iconCellHeight = o.cellHeight.value_or(74);
    // The default image width is 60% of the cell width, truncated: with 74 that is 44.4, so 44.
    // The height then defaults to this width.
    look_.iconImageWidth = o.imageWidth != 0 ? o.imageWidth : static_cast<std::int32_t>(std::trunc(0.6 * look_.iconCellWidth));
    look_.iconImageHeight = o.imageHeight != 0 ? o.imageHeight : look_.iconImageWidth;
    look_.iconSpacingX = look_.iconSpacingY = 1.0f;
    look_.marginLeft = 10;
    look_.marginTop = 5;

    // Hidden at first, placed 16 pixels in from the right edge and 2 down, as wide as the bar
    // thickness.
    vScrollBar_.Create(ownerWindow_, BarOptions(id, look_, width - 16, 2, look_.barThickness, std::nullopt, false));
    vScrollBar_.SetChangeCallback(GetOwnChildNotifyThunk());

    LayoutView();
    return id;
}

int ListView::Create(HWND parent, const ListViewReportOptions& o)
{
    if (ownerWindow_) return 0;
    const std::int32_t width = o.width.value_or(200), height = o.height.value_or(100);
    look_.keepVScrollBar = o.keepVScrollBar;
    // The owner's screen position is taken before the control is placed.
    const WindowXYWH ownerPlace = GetWindowRectXYWH(parent);
    ownerOrigin_ = {ownerPlace.x, ownerPlace.y};
    look_.wholeRowHover = o.wholeRowHover.value_or(1);
    look_.headerGradient = o.headerGradient.value_or(1);
    look_.rowGradient = o.rowGradient.value_or(1);
    look_.backColor = o.backColor.value_or(static_cast<std::int32_t>(GetSysColor(COLOR_BTNFACE)));
    look_.backAlpha = o.backAlpha;

    const int id = PlaceOnOwner(parent, o.container, o.x, o.y, width, height, kKindListReportView);
    if (id < 1) return 0;
    const FontSpec font = ResolveControlFont();

    TakeSharedLook(look_, font, o);
    look_.rowHeight = o.rowHeight.value_or(26);
    // With neither height given, both rows are 26 pixels high.
    look_.focusedRowHeight = o.focusedRowHeight.value_or(look_.rowHeight);
    look_.headerShown = o.headerShown.value_or(1);
    look_.gridLineMode = o.gridLineMode.value_or(0);
    look_.hoverLook = o.hoverLook.value_or(1);
    look_.viewMode = kReportView;
    look_.cellAlpha = 240;

    look_.columnResizable = o.columnResizable.value_or(1);
    look_.headerColor = kDefaultRowColour;
    look_.headerAlpha = 100;
    look_.squareHighlight = o.squareHighlight.value_or(0);
    look_.firstImageAlign = o.firstImageAlign.value_or(1);
    look_.marginLeft = 1;
    look_.marginTop = 1;

    // The skin is copied only when it is given and its mode is non-zero; otherwise itemSkin_ keeps
    // what it held.
    if (o.itemSkin && o.itemSkin->GetMode() != 0) {
        look_.itemSkinSet = 1;
        itemSkin_ = *o.itemSkin;
    } else {
        look_.itemSkinSet = 0;
    }
    tracking_.selectedItems.clear();
    // Without a header, headerHeight keeps the value look_ already holds.
    if (look_.headerShown) look_.headerHeight = o.headerHeight.value_or(20);

    // ResetModel in PlaceOnOwner emptied columns_, so this becomes column 1, the only one.
    ListViewColumn first;
    first.width = o.firstColumnWidth;
    first.buttonFaceColor = kDefaultRowColour;
    columns_.push_back(std::move(first));

    const std::int32_t thickness = look_.barThickness;
    // The horizontal bar lies along the bottom and starts hidden; with height 100 and thickness 12
    // it sits at y 88. The vertical bar starts shown only when keepVScrollBar is set.
    hScrollBar_.Create(ownerWindow_, BarOptions(id, look_, 0, height - thickness, std::nullopt, thickness, false));
    hScrollBar_.SetChangeCallback(GetOwnChildNotifyThunk());
    vScrollBar_.Create(ownerWindow_,
                       BarOptions(id, look_, width - thickness, 2, thickness, std::nullopt, look_.keepVScrollBar != 0));
    vScrollBar_.SetChangeCallback(GetOwnChildNotifyThunk());

    LayoutView();
    return id;
}

bool ListView::TryLockControl()
{
    const std::intptr_t lock = GetControlLock();
    // Without a lock value the control counts as locked. Otherwise the entry does not block, and
    // only a true answer may be paired with UnlockControl.
    return lock == 0 || TryEnterCriticalSection(reinterpret_cast<CRITICAL_SECTION*>(lock)) != FALSE;
}

void ListView::UnlockControl()
{
    if (const std::intptr_t lock = GetControlLock()) LeaveCriticalSection(reinterpret_cast<CRITICAL_SECTION*>(lock));
}

const ListViewCell* ListView::FindCell(int item, int column) const
{
    // Shares EditCell's index checks; nothing is changed through the cast.
    return const_cast<ListView*>(this)->EditCell(item, column);
}

ListViewCell* ListView::EditCell(int item, int column)
{
    // Items count from 1: item 1 is items_[0].
    if (item < 1 || item > GetItemCount()) return nullptr;
    return CellOf(&items_[static_cast<size_t>(item - 1)], column);
}

ListViewCell* ListView::CellOf(ListViewItem* row, int column)
{
    if (!row) return nullptr;
    if (column == 1) return &row->cell;
    // Column 2 is subItems[0]. Column 0, a negative column or one above subItems.size() + 1 gives
    // null.
    if (column < 2 || column > static_cast<int>(row->subItems.size()) + 1) return nullptr;
    return &row->subItems[static_cast<size_t>(column - 2)];
}

} // namespace ks
