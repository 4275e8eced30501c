#include "gui/listview/ListViewButtonList.h"

namespace ks {
namespace {

const ListViewCellButton& ZeroButton()
{
    static const ListViewCellButton zero{};
    return zero;
}

} // namespace

const ListViewCellButton& ListViewButtonList::operator[](int index) const
{
    if (list_.empty()) return ZeroButton();
    return list_[static_cast<size_t>(index - 1)];
}

ListViewCellButton& ListViewButtonList::Edit(int index)
{
    if (list_.empty() && placeholder_) {
        list_.emplace_back();
        placeholder_ = false;
    }
    return list_[static_cast<size_t>(index - 1)];
}

bool ListViewButtonList::OnlyPlaceholder() const
{
    if (list_.empty()) return placeholder_;
    return list_.size() == 1 && list_.front().inUse == 0;
}

int ListViewButtonList::Append()
{
    if (list_.empty() && placeholder_) {
        list_.emplace_back();
        placeholder_ = false;
    }
    list_.emplace_back();
    return static_cast<int>(list_.size());
}

void ListViewButtonList::Remove(int index)
{
    if (list_.empty() && placeholder_) {
        placeholder_ = false;
        return;
    }
    list_.erase(list_.begin() + (index - 1));
}

void ListViewButtonList::Clear()
{
    list_.clear();
    placeholder_ = false;
}

} // namespace ks
