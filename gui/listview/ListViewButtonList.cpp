/*
 * Keeps a cell's buttons behind one pointer that is null for the untouched placeholder: reads
 * return a shared zero record while nothing is stored, and every write path first calls Records to
 * turn that null into a one-record vector.
 */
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
    : list_(other.list_ ? std::make_unique<std::vector<ListViewCellButton>>(*other.list_) : nullptr)
{
}

ListViewButtonList& ListViewButtonList::operator=(const ListViewButtonList& other)
{
    if (this != &other) *this = ListViewButtonList(other);
    return *this;
}

std::vector<ListViewCellButton>& ListViewButtonList::Records()
{
    if (!list_) list_ = std::make_unique<std::vector<ListViewCellButton>>(1);
    return *list_;
}

const ListViewCellButton& ListViewButtonList::operator[](int index) const
{
    if (!list_ || list_->empty()) return ZeroButton();
    return (*list_)[static_cast<size_t>(index - 1)];
}

ListViewCellButton& ListViewButtonList::Edit(int index) { return Records()[static_cast<size_t>(index - 1)]; }

bool ListViewButtonList::OnlyPlaceholder() const
{
    if (!list_) return true;
    return list_->size() == 1 && list_->front().inUse == 0;
}

int ListViewButtonList::Append()
{
    // An untouched list becomes one zero record first, so the new record gets index 2 and the
    // placeholder keeps index 1.
    Records().emplace_back();
    return static_cast<int>(list_->size());
}

void ListViewButtonList::Remove(int index)
{
    std::vector<ListViewCellButton>& records = Records();
    records.erase(records.begin() + (index - 1));
}

// An empty vector, not null: Count then gives 0 instead of the placeholder's 1.
void ListViewButtonList::Clear() { list_ = std::make_unique<std::vector<ListViewCellButton>>(); }

} // namespace ks
