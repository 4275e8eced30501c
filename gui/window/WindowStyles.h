// The style changes of attaching and binding windows, and the dialog-frame test.
#pragma once
#include <windows.h>

namespace ks {

// 1 when the style has WS_DLGFRAME (WS_CAPTION includes it).
int HasDialogFrameStyle(HWND window);

// The style every framed form loses when it becomes a borderless skinned window.
constexpr LONG kBorderlessStyle = 0x06020000;  // WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_MINIMIZEBOX
// Gives the window kBorderlessStyle when its style is one of the six framed form styles or has a
// minimise or maximise box; other windows are left alone. true when the style was changed.
bool MakeBorderless(HWND window);

// Adds WS_EX_LAYERED; with clickThrough also WS_EX_TRANSPARENT, unless the extended style already
// has either of the two.
void AddLayeredStyle(HWND window, bool clickThrough);
// Removes WS_EX_LAYERED.
void ClearLayeredStyle(HWND window);

// Makes the window a child of parent: a popup loses WS_POPUP and WS_CLIPCHILDREN, every window
// gains WS_CHILD, then SetParent.
void MakeChildWindow(HWND window, HWND parent);

} // namespace ks
