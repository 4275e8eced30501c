// ListCellEditor: the text edit box a report list places over one of its cells to edit it in
// place. It is a plain single-line TextEditBox that also tells its list about the keys and the
// focus change that end an edit: Enter commits, Esc cancels and losing the focus commits. The
// handlers the list's caller installed on the box hear each of these first.
#pragma once
#include <windows.h>
#include <cstdint>

#include "gui/edit/TextEditBox.h"

namespace ks {

class ListView;

class ListCellEditor : public TextEditBox {
public:
    explicit ListCellEditor(ListView& list) : list_(list) {}

    std::int32_t WindowProc(HWND first, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    ListView& list_;
};

} // namespace ks
