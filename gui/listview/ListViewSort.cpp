// Ordering the rows by the captions of one column. Whole rows move, with every cell, button,
// image, colour, value and state they hold, and every row index the list remembers (focus,
// anchor, hover, selection, the hot and pressed cells) follows its row.
#include "gui/listview/ListView.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace ks {
namespace {

// Byte order: unsigned bytes up to the first difference; a prefix sorts first.
bool ByteLess(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    const int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
    return c != 0 ? c < 0 : a.size() < b.size();
}

} // namespace

void ListView::RemapRows(const std::vector<int>& newIndexOfOld)
{
    const int count = static_cast<int>(newIndexOfOld.size());
    auto remap = [&](std::int32_t& row) {
        if (row >= 1 && row <= count) row = newIndexOfOld[static_cast<size_t>(row - 1)];
    };
    ListViewTracking& t = tracking_;
    for (std::int32_t* row : {&t.focusedItem, &t.previousFocusedItem, &t.anchorItem, &t.pointerRow, &t.hoverRow})
        remap(*row);
    for (ListViewCellRef* ref : {&t.hotCell, &t.hitCell, &t.pressedCell}) remap(ref->item);
    for (std::int32_t& entry : t.selectedItems) remap(entry);
    remap(edit_.item);
}

int ListView::SortByColumn(int column, std::int32_t order, bool repaint)
{
    if (column < 1 || (column > 1 && column > GetColumnCount())) return 0;
    const int count = GetItemCount();
    auto key = [&](int index) -> const std::string& {
        static const std::string none;
        const ListViewItem& item = items_[static_cast<size_t>(index)];
        if (column == 1) return item.cell.caption;
        const size_t sub = static_cast<size_t>(column - 2);
        return sub < item.subItems.size() ? item.subItems[sub].caption : none;
    };
    std::vector<int> byKey(static_cast<size_t>(count));
    std::iota(byKey.begin(), byKey.end(), 0);
    if (order == 1)
        std::stable_sort(byKey.begin(), byKey.end(), [&](int a, int b) { return ByteLess(key(b), key(a)); });
    else
        std::stable_sort(byKey.begin(), byKey.end(), [&](int a, int b) { return ByteLess(key(a), key(b)); });

    if (std::is_sorted(byKey.begin(), byKey.end())) {
        // already in that order: no row moves, and a paint running meanwhile (a draw hook may
        // sort) goes on with the rows it holds
        LayoutView();
        if (repaint) RequestRepaint();
        return 1;
    }

    RowsReshaped();
    std::vector<ListViewItem> sorted;
    sorted.reserve(static_cast<size_t>(count));
    std::vector<int> newIndexOfOld(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        const int old = byKey[static_cast<size_t>(k)];
        sorted.push_back(std::move(items_[static_cast<size_t>(old)]));
        newIndexOfOld[static_cast<size_t>(old)] = k + 1;
    }
    items_ = std::move(sorted);
    RemapRows(newIndexOfOld);
    LayoutView();  // the rectangles follow the new order
    if (repaint) RequestRepaint();
    return 1;
}

} // namespace ks
