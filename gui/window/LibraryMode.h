// Library-wide switches for a program that embeds the window library: a routine asked before the
// library shows, hides or moves a window attached to a host, and the library mode, in which the
// library's window classes carry the prefix "DLL_" (so they stand apart from the classes of the
// program that loaded it) and attached windows parented to a bare container window follow the
// host's corner. Both are off until a caller sets them.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>

namespace ks {

// What the library is about to do to an attached window.
enum class AttachedWindowChange : std::int32_t { Show = 0, Hide = 1, Move = 2 };

// Asked with the attached window and the change; a non-zero answer leaves that window unchanged.
using GlobalWindowCallbackProc = std::int32_t(__stdcall*)(HWND attached, std::int32_t change);

// Sets (or with nullptr clears) the routine; returns the one it replaces.
GlobalWindowCallbackProc SetGlobalWindowCallback(GlobalWindowCallbackProc callback);
GlobalWindowCallbackProc GlobalWindowCallback();

// true when the change may go ahead: no routine is set, or it answered 0.
bool AttachedWindowChangeAllowed(HWND attached, AttachedWindowChange change);

// Turns the library mode on or off; returns the previous setting.
bool SetDllMode(bool on);
bool DllMode();

// The name under which a library window class is registered: name itself, or "DLL_" + name in
// the library mode.
std::string LibraryWindowClassName(const std::string& name);

} // namespace ks
