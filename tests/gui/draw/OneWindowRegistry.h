// A draw-hook registry of one registered window whose record holds no hook: a graphics made in
// direct mode for that window offers its primitives to the hook it was given.
#pragma once
#include <windows.h>

#include "gui/draw/Graphics.h"

namespace ks::testing_draw {

struct OneWindowRegistry : DrawHookRegistry {
    HWND registered = nullptr;  // the one registered window
    int WindowIndex(HWND w) const override { return w && w == registered ? 1 : 0; }
    int WindowCount() const override { return 1; }
    int ControlCount(int) const override { return 0; }
    const void* Hook(int, int) const override { return nullptr; }
    int HookMode(int, int) const override { return 0; }
    const DrawContext* Context(int, int) const override { return nullptr; }
    int StateCode(int, int) const override { return 0; }
    int FillBrushMode(int) const override { return 0; }
};

} // namespace ks::testing_draw
