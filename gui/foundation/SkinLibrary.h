// The library initialiser: GDI+, the small icon of the library's window classes, the shared
// cursors, the 20 skin images, the two shared frame lists, the shadow window class and the
// default font. Everything it makes lives until ReleaseSkinLibrary at exit.
#pragma once
#include <windows.h>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ks {

class ImageFrameList;

// Runs once at start-up, before the main form is loaded; returns 0. A later call replaces what
// an earlier one made and leaves no copy of it behind.
int InitSkinLibrary();

// Releases the skin images, the frame lists and the default font (the exit routine's part).
void ReleaseSkinLibrary();

// Registers a window class of the library (double clicks, redraw on resize, the library's
// small icon, the arrow cursor, the button-face background). When the name is taken, registers
// it again as the name followed by the procedure's address in decimal. registeredName receives
// the name actually registered (the given name when both fail). true when one registration worked.
bool RegisterSkinWindowClass(const std::string& name, WNDPROC procedure, std::string* registeredName = nullptr);

// The class name under which the shadow window class was registered ("FCckyy" unless that
// name was taken by another class).
const std::string& ShadowWindowClassName();

// Window messages that skinned windows forward to the control holding the mouse, the focused or
// the hot control; emptied by InitSkinLibrary. Only what IsForwardableMessage accepts is forwarded.
std::vector<std::uint32_t>& ForwardedMessages();

// false for the messages a skinned window never forwards to a control, whatever the list holds:
// the library's own window commands and control codes, and the standard messages that have a
// private meaning on the control path (WM_MOVE, WM_SIZE and WM_SHOWWINDOW as geometry and
// visibility requests, WM_DESTROY as the control's destruction).
bool IsForwardableMessage(std::uint32_t message);

// The 16 x 16 icon of the program's icon 129, or failing that its icon group "DEFAULT_ICON";
// null when the module has neither.
HICON LoadLibrarySmallIcon(HMODULE module);

HICON LibrarySmallIcon();
HCURSOR HandCursor();    // IDC_HAND
HCURSOR SizeWeCursor();  // IDC_SIZEWE

// The skin images as private byte sets, numbered 1 to 20 (empty before InitSkinLibrary).
std::array<std::vector<std::uint8_t>, 20>& SkinImages();
// Skin image number (1 to 20); an empty byte set for another number.
const std::vector<std::uint8_t>& SkinImage(int number);

// Skin image 6 cut at key colour 0xFF00FF: six 21 x 16 check-box glyphs.
ImageFrameList& CheckBoxFrames();
// Skin image 7 cut at key colour 0x7F007F: five 14 x 14 frames.
ImageFrameList& SmallStripFrames();

} // namespace ks
