#include "gui/foundation/WindowRegistry.h"

#include "gui/foundation/Callbacks.h"
#include "gui/foundation/CommandCodes.h"
#include "gui/foundation/FocusFrame.h"
#include "gui/foundation/SkinLibrary.h"
#include "gui/foundation/WindowHelpers.h"
#include "gui/foundation/WindowProperties.h"

namespace ks {

WindowRecord* WindowRegistry::At(int index)
{
    if (index < 1 || index > Count()) return nullptr;
    return records_[static_cast<std::size_t>(index - 1)].get();
}

int WindowRegistry::Append()
{
    records_.push_back(std::make_unique<WindowRecord>());
    return Count();
}

int WindowRegistry::FindFree() const
{
    for (std::size_t i = 0; i < records_.size(); ++i)
        if (records_[i]->freeForReuse) return static_cast<int>(i + 1);
    return 0;
}

void WindowRegistry::Clear() { records_.clear(); }

WindowRegistry& GetWindowRegistry()
{
    static WindowRegistry* registry = new WindowRegistry();  // outlives every static object
    return *registry;
}

int FindFreeWindowRecord() { return GetWindowRegistry().FindFree(); }

int GetWindowIndex(HWND window)
{
    if (!window) return 0;
    const std::int32_t index = GetPropInt(window, kPropRegistryIndex);
    return index >= 1 && index <= GetWindowRegistry().Count() ? index : 0;
}

WindowRecord* FindWindowRecord(HWND window) { return GetWindowRegistry().At(GetWindowIndex(window)); }

ControlRecord* FindControlRecord(HWND window, int id)
{
    WindowRecord* record = FindWindowRecord(window);
    return record ? record->Control(id) : nullptr;
}

namespace {

// The window-procedure thunk of a live control, or null.
void* ControlProcThunk(HWND window, int id)
{
    WindowRecord* record = FindWindowRecord(window);
    if (!record || id < 1) return nullptr;
    const ControlRecord* control = record->Control(id);
    if (control && control->removed) return nullptr;
    return record->ControlThunk(kWindowProcThunk, id);
}

std::int32_t CallProcThunk(void* thunk, HWND window, std::uint32_t message, std::int32_t wParam, std::int32_t lParam,
                           std::optional<std::int32_t> firstValue)
{
    const std::int32_t args[4] = {firstValue.value_or(static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(window))),
                                  static_cast<std::int32_t>(message), wParam, lParam};
    return CallWithArgumentArray(thunk, args, 4);
}

} // namespace

std::int32_t SendToControlProc(int id, HWND window, std::uint32_t message, std::int32_t wParam, std::int32_t lParam,
                               std::optional<std::int32_t> firstValue)
{
    void* thunk = ControlProcThunk(window, id);
    if (!thunk) return -1;
    const std::int32_t result = CallProcThunk(thunk, window, message, wParam, lParam, firstValue);
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_MOUSEHOVER || message == WM_MOUSELEAVE) {
        // the registry may have changed while the control ran: look everything up again
        const int index = GetWindowIndex(window);
        WindowRecord* record = GetWindowRegistry().At(index);
        if (record && record->LiveControl(id) && HasFocusFrame(index, id)) {
            if (void* again = ControlProcThunk(window, id))
                CallProcThunk(again, window, kControlRepaint, 0, 0, firstValue);
        }
    }
    return result;
}

std::int32_t SendToWindowProc(HWND window, std::uint32_t message, std::int32_t wParam, std::int32_t lParam,
                              std::optional<std::int32_t> firstValue)
{
    WindowRecord* record = FindWindowRecord(window);
    if (!record || !record->windowProcThunk) return -1;
    return CallProcThunk(record->windowProcThunk, window, message, wParam, lParam, firstValue);
}

void SetCaptureControl(HWND window, int id, std::intptr_t cursor)
{
    if (cursor > 0)
        SetCursor(reinterpret_cast<HCURSOR>(cursor));
    else if (cursor == -1)
        SetCursor(SizeWeCursor() ? SizeWeCursor() : LoadCursorA(nullptr, IDC_SIZEWE));
    if (WindowRecord* record = FindWindowRecord(window)) record->captureControlId = id;
}

void ClearCaptureControl(HWND window)
{
    if (WindowRecord* record = FindWindowRecord(window)) record->captureControlId = 0;
}

int SetMouseCapture(HWND window, std::optional<int> cursorNumber, HWND classWindow)
{
    if (cursorNumber) {
        if (classWindow)
            SetClassLongPtrA(classWindow, GCLP_HCURSOR,
                             static_cast<LONG_PTR>(reinterpret_cast<std::intptr_t>(LoadCursorA(nullptr, IDC_ARROW))));
        else
            SetCursor(LoadStandardCursor(*cursorNumber));
    }
    const DWORD self = GetCurrentThreadId();
    const DWORD other = window ? GetWindowThreadProcessId(window, nullptr) : 0;
    AttachThreadInput(self, other, TRUE);
    if (window)
        SetCapture(window);
    else
        ReleaseCapture();
    return AttachThreadInput(self, other, FALSE) ? 1 : 0;
}

} // namespace ks
