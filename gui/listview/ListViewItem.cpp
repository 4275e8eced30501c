/*
 * Gives ListViewItem a deep copy: the copy constructor clones the images block instead of sharing
 * it, and assignment builds a copy and moves it in. Images() hands out one shared all-zero block
 * until EditImages() creates the item's own on first write.
 */
#include "gui/listview/ListViewItem.h"

namespace ks {

ListViewItem::ListViewItem(const ListViewItem& other)
    : cell(other.cell), userValue(other.userValue), tooltipText(other.tooltipText), hover(other.hover),
      selected(other.selected), pressed(other.pressed), bounds(other.bounds), subItems(other.subItems),
      images_(other.images_ ? std::make_unique<ListViewItemImages>(*other.images_) : nullptr)
{
}

ListViewItem& ListViewItem::operator=(const ListViewItem& other)
{
    if (this != &other) *this = ListViewItem(other);
    return *this;
}

const ListViewItemImages& ListViewItem::Images() const
{
    static const ListViewItemImages none{};
    return images_ ? *images_ : none;
}

ListViewItemImages& ListViewItem::EditImages()
{
    if (!images_) images_ = std::make_unique<ListViewItemImages>();
    return *images_;
}

} // namespace ks
