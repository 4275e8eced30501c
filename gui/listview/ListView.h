// ListView: the library's list control, a windowless control on a skinned window. It shows its
// items as a grid of icon cells (icon view, CreateEx) or as rows of cells under columns with an
// optional header (report view, Create); the view mode is fixed by the create. It scrolls with
// two scroll-bar members and reports mouse actions through callbacks.
//
// Items, columns, cell buttons and progress bars are plain records (ListViewItem, ListViewColumn,
// ListViewCellButton, ListViewCellProgress) owned by the list. Items, columns and buttons count
// from 1 at the interface and every method answers a bad index with its own failure value.
//
// The modules are named by role: the model's operations in ListView*.cpp by concern (creation,
// columns, items, accessors, cell buttons, button layout and placement, progress cells); laying
// out in ListViewLayout*; painting in ListViewPaint*; input in ListViewPointer, ListViewClicks,
// ListViewKeys and ListViewSelection; in-place editing in ListViewEditing and ListViewCellEditor.
#pragma once
#include <windows.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/control/SkinControl.h"
#include "gui/control/Tooltip.h"
#include "gui/draw/StateSkin.h"
#include "gui/listview/ListViewCellEditor.h"
#include "gui/listview/ListViewPaintState.h"
#include "gui/listview/ListViewCallbacks.h"
#include "gui/listview/ListViewCellRef.h"
#include "gui/listview/ListViewColumn.h"
#include "gui/listview/ListViewEditState.h"
#include "gui/listview/ListViewItem.h"
#include "gui/listview/ListViewLook.h"
#include "gui/listview/ListViewMethodReplies.h"
#include "gui/listview/ListViewOptions.h"
#include "gui/listview/ListViewPaintHeader.h"
#include "gui/listview/ListViewTracking.h"
#include "gui/scroll/HScrollBar.h"
#include "gui/scroll/VScrollBar.h"

namespace ks {

// Control kinds the creates register.
constexpr std::int32_t kKindListIconView = 22;
constexpr std::int32_t kKindListReportView = 46;

class Graphics;
namespace listlayout {
struct ReportGeometry;
struct RowRange;
} // namespace listlayout

class ListView : public SkinControl, public ListCellEditHost {
public:
    ListView();
    ~ListView() override;

    // --- creation ---
    // Icon view. The control id; 0 when the list was created already or the owner is not a
    // registered skinned window (a refused create leaves the list creatable).
    int CreateEx(HWND parent, const ListViewIconOptions& options = {});
    // Report view with one column; answers as CreateEx.
    int Create(HWND parent, const ListViewReportOptions& options = {});
    HWND OwnerWindow() const { return ownerWindow_; }
    // Screen position of the owner window when the report view was created.
    POINT OwnerOrigin() const { return ownerOrigin_; }

    // --- what the painters and the interaction read ---
    const ListViewLook& Look() const { return look_; }
    const ListViewViewport& Viewport() const { return viewport_; }
    const ListViewTracking& Tracking() const { return tracking_; }
    const std::vector<ListViewItem>& Items() const { return items_; }
    const std::vector<ListViewColumn>& Columns() const { return columns_; }
    std::int32_t ViewMode() const { return look_.viewMode; }
    bool IsReport() const { return look_.viewMode == kReportView; }
    // The cell of (item, column): the item's own for column 1, sub-item column - 1 otherwise;
    // null for an item or column that does not exist.
    const ListViewCell* FindCell(int item, int column) const;
    const StateSkin& ItemSkin() const { return itemSkin_; }
    VScrollBar& VerticalBar() { return vScrollBar_; }
    HScrollBar& HorizontalBar() { return hScrollBar_; }
    Tooltip& Tips() { return tooltip_; }

    // --- columns ---
    // 1; 0 outside the report view, for position 0 or a position above the column count.
    int AddColumn(const ListViewColumnOptions& options = {});
    std::int32_t GetColumnWidth(int column) const;      // -1 for a bad index
    std::int32_t GetColumnTextAlign(int column) const;  // -1 likewise
    std::string GetColumnTitle(int column) const;       // empty likewise
    std::int32_t GetColumnTitleAlign(int column) const; // -1 likewise
    int SetColumnProperty(int column, std::int32_t width, std::optional<std::int32_t> dividerShown = std::nullopt,
                          std::optional<std::int32_t> redraw = std::nullopt);
    int SetColumnTextAlign(int column, std::int32_t align, std::optional<std::int32_t> redraw = std::nullopt);
    int SetColumnTitleAlign(int column, std::int32_t align, std::optional<std::int32_t> redraw = std::nullopt);
    int SetGridLineMode(std::int32_t mode, std::optional<std::int32_t> redraw = std::nullopt);
    int SetGridLineColor(std::int32_t colour, std::optional<std::int32_t> redraw = std::nullopt);
    int SetColumnTitle(int column, const std::string& title, const std::optional<ByteSet>& titleImage = std::nullopt,
                       std::optional<std::int32_t> redraw = std::nullopt);
    int SetColors(std::optional<std::int32_t> hotRowColor, std::optional<std::int32_t> hotRowAlpha = std::nullopt,
                  std::optional<std::int32_t> selectedRowColor = std::nullopt,
                  std::optional<std::int32_t> selectedRowAlpha = std::nullopt,
                  std::optional<std::int32_t> iconItemBackColor = std::nullopt,
                  std::optional<std::int32_t> iconItemBackAlpha = std::nullopt);
    int SetAccentColor(std::int32_t colour);
    int SetTextColors(std::optional<std::int32_t> textColor, std::optional<std::int32_t> accentColor = std::nullopt,
                      std::optional<std::int32_t> redraw = std::nullopt);
    // 1; 0 outside the report view or for a column outside 2 ... count.
    int DeleteColumn(int column, std::optional<std::int32_t> redraw = std::nullopt);
    // Records in the cell's button list, the placeholder included; -1 for a bad column or item.
    std::int32_t GetCellButtonCount(int column, int item) const;
    // The row code (-2 divider, -1 header, 0 nowhere, else the item) and the column under a point
    // in the list's own coordinates.
    int GetRowAtPoint(int x, int y) const;
    int GetColumnAtPoint(int x, int y) const;
    // Unselects every item and repaints.
    int DeselectAll();
    std::int32_t GetScrollMaximum(std::int32_t horizontal);
    std::int32_t GetScrollPosition(std::int32_t horizontal);
    ScrollBarPartRects GetScrollPartRects(std::int32_t horizontal);

    // --- items and cells ---
    // The new item's index; 0 for position 0, below -1, or above the count of a non-empty list.
    int AddItem(const ListViewItemOptions& options = {});
    int SetItem(int item, const ListViewItemChanges& changes);
    int DeleteItem(int item, bool redraw = true);
    int ClearItems(bool redraw = true);
    int SetCell(int item, const ListViewCellChanges& changes);
    int SetCellButtonHidden(int column, int item = 0, int button = 0, std::optional<std::int32_t> hidden = std::nullopt,
                            bool redraw = true);
    int SetCellButtonUnderline(int column, int item = 0, int button = 0,
                               std::optional<std::int32_t> underlineOnHover = std::nullopt);

    // --- progress cells ---
    int SetCellProgressBar(int item, int column = 1, const ListViewProgressOptions& options = {});
    int RemoveCellProgressBar(int item, int column = 1, bool redraw = true);
    // The position, lowered to the maximum when above it.
    int SetCellProgressPosition(int item, int column, std::int32_t position, bool redraw = true);
    std::int32_t GetCellProgressPosition(int item, int column = 1) const;
    std::int32_t GetCellProgressMaximum(int item, int column = 1) const;
    int SetCellProgressStyle(int item, int column, const ListViewProgressStyle& style, bool redraw = true);
    // Places the bar of a cell that has one inside the cell's rectangle; sizes a bar that was
    // attached before the cell was laid out.
    void PlaceProgressBar(int item, int column);

    // --- accessors ---
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    int GetColumnCount() const { return IsReport() ? static_cast<int>(columns_.size()) : 0; }
    // Appends the selected items' indices to list; how many it appended.
    int GetSelectedItems(std::vector<std::int32_t>& list) const;
    int SetRevealOnSelect(std::optional<std::int32_t> value = std::nullopt, bool revealNow = true);
    int EnsureItemVisible(int item);
    int SelectItem(int item, std::int32_t selected = 1);
    std::int32_t IsItemSelected(int item) const;
    std::int32_t GetItemValue(int item) const;
    std::string GetCellCaption(int item, int column = 1) const;
    std::string GetCellText(int item, int column = 1) const;
    int SetCellText(int item, int column, const std::string& text);
    std::string GetCellSubText(int item, int column = 0) const;
    std::string GetItemTooltip(int item) const;
    ByteSet GetItemImage(int item) const;
    int SetItemValue(int item, std::int32_t value);
    // The first item from start on whose text matches; -1 when none or for a bad start or text.
    int FindItem(const std::string& text, int column = 0, std::optional<int> start = std::nullopt, bool exact = true) const;
    std::int32_t GetFocusedItem() const { return tracking_.focusedItem; }
    RECT GetItemRect(int item) const;
    RECT GetCellRect(int item, int column) const;
    int SetColumnCellColors(int column, std::optional<std::int32_t> textColor, std::optional<std::int32_t> backColor);
    int SetCellColors(int item, std::optional<int> column, std::optional<std::int32_t> textColor,
                      std::optional<std::int32_t> backColor = std::nullopt, std::optional<std::int32_t> backAlpha = std::nullopt,
                      std::optional<std::int32_t> subTextColor = std::nullopt, bool redraw = true);
    int SetCellFont(int item, std::optional<int> column, const FontValues& font, std::optional<std::int32_t> textColor,
                    bool redraw = true);
    int SetCellAlpha(std::int32_t alpha, std::optional<std::int32_t> backColor = std::nullopt);
    int SetHeaderBackground(std::int32_t colour, std::optional<std::int32_t> alpha = std::nullopt, bool redraw = true);
    // The back buffer the last whole paint drew into (the control base keeps it).
    using SkinControl::GetBackBufferDc;
    HDC GetBackBufferDc() { return SkinControl::GetBackBufferDc(false); }
    int SetCellButtonColors(int column, int item, int button, std::optional<std::int32_t> faceColor,
                            std::optional<std::int32_t> captionColor = std::nullopt,
                            std::optional<std::int32_t> disabledCaptionColor = std::nullopt, bool redraw = true);
    int SetCellButtonFaceImages(int column, int item, int button, std::optional<std::int32_t> style,
                                const std::optional<ByteSet>& normal, const std::optional<ByteSet>& hot = std::nullopt,
                                const std::optional<ByteSet>& pressed = std::nullopt,
                                const std::optional<ByteSet>& disabled = std::nullopt, bool redraw = true);

    // --- cell buttons ---
    // The button's index in its cell; -1 in the icon view, for a bad item or column, or for
    // style 2 without a normal image.
    int SetCellButton(int item, int column, const ListViewButtonOptions& options = {});
    // button <= 0: every button of the cell (no placeholder left). 1; 0 for a bad index.
    int RemoveCellButtons(int column, int item, int button = 0, std::int32_t redraw = 1);
    int SetCellButtonPlacement(int column, int item = 0, int button = 0, std::optional<std::int32_t> placement = std::nullopt,
                               std::optional<std::int32_t> align = std::nullopt,
                               std::optional<std::int32_t> direction = std::nullopt,
                               std::optional<std::int32_t> spacing = std::nullopt, std::int32_t redraw = 0);
    int SetCellButtonState(int column, int item = 0, int button = 0, std::optional<std::int32_t> disabled = std::nullopt,
                           std::optional<std::int32_t> imageDisabled = std::nullopt, std::int32_t redraw = 1);
    int SetCellButtonContent(int column, int item = 0, int button = 0, const std::optional<std::string>& caption = std::nullopt,
                             const std::optional<ByteSet>& image = std::nullopt,
                             std::optional<std::int32_t> captionAlign = std::nullopt, std::int32_t redraw = 1);
    std::int32_t GetCellButtonState(int column, int item, int button) const;
    std::int32_t GetCellButtonImageState(int column, int item, int button) const;
    std::string GetCellButtonContent(int column, int item, int button, ByteSet* image = nullptr) const;
    RECT GetCellButtonRect(int column, int item, int button) const;
    void SetCellButtonRect(int column, int item, int button, const RECT& rect);
    std::int32_t GetCellButtonCaptionColor(int column, int item, int button) const;
    std::int32_t GetCellButtonFaceColor(int column, int item, int button) const;
    std::string GetCellButtonTooltip(int column, int item, int button) const;
    // Width of the button holding an attached placement (3 ... 6) in a cell; 0 when none holds it
    // or the index names no button.
    std::int32_t AttachedButtonWidth(int item, int column, std::int32_t placement) const;
    static std::int32_t AttachedButtonWidth(const ListViewCell* cell, std::int32_t placement);

    // --- button layout ---
    // Writes the rectangles of the cell's buttons (only of button when given) and places their images.
    void LayoutItemButtons(int item, int column, std::optional<int> button = std::nullopt);
    void PlaceButtonImage(int item, int column, int button);
    // Moves button (column 1 the first cell) beside the cell's text as last measured when it is
    // tied to a side of the text (codes 3, 4), or of the second text (5, 6); it keeps its size
    // and its image stays where it was. Nothing for any other code or a bad index.
    void PlaceButtonBesideText(int item, int column, int button);
    void PlaceButtonBesideSecondText(int item, int column, int button);

    // --- the control lock ---
    // The control base's lock value is a critical section when set (nothing in this program sets
    // it). A repaint guarded by it runs only when TryLockControl answers true (no lock, or it was
    // entered); UnlockControl leaves it again.
    bool TryLockControl();
    void UnlockControl();

    // --- repaint requests (the layout and paint modules serve them) ---
    // Lays the list out again, then paints and presents it.
    void RequestRepaint() override;
    // Paints and presents the whole list without a new layout.
    void PaintWhole();
    void RepaintRow(int item);
    void RepaintIconItem(int item);
    void RepaintHeaderCell(int column);
    void RepaintUnlessPending();
    // Lays the items out by the view mode.
    void LayoutView();
    // Scrolls so that item is in view.
    void EnsureVisible(int item);

    void Paint(std::int32_t code, std::int32_t value2 = 0, std::int32_t value3 = 0) override;

    // The list's own methods by number for callers outside C++ (ListViewMethods.cpp): their
    // arguments cross as gui/control/MethodRoutine.h says, the option records as their fields'
    // (value, given) pairs; a text, byte set or record answered stays with the list until the
    // next of its kind.
    ControlMethods OwnMethods() override;

    // --- layout (ListViewLayoutReport.cpp, ListViewLayoutIcons.cpp) ---
    // Report view: the header cells, the rows in view (only item startItem when it names one),
    // the bars' need, places, ranges and thumbs. keepFocusedRect keeps the rectangle of a
    // selected focused item outside the range.
    void LayoutReport(int startItem = 0, int keepFocusedRect = 0);
    // Icon view: cells per row, rows, the gap and the vertical bar; then the items' cells.
    void ComputeIconMetrics();
    void LayoutIconItems(int startItem = 0);
    // Lays out again, then paints into the back buffer without presenting.
    void PaintNow();
    // A bar moved (value3 is its new position, value2 its id): the scroll callback, a new layout
    // and a paint.
    void OnChildNotify(std::int32_t value1, std::int32_t value2, std::int32_t value3) override;
    // Presents as the control base does, counted in the paint state.
    void PresentToParent() override;
    void SetOnScroll(ListScrollCallback callback) { paintState_.onScroll = callback; }
    const ListViewPaintState& PaintState() const { return paintState_; }
    // A paint left waiting by the rounds a paint serves runs from a timer that is due.
    bool PendingPaintScheduled() const;
    // Pixels taken off the right and bottom limits of the painters (0 as created).
    void SetEdgeInset(std::int32_t inset) { paintState_.edgeInset = inset; }

    // --- painting (ListViewPaint.cpp, ListViewPaintRows.cpp, ListViewPaintCells.cpp) ---
    // Fills rect {left, top, right, bottom} with the list's back colour.
    void PaintBackground(Graphics& graphics, const RECT& rect);
    void PaintReportView(Graphics& graphics);
    void PaintIconView(Graphics& graphics);
    // One header cell: drawn on graphics inside a whole paint, else on the back buffer, presented
    // (asked for during a paint, the whole list paints once that ends). When the columns change
    // under it (a draw hook changed them) it stops, and the whole list paints once the paint ends.
    void PaintHeader(int column, Graphics& graphics, bool inFullPaint);
    // One report row: drawn on graphics inside a whole paint, else on the back buffer over the
    // list background (presented when presentAfter).
    void PaintReportRow(int item, Graphics& graphics, bool inFullPaint, bool skipIfUpdatePending = false,
                        bool presentAfter = false);
    // One icon item: drawn on graphics inside a whole paint, else on the back buffer over the
    // list background, presented.
    void PaintIconItem(int item, Graphics& graphics, bool inFullPaint, bool skipIfUpdatePending = false);
    // The item's rectangle reaches into the visible content area.
    int IsItemInView(int item) const;
    // One button of a cell on graphics, as the row painter draws it: of the cell of column
    // subItem + 1, or of the item's first cell. The canvas is clipped to clip again afterwards;
    // a hidden button, or indices that name none, draw nothing.
    void PaintSubItemButton(int subItem, int item, int button, Graphics& graphics, const RECT& clip);
    void PaintFirstCellButton(int item, int button, Graphics& graphics, const RECT& clip);
    // The progress bar of a cell on graphics where it was placed last: of the item's first cell,
    // or with cellGiven of the cell of column cell + 1. A bar not shown draws nothing.
    void PaintCellProgress(int item, int cell, bool cellGiven, Graphics& graphics);
    // The header font; an empty face and size 0 draw "宋体" 12. Like the other plain settings it
    // shows with the next paint; redraw repaints the header cells at once.
    void SetHeaderFont(const ListViewHeaderFont& font, bool redraw = false);
    // --- hit tests (ListViewHitTest.cpp); points in the owner window's client coordinates ---
    // Row code under the point: the visible item whose rectangle holds it (the upper of two rows
    // sharing an edge), 0 none, -1 the header band, -2 a header cell's right divider (the column
    // goes to *divider, which is set to 0 for every other answer but an item).
    int RowAtPoint(int x, int y, std::int32_t* divider = nullptr) const;
    // The column under the point (report view): the cell of the row the pointer was over last, or
    // the header cell; 0 none and always 0 in the icon view.
    int ColumnAtPoint(int x, int y) const;
    // The button of item's cells whose rectangle holds the point (0 none, and 0 for a hidden
    // button, whose column still goes to column).
    int HitCellButton(int item, int x, int y, std::int32_t& column) const;
    // 1 when the point lies on a button image of the item's cells (column and button set).
    int HitButtonImage(int item, std::int32_t& column, std::int32_t& button, int x, int y) const;
    // 1 when the point lies in the item's painted first-cell image; 0 for a row never painted or
    // without an image.
    int PointInItem(int item, int x, int y) const;

    // --- callbacks (ListViewClicks.cpp); each setter answers 1, the refusing ones 0 ---
    int SetItemCallback(ListButtonPressCallback routine);
    int SetImageCallback(ListButtonPressCallback routine);
    int SetRowPressCallback(ListRowColumnCallback routine);
    int SetHeaderPressCallback(ListValueCallback routine);
    int SetRightUpCallback(ListValueCallback routine);
    int SetRightDownCallback(ListValueCallback routine);
    int SetFocusChangeCallback(ListValueCallback routine);
    int SetDoubleClickCallback(ListRowColumnCallback routine);
    // Report view only (0 in the icon view).
    int SetRowClickMode(std::int32_t value = 1);
    // Report view only; 0 for a null routine.
    int SetRowClickCallback(ListValueCallback routine);
    int SetHoverChangeCallback(ListHoverChangeCallback routine);
    int SetSpareCallback(ListValueCallback routine);
    int SetBadgeCallback(ListValueCallback routine);
    // A back image for a cell (copied) drawn in mode (0 top-left, 1 right, 2 centred, 3
    // stretched, 4 tiled); 0 for a bad item or column.
    int SetCellBackImage(int item, int column, const ByteSet& image, std::int32_t mode = 0, bool redraw = true);
    const ListViewCallbacks& Callbacks() const { return callbacks_; }

    // --- pointer tracking and clicks (ListViewPointer.cpp, ListViewClicks.cpp) ---
    // Takes the hover look off the button named by the hot cell; repaints all when redraw.
    void ClearHotCell(bool redraw = false);
    // Takes the pressed looks off the button named by the pressed cell and forgets it.
    void ClearPressedCell();

    // --- selection (ListViewSelection.cpp) ---
    // The selection step of a left press: keys are the mouse message's MK_ flags (exactly
    // MK_LBUTTON|MK_CONTROL toggles, MK_LBUTTON|MK_SHIFT selects a range when several items may
    // be selected; anything else is a plain press), point the packed owner-window point.
    void ClickSelect(std::int32_t keys, std::int32_t point);
    // Unselects every item; repaints when redraw. 1.
    int ClearSelection(bool redraw = false);
    // The lowest selected item; 0 when none and always 0 in single selection.
    int FirstSelected() const;

    // --- refresh, hover reset, lock and full reset (ListViewRefresh.cpp) ---
    // Paints and presents at once unless the owner has a paint pending.
    void Refresh();
    // Takes the hover look off item (the hovered one when not given); 0 for a bad item.
    int ResetHover(std::optional<int> item = std::nullopt);
    // The lock the pointer handling and the bar notices try before they change the list.
    void SetLock(CRITICAL_SECTION* lock);
    void ClearLock();
    // Back to an empty list of no view: items, columns, selection, tracking and callbacks gone;
    // the header font, the image and caption placements and the scroll callback stay.
    void ResetAll();

    // --- drag, wheel, keys (ListViewKeys.cpp) ---
    void HandleArrowKey(std::int32_t key);

    // --- ensure-visible and the bars (ListViewScrolling.cpp) ---
    // Moves the bars into place beside each other; the vertical thumb is 0 long when all rows fit.
    void ArrangeScrollBars();

    // --- sorting (ListViewSort.cpp) ---
    // Orders the rows by the bytes of a column's captions (order 1 descending, else ascending),
    // stable; whole rows move, and every remembered row follows its row. 0 for a bad column.
    int SortByColumn(int column, std::int32_t order = 0, bool repaint = false);

    // --- in-place cell editing (ListViewEditing.cpp) ---
    // Places the list's editor over a cell of the report view (scrolled into view first), fills
    // it with the cell's shown text and gives it the focus; an edit still open is committed
    // first. 1 opened; 0 outside the report view, for an item or column that does not exist, or
    // when the editor cannot be placed.
    int BeginEdit(const ListViewEditOptions& options = {});
    // Ends the open edit: the editor's text goes into the cell when it differs from the text
    // the edit began with (the row repainted), the editor is hidden, the list takes the focus
    // back when the editor had it, and the owner window repaints. Nothing when no edit is open.
    void CommitEdit() override;
    // Ends the open edit leaving the cell as it was.
    void CancelEdit() override;
    bool IsEditing() const override;
    const ListViewEditState& EditState() const { return edit_; }
    // Changes whenever an edit begins or ends.
    std::uint32_t EditSerial() const override { return edit_.serial; }
    // The editor; null before the first edit.
    TextEditBox* CellEditor() const { return cellEditor_.get(); }
    // Where the editor of a cell goes {x, y, width, height}: in control coordinates, else in the
    // owner window's; column and item as BeginEdit takes them. For a row without a place (out of
    // view) the place is reckoned from the nearest laid-out row above it. Zeros outside the
    // report view.
    RectF32 GetEditRect(std::optional<int> column = std::nullopt, std::optional<int> item = std::nullopt,
                        bool controlCoordinates = true) const;

    // --- interaction properties (ListViewProperties.cpp) ---
    std::int32_t GetMouseColumn(std::int32_t which = 0) const;
    std::int32_t GetMouseItem(std::int32_t which = 0) const;
    // The bar positions of the last report layout.
    std::int32_t GetHScrollPos() const;
    std::int32_t GetVScrollPos() const;
    void SetColumnResizeCallback(ListColumnResizeCallback routine) { callbacks_.onColumnResize = routine; }
    // A copy of the image of a cell of column 2 or later; empty for a bad index or column 1.
    ByteSet GetCellImage(int item, int column) const;
    // The icon view's badge images (copies), placement and whether it lies under the caption (1)
    // or over it; 0 for a bad item.
    int SetItemBadge(int item, const std::optional<ByteSet>& image, const std::optional<ByteSet>& hotImage = std::nullopt,
                    const std::optional<ByteSet>& pressedImage = std::nullopt,
                    std::optional<POINT> offset = std::nullopt,
                    std::optional<std::int32_t> underCaption = std::nullopt);
    // Sets the item's first-cell back colour when given; the colour, 0 for a bad item.
    std::int32_t ItemBackColor(int item, std::optional<std::int32_t> colour = std::nullopt);
    void SetIconSpacing(std::int32_t adjust, std::optional<std::int32_t> spacingY = std::nullopt,
                        std::optional<std::int32_t> adds = std::nullopt);
    void SetContentOrigin(std::int32_t left, std::int32_t top);
    // 1 when the columns together are wider than the list.
    int ColumnsOverflow();
    void SetIconFrame(std::optional<std::int32_t> colour, std::optional<std::int32_t> alpha = std::nullopt);
    void SetImagePlacement(std::optional<std::int32_t> x, std::optional<std::int32_t> y = std::nullopt,
                           std::optional<std::int32_t> width = std::nullopt, std::optional<std::int32_t> height = std::nullopt);
    void SetCaptionPlacement(std::optional<std::int32_t> x, std::optional<std::int32_t> y = std::nullopt,
                             std::optional<std::int32_t> width = std::nullopt,
                             std::optional<std::int32_t> height = std::nullopt);
    // 1 done; 0 for a bad item or column, a cell without a progress bar or a maximum below 1.
    int SetCellProgressMax(int item, int column, std::int32_t maximum);
    // The header cell of a column {x, y, width, height}; zeros outside the report view or for a bad column.
    RectF32 GetColumnRect(int column) const;
    // Sets whether the hover look covers the whole row when given; the setting.
    std::int32_t FullRowHighlight(std::optional<std::int32_t> value = std::nullopt);

protected:
    std::optional<std::int32_t> HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The scheduled paint's timer.
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

private:
    // The create steps both views share: the control placed on the owner with the list's colours
    // (the owner recorded only then), the model emptied and the tooltip's control-wide tool added.
    // The control id, 0 when the owner refused.
    int PlaceOnOwner(HWND parent, std::int32_t container, std::int32_t x, std::int32_t y, std::int32_t width,
                     std::int32_t height, std::int32_t kind);
    // Applies apply to the cell of column, or without a column to the item's cell and all its
    // sub-items; null-safe. False for a column the item lacks.
    template <typename Apply>
    bool ApplyToCells(int item, std::optional<int> column, Apply apply);
    ListViewCell* EditCell(int item, int column);
    // The cell of column (1: the row's first cell) of row; null for a null row or a column it lacks.
    static ListViewCell* CellOf(ListViewItem* row, int column);
    // The cell of a progress operation: item and column (1 ... column count) good; null otherwise.
    const ListViewCell* ProgressCell(int item, int column) const;
    // Button (column, item, button) when all three indices are good; null otherwise.
    const ListViewCellButton* FindButton(int column, int item, int button) const;
    // The cell the caption and data-text accessors use; null for a bad item or column.
    const ListViewCell* TextCell(int item, int column) const;
    // A new cell of column 2 or later with the column defaults.
    ListViewCell NewColumnCell(bool inserted) const;
    // The cell-button choice of the button setters: calls visit(item, cell, buttonIndex) for each
    // chosen button. 0 for an invalid choice, 1 otherwise; every is set for the every-item choice.
    template <typename Visit>
    int ForChosenButtons(int column, int item, int button, bool& every, Visit visit);
    // Selection list upkeep.
    void RemoveFromSelection(int item);
    int FirstSelectedItem() const;
    // Every remembered row index after an insertion at index / a removal of index.
    void ShiftRowsForInsert(int index);
    void ShiftRowsForDelete(int index);
    void ResetModel();

    HWND ownerWindow_ = nullptr;
    ListViewLook look_;
    ListViewViewport viewport_;
    ListViewTracking tracking_;
    std::vector<ListViewItem> items_;
    std::vector<ListViewColumn> columns_;
    VScrollBar vScrollBar_;
    HScrollBar hScrollBar_;
    Tooltip tooltip_;
    StateSkin itemSkin_;
    POINT ownerOrigin_{0, 0};
    ListViewPaintState paintState_;

    // Icon item painting steps (ListViewPaintIcons.cpp): the cell's corner and size, the part of it
    // inside the content area, the state look, the image (its height and top offset in the cell),
    // the caption's box and the caption.
    struct IconCell {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // The header cell's look read from its column; the title image is decoded into icon.
    HeaderCellLook HeaderLook(int column, Image& icon);
    // The header cell repainted alone on the back buffer over what a whole paint has under it.
    void PaintHeaderCellAlone(Graphics& graphics, const HeaderCellLook& look, const HeaderCellStop& stopped);
    struct IconImagePlace {
        float height = 0, yOff = 0;
    };
    // The item's cell drawn on a prepared canvas; it stops when the rows are reshaped meanwhile.
    void PaintIconItemSteps(int item, Graphics& graphics, bool inFullPaint, HDC dc);
    RECT IconItemVisiblePart(const RectF32& rect);
    void PaintIconStateLook(Graphics& graphics, const ListViewItem& row, const IconCell& at, const RECT& part);
    IconImagePlace PaintIconImage(Graphics& graphics, const ListViewItem& row, const IconCell& at, HDC dc);
    RectF32 IconCaptionBox(const IconCell& at, const IconImagePlace& image) const;
    void PaintIconCaption(Graphics& graphics, const ListViewItem& row, const RectF32& place);

    // Painting steps (ListViewPaintRows.cpp, ListViewPaintCells.cpp). The steps run the draw
    // hook, which may reshape the rows: each stops when RowsReshapedMidPaint says so and reads the
    // row again by its index otherwise (PaintedRow: held rows in a paint running through).
    void PaintReportRowSteps(int item, Graphics& graphics, bool inFullPaint, HDC dc);
    RECT ClampRowRect(const RectF32& rect) const;
    void PaintCellBack(Graphics& graphics, const ListViewCell& cell, std::int32_t columnBack, const RECT& row,
                       float x, float y, float w, float h, bool firstCell);
    void PaintHighlight(Graphics& graphics, const RectF32& row, std::int32_t colour, std::int32_t alpha, float factor,
                        bool underlay);
    void PaintGridLines(Graphics& graphics, const RectF32& row);
    void PaintCellContents(int item, Graphics& graphics, const RECT& row);
    void PaintFirstCellContent(int item, Graphics& graphics, const RECT& row);
    void PaintSubItemContent(int item, int sub, Graphics& graphics, const RECT& row);
    // The progress bar and the buttons of the first cell (sub 0) or of sub-item sub.
    void PaintCellExtras(int item, int sub, Graphics& graphics, const RECT& row);
    // One button of cell (item, column); the canvas is clipped to row again afterwards.
    void PaintCellButton(int item, int column, int button, Graphics& graphics, const RECT& row);
    // A button painted on its own: outside a row paint the reshape watch starts with it.
    void PaintCellButtonAlone(int item, int column, int button, Graphics& graphics, const RECT& clip);
    // The paint after a bar moved: the bar's back buffer, then the list painted and presented with
    // it in one presentation (the bar is told so and presents nothing more).
    void PaintWithMovedBar(std::int32_t barId);
    // The reuse of a report paint by a scroll (ListViewPaintScrollReuse.cpp). The look of the list around
    // its rows; a row's looks, false for a row the scroll never reuses.
    ListFrameLook FrameLook();
    bool PaintedRowOf(int item, ListPaintedRow& out) const;
    // Keeps what the whole report paint just left in the back buffer (or forgets it).
    void RememberPaintedFrame(bool capturing);
    // Paints a scrolled report view by moving the rows already painted and painting only the rows
    // that came into view; false (nothing done) when anything else changed.
    bool PaintScrolled(std::int32_t code);
    // Its steps: the last paint's frame still in the back buffer (view set to its pixels); the
    // rows in view now; the measured text boxes of the moved rows; the rows painted anew.
    bool PaintedFrameStillShown(DibView& view);
    bool ScrollViewNow(ListScrollView& now) const;
    void ShiftMeasuredTexts(const ListScrollView& now, const ListScrollPlan& plan);
    void PaintUncoveredRows(HDC canvas, const ListScrollView& now, const ListScrollPlan& plan);
    // Moves and sizes the bars and sets their ranges for the report layout.
    void ArrangeReportBars(int totalWidth, float& visibleHeight);
    void LayoutReportOnce(int startItem, int keepFocusedRect);
    // Its steps: the header cells; a row's place forgotten; the range of rows to place (only
    // onlyItem when it is not 0, else the rows in view from the position); a row's cells, tooltip
    // and parts placed; the selected rows out of view forgetting their places (keptItem keeps its).
    void LayoutHeaderCells(const listlayout::ReportGeometry& g, int hpos);
    void EmptyRowPlace(int item);
    listlayout::RowRange ReportRowRange(const listlayout::ReportGeometry& g, int onlyItem, int vpos);
    void PlaceReportRow(int item, const RectF32& rect);
    void ForgetSelectedRowsOutOfView(int keptItem);
    // A paint asked for while the list lays out or paints waits (DeferPaint) and is done once
    // that ends (ServeDeferredPaint).
    bool PaintBusy() const;
    void DeferPaint(std::int32_t code);
    void ServeDeferredPaint();
    // A paint still waiting once the rounds ran out runs from a one-shot timer (a few times in
    // a row at most: then it waits for the next paint asked for).
    void SchedulePendingPaint();
    // One paint; when the rows changed under it (a draw hook changed them), the list paints again
    // once it ends.
    void PaintOnce(std::int32_t code);
    void PaintWholeList(std::int32_t code);
    // Every change that makes rows come, go or move, gives or takes a cell of every row, or adds
    // or removes a cell's buttons says so here, before it changes anything: a painter that holds
    // a row stops at its next step, and a paint running through first keeps its rows.
    void RowsReshaped()
    {
        HoldRowsInView();
        ++paintState_.reshapes;
    }
    // The rows were reshaped since the running row or icon item step began (never while the step
    // reads rows held for a paint running through: nothing changes those).
    bool RowsReshapedMidPaint() const
    {
        return !paintState_.heldRows.stepsOnHeld && paintState_.reshapes != paintState_.reshapesAtRowPaint;
    }
    // A row or icon item step begins: it watches for reshapes from now on.
    void WatchRowStep()
    {
        paintState_.reshapesAtRowPaint = paintState_.reshapes;
        paintState_.heldRows.stepsOnHeld = paintState_.heldRows.held;
    }
    // Between two steps of a row or icon item paint: true when the step that ended saw the rows
    // reshaped, unless the paint runs through and item is still a row (the next step then reads
    // the rows held for the paint).
    bool RowStepStops(int item);
    // The row and icon item painters' rows (ListViewPaintRows.cpp): the row item, or its cell of
    // column, as the list holds it, or as held for the paint running through once the rows were
    // reshaped under it; null for an index that names none.
    ListViewItem* PaintedRow(int item);
    ListViewCell* PaintedCell(int item, int column);
    // Copies the watched rows as they stand, once per paint running through.
    void HoldRowsInView();
    // The rectangle reaches into the visible content area.
    bool RowRectInView(const RectF32& rect) const;
    // Whether a whole paint stops at a reshape since reshapesAtStart (a paint running through
    // goes on).
    bool WholePaintStops(std::uint32_t reshapesAtStart) const
    {
        return paintState_.reshapes != reshapesAtStart && !paintState_.paintThrough;
    }

    // Input (ListViewPointer.cpp, ListViewClicks.cpp, ListViewKeys.cpp).
    void OnMouseMove(int x, int y);
    // Its steps: the icon view's badge under the pointer; the report view's button under it (the
    // cursor and the tip); the pointer gone onto a scroll bar; the hover look moved to another
    // row; the hot button moved within the hovered row.
    void TrackBadgeUnderPointer(int row, int x, int y);
    void TrackButtonUnderPointer(int row, std::int32_t barPart, int x, int y);
    void LeaveRowsForBar();
    void MoveHoverToRow(int row);
    void MoveHotCellInRow(int row);
    void OnMouseLeave();
    void OnLeftPress(WPARAM keys, LPARAM point);
    // Its steps: a divider drag begins; a press on a cell button or its image (hit names it);
    // a press on a row outside the buttons (selection, the badge, the callbacks).
    void StartDividerDrag(int x);
    void PressCellButton(ListViewCellButton& button, ListViewCellRef hit);
    void PressRow(WPARAM keys, LPARAM point);
    void OnLeftRelease(int x, int y);
    void OnDoubleClick(int x, int y);
    void OnWheel(std::int32_t delta);
    void OnSize();
    // Divider drag: the sizing cursor, and the resize while the button is held.
    void DragDivider(int x);
    // The part of a shown scroll bar under an owner-window point; -1 none.
    std::int32_t ScrollBarPartAt(int x, int y);
    // The owner window's handle as the callbacks receive it.
    std::int32_t WindowValue() const;
    // The tooltip shows the row's own text over the row's first cell.
    void SetRowTip(int item);
    // The button a cell reference names; null when it names none.
    ListViewCellButton* ButtonAt(int item, int column, int button);
    // Moves the tooltip tool to a control rectangle (in window coordinates) and gives it a text.
    void SetTip(const RECT& controlRect, const std::string& text);
    void ClearTip();
    // The look of one row after a change: presented at once, or left in the back buffer.
    void RepaintRowLook(int item, bool present);
    // Repaints the rows whose selected flag changed (the whole list when rows differ in height).
    void RepaintSelectionChange(int item);
    void RefreshWhole();
    // Rows the last sort or a remapping moved: every remembered row index follows its row.
    void RemapRows(const std::vector<int>& newIndexOfOld);

    ListViewCallbacks callbacks_;
    ListViewMethodReplies methodReplies_;
    friend struct ListViewMethodTable;

    // In-place editing (ListViewEditing.cpp).
    void CloseEdit(bool keepText);
    // After a layout: the open editor goes where its row now is (rows move by sorts, inserts,
    // removals and scrolls); a row out of view leaves it where it was.
    void KeepEditorOnItsRow();
    // The edited item or column (index, a field of edit_) after one was inserted or removed at
    // at; the edit of a cell that goes away is cancelled.
    void EditIndexInserted(std::int32_t& index, int at);
    void EditIndexRemoved(std::int32_t& index, int at);
    ListViewEditState edit_;
    std::unique_ptr<ListCellEditor> cellEditor_;  // made by the first edit
};

// The pixel size of image bytes; {0, 0} for bytes that do not decode.
struct SizeF32 {
    float width = 0, height = 0;
};
SizeF32 GetImageSizeF(const ByteSet& image);

// A greyscale PNG copy (0.299 R + 0.587 G + 0.114 B in every channel, alpha kept) of image bytes
// of the same pixel size; empty for bytes that do not decode.
ByteSet MakeGreyscaleImage(const ByteSet& image);

} // namespace ks
