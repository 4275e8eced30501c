// ListCellEditor: the text edit box a report list places over one of its cells to edit it in
// place. It is a plain single-line TextEditBox that also tells its list about the keys and the
// focus change that end an edit: Enter commits, Esc cancels and losing the focus commits. The
// handlers the list's caller installed on the box hear each of these first.
//
// The editor knows its list only as the host of the edit (ListCellEditHost).
#pragma once
#include <windows.h>
#include <cstdint>

#include "gui/edit/TextEditBox.h"

namespace ks {

// What the editor asks of the list whose cell it edits.
class ListCellEditHost {
public:
    // Changes whenever an edit begins or ends.
    virtual std::uint32_t EditSerial() const = 0;
    virtual bool IsEditing() const = 0;
    virtual void CommitEdit() = 0;
    virtual void CancelEdit() = 0;

protected:
    ~ListCellEditHost() = default;
};

class ListCellEditor : public TextEditBox {
public:
    explicit ListCellEditor(ListCellEditHost& host) : host_(host) {}

    std::int32_t WindowProc(HWND first, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    ListCellEditHost& host_;
};

} // namespace ks
