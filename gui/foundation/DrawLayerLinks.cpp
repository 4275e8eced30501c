/*
 * Connects the drawing layer to the window registry by installing three lookups. The first is a
 * DrawHookRegistry that reads hooks, modes, draw contexts and state codes from registry records.
 * The second is a control-bounds function that asks the control's Component, and the third is a
 * state-code function that reads a window property. For a control number, the hook, mode and
 * context come from the control record when one exists and otherwise from the window's record.
 */
#include "gui/foundation/DrawLayerLinks.h"

#include "gui/draw/Graphics.h"
#include "gui/draw/StateSkin.h"
#include "gui/draw/StateSkinDraw.h"
#include "gui/foundation/Component.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/foundation/WindowRegistry.h"

namespace ks {
namespace {

// The library's window registry as the hook reads it.
class WindowRegistryHooks final : public DrawHookRegistry {
public:
    int WindowIndex(HWND window) const override { return GetWindowIndex(window); }
    int WindowCount() const override { return GetWindowRegistry().Count(); }
    int ControlCount(int w) const override
    {
        const WindowRecord* r = GetWindowRegistry().At(w);
        return r ? r->ControlCount() : 0;
    }
    // Control numbers below 1, or ones with no record, fall back to the window's own hook; an
    // unknown window gives null.
    const void* Hook(int w, int e) const override
    {
        if (const ControlRecord* c = ControlAt(w, e)) return reinterpret_cast<const void*>(c->DrawHook());
        const WindowRecord* r = GetWindowRegistry().At(w);
        return r ? reinterpret_cast<const void*>(r->DrawHook()) : nullptr;
    }
    int HookMode(int w, int e) const override
    {
        if (const ControlRecord* c = ControlAt(w, e)) return c->DrawHookMode();
        const WindowRecord* r = GetWindowRegistry().At(w);
        return r ? r->DrawHookMode() : 0;
    }
    const DrawContext* Context(int w, int e) const override
    {
        if (const ControlRecord* c = ControlAt(w, e)) return &c->drawContext;
        const WindowRecord* r = GetWindowRegistry().At(w);
        return r ? &r->drawContext : nullptr;
    }
    // Only controls have a frame state; a window on its own reports 0.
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
    // Control numbers start at 1; anything lower never reaches Control.
    static const ControlRecord* ControlAt(int w, int e)
    {
        const WindowRecord* r = GetWindowRegistry().At(w);
        return (r && e >= 1) ? r->Control(e) : nullptr;
    }
};

// A const object of static storage, so the pointer given to SetDrawHookRegistry stays valid for
// the whole program.
const WindowRegistryHooks g_windowRegistryHooks;

// The bounds of a registered control, read from its object.
bool AskControlBounds(HWND window, int controlId, bool local, SkinRect* bounds)
{
    WindowRecord* record = FindWindowRecord(window);
    const Component* control = record ? record->ControlObject(controlId) : nullptr;
    if (!control) return false;
    // local chooses GetLocalBounds over GetBounds; bounds is written only when the control is
    // found.
    const RECT r = local ? control->GetLocalBounds() : control->GetBounds();
    *bounds = SkinRect{r.left, r.top, r.right, r.bottom};
    return true;
}

std::int32_t WindowStateCode(HWND window) { return GetPropInt(window, kPropSkinState); }

} // namespace

void InstallDrawLayerLinks()
{
    SetDrawHookRegistry(&g_windowRegistryHooks);
    SetControlBoundsLookup(&AskControlBounds);
    SetWindowStateCodeLookup(&WindowStateCode);
}

} // namespace ks
