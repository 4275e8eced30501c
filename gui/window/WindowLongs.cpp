#include "gui/window/WindowLongs.h"

namespace ks {

namespace {

// The GetWindowLong index of a kind; 0 marks a kind outside 1 to 7.
int LongIndex(int kind)
{
    static const int kIndexes[] = {GWL_EXSTYLE, GWL_HINSTANCE, GWL_ID, GWL_STYLE, GWL_WNDPROC, GWL_HWNDPARENT, -26};
    return kind >= 1 && kind <= 7 ? kIndexes[kind - 1] : 0;
}

} // namespace

LONG GetWindowLongByKind(HWND window, int kind)
{
    const int index = LongIndex(kind);
    return index != 0 ? GetWindowLongA(window, index) : 0;
}

LONG SetWindowLongByKind(HWND window, LONG value, int kind)
{
    const int index = LongIndex(kind);
    return index != 0 ? SetWindowLongA(window, index, value) : 0;
}

} // namespace ks
