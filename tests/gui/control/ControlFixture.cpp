/*
 * Builds the shared test fixtures: placements through the test helper, a 32 x 32 cursor from
 * zeroed masks, a hidden popup host registered with its object and marked top level, and a plain
 * unregistered popup. Each window goes with its fixture.
 */
#include "ControlFixture.h"

#include "tests/gui/control/PlacementAt.h"

namespace fixture {

ks::ControlPlacement At(int container, int x, int y, int w, int h)
{
    return testsupport::PlacementAt(container, x, y, w, h);
}

HCURSOR MakeCursor()
{
    // 128 bytes is 32 rows of 32 one-bit pixels, at 4 bytes a row.
    static const BYTE andMask[128] = {0};
    static const BYTE xorMask[128] = {0};
    return CreateCursor(GetModuleHandleA(nullptr), 0, 0, 32, 32, andMask, xorMask);
}

Host::Host()
{
    hwnd = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    index = ks::RegisterWindow(hwnd, object);
    object.SetTopLevel(1);
}

Host::~Host()
{
    ks::UnregisterWindow(hwnd);
    DestroyWindow(hwnd);
}

PlainWindow::PlainWindow()
{
    hwnd = CreateWindowExA(0, "STATIC", "plain", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
}

PlainWindow::~PlainWindow() { DestroyWindow(hwnd); }

} // namespace fixture
