#include "gui/foundation/DrawLayerLinks.h"

#include <cstring>

#include "gui/draw/Graphics.h"
#include "gui/draw/StateSkinDraw.h"
#include "gui/foundation/CommandCodes.h"
#include "gui/foundation/WindowRegistry.h"

namespace ks {
namespace {

// The library's window registry as the hook reads it.
class WindowRegistryHooks final : public DrawHookRegistry {
public:
    int WindowCount() const override { return GetWindowRegistry().Count(); }
    int ControlCount(int w) const override
    {
        const WindowRecord* r = GetWindowRegistry().At(w);
        return r ? r->ControlCount() : 0;
    }
    const void* Hook(int w, int e) const override
    {
        if (const ControlRecord* c = ControlAt(w, e)) return reinterpret_cast<const void*>(c->drawHook);
        const WindowRecord* r = GetWindowRegistry().At(w);
        return r ? reinterpret_cast<const void*>(r->drawHook) : nullptr;
    }
    int HookMode(int w, int e) const override
    {
        if (const ControlRecord* c = ControlAt(w, e)) return c->drawHookMode;
        const WindowRecord* r = GetWindowRegistry().At(w);
        return r ? r->drawHookMode : 0;
    }
    const DrawContext* Context(int w, int e) const override
    {
        if (const ControlRecord* c = ControlAt(w, e)) return &c->drawContext;
        const WindowRecord* r = GetWindowRegistry().At(w);
        return r ? &r->drawContext : nullptr;
    }
    int StateCode(int w, int e) const override
    {
        const ControlRecord* c = ControlAt(w, e);
        return c ? c->frameState : 0;
    }
    int FillBrushMode(int w) const override
    {
        const WindowRecord* r = GetWindowRegistry().At(w);
        return r ? r->solidBrushMode : 0;
    }

private:
    static const ControlRecord* ControlAt(int w, int e)
    {
        const WindowRecord* r = GetWindowRegistry().At(w);
        return (r && e >= 1) ? r->Control(e) : nullptr;
    }
};

const WindowRegistryHooks g_windowRegistryHooks;

// A control answers the bounds commands with the address of its bounds record, which the next
// such command replaces: it is copied at once.
bool AskControlBounds(HWND window, int controlId, bool local, SkinRect* bounds)
{
    const std::int32_t answer =
        SendToControlProc(controlId, window, local ? kCtlGetLocalBounds : kCtlGetBounds, 0, 0);
    if (answer == 0 || answer == -1) return false;
    std::memcpy(bounds, reinterpret_cast<const void*>(static_cast<std::intptr_t>(answer)), sizeof *bounds);
    return true;
}

} // namespace

void InstallDrawLayerLinks()
{
    SetDrawHookRegistry(&g_windowRegistryHooks);
    SetControlBoundsLookup(&AskControlBounds);
}

} // namespace ks
