// ListViewEditState: the in-place edit of a report cell as the list view remembers it. Items and
// columns count from 1; they and the original text keep their values after the edit ends.
#pragma once
#include <cstdint>
#include <string>

namespace ks {

struct ListViewEditState {
    std::int32_t item = 0;
    std::int32_t column = 0;
    std::string originalText;     // the cell's shown text when the edit began
    bool commitOnScroll = false;  // a move of the list's scroll bars commits the edit first
    bool open = false;            // an edit is open (the editor shows over the cell)
    std::uint32_t serial = 0;     // counts the edits begun and ended
};

} // namespace ks
