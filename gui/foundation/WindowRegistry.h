// The registry of skinned windows and their controls, and direct dispatch to their objects.
//
// Registration is done by the library's calls below, never by hand:
//   int index = RegisterWindow(hwnd, windowObject);   // record + "Fc_lbID"; 0 on failure
//   (or ReserveWindowRecord(windowObject) first, when the index is needed before the window
//   exists, then RegisterWindow once it does; ReleaseWindowRecord(windowObject) undoes either)
//   int id = RegisterControl(hwnd, controlObject);    // control record; its 1-based id, 0 on failure
//   UnregisterControl(hwnd, id);                      // record marked removed, its place and id stay
//   UnregisterWindow(hwnd);                           // "Fc_lbID" removed, record free for reuse
// A reused window or control record starts clean (hooks, fonts, focus frame, draw context,
// modes, object pointers). Every registration gets a new serial (the record's `generation`),
// which the component keeps: a component reaches its record only while the serials match
// (Component::OwnWindowRecord / OwnControlRecord), so a component holding the index of a
// destroyed window or control never edits the record's next owner. A destroyed component
// unregisters itself, so the records never keep a pointer to a dead object.
//
// SendToControlProc and SendToWindowProc call the registered object's WindowProc directly (no
// thunk, no queue). Used on the user-interface thread only.
#pragma once
#include <windows.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gui/foundation/WindowRecord.h"

namespace ks {

class WindowRegistry {
public:
    // Number of records (free ones included).
    int Count() const { return static_cast<int>(records_.size()); }
    // Record at a 1-based index; null outside 1..Count().
    WindowRecord* At(int index);
    // Index of the first record marked free for reuse, 0 when none.
    int FindFree() const;
    // Forgets every record; at exit.
    void Clear();

private:
    friend int ReserveWindowRecord(Component& object);
    // Appends a fresh record and returns its index (the new Count()).
    int Append();
    std::vector<std::unique_ptr<WindowRecord>> records_;
};

// The library's global registry; created empty on first use, lives until Clear() at exit.
WindowRegistry& GetWindowRegistry();

// Index of the first record whose freeForReuse is set, 0 when none.
int FindFreeWindowRecord();

// Takes a record for a window object whose window does not exist yet: the first free record
// (reset to a fresh one) or a new one, holding the object, no window and no "Fc_lbID". The
// object is linked to it (id 0, window index, serial). Returns the index; an object that already
// holds a record waiting for its window gets that one.
int ReserveWindowRecord(Component& object);

// Registers a window with its object: the record the object reserved, else a record taken as
// ReserveWindowRecord does; stores the window, gives it its "Fc_lbID" and links the object
// (its handle, id 0, window index and serial). Returns the index; 0 when the window is not a
// window or already registered.
int RegisterWindow(HWND window, Component& object);

// Releases the window record the object holds (reserved or registered), as UnregisterWindow
// does; 1 when done, 0 when the object holds none.
int ReleaseWindowRecord(Component& object);

// Unregisters a window: removes "Fc_lbID", unlinks the window's object and every control object,
// releases the control records and marks the record free (a component keeps its last window
// index for reading, WindowIndex(), but reaches nothing through it). 1 when done, 0 when not
// registered.
int UnregisterWindow(HWND window);

// Registers a control object on a registered window: the first removed control record is reused
// (reset to a fresh one), else one is appended; the record gets the owner, its id, visible 1 and
// the object, and the object is linked (handle = owner window, id, window index, serial).
// Container, kind, bounds and the rest are the caller's to fill in. Returns the id; 0 when the
// window is not registered.
int RegisterControl(HWND window, Component& control);

// Unregisters control id of the window: the record is marked removed (its object unlinked, so it
// answers no id, container or bounds any more) and the id leaves the window's paint order and
// top list, which hold live registrations only (a later control may take the same id); the
// place stays, so other ids do not move. 1 when done, 0 when there is no such live control.
int UnregisterControl(HWND window, int id);

// Clears every record's pointer to the object (window and control objects) and unlinks
// it; a component's destructor calls this.
void ForgetComponent(Component& object);

// The window's "Fc_lbID" when it names a live record registered for this very window, else 0
// (a window carrying another window's number is not registered).
int GetWindowIndex(HWND window);
// The window's record, null when the window is not registered.
WindowRecord* FindWindowRecord(HWND window);
// Control id of the window's record; null for an unregistered window or an id outside the list.
ControlRecord* FindControlRecord(HWND window, int id);

// Calls control id's WindowProc at once with (firstValue or the window, message, wParam,
// lParam) and returns its answer; -1, with nothing called, when the window carries no
// "Fc_lbID", id is below 1 or beyond the control list, or the control is removed or has no
// object. After WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEHOVER or WM_MOUSELEAVE to a control whose
// focus frame is active the control also paints and presents itself (Paint with code 9).
std::int32_t SendToControlProc(int id, HWND window, std::uint32_t message, std::int32_t wParam = 0,
                               std::int32_t lParam = 0, std::optional<std::int32_t> firstValue = std::nullopt);

// Calls the window object's own WindowProc at once; -1 when the window is not registered or
// its record has no object.
std::int32_t SendToWindowProc(HWND window, std::uint32_t message, std::int32_t wParam = 0, std::int32_t lParam = 0,
                              std::optional<std::int32_t> firstValue = std::nullopt);

// Records control id as the window's mouse holder. A cursor above 0 becomes current; -1 makes
// the west-east sizing cursor current; other values leave the cursor alone.
void SetCaptureControl(HWND window, int id, std::intptr_t cursor = 0);
// Clears the window's mouse holder.
void ClearCaptureControl(HWND window);

// With a cursor number: sets the class cursor of classWindow to the arrow when classWindow is
// given, else makes standard cursor number current. Then attaches the thread's input to the
// window's thread, captures the mouse for the window (releases it for 0) and detaches again;
// returns the detaching call's result.
int SetMouseCapture(HWND window = nullptr, std::optional<int> cursorNumber = std::nullopt, HWND classWindow = nullptr);

} // namespace ks
