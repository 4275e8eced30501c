#include "gui/window/SkinWindow.h"

#include <algorithm>

#include "gui/control/SkinControl.h"
#include "gui/foundation/SkinLibrary.h"
#include "gui/foundation/WindowClass.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/foundation/WindowRegistry.h"
#include "util/WideText.h"

namespace ks {

SkinWindow::SkinWindow()
{
    SetTopLevel(1);
    SkinWindowInit();
}

SkinWindow::~SkinWindow()
{
    // A window the object created goes with it (its WM_NCDESTROY frees the record and resets the
    // object); an attached or bound window stays and gets its own procedure back.
    if (origin_ == Origin::Created && GetHandle() && IsWindow(GetHandle())) DestroyWindow(GetHandle());
    if (OwnWindowRecord()) DestroySkinWindow();
    if (!className_.empty()) UnregisterWindowClass(className_);
    SkinWindowInit();
}

void SkinWindow::SkinWindowInit()
{
    background_.Layers().clear();
}

int SkinWindow::RegisterWithLibrary(HWND window)
{
    const int index = RegisterWindow(window, *this);
    if (index == 0) return 0;
    SetPropInt(window, kPropManaged, 1);
    SetPropA(window, kPropWindowCursor, reinterpret_cast<HANDLE>(GetClassLongPtrA(window, GCLP_HCURSOR)));
    return index;
}

void SkinWindow::SubclassWindow(HWND window)
{
    void* thunk = SystemProcThunk();
    if (!thunk) return;
    previousWindowProc_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(thunk)));
    SetPropA(window, kPropPreviousProc, reinterpret_cast<HANDLE>(previousWindowProc_));
    origin_ = Origin::Subclassed;
}

void SkinWindow::RestoreWindowProc(HWND window)
{
    if (origin_ == Origin::Subclassed && previousWindowProc_)
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousWindowProc_));
    else if (origin_ == Origin::Created)
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcA));
}

LRESULT SkinWindow::CallPreviousProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // While a focused control stands in for a real child window, the control base names its
    // substitute in "Fc_hProc": the form's own procedure then gets nothing. Compared, never called.
    const bool standIn = reinterpret_cast<LONG_PTR>(GetPropA(window, kPropPreviousProc)) == SubstituteWindowProc();
    if (origin_ == Origin::Subclassed && previousWindowProc_ && !standIn)
        return CallWindowProcA(previousWindowProc_, window, message, wParam, lParam);
    return DefaultProc(window, message, wParam, lParam);
}

LRESULT SkinWindow::DefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The ANSI default procedure converts a text up to its zero, and a lead byte at its end takes
    // the zero for its trail and reads on past it: the text goes converted by its own length.
    if (message == WM_SETTEXT && lParam) {
        const std::wstring text = AnsiToWide(reinterpret_cast<const char*>(lParam));
        return DefWindowProcW(window, message, wParam, reinterpret_cast<LPARAM>(text.c_str()));
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void SkinWindow::ForwardRegisteredMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* record = FindWindowRecord(window);
    if (!record) return;
    const std::vector<std::uint32_t>& listed = ForwardedMessages();
    if (!IsForwardableMessage(message) || std::find(listed.begin(), listed.end(), message) == listed.end()) return;
    int target = record->captureControlId;
    if (target < 1) target = input_.FocusedControl();
    if (target < 1) target = input_.HotControl();
    if (target < 1) return;
    SendToControlProc(target, window, message, static_cast<std::int32_t>(wParam), static_cast<std::int32_t>(lParam));
}

// --- object lookup ---

namespace {

// The object of an in-use record at the position; null for a free record or a bad position.
Component* LiveObjectAt(int index)
{
    const WindowRecord* record = GetWindowRegistry().At(index);
    return record && !record->freeForReuse ? record->windowObject : nullptr;
}

} // namespace

Component* SkinWindow::FindComponentObject(Component*& variable, HWND window, std::intptr_t objectOrPosition)
{
    WindowRegistry& registry = GetWindowRegistry();
    Component* found = LiveObjectAt(GetWindowIndex(window));
    if (!found && objectOrPosition >= 1 && objectOrPosition <= registry.Count())
        found = LiveObjectAt(static_cast<int>(objectOrPosition));
    else if (!found && objectOrPosition != 0 && objectOrPosition != -1) {
        // Only an object that a record in use names is taken: any other value is never dereferenced.
        for (int i = 1; i <= registry.Count() && !found; ++i) {
            Component* object = LiveObjectAt(i);
            if (object && reinterpret_cast<std::intptr_t>(object) == objectOrPosition) found = object;
        }
    }
    if (!found) return nullptr;
    Component* before = variable;
    variable = found;
    return before;
}

int SkinWindow::StoreObject(Component*& variable, Component* object)
{
    if (!object) return 0;
    variable = object;
    return 1;
}

Component* SkinWindow::GetWindowObject(Component*& variable, HWND window)
{
    Component* object = LiveObjectAt(GetWindowIndex(window));
    if (!object) return nullptr;
    Component* before = variable;
    variable = object;
    return before;
}

int SkinWindow::FindAttachedWindow(HWND host)
{
    if (GetPropInt(host, kPropManaged) != 1) return 0;
    WindowRecord* record = FindWindowRecord(host);
    if (!record) return 0;
    for (std::size_t i = 0; i < record->attachedWindows.size(); ++i)
        if (record->attachedWindows[i].detached) return static_cast<int>(i + 1);
    return 0;
}

int SkinWindow::CountModalWindows()
{
    WindowRegistry& registry = GetWindowRegistry();
    int count = 0;
    for (int i = 1; i <= registry.Count(); ++i) {
        const WindowRecord* record = registry.At(i);
        if (!record->freeForReuse && record->modalRunning) ++count;
    }
    return count > 0 ? count : -1;
}

} // namespace ks
