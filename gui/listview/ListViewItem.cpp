#include "gui/listview/ListViewItem.h"

namespace ks {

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
