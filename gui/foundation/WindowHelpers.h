// Small helpers around the Windows user-interface functions: window state tests, clipping of
// child windows, standard cursors, a cursor from .cur bytes, values and texts at addresses.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/draw/LayeredHelpers.h"  // DeleteDcIfAny

namespace ks {

int IsWindowShown(HWND window);          // 1 when IsWindowVisible
int IsWindowValid(HWND window);          // 1 when IsWindow
int HasTransparentExStyle(HWND window);  // 1 when WS_EX_TRANSPARENT is set

// The window's rectangle relative to the client area of its parent.
RECT GetRectInParentClient(HWND window);

// Excludes every visible direct child window of the window from the DC's clip region; takes
// the window's DC (GetDC) when none is given, which the caller then releases. Returns the DC.
HDC ExcludeVisibleChildren(HWND window, HDC dc = nullptr);


// UnregisterClassA of the name for the program's own module.
BOOL UnregisterWindowClass(const std::string& className);

// Standard cursor by number: 1 cross, 2 help, 3 I-beam, 4 no, 5 size-all, 6 NE-SW, 7 N-S,
// 8 NW-SE, 9 W-E, 10 up arrow, 11 wait, 12 hand; any other number the arrow.
HCURSOR LoadStandardCursor(int number);

// A cursor from the bytes of a .cur file (its first image and hotspot); 0 when the bytes are
// not a cursor file or the image does not lie inside them.
HCURSOR CreateCursorFromCurBytes(const std::vector<std::uint8_t>& bytes);

// The address of the text's first character (not copied) and a text copied from an address.
std::intptr_t TextAddress(const std::string& text);
std::string TextFromAddress(std::intptr_t address);
// Address of a byte set's first byte; 0 when it is empty.
std::intptr_t ByteSetDataAddress(const std::vector<std::uint8_t>& bytes);

std::int32_t ReadByteAt(std::intptr_t address);   // unsigned 8-bit
std::int32_t ReadWordAt(std::intptr_t address);   // unsigned 16-bit
std::int32_t ReadDwordAt(std::intptr_t address);
std::intptr_t WriteDwordAt(std::intptr_t address, std::int32_t value);  // returns the address

// 1 for "真" and "1", 0 for anything else.
int ParseBoolText(const std::string& text);

} // namespace ks
