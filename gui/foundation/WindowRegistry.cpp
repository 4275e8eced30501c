/*
 * Keeps a 1-based table of window records, each holding a list of control records, and links
 * component objects to them. A window finds its record through an integer window property, which
 * counts only when the record stores that same handle. A component reaches its record only while
 * its stored serial equals the record's generation. Each new registration draws a fresh serial
 * from NextSerial, so stale links stop matching. Only Clear drops records; a released window
 * record is reset and marked free for reuse, and a removed control keeps its slot so other ids
 * stay put. Dispatch functions look the object up and call its WindowProc directly, and the
 * capture helpers set cursors and mouse capture.
 */
#include "gui/foundation/WindowRegistry.h"

#include "gui/foundation/CommandCodes.h"
#include "gui/foundation/Component.h"
#include "gui/foundation/DrawLayerLinks.h"
#include "gui/foundation/FocusFrame.h"
#include "gui/foundation/SkinLibrary.h"
#include "gui/foundation/Cursors.h"
#include "gui/foundation/WindowProperties.h"

namespace ks {

WindowRecord* WindowRegistry::At(int index)
{
    // Index 1 maps to records_[0]; 0 and negatives give null, and callers rely on this to treat 0
    // as "not registered".
    if (index < 1 || index > Count()) return nullptr;
    return records_[static_cast<std::size_t>(index - 1)].get();
}

int WindowRegistry::Append()
{
    records_.push_back(std::make_unique<WindowRecord>());
    // The new record's index is the new size, e.g. three records, append, index 4.
    return Count();
}

int WindowRegistry::FindFree() const
{
    for (std::size_t i = 0; i < records_.size(); ++i)
        if (records_[i]->freeForReuse) return static_cast<int>(i + 1);
    return 0;
}

void WindowRegistry::Clear()
{
    for (std::size_t i = 0; i < records_.size(); ++i) {
        WindowRecord& record = *records_[i];
        // Only live records with a window carry a property to remove; free and reserved ones are
        // simply dropped by the clear below.
        if (!record.freeForReuse && record.windowHandle) UnregisterWindow(record.windowHandle);
    }
    records_.clear();
}

WindowRegistry& GetWindowRegistry()
{
    static WindowRegistry* registry = [] {
        InstallDrawLayerLinks();  // drawing reads the registry from the moment it exists
        return new WindowRegistry();  // outlives every static object
    }();
    return *registry;
}

int FindFreeWindowRecord() { return GetWindowRegistry().FindFree(); }

// The component's side of a registration.
struct ComponentLinker {
    // Writes every link field at once; registration is the serial that IsLinkedTo later compares
    // against a record's generation.
    static void Link(Component& object, HWND window, int id, int windowIndex, std::uint32_t serial)
    {
        object.windowHandle = window;
        object.id = id;
        object.windowIndex = windowIndex;
        object.registration = serial;
    }
    // The index stays for reading (WindowIndex); without the serial it reaches nothing.
    static void Unlink(Component& object) { object.registration = 0; }
    static bool IsLinkedTo(const Component& object, std::uint32_t serial)
    {
        // A zero serial never counts as a link, even on a component whose registration is also 0.
        return serial != 0 && object.registration == serial;
    }
};

namespace {

std::uint32_t NextSerial()
{
    static std::uint32_t serial = 0;
    // On wrap-around, 0xFFFFFFFF plus one gives 0, which is skipped to 1.
    if (++serial == 0) ++serial;  // 0 stands for "not registered"
    return serial;
}

void UnlinkControl(ControlRecord& control)
{
    // The component is unlinked only if it still carries this record's serial; if it was
    // registered again since, that newer link stays. The record's pointer is cleared either way.
    if (control.controlObject && ComponentLinker::IsLinkedTo(*control.controlObject, control.generation))
        ComponentLinker::Unlink(*control.controlObject);
    control.controlObject = nullptr;
}

} // namespace

int ReserveWindowRecord(Component& object)
{
    // A window object (id 0) whose record has no window yet keeps that index and serial instead of
    // taking a second record.
    if (WindowRecord* held = object.OwnWindowRecord(); held && object.GetId() == 0 && !held->windowHandle)
        return object.WindowIndex();  // already holds a record waiting for its window
    WindowRegistry& registry = GetWindowRegistry();
    int index = registry.FindFree();
    if (index == 0) index = registry.Append();
    WindowRecord* record = registry.At(index);
    *record = WindowRecord{};  // a reused record starts clean
    record->generation = NextSerial();
    record->windowObject = &object;
    // Id 0 marks a window object rather than a control.
    ComponentLinker::Link(object, object.GetHandle(), 0, index, record->generation);
    return index;
}

int RegisterWindow(HWND window, Component& object)
{
    // Rejects null or dead handles and a window that already has a live record, so a second
    // registration of the same window returns 0.
    if (!window || !IsWindow(window) || GetWindowIndex(window) != 0) return 0;
    WindowRecord* held = object.GetId() == 0 ? object.OwnWindowRecord() : nullptr;
    // A held record counts as reserved when it has no window yet or already has this one;
    // otherwise a fresh record is taken.
    const bool reserved = held && (!held->windowHandle || held->windowHandle == window);
    const int index = reserved ? object.WindowIndex() : ReserveWindowRecord(object);
    WindowRecord* record = GetWindowRegistry().At(index);
    record->windowHandle = window;
    // GetWindowIndex reads this number back and accepts it only while the record still names this
    // window.
    SetPropInt(window, kPropRegistryIndex, index);
    ComponentLinker::Link(object, window, 0, index, record->generation);
    return index;
}

namespace {

// Unlinks every object of the record and leaves it free for the next window.
void ReleaseRecord(WindowRecord& record)
{
    // Controls are unlinked before the reset below wipes their records and object pointers.
    for (auto& control : record.controls)
        if (control) UnlinkControl(*control);
    if (record.windowObject && ComponentLinker::IsLinkedTo(*record.windowObject, record.generation))
        ComponentLinker::Unlink(*record.windowObject);
    // the composed image goes with the record: the property must not name it after
    if (record.windowHandle && record.composedImage) RemovePropA(record.windowHandle, kPropComposedDc);
    // The generation survives the reset; freeForReuse is what lets FindFree hand the record out,
    // and reuse draws a new serial.
    const std::uint32_t generation = record.generation;
    record = WindowRecord{};
    record.generation = generation;
    record.freeForReuse = 1;
}

} // namespace

int UnregisterWindow(HWND window)
{
    const int index = GetWindowIndex(window);
    WindowRecord* record = GetWindowRegistry().At(index);
    // The record must be live and owned by this very window; an unregistered window gets index 0,
    // which At turns into null.
    if (!record || record->freeForReuse || record->windowHandle != window) return 0;
    RemovePropA(window, kPropRegistryIndex);
    ReleaseRecord(*record);
    return 1;
}

int ReleaseWindowRecord(Component& object)
{
    WindowRecord* record = object.GetId() == 0 ? object.OwnWindowRecord() : nullptr;
    if (!record) return 0;
    const HWND window = record->windowHandle;
    // The property is removed only while it still names this record; a reserved record without a
    // window has none to remove.
    if (window && GetWindowIndex(window) == object.WindowIndex()) RemovePropA(window, kPropRegistryIndex);
    ReleaseRecord(*record);
    return 1;
}

int RegisterControl(HWND window, Component& control)
{
    WindowRecord* record = FindWindowRecord(window);
    if (!record || record->freeForReuse) return 0;
    int id = 0;
    // The first removed slot is taken, and the loop stops as soon as id is set.
    for (int n = 1; n <= record->ControlCount() && id == 0; ++n)
        if (record->Control(n)->removed) id = n;
    if (id == 0) {
        record->controls.push_back(std::make_unique<ControlRecord>());
        // An appended control's id is the new control count.
        id = record->ControlCount();
    }
    ControlRecord* r = record->Control(id);
    *r = ControlRecord{};  // a reused record starts clean
    r->generation = NextSerial();
    r->controlObject = &control;
    // The control's handle is its owner window, whose index is nonzero because its record was just
    // found.
    ComponentLinker::Link(control, window, id, GetWindowIndex(window), r->generation);
    return id;
}

int UnregisterControl(HWND window, int id)
{
    WindowRecord* record = FindWindowRecord(window);
    ControlRecord* control = record ? record->LiveControl(id) : nullptr;
    if (!control) return 0;
    UnlinkControl(*control);
    control->removed = 1;
    control->generation = NextSerial();  // a stale link to the old control no longer matches
    // Capture is cleared only when this control held it.
    if (record->captureControlId == id) record->captureControlId = 0;
    std::erase(record->controlOrder, id);
    std::erase(record->topControlIds, id);
    return 1;
}

void ForgetComponent(Component& object)
{
    WindowRegistry& registry = GetWindowRegistry();
    // its own registration first, so its window's property goes with it
    if (WindowRecord* own = object.OwnWindowRecord()) {
        // An id of 1 or more means the object is a control on its record's window; id 0 means a
        // window object.
        if (object.GetId() >= 1)
            UnregisterControl(own->windowHandle, object.GetId());
        else
            ReleaseWindowRecord(object);
    }
    // Every record, free ones included, is scanned, so raw pointers to the object go even where
    // the serial no longer matched.
    for (int i = 1; i <= registry.Count(); ++i) {
        WindowRecord* record = registry.At(i);
        if (record->windowObject == &object) record->windowObject = nullptr;
        for (auto& control : record->controls) {
            if (control->controlObject == &object) control->controlObject = nullptr;
        }
    }
    // Unlinks the object itself last, whatever the records held.
    ComponentLinker::Unlink(object);
}

int GetWindowIndex(HWND window)
{
    if (!window) return 0;
    const std::int32_t index = GetPropInt(window, kPropRegistryIndex);
    // any window may carry the property, copied or forged: only the record's own window counts
    const WindowRecord* record = GetWindowRegistry().At(index);
    // E.g. window B carrying window A's number 3 gets 0, since record 3 stores A's handle.
    return record && !record->freeForReuse && record->windowHandle == window ? index : 0;
}

WindowRecord* FindWindowRecord(HWND window) { return GetWindowRegistry().At(GetWindowIndex(window)); }

ControlRecord* FindControlRecord(HWND window, int id)
{
    WindowRecord* record = FindWindowRecord(window);
    return record ? record->Control(id) : nullptr;
}

namespace {

std::int32_t CallWindowProcOf(Component* object, HWND window, std::uint32_t message, std::int32_t wParam,
                              std::int32_t lParam, std::optional<std::int32_t> firstValue)
{
    // firstValue, when given, replaces the window as the first argument, widened to pointer size
    // through intptr_t.
    HWND first = firstValue ? reinterpret_cast<HWND>(static_cast<std::intptr_t>(*firstValue)) : window;
    // wParam passes through uint32_t, so -1 becomes 0xFFFFFFFF rather than sign-extending to all
    // ones.
    return static_cast<std::int32_t>(object->WindowProc(first, message, static_cast<WPARAM>(static_cast<std::uint32_t>(wParam)),
                                                        static_cast<LPARAM>(lParam)));
}

} // namespace

std::int32_t SendToControlProc(int id, HWND window, std::uint32_t message, std::int32_t wParam, std::int32_t lParam,
                               std::optional<std::int32_t> firstValue)
{
    WindowRecord* record = FindWindowRecord(window);
    Component* object = record ? record->ControlObject(id) : nullptr;
    if (!object) return -1;
    const std::int32_t result = CallWindowProcOf(object, window, message, wParam, lParam, firstValue);
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_MOUSEHOVER || message == WM_MOUSELEAVE) {
        // the registry may have changed while the control ran: look everything up again
        const int index = GetWindowIndex(window);
        record = GetWindowRegistry().At(index);
        Component* again = record ? record->ControlObject(id) : nullptr;
        // the repaint goes through the control's own procedure like any other message, so that
        // the frame follows the new state and the control's hooks see it
        if (again && HasFocusFrame(index, id)) CallWindowProcOf(again, window, kCtlRepaint, 0, 0, firstValue);
    }
    // The answer is that of the first call; the repaint's answer is dropped.
    return result;
}

std::int32_t SendToWindowProc(HWND window, std::uint32_t message, std::int32_t wParam, std::int32_t lParam,
                              std::optional<std::int32_t> firstValue)
{
    WindowRecord* record = FindWindowRecord(window);
    if (!record || !record->windowObject) return -1;
    return CallWindowProcOf(record->windowObject, window, message, wParam, lParam, firstValue);
}

void SetCaptureControl(HWND window, int id, std::intptr_t cursor)
{
    // A positive value is used as a cursor handle as it stands.
    if (cursor > 0)
        SetCursor(reinterpret_cast<HCURSOR>(cursor));
    else if (cursor == -1)
        SetCursor(SizeWeCursor() ? SizeWeCursor() : LoadCursorA(nullptr, IDC_SIZEWE));
    // The cursor changes even when the window is unregistered; only the holder id needs a record.
    if (WindowRecord* record = FindWindowRecord(window)) record->captureControlId = id;
}

void ClearCaptureControl(HWND window)
{
    if (WindowRecord* record = FindWindowRecord(window)) record->captureControlId = 0;
}

int SetMouseCapture(HWND window, std::optional<int> cursorNumber, HWND classWindow)
{
    if (cursorNumber) {
        // With classWindow the class cursor becomes the arrow whatever the number; the number
        // picks a cursor only without classWindow.
        if (classWindow)
            SetClassLongPtrA(classWindow, GCLP_HCURSOR,
                             static_cast<LONG_PTR>(reinterpret_cast<std::intptr_t>(LoadCursorA(nullptr, IDC_ARROW))));
        else
            SetCursor(LoadStandardCursor(*cursorNumber));
    }
    const DWORD self = GetCurrentThreadId();
    const DWORD other = window ? GetWindowThreadProcessId(window, nullptr) : 0;
    // Joining the input state lets SetCapture work on a window of another thread; with no window,
    // the other thread id is 0.
    AttachThreadInput(self, other, TRUE);
    if (window)
        SetCapture(window);
    else
        ReleaseCapture();
    // The result reports the detach, not whether capture or release succeeded.
    return AttachThreadInput(self, other, FALSE) ? 1 : 0;
}

} // namespace ks
