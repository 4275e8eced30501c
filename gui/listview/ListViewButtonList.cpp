#include "gui/listview/ListViewButtonList.h"

namespace ks {
namespace {

const ListViewCellButton& ZeroButton()
{
    static const ListViewCellButton zero{};
    return zero;
}

} // namespace

ListViewButtonList::ListViewButtonList(const ListViewButtonList& other)
    : list_(other.list_ ? std::make_unique<std::vector<ListViewCellButton>>(*other.list_) : nullptr),
      placeholder_(other.placeholder_)
{
}

ListViewButtonList& ListViewButtonList::operator=(const ListViewButtonList& other)
{
    if (this != &other) *this = ListViewButtonList(other);
    return *this;
}

std::vector<ListViewCellButton>& ListViewButtonList::Records()
{
    if (!list_) list_ = std::make_unique<std::vector<ListViewCellButton>>();
    return *list_;
}

const ListViewCellButton& ListViewButtonList::operator[](int index) const
{
    if (!list_) return ZeroButton();
    return (*list_)[static_cast<size_t>(index - 1)];
}

ListViewCellButton& ListViewButtonList::Edit(int index)
{
    if (!list_ && placeholder_) {
        Records().emplace_back();
        placeholder_ = false;
    }
    return (*list_)[static_cast<size_t>(index - 1)];
}

bool ListViewButtonList::OnlyPlaceholder() const
{
    if (!list_) return placeholder_;
    return list_->size() == 1 && list_->front().inUse == 0;
}

int ListViewButtonList::Append()
{
    if (!list_ && placeholder_) {
        Records().emplace_back();
        placeholder_ = false;
    }
    Records().emplace_back();
    return static_cast<int>(list_->size());
}

void ListViewButtonList::Remove(int index)
{
    if (!list_) {
        placeholder_ = false;
        return;
    }
    list_->erase(list_->begin() + (index - 1));
    // the last record gone: no records, as after Clear
    if (list_->empty()) list_.reset();
}

void ListViewButtonList::Clear()
{
    list_.reset();
    placeholder_ = false;
}

} // namespace ks
