// A host window with scroll bars on it, the change reports they make, and mouse messages sent
// to a bar's window procedure in the host's coordinates.
#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>

#include "gui/scroll/HScrollBar.h"
#include "gui/scroll/VScrollBar.h"
#include "tests/gui/control/ControlFixture.h"

namespace scrollfixture {

// Every report of the change callback, in order.
struct Reports {
    static std::vector<std::int32_t>& Positions()
    {
        static std::vector<std::int32_t> positions;
        return positions;
    }
    static std::int32_t& Releases()
    {
        static std::int32_t releases = 0;
        return releases;
    }
    static std::int32_t __stdcall OnChange(std::int32_t, std::int32_t, std::int32_t position)
    {
        Positions().push_back(position);
        return 0;
    }
    static std::int32_t __stdcall OnRelease(std::int32_t, std::int32_t)
    {
        ++Releases();
        return 0;
    }
    static void Clear()
    {
        Positions().clear();
        Releases() = 0;
    }
};

inline LPARAM Point(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// Bars placed at (kLeft, kTop) of the host, so that points are converted to bar coordinates.
constexpr int kLeft = 20, kTop = 30;

inline ks::ScrollBarOptions At(int x = kLeft, int y = kTop)
{
    ks::ScrollBarOptions o;
    o.x = x;
    o.y = y;
    return o;
}

// Sends a mouse message at a point given in the bar's own coordinates.
inline std::int32_t Mouse(ks::ScrollBar& bar, UINT message, int x, int y, WPARAM wParam = 0)
{
    return ks::SendToControlProc(bar.GetId(), bar.GetHandle(), message, static_cast<std::int32_t>(wParam),
                                 static_cast<std::int32_t>(Point(x + bar.GetOriginX(), y + bar.GetOriginY())));
}

inline std::int32_t Send(ks::ScrollBar& bar, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return ks::SendToControlProc(bar.GetId(), bar.GetHandle(), message, static_cast<std::int32_t>(wParam),
                                 static_cast<std::int32_t>(lParam));
}

// Serves the thread's messages until done() holds or the time-out passes; true when done.
template <typename Done>
inline bool PumpUntil(Done done, DWORD timeoutMs = 20000)
{
    const DWORD start = GetTickCount();
    MSG msg;
    while (!done()) {
        if (GetTickCount() - start > timeoutMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    return true;
}

// A bar of either orientation, created on a window at At(); the other object stays uncreated.
class AnyBar {
public:
    AnyBar(HWND owner, bool vertical) : vertical_(vertical)
    {
        id_ = vertical ? v_.Create(owner, At()) : h_.Create(owner, At());
    }
    AnyBar(const AnyBar&) = delete;
    AnyBar& operator=(const AnyBar&) = delete;
    int Id() const { return id_; }
    ks::ScrollBar& operator*() { return vertical_ ? static_cast<ks::ScrollBar&>(v_) : static_cast<ks::ScrollBar&>(h_); }
    ks::ScrollBar* operator->() { return &**this; }
    const char* Name() const { return vertical_ ? "vertical" : "horizontal"; }
    // Where the thumb starts along the bar.
    int ThumbStart() { return vertical_ ? (**this).GetPartRects().thumb.top : (**this).GetPartRects().thumb.left; }
    // A mouse message at a point along the bar, 7 pixels across it.
    std::int32_t MouseAlong(UINT message, int along, WPARAM wParam = 0)
    {
        return Mouse(**this, message, vertical_ ? 7 : along, vertical_ ? along : 7, wParam);
    }

private:
    bool vertical_;
    int id_ = 0;
    ks::VScrollBar v_;
    ks::HScrollBar h_;
};

} // namespace scrollfixture
