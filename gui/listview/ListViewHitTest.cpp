// What lies under a point of the list: the row (or the header band and its dividers), the column,
// a cell button, a button image and the first cell's painted image. Points come in the owner
// window's client coordinates; every rectangle here is in control coordinates. Float rectangles
// hold both edges (tolerance 1e-7), int rectangles are inclusive on all four sides.
#include "gui/listview/ListView.h"

namespace ks {
namespace {

constexpr float kTolerance = 1e-7f;

bool InSpan(float p, float start, float length) { return p - start >= -kTolerance && p - (start + length) <= kTolerance; }
bool InRect(const RectF32& r, float x, float y) { return InSpan(x, r.x, r.width) && InSpan(y, r.y, r.height); }
bool InRect(const RECT& r, int x, int y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }

} // namespace

int ListView::RowAtPoint(int windowX, int windowY, std::int32_t* divider) const
{
    const RECT bounds = GetBounds();
    const int x = windowX - bounds.left, y = windowY - bounds.top;
    std::int32_t ignored = 0;
    std::int32_t& column = divider ? *divider : ignored;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);

    if (IsReport() && look_.headerShown) {
        const float bandBottom = static_cast<float>(look_.marginTop + look_.headerHeight);
        const bool inBand = fy - bandBottom <= kTolerance;
        if (y > look_.marginTop && inBand) {
            for (size_t c = 0; c < columns_.size(); ++c) {
                const RectF32& r = columns_[c].headerRect;
                const float right = r.x + r.width;
                if (InSpan(fx, right - 3, 3)) {
                    column = static_cast<std::int32_t>(c + 1);
                    return -2;
                }
            }
        }
        if (inBand) {
            column = 0;
            return -1;
        }
    }
    const int first = viewport_.firstVisibleItem, last = viewport_.lastVisibleItem;
    const int count = last - first + (last > 0 ? 1 : 0);
    for (int i = 1; i <= count; ++i) {
        const int index = first + i - 1;
        if (index < 1 || index > GetItemCount()) break;
        if (InRect(items_[static_cast<size_t>(index - 1)].cell.rect, fx, fy)) return index;
    }
    column = 0;
    return 0;
}

int ListView::ColumnAtPoint(int windowX, int windowY) const
{
    if (!IsReport()) return 0;
    const int row = RowAtPoint(windowX, windowY);
    const RECT bounds = GetBounds();
    const float x = static_cast<float>(windowX - bounds.left), y = static_cast<float>(windowY - bounds.top);
    if (row < 1) {
        for (size_t c = 0; c < columns_.size(); ++c)
            if (InRect(columns_[c].headerRect, x, y)) return static_cast<int>(c + 1);
        return 0;
    }
    const ListViewItem& item = items_[static_cast<size_t>(row - 1)];
    RectF32 first = item.cell.rect;
    first.width = columns_.empty() ? 0.0f : static_cast<float>(columns_[0].width);
    if (InRect(first, x, y)) return 1;
    for (size_t k = 0; k < item.subItems.size(); ++k)
        if (InRect(item.subItems[k].rect, x, y)) return static_cast<int>(k + 2);
    return 0;
}

namespace {

// The first button of the item's cells, column by column and in button order, that hit accepts.
template <typename Hit>
bool FindCellButton(const ListView& list, int item, Hit hit, std::int32_t& column, std::int32_t& button)
{
    for (int c = 1; c <= list.GetColumnCount(); ++c) {
        const ListViewCell* cell = list.FindCell(item, c);
        if (!cell) continue;
        for (int j = 1; j <= cell->buttons.Count(); ++j)
            if (hit(cell->buttons[j])) {
                column = c;
                button = j;
                return true;
            }
    }
    return false;
}

} // namespace

int ListView::HitCellButton(int item, int windowX, int windowY, std::int32_t& column) const
{
    if (item < 1 || item > GetItemCount()) return 0;
    const RECT bounds = GetBounds();
    const int x = windowX - bounds.left, y = windowY - bounds.top;
    std::int32_t button = 0;
    const auto on = [&](const ListViewCellButton& b) { return b.inUse != 0 && InRect(b.rect, x, y); };
    if (!FindCellButton(*this, item, on, column, button)) return 0;
    return FindCell(item, column)->buttons[button].hidden == 0 ? button : 0;
}

int ListView::HitButtonImage(int item, std::int32_t& column, std::int32_t& button, int windowX, int windowY) const
{
    if (item < 1 || item > GetItemCount()) return 0;
    const RECT bounds = GetBounds();
    const int x = windowX - bounds.left, y = windowY - bounds.top;
    const auto on = [&](const ListViewCellButton& b) {
        return b.inUse != 0 && b.hidden == 0 && b.hasImage != 0 && InRect(b.imageRect, x, y);
    };
    return FindCellButton(*this, item, on, column, button) ? 1 : 0;
}

int ListView::PointInItem(int item, int windowX, int windowY) const
{
    if (item < 1 || item > GetItemCount()) return 0;
    const RECT& r = items_[static_cast<size_t>(item - 1)].bounds;
    // a row not painted yet, or whose first cell has no image, has no image to be on
    if (r.right <= r.left || r.bottom <= r.top) return 0;
    const RECT bounds = GetBounds();
    return InRect(r, windowX - bounds.left, windowY - bounds.top) ? 1 : 0;
}

} // namespace ks
