/*
 * Wraps a common-controls tooltip window serving one owner window. Create makes a topmost tooltip,
 * optionally a balloon, subclasses it so its destruction clears the stored handle, and caps its
 * width at 600. Each tool call builds a tool record from the owner and a caller-chosen id and
 * sends the matching tooltip message. Every send does nothing and yields 0 when no window exists,
 * so calls before Create or after destruction are ignored.
 */
#include "gui/control/Tooltip.h"

#include <commctrl.h>

namespace ks {

namespace {

// The first version of the tool record: size, flags, window, id, rectangle, instance, text.
const UINT kToolInfoSize = TTTOOLINFOA_V1_SIZE;
constexpr UINT_PTR kWatchId = 0x4B53;  // this module's subclass on the tooltip window

// The tooltip identifies a tool by owner window plus id, so every call naming an existing tool
// rebuilds just those. TTF_SUBCLASS lets the tooltip watch the owner's mouse messages itself.
TOOLINFOA MakeToolInfo(HWND owner, UINT_PTR toolId)
{
    TOOLINFOA info{};
    info.cbSize = kToolInfoSize;
    info.uFlags = TTF_SUBCLASS;
    info.hwnd = owner;
    info.uId = toolId;
    info.hinst = nullptr;
    return info;
}

// The static initialiser runs once, on the first call; its result is not checked.
void EnsureCommonControls()
{
    static const bool done = [] {
        INITCOMMONCONTROLSEX init{sizeof(init), ICC_WIN95_CLASSES};
        return InitCommonControlsEx(&init) != FALSE;
    }();
    (void)done;
}

} // namespace

// Any previous window is destroyed first, so one Tooltip holds at most one window. The owner is
// stored even when creation fails and null is returned.
HWND Tooltip::Create(HWND owner, bool balloon)
{
    DestroyWindow();
    EnsureCommonControls();
    owner_ = owner;
    DWORD style = TTS_ALWAYSTIP;
    if (balloon) style |= TTS_BALLOON;
    window_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, "", style, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window_) return nullptr;
    // The subclass carries this pointer, so the Tooltip must outlive its window or destroy the
    // window first.
    SetWindowSubclass(window_, &Tooltip::WatchProc, kWatchId, reinterpret_cast<DWORD_PTR>(this));
    SetMaxWidth(600);
    return window_;
}

// The subclass is removed and the handle cleared before destruction, so sends made during
// destruction do nothing.
void Tooltip::DestroyWindow()
{
    if (!window_) return;
    HWND window = window_;
    RemoveWindowSubclass(window, &Tooltip::WatchProc, kWatchId);
    window_ = nullptr;
    ::DestroyWindow(window);
}

// When the window is destroyed from elsewhere, the stored handle is cleared so later sends are
// skipped. The handle comparison leaves a newer window's handle alone.
LRESULT CALLBACK Tooltip::WatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR data)
{
    if (message == WM_NCDESTROY) {
        auto* self = reinterpret_cast<Tooltip*>(data);
        RemoveWindowSubclass(window, &Tooltip::WatchProc, kWatchId);
        if (self->window_ == window) self->window_ = nullptr;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT Tooltip::Send(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (!window_) return 0;
    return SendMessageA(window_, message, wParam, lParam);
}

// Without a rectangle, the tool covers the owner's whole client area. The local copy provides the
// writable buffer the record's text field needs, and it lives through the synchronous send.
void Tooltip::AddTool(std::optional<RECT> rect, const std::string& text, UINT_PTR toolId)
{
    TOOLINFOA info = MakeToolInfo(owner_, toolId);
    if (rect) info.rect = *rect;
    else GetClientRect(owner_, &info.rect);
    std::string copy = text;
    info.lpszText = copy.data();
    Send(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

// With callback text, the tooltip asks the owner for the text each time it shows.
void Tooltip::AddCallbackTool(const RECT& rect, UINT_PTR toolId)
{
    TOOLINFOA info = MakeToolInfo(owner_, toolId);
    info.rect = rect;
    info.lpszText = LPSTR_TEXTCALLBACKA;
    Send(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

std::int32_t Tooltip::SetBackColor(COLORREF color)
{
    return static_cast<std::int32_t>(Send(TTM_SETTIPBKCOLOR, color, 0));
}

std::int32_t Tooltip::SetTextColor(COLORREF color)
{
    return static_cast<std::int32_t>(Send(TTM_SETTIPTEXTCOLOR, color, 0));
}

// The width travels in lParam.
std::int32_t Tooltip::SetMaxWidth(std::int32_t width)
{
    return static_cast<std::int32_t>(Send(TTM_SETMAXTIPWIDTH, 0, width));
}

void Tooltip::DeleteTool(UINT_PTR toolId)
{
    TOOLINFOA info = MakeToolInfo(owner_, toolId);
    Send(TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

std::int32_t Tooltip::GetToolCount() const { return static_cast<std::int32_t>(Send(TTM_GETTOOLCOUNT, 0, 0)); }

// Moves an existing tool's active rectangle, for example after the owner is resized.
void Tooltip::SetToolRect(UINT_PTR toolId, const RECT& rect)
{
    TOOLINFOA info = MakeToolInfo(owner_, toolId);
    info.rect = rect;
    Send(TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&info));
}

// Same writable local copy as when adding a tool.
void Tooltip::UpdateToolText(UINT_PTR toolId, const std::string& text)
{
    TOOLINFOA info = MakeToolInfo(owner_, toolId);
    std::string copy = text;
    info.lpszText = copy.data();
    Send(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
}

} // namespace ks
