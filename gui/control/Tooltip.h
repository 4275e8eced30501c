// Tooltip: one window of the system's tooltip class whose tools belong to a control's owner
// window. The library's controls are windowless, so every control that shows tips keeps a
// Tooltip member, adds one tool with its control id and moves that tool's rectangle (owner client
// coordinates; {0, 0, 0, 0} shows no tip) and changes its text as the pointer moves. The tools
// subclass their owner window (TTF_SUBCLASS), so no mouse messages need relaying.
//
// The object forgets its window as soon as that window is destroyed, by whoever destroys it, so
// a later call never reaches a handle that the system has given to another window.
#pragma once
#include <windows.h>
#include <cstdint>
#include <optional>
#include <string>

namespace ks {

class Tooltip {
public:
    Tooltip() = default;
    ~Tooltip() { DestroyWindow(); }
    Tooltip(const Tooltip&) = delete;
    Tooltip& operator=(const Tooltip&) = delete;

    // Destroys the old window, makes a new topmost tooltip window (balloon style on request) for
    // the owner's tools with a maximum tip width of 600 pixels; the window, 0 when it cannot be made.
    HWND Create(HWND owner, bool balloon = false);
    void DestroyWindow();
    // A tool with a text of its own (copied by the tooltip control); without a rectangle it
    // covers the owner's client area as it is now.
    void AddTool(std::optional<RECT> rect, const std::string& text, UINT_PTR toolId);
    // A tool whose text the tooltip control asks the owner for each time it shows (TTN_GETDISPINFOA).
    void AddCallbackTool(const RECT& rect, UINT_PTR toolId);
    std::int32_t SetBackColor(COLORREF color);
    std::int32_t SetTextColor(COLORREF color);
    // Longer texts wrap; the previous maximum.
    std::int32_t SetMaxWidth(std::int32_t width);
    void DeleteTool(UINT_PTR toolId);
    std::int32_t GetToolCount() const;
    void SetToolRect(UINT_PTR toolId, const RECT& rect);
    void UpdateToolText(UINT_PTR toolId, const std::string& text);
    HWND GetWindow() const { return window_; }
    HWND GetOwner() const { return owner_; }

private:
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const;
    static LRESULT CALLBACK WatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR subclassId,
                                      DWORD_PTR data);

    HWND window_ = nullptr;
    HWND owner_ = nullptr;
};

} // namespace ks
