// The report view's columns: adding, inserting and deleting them with the matching cell of every
// item, their widths, alignments and titles, and the list-wide colours beside them.
#include "gui/listview/ListView.h"

namespace ks {
namespace {

// The sub-text colour of cells made for new columns.
constexpr std::int32_t kSubTextGrey = 0x606060;

// redraw given and not 1 means no repaint.
bool RepaintUnlessOff(std::optional<std::int32_t> redraw) { return !redraw || *redraw == 1; }

} // namespace

// New cells have no background or text colour of their own (-1) and take the list-wide cell alpha.
// Inserted columns get 3 pixels of button spacing, appended ones 0.
ListViewCell ListView::NewColumnCell(bool inserted) const
{
    ListViewCellStyle style;
    style.backColor = -1;
    style.backAlpha = look_.cellAlpha;
    style.textColor = -1;
    style.subTextColor = kSubTextGrey;
    if (inserted) style.buttonSpacing = 3;
    ListViewCell cell;
    cell.SetStyle(style);
    return cell;
}

int ListView::AddColumn(const ListViewColumnOptions& o)
{
    // Returns 0 outside report view, for position 0, or for a position past the current column
    // count. An absent position or -1 appends.
    if (!IsReport()) return 0;
    const std::int32_t position = o.position.value_or(-1);
    const int count = static_cast<int>(columns_.size());
    if (position == 0) return 0;
    if (position != -1 && position > count) return 0;

    ListViewColumn column;
    column.width = o.width.value_or(50);
    column.titleAlign = o.titleAlign.value_or(kListAlignNear);
    column.textAlign = o.textAlign.value_or(kListAlignNear);
    column.columnValue = o.columnValue.value_or(0);
    column.titleImage = o.titleImage;
    column.title = o.title;
    column.cellBackColor = column.cellTextColor = -1;
    column.dividerShown = o.dividerShown.value_or(1);
    column.buttonFaceColor = o.buttonFaceColor.value_or(0xFFFFFF);

    RowsReshaped();  // every row gets a cell
    // Appending pads every item's sub-items up to one fewer than the column count, which also
    // fills items that were short of earlier columns.
    if (position == -1) {
        columns_.push_back(std::move(column));
        const size_t cells = columns_.size() - 1;
        for (ListViewItem& item : items_)
            while (item.subItems.size() < cells) item.subItems.push_back(NewColumnCell(false));
    } else {
        // Column 1 holds the items' own cells: nothing goes before it.
        const int at = position < 2 ? 2 : position;
        // Example: with 3 columns, position 2 becomes columns_ index 1 and sub-item index 0.
        // Positions 1 and 2 both give column 2.
        columns_.insert(columns_.begin() + (at - 1), std::move(column));
        // The edited column's index is adjusted before the cells shift.
        EditIndexInserted(edit_.column, at);
        for (ListViewItem& item : items_) {
            // The index is clamped to each item's sub-item count, so a short item gets the new
            // cell at its end.
            const size_t index = std::min(static_cast<size_t>(at - 2), item.subItems.size());
            item.subItems.insert(item.subItems.begin() + static_cast<std::ptrdiff_t>(index), NewColumnCell(true));
        }
    }
    if (o.redraw.value_or(1) != 0) RequestRepaint();
    return 1;
}

int ListView::DeleteColumn(int column, std::optional<std::int32_t> redraw)
{
    // Column 1 holds the items' own cells and cannot be deleted; it, or any column out of range,
    // gives 0.
    if (!IsReport() || column < 2 || column > static_cast<int>(columns_.size())) return 0;
    EditIndexRemoved(edit_.column, column);
    RowsReshaped();  // every row loses a cell
    columns_.erase(columns_.begin() + (column - 1));
    for (ListViewItem& item : items_)
        if (static_cast<int>(item.subItems.size()) >= column - 1) item.subItems.erase(item.subItems.begin() + (column - 2));
    if (RepaintUnlessOff(redraw)) RequestRepaint();
    return 1;
}

// Column getters answer -1, or an empty title, outside report view or for a column out of range.
std::int32_t ListView::GetColumnWidth(int column) const
{
    if (!IsReport() || column < 1 || column > static_cast<int>(columns_.size())) return -1;
    return columns_[static_cast<size_t>(column - 1)].width;
}

std::int32_t ListView::GetColumnTextAlign(int column) const
{
    if (!IsReport() || column < 1 || column > static_cast<int>(columns_.size())) return -1;
    return columns_[static_cast<size_t>(column - 1)].textAlign;
}

std::string ListView::GetColumnTitle(int column) const
{
    if (!IsReport() || column < 1 || column > static_cast<int>(columns_.size())) return std::string();
    return columns_[static_cast<size_t>(column - 1)].title;
}

std::int32_t ListView::GetColumnTitleAlign(int column) const
{
    if (!IsReport() || column < 1 || column > static_cast<int>(columns_.size())) return -1;
    return columns_[static_cast<size_t>(column - 1)].titleAlign;
}

// The width is always set, the divider flag only when given, and a repaint follows unless redraw
// is 0.
int ListView::SetColumnProperty(int column, std::int32_t width, std::optional<std::int32_t> dividerShown,
                                std::optional<std::int32_t> redraw)
{
    if (!IsReport() || column < 1 || column > static_cast<int>(columns_.size())) return 0;
    ListViewColumn& c = columns_[static_cast<size_t>(column - 1)];
    c.width = width;
    if (dividerShown) c.dividerShown = *dividerShown;
    if (redraw.value_or(1) != 0) RequestRepaint();
    return 1;
}

int ListView::SetColumnTextAlign(int column, std::int32_t align, std::optional<std::int32_t> redraw)
{
    if (!IsReport() || column < 1 || column > static_cast<int>(columns_.size())) return 0;
    columns_[static_cast<size_t>(column - 1)].textAlign = align;
    if (redraw.value_or(1) != 0) RequestRepaint();
    return 1;
}

int ListView::SetColumnTitleAlign(int column, std::int32_t align, std::optional<std::int32_t> redraw)
{
    // Title alignment also needs the header shown, and only that header cell repaints.
    if (!IsReport() || !look_.headerShown || column < 1 || column > static_cast<int>(columns_.size())) return 0;
    columns_[static_cast<size_t>(column - 1)].titleAlign = align;
    if (RepaintUnlessOff(redraw)) RepaintHeaderCell(column);
    return 1;
}

int ListView::SetGridLineMode(std::int32_t mode, std::optional<std::int32_t> redraw)
{
    // Returns 1 even outside report view, where the mode is not stored.
    if (IsReport()) {
        look_.gridLineMode = mode;
        if (RepaintUnlessOff(redraw)) PaintWhole();
    }
    return 1;
}

int ListView::SetGridLineColor(std::int32_t colour, std::optional<std::int32_t> redraw)
{
    // The colour is refused while the grid line mode is 0.
    if (!IsReport() || look_.gridLineMode == 0) return 0;
    look_.gridLineColor = colour;
    if (RepaintUnlessOff(redraw)) PaintWhole();
    return 1;
}

int ListView::SetColumnTitle(int column, const std::string& title, const std::optional<ByteSet>& titleImage,
                             std::optional<std::int32_t> redraw)
{
    // Titles may be set in any view; the title image is kept when none is given.
    if (column < 1 || column > static_cast<int>(columns_.size())) return 0;
    ListViewColumn& c = columns_[static_cast<size_t>(column - 1)];
    c.title = title;
    if (titleImage) c.titleImage = *titleImage;
    if (RepaintUnlessOff(redraw)) RepaintHeaderCell(column);
    return 1;
}

// Only the given colours change, and no repaint follows.
int ListView::SetColors(std::optional<std::int32_t> hotRowColor, std::optional<std::int32_t> hotRowAlpha,
                        std::optional<std::int32_t> selectedRowColor, std::optional<std::int32_t> selectedRowAlpha,
                        std::optional<std::int32_t> iconItemBackColor, std::optional<std::int32_t> iconItemBackAlpha)
{
    if (hotRowColor) look_.hotRowColor = *hotRowColor;
    if (hotRowAlpha) look_.hotRowAlpha = *hotRowAlpha;
    if (selectedRowColor) look_.selectedRowColor = *selectedRowColor;
    if (selectedRowAlpha) look_.selectedRowAlpha = *selectedRowAlpha;
    if (iconItemBackColor) look_.iconItemBackColor = *iconItemBackColor;
    if (iconItemBackAlpha) look_.iconItemBackAlpha = *iconItemBackAlpha;
    return 1;
}

int ListView::SetAccentColor(std::int32_t colour)
{
    look_.accentColor = colour;
    return 1;
}

int ListView::SetTextColors(std::optional<std::int32_t> textColor, std::optional<std::int32_t> accentColor,
                            std::optional<std::int32_t> redraw)
{
    if (textColor) look_.textColor = *textColor;
    if (accentColor) look_.accentColor = *accentColor;
    if (RepaintUnlessOff(redraw)) RequestRepaint();
    return 1;
}

std::int32_t ListView::GetCellButtonCount(int column, int item) const
{
    // -1 for a bad column or a missing cell.
    if (column < 1 || column > GetColumnCount()) return -1;
    const ListViewCell* cell = FindCell(item, column);
    return cell ? cell->buttons.Count() : -1;
}

// The point is moved by GetOriginX and GetOriginY before the same hit tests that the mouse
// handlers call with message coordinates.
int ListView::GetRowAtPoint(int x, int y) const { return RowAtPoint(x + GetOriginX(), y + GetOriginY()); }

int ListView::GetColumnAtPoint(int x, int y) const { return ColumnAtPoint(x + GetOriginX(), y + GetOriginY()); }

int ListView::DeselectAll() { return ClearSelection(true); }

// A non-zero horizontal picks the horizontal bar, 0 the vertical one.
std::int32_t ListView::GetScrollMaximum(std::int32_t horizontal)
{
    return horizontal != 0 ? hScrollBar_.GetMaximum() : vScrollBar_.GetMaximum();
}

std::int32_t ListView::GetScrollPosition(std::int32_t horizontal)
{
    return horizontal != 0 ? hScrollBar_.Position() : vScrollBar_.Position();
}

ScrollBarPartRects ListView::GetScrollPartRects(std::int32_t horizontal)
{
    return horizontal != 0 ? hScrollBar_.GetPartRects() : vScrollBar_.GetPartRects();
}

} // namespace ks
