// The message-box pool and the front end every message box of the program goes through.
// ShowSkinMessageBox takes the first idle box of the pool and grows the pool by one box when all
// are busy (a box opened while another is modal, non-modal boxes still open), so boxes nest. The
// pool holds its boxes by pointer: a box never moves once made (its thunks point into it).
#pragma once
#include <windows.h>
#include <cstdint>
#include <memory>
#include <vector>

#include "gui/msgbox/MessageBoxOptions.h"
#include "gui/msgbox/SkinMessageBox.h"

namespace ks {

class MessageBoxPool {
public:
    // Starts with one box.
    MessageBoxPool();
    MessageBoxPool(const MessageBoxPool&) = delete;
    MessageBoxPool& operator=(const MessageBoxPool&) = delete;

    int Count() const { return static_cast<int>(boxes_.size()); }
    // Box at a 1-based position; null outside 1..Count().
    SkinMessageBox* At(int position);
    // Position of the first idle box, 0 when every box is busy.
    int FindIdle() const;
    // Appends a new box; its position (the new count).
    int Grow();

private:
    std::vector<std::unique_ptr<SkinMessageBox>> boxes_;
};

// The program's pool, made with its first box on first use; its boxes live until exit.
MessageBoxPool& GetMessageBoxPool();

// Position of the first idle box of the program's pool, 0 when every box is busy.
int FindIdleMessageBox();

// Shows a message box from the pool with these defaults over the box's own: alpha 230, rounded
// frame, text centred vertically, modal. Returns the pressed button's MessageBoxResult, -1
// (kResultNone) when the box closed without a button or is not modal, and -2 (kResultNotShown)
// when its window could not be made.
std::int32_t ShowSkinMessageBox(const MessageBoxOptions& options = {});

// ShowWindowAsync with both values.
void ShowWindowAsyncCall(HWND window, int showCommand);

} // namespace ks
