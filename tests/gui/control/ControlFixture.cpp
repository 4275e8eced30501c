#include "ControlFixture.h"

namespace fixture {

Host::Host()
{
    hwnd = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    index = ks::RegisterWindow(hwnd, object);
    object.topLevel = 1;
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
