// Plain settings of the list view that its pointer handling, layouts and painters read. None of
// them lays out or repaints: a new value shows with the next layout or paint.
#include "gui/listview/ListView.h"

namespace ks {

std::int32_t ListView::GetMouseColumn(std::int32_t which) const
{
    // 1 gives the column of the last press; any other value gives the column under the pointer at
    // the last move.
    return which == 1 ? tracking_.pressColumn : tracking_.moveColumn;
}

std::int32_t ListView::GetMouseItem(std::int32_t which) const
{
    // Any nonzero value gives the focused item. 0 gives the row under the pointer, which may lie
    // outside 1..count.
    return which != 0 ? tracking_.focusedItem : tracking_.pointerRow;
}

// The positions recorded by the last paint, not read from the bars.
std::int32_t ListView::GetHScrollPos() const { return paintState_.lastHScrollPos; }
std::int32_t ListView::GetVScrollPos() const { return paintState_.lastVScrollPos; }

ByteSet ListView::GetCellImage(int item, int column) const
{
    // Column 1 and out-of-range columns give an empty set.
    if (column < 2 || column > GetColumnCount()) return {};
    const ListViewCell* cell = FindCell(item, column);
    return cell ? cell->Image() : ByteSet{};
}

int ListView::SetItemBadge(int item, const std::optional<ByteSet>& image, const std::optional<ByteSet>& hotImage,
                          const std::optional<ByteSet>& pressedImage, std::optional<POINT> offset,
                          std::optional<std::int32_t> underCaption)
{
    if (item < 1 || item > GetItemCount()) return 0;
    ListViewItemImages& images = items_[static_cast<size_t>(item - 1)].EditImages();
    if (image) images.badgeImage = *image;
    if (hotImage) images.badgeHotImage = *hotImage;
    if (pressedImage) images.badgePressedImage = *pressedImage;
    if (offset) images.badgeOffset = *offset;
    if (underCaption) images.badgeUnderCaption = *underCaption;
    // Only the given parts change. The state always returns to 0, and the badge is measured again
    // so the pointer test uses its new size.
    images.badgeState = 0;
    MeasureBadge(images);
    return 1;
}

std::int32_t ListView::ItemBackColor(int item, std::optional<std::int32_t> colour)
{
    // 0 for an item out of range. Otherwise it stores the colour when one is given and returns the
    // stored value either way.
    if (item < 1 || item > GetItemCount()) return 0;
    ListViewCell& cell = items_[static_cast<size_t>(item - 1)].cell;
    if (colour) cell.EditStyle().backColor = *colour;
    return cell.Style().backColor;
}

void ListView::SetIconSpacing(std::int32_t adjust, std::optional<std::int32_t> spacingY, std::optional<std::int32_t> adds)
{
    look_.iconSpacingAdjust = adjust;
    // A spacing of 0 is stored as 1.
    if (spacingY) look_.iconSpacingY = *spacingY == 0 ? 1.0f : static_cast<float>(*spacingY);
    if (adds) look_.iconSpacingAdds = *adds;
}

void ListView::SetContentOrigin(std::int32_t left, std::int32_t top)
{
    look_.marginLeft = left;
    look_.marginTop = top;
}

int ListView::ColumnsOverflow()
{
    // Widths are summed in 64 bits. The result is 1 only when the total exceeds the control's
    // width.
    long long total = 0;
    for (const ListViewColumn& c : columns_) total += c.width;
    return total > ControlWidth() ? 1 : 0;
}

void ListView::SetIconFrame(std::optional<std::int32_t> colour, std::optional<std::int32_t> alpha)
{
    if (colour) look_.iconFrameColor = *colour;
    if (alpha) look_.iconFrameAlpha = *alpha;
}

namespace {

void Adjust(RectF32& r, std::optional<std::int32_t> x, std::optional<std::int32_t> y, std::optional<std::int32_t> width,
            std::optional<std::int32_t> height)
{
    // Only the given fields change; the others keep their values.
    if (x) r.x = static_cast<float>(*x);
    if (y) r.y = static_cast<float>(*y);
    if (width) r.width = static_cast<float>(*width);
    if (height) r.height = static_cast<float>(*height);
}

} // namespace

void ListView::SetImagePlacement(std::optional<std::int32_t> x, std::optional<std::int32_t> y,
                                 std::optional<std::int32_t> width, std::optional<std::int32_t> height)
{
    Adjust(look_.imagePlacement, x, y, width, height);
}

void ListView::SetCaptionPlacement(std::optional<std::int32_t> x, std::optional<std::int32_t> y,
                                   std::optional<std::int32_t> width, std::optional<std::int32_t> height)
{
    Adjust(look_.captionPlacement, x, y, width, height);
}

int ListView::SetCellProgressMax(int item, int column, std::int32_t maximum)
{
    // a bar of no value would divide by zero when drawn, as the bar's own setter says
    if (maximum < 1) return 0;
    ListViewCell* cell = const_cast<ListViewCell*>(ProgressCell(item, column));
    if (!cell || !cell->Progress().present) return 0;
    cell->EditProgress().maximum = maximum;
    return 1;
}

RectF32 ListView::GetColumnRect(int column) const
{
    // An empty rect outside report view or for an out-of-range column.
    if (!IsReport() || column < 1 || column > static_cast<int>(columns_.size())) return {};
    return columns_[static_cast<size_t>(column - 1)].headerRect;
}

std::int32_t ListView::FullRowHighlight(std::optional<std::int32_t> value)
{
    // Without a value this only reads. A value of 0 makes the hover look follow the column, which
    // OnMouseMove repaints as that column changes.
    if (value) look_.wholeRowHover = *value;
    return look_.wholeRowHover;
}

} // namespace ks
