// ListViewCellRef: names a part of a cell: the item (or an item hit-test code), the column, the
// button of that cell (0 none) and 1 when the button's image was meant, 0 the button itself.
#pragma once
#include <cstdint>

namespace ks {

struct ListViewCellRef {
    std::int32_t item = 0;
    std::int32_t column = 0;
    std::int32_t button = 0;
    std::int32_t onImage = 0;

    bool operator==(const ListViewCellRef&) const = default;
};

} // namespace ks
