// The caret keys of the edit box.
#include "gui/edit/TextEditBox.h"

namespace ks {

namespace {

// GetKeyState sets the high bit (0x8000) while the key is held down.
bool Down(int key) { return (GetKeyState(key) & 0x8000) != 0; }

} // namespace

void TextEditBox::OnKeyDown(UINT virtualKey)
{
    // Modifiers are read from the keyboard state when the key-down is handled; Ctrl and Shift held
    // together give kKeyCtrl | kKeyShift, and HandleKey tests each bit on its own.
    const int modifiers = (Down(VK_CONTROL) ? kKeyCtrl : 0) | (Down(VK_SHIFT) ? kKeyShift : 0) | (Down(VK_MENU) ? kKeyAlt : 0);
    HandleKey(virtualKey, modifiers);
}

void TextEditBox::HandleKey(UINT virtualKey, int modifiers)
{
    // A disabled box, or a caret on a line the model does not have, ignores every key.
    if (ControlDisabled() != 0 || !model_.ValidLine(caret_.paragraph, caret_.line)) return;
    const bool ctrl = (modifiers & kKeyCtrl) != 0;
    switch (virtualKey) {
    case VK_SHIFT:
        // Shift pressed alone marks the anchor, so a later Shift+arrow selects from where the
        // caret stood.
        anchor_ = caret_;
        return;
    case VK_END:
        if (ctrl) {
            // Paragraphs and lines count from 1, so each count is also the last index; Ctrl+End
            // goes to the end of the last line of the text.
            caret_.paragraph = model_.ParagraphCount();
            caret_.line = model_.Paragraph(caret_.paragraph).LineCount();
        }
        caret_.column = model_.Paragraph(caret_.paragraph).Line(caret_.line).charCount;
        break;
    case VK_HOME:
        if (ctrl) caret_.paragraph = caret_.line = 1;
        caret_.column = 0;
        break;
    case VK_LEFT:
        CaretLeft();
        break;
    case VK_UP:
        CaretUp();
        break;
    case VK_RIGHT:
        CaretRight(1);
        break;
    case VK_DOWN:
        CaretDown();
        break;
    case VK_BACK:
        // Editing and clipboard keys return before FinishCaretMove, so the selection is neither
        // extended nor cleared here.
        if (UserMayEdit()) BackspaceKey();
        return;
    case VK_DELETE:
        if (UserMayEdit()) DeleteKey();
        return;
    case 'A':
    case 'C':
    case 'V':
    case 'X':
        if (ctrl && !shortcutsDisabled_) {
            if (virtualKey == 'A') SelectAll();
            if (virtualKey == 'C') Copy();
            if (virtualKey == 'V') Paste();
            if (virtualKey == 'X') Cut();
        }
        return;
    default:
        return;
    }
    FinishCaretMove((modifiers & kKeyShift) != 0);
}

void TextEditBox::FinishCaretMove(bool shift)
{
    if (shift) {
        SelectFromAnchorTo(caret_.paragraph, caret_.line, caret_.column);
        if (ScrollIntoView(caret_.paragraph, caret_.line, caret_.column) == 0) PaintUnderCaret();
    } else {
        if (ClearSelection() == 1) Paint(kPaintAndPresent);
        ScrollIntoView(caret_.paragraph, caret_.line, caret_.column);
    }
    PlaceCaret(caret_.paragraph, caret_.line, caret_.column);
    caretShown_ = true;
    DrawCaret();
}

} // namespace ks
