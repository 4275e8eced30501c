// A small control class and a host window for the control base tests.
#pragma once
#include <windows.h>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gui/control/SkinControl.h"
#include "gui/foundation/Component.h"
#include "gui/foundation/ControlOwner.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/foundation/WindowRegistry.h"

namespace fixture {

// A placement inside container (0 = the window) at (x, y) with a size.
ks::ControlPlacement At(int container, int x, int y, int w = 50, int h = 20);

// A 32 x 32 cursor of this module (a USER object the caller owns).
HCURSOR MakeCursor();

// What reached a test control.
struct Seen {
    UINT message;
    std::int32_t wParam, lParam;
};

// A control class with no look: it records its paints and the messages that reach its window
// procedure, and can answer some of them itself.
class TestControl : public ks::SkinControl {
public:
    std::vector<std::int32_t> paints;  // paint codes
    std::vector<Seen> seen;
    std::map<UINT, std::int32_t> answers;  // messages answered by the class itself
    int timerTicks = 0;
    int presents = 0;
    std::vector<std::int32_t>* destroyLog = nullptr;  // ids in the order WM_DESTROY reached them

    int Create(HWND owner, const ks::ControlPlacement& placement = {}) { return CreateControlWindow(owner, placement); }

    void Paint(std::int32_t code, std::int32_t, std::int32_t) override { paints.push_back(code); }
    void OnTimer(HWND, UINT, UINT_PTR, DWORD) override { ++timerTicks; }
    void PresentToParent() override { ++presents; }
    // the notices of a notified container, recorded under the codes that name them
    void ChildPlaced(std::int32_t childId, const RECT& localBounds) override
    {
        seen.push_back({static_cast<UINT>(ks::kCtlChildRegistered), childId, 0});
        placed.push_back(localBounds);
    }
    void ChildGone(std::int32_t childId) override { seen.push_back({static_cast<UINT>(ks::kCtlChildGone), childId, 0}); }
    // as a paged container: the page from the answers under kCtlCurrentPage (1 when none)
    std::int32_t CurrentPage() override
    {
        auto it = answers.find(ks::kCtlCurrentPage);
        return it != answers.end() ? it->second : 1;
    }
    std::vector<RECT> placed;  // the bounds ChildPlaced reported

    int Count(UINT message) const
    {
        int n = 0;
        for (const Seen& s : seen)
            if (s.message == message) ++n;
        return n;
    }
    int PaintCount(std::int32_t code) const
    {
        int n = 0;
        for (std::int32_t p : paints)
            if (p == code) ++n;
        return n;
    }
    void Forget()
    {
        paints.clear();
        seen.clear();
        presents = 0;
    }

protected:
    std::optional<std::int32_t> HandleMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        seen.push_back({message, static_cast<std::int32_t>(wParam), static_cast<std::int32_t>(lParam)});
        if (message == WM_DESTROY && destroyLog) destroyLog->push_back(GetId());
        auto it = answers.find(message);
        if (it != answers.end()) return it->second;
        return std::nullopt;
    }
};

// The window object of the host: records the window commands and the calls of the owner
// interface it gets (a call under the code that stands for it) and answers them from a table
// (0 for anything not in it).
class HostObject : public ks::Component, public ks::ControlOwner {
public:
    std::vector<Seen> seen;
    std::map<UINT, std::int32_t> answers;

    int FocusedControlId() override { return Direct(ks::kWindowGetFocusedControl); }
    void SetFocusedControlId(int id) override { Direct(ks::kWindowSetFocusedControl, id); }
    int QueryFocusedControl() override { return Direct(ks::kWindowQueryFocus); }
    int HotControlId() override { return Direct(ks::kWindowGetHotControl); }
    bool MoveFocusTo(int id, bool foreground) override
    {
        return Direct(foreground ? ks::kWindowFocusControlForeground : ks::kWindowFocusControl, id) == 1;
    }
    bool HasOwnCursor() override { return Direct(ks::kWindowHasOwnCursor) != 0; }
    void RecomposeOnNextPaint() override { Direct(ks::kWindowRecompose); }
    void RepaintWindow(bool repaintFlag, bool applyBounds) override
    {
        Direct(ks::kWindowRepaint, repaintFlag ? 1 : 0, applyBounds ? 1 : 0);
    }
    void ApplyLayoutChange() override { Direct(ks::kWindowLayoutChanged); }
    std::int32_t Direct(std::int32_t code, std::int32_t w = 0, std::int32_t l = 0)
    {
        seen.push_back({static_cast<UINT>(code), w, l});
        auto it = answers.find(static_cast<UINT>(code));
        return it != answers.end() ? it->second : 0;
    }

    std::int32_t WindowProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        seen.push_back({message, static_cast<std::int32_t>(wParam), static_cast<std::int32_t>(lParam)});
        auto it = answers.find(message);
        return it != answers.end() ? it->second : 0;
    }
    void Paint(std::int32_t, std::int32_t, std::int32_t) override {}
    int Count(UINT message) const
    {
        int n = 0;
        for (const Seen& s : seen)
            if (s.message == message) ++n;
        return n;
    }
};

// A plain hidden top-level window registered in the window registry, as a skinned window is.
class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    HWND hwnd = nullptr;
    int index = 0;
    HostObject object;
    ks::WindowRecord* Record() const { return ks::GetWindowRegistry().At(index); }
    ks::ControlRecord* Control(int id) const { return Record()->Control(id); }
};

// A plain window that is not part of the library.
class PlainWindow {
public:
    PlainWindow();
    ~PlainWindow();
    PlainWindow(const PlainWindow&) = delete;
    PlainWindow& operator=(const PlainWindow&) = delete;
    HWND hwnd = nullptr;
};

} // namespace fixture
