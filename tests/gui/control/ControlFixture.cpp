#include "ControlFixture.h"

namespace fixture {

Host::Host()
{
    hwnd = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    ks::WindowRegistry& registry = ks::GetWindowRegistry();
    index = ks::FindFreeWindowRecord();
    if (index == 0) index = registry.Append();
    ks::WindowRecord* record = registry.At(index);
    record->freeForReuse = 0;
    record->windowHandle = hwnd;
    record->windowObject = &object;
    record->windowProcThunk = object.GetWindowProcThunk();
    ks::SetPropInt(hwnd, ks::kPropRegistryIndex, index);
    object.windowHandle = hwnd;
    object.topLevel = 1;
}

Host::~Host()
{
    RemovePropA(hwnd, ks::kPropRegistryIndex);
    ks::WindowRecord* record = Record();
    record->ReleaseThunksAndControls();
    record->windowHandle = nullptr;
    record->windowObject = nullptr;
    record->font.reset();
    record->freeForReuse = 1;
    DestroyWindow(hwnd);
}

PlainWindow::PlainWindow()
{
    hwnd = CreateWindowExA(0, "STATIC", "plain", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
}

PlainWindow::~PlainWindow() { DestroyWindow(hwnd); }

} // namespace fixture
