// ListViewButtonList: the buttons of one cell, 1-based. A new cell holds one placeholder (a
// button record with every field zero and inUse 0) that is counted like a button; it costs
// nothing until something writes to it, so a row of many cells stays small: the list is one
// pointer, null while it stands for the untouched placeholder.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "gui/listview/ListViewCellButton.h"

namespace ks {

class ListViewButtonList {
public:
    // With the placeholder (a new cell) or empty.
    explicit ListViewButtonList(bool withPlaceholder = true)
        : list_(withPlaceholder ? nullptr : std::make_unique<std::vector<ListViewCellButton>>())
    {
    }
    ListViewButtonList(const ListViewButtonList& other);
    ListViewButtonList& operator=(const ListViewButtonList& other);
    ListViewButtonList(ListViewButtonList&&) noexcept = default;
    ListViewButtonList& operator=(ListViewButtonList&&) noexcept = default;

    // Number of records, the placeholder included.
    int Count() const { return !list_ ? 1 : static_cast<int>(list_->size()); }
    bool Contains(int index) const { return index >= 1 && index <= Count(); }
    // Record index (1 ... Count()); the untouched placeholder reads as a zero record.
    const ListViewCellButton& operator[](int index) const;
    // Record index for writing (1 ... Count()); the placeholder becomes a real record.
    ListViewCellButton& Edit(int index);
    // False while the list is empty or holds only the untouched placeholder.
    bool HasRecords() const { return list_ && !list_->empty(); }
    // True when the list holds exactly one record and it is not in use (the placeholder, touched or not).
    bool OnlyPlaceholder() const;
    // Appends a zero record; its index.
    int Append();
    // Removes record index (1 ... Count()); the later ones move up.
    void Remove(int index);
    // No records, no placeholder.
    void Clear();

private:
    // The records; the untouched placeholder becomes a real zero record first.
    std::vector<ListViewCellButton>& Records();

    // The records; null stands for the untouched placeholder (one zero record).
    std::unique_ptr<std::vector<ListViewCellButton>> list_;
};

} // namespace ks
