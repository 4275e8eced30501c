// The registry of skinned windows and their controls, and direct dispatch into their window
// procedures. A registered window carries its 1-based registry position in "Fc_lbID"; a control
// is addressed by (window handle, control id). Used on the user-interface thread only.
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
    // Appends a fresh record and returns its index (the new Count()).
    int Append();
    // Index of the first record marked free for reuse, 0 when none.
    int FindFree() const;
    // Releases every record (thunks included); at exit.
    void Clear();

private:
    std::vector<std::unique_ptr<WindowRecord>> records_;
};

// The library's global registry; created empty on first use, lives until Clear() at exit.
WindowRegistry& GetWindowRegistry();

// Index of the first record whose freeForReuse is set, 0 when none.
int FindFreeWindowRecord();

// The window's "Fc_lbID" when it lies within 1..Count(), else 0.
int GetWindowIndex(HWND window);
// The window's record, null when the window is not registered.
WindowRecord* FindWindowRecord(HWND window);
// Control id of the window's record; null for an unregistered window or an id outside the list.
ControlRecord* FindControlRecord(HWND window, int id);

// Calls control id's window-procedure thunk at once with (firstValue or the window, message,
// wParam, lParam) and returns its answer; -1, with nothing called, when the window carries no
// "Fc_lbID", id is below 1 or beyond the control list, or the control has no thunk. After
// WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEHOVER or WM_MOUSELEAVE to a control whose focus frame is
// active it also sends that control ControlCommand 97546 (repaint).
std::int32_t SendToControlProc(int id, HWND window, std::uint32_t message, std::int32_t wParam = 0,
                               std::int32_t lParam = 0, std::optional<std::int32_t> firstValue = std::nullopt);

// Calls the window object's own window-procedure thunk at once; -1 when the window is not
// registered or its record has no thunk.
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
