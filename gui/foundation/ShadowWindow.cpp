/*
 * Creates, links, places and draws shadow windows for owner windows. CreateShadowWindow makes one
 * shadow per owner and, for a configured skin, records owner, border width d and corner radius in
 * window properties on both sides, while Link keeps the skin in a process-wide map keyed by the
 * shadow. SyncShadowWindow and PlaceShadowAroundOwner read d to keep the shadow d pixels out
 * around the owner. RenderShadowPicture draws the skin with the owner's area clipped out, and
 * DrawShadowWindow pushes that picture onto the layered window. ShadowWindowProc redraws on create
 * and size, and on destroy it removes the properties and the map entry.
 */
#include "gui/foundation/ShadowWindow.h"

#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/StateSkin.h"
#include "gui/foundation/Component.h"
#include "gui/draw/MemoryDc.h"
#include "gui/draw/PathShapes.h"
#include "gui/draw/LayeredWindow.h"
#include "gui/foundation/SkinLibrary.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/foundation/WindowRegistry.h"

#include <map>

#include <gdiplus.h>

namespace ks {

namespace {

// Layered so its picture comes from UpdateLayeredFromDc, transparent so mouse input passes
// through, and a tool window so it stays off the taskbar.
constexpr DWORD kShadowExStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT;  // 0x000800A0
// Disabled, so the shadow takes no keyboard or mouse input of its own; WS_VISIBLE is added only on
// request.
constexpr DWORD kShadowStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX |
                               WS_DISABLED;  // 0x8E0A0000

// A missing property reads back as null.
HWND PropWindow(HWND window, const char* name)
{
    return reinterpret_cast<HWND>(GetPropA(window, name));
}

void SetPropValue(HWND window, const char* name, std::intptr_t value)
{
    SetPropA(window, name, reinterpret_cast<HANDLE>(value));
}

// The skin behind a skin variable, when it is configured (mode 1); null otherwise.
std::shared_ptr<StateSkin> ConfiguredSkin(const SkinVariable* variable)
{
    // A null pointer, an empty variable and any mode other than 1 all give null, so callers can
    // use the result as the configured test.
    if (!variable || !*variable || (*variable)->GetMode() != 1) return nullptr;
    return *variable;
}

// The skins linked to shadow windows, held by the link itself (no address in a property): an
// owner whose object is gone cannot leave the shadow reading freed memory.
std::map<HWND, std::shared_ptr<StateSkin>>& LinkedSkins()
{
    static auto* skins = new std::map<HWND, std::shared_ptr<StateSkin>>();  // outlives every window
    return *skins;
}

void Link(HWND shadow, const SkinVariable* skin)
{
    // The skin is shared even when it is not configured, because ConfiguredSkin filters the mode
    // when it is read; an empty or null variable drops the shadow's entry and its share.
    const std::shared_ptr<StateSkin> held = skin ? *skin : nullptr;
    if (held)
        LinkedSkins()[shadow] = held;
    else
        LinkedSkins().erase(shadow);
    // Mirrors the mode test: 1 only for a configured skin, otherwise 0.
    SetPropValue(shadow, kPropShadowImage, ConfiguredSkin(skin) ? 1 : 0);
}

// The skin a shadow window shows, when configured: that of its owner's object, found through
// the registry (so a skin the object replaced is seen at once); for an owner that is not
// registered, the skin linked last. The local reference keeps it alive for the call.
std::shared_ptr<StateSkin> LinkedSkin(HWND shadow)
{
    HWND owner = PropWindow(shadow, kPropShadowOwner);
    // A registered owner with a live object takes precedence, so the map serves only owners
    // without a record or without an object.
    if (WindowRecord* record = owner ? FindWindowRecord(owner) : nullptr; record && record->windowObject)
        return ConfiguredSkin(&record->windowObject->GetSkin());
    auto it = LinkedSkins().find(shadow);
    return it == LinkedSkins().end() ? nullptr : ConfiguredSkin(&it->second);
}

} // namespace

HWND CreateShadowWindow(HWND owner, SkinVariable* skin, std::int32_t visible)
{
    // The shadow already recorded on the owner is reused, so repeated calls do not make a second
    // one.
    HWND shadow = PropWindow(owner, kPropShadowWindow);
    if (!shadow) {
        const DWORD style = kShadowStyle | (visible == 1 ? WS_VISIBLE : 0);
        // WM_CREATE is handled inside this call, before the properties below are set, so the first
        // placement and picture are made without an owner property.
        shadow = CreateWindowExA(kShadowExStyle, ShadowWindowClassName().c_str(), "", style, 0, 0, 100, 100, owner,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    }
    const std::shared_ptr<StateSkin> configured = ConfiguredSkin(skin);
    // Without a configured skin the shadow is returned unlinked: no owner or shadow property is
    // written.
    if (!shadow || !configured) return shadow;
    SetPropValue(owner, kPropShadowWindow, reinterpret_cast<std::intptr_t>(shadow));
    SetPropValue(shadow, kPropShadowOwner, reinterpret_cast<std::intptr_t>(owner));
    // Width and corner are copied as numbers, so a later change to the skin reaches the shadow
    // only through UpdateShadowLink.
    SetPropValue(shadow, kPropShadowWidth, configured->GetBorderWidth());
    SetPropValue(shadow, kPropShadowCorner, configured->GetCornerRadius());
    Link(shadow, skin);
    return shadow;
}

void UpdateShadowLink(HWND owner, SkinVariable* skin, std::int32_t redraw)
{
    HWND shadow = PropWindow(owner, kPropShadowWindow);
    if (!shadow) return;
    // Unlike CreateShadowWindow, width and corner are taken even from an unconfigured skin; an
    // empty variable gives 0 for both.
    const StateSkin* s = skin && *skin ? skin->get() : nullptr;
    Link(shadow, skin);
    SetPropValue(shadow, kPropShadowWidth, s ? s->GetBorderWidth() : 0);
    SetPropValue(shadow, kPropShadowCorner, s ? s->GetCornerRadius() : 0);
    if (redraw == 1) DrawShadowWindow(shadow);
}

void SyncShadowWindow(HWND owner, std::optional<std::int32_t> force)
{
    HWND shadow = PropWindow(owner, kPropShadowWindow);
    if (!shadow) return;
    // Example: an owner rectangle of (100, 50)-(300, 250) with d = 8 moves the shadow to (92, 42)
    // at 216 x 216.
    if (!force) {
        RECT r;
        if (!GetWindowRect(owner, &r)) SetRectEmpty(&r);
        const int d = GetPropInt(shadow, kPropShadowWidth);
        // No repaint is requested here; when the size changes, the resulting WM_SIZE redraws the
        // layered picture.
        MoveWindow(shadow, r.left - d, r.top - d, (r.right - r.left) + 2 * d, (r.bottom - r.top) + 2 * d, FALSE);
        return;
    }
    if (IsWindowVisible(owner)) {
        // With force 0 a hidden shadow is shown and a visible one is left alone; any other value
        // calls SW_SHOWNA even when the shadow is already visible.
        if (*force == 0 && IsWindowVisible(shadow)) return;
        ShowWindow(shadow, SW_SHOWNA);
    } else {
        ShowWindow(shadow, SW_HIDE);
    }
}

void PlaceShadowAroundOwner(HWND shadow)
{
    HWND owner = PropWindow(shadow, kPropShadowOwner);
    const int d = GetPropInt(shadow, kPropShadowWidth);
    RECT r;
    if (!owner || !GetWindowRect(owner, &r)) SetRectEmpty(&r);
    // SWP_NOSIZE keeps the current size; a missing owner gives an empty rectangle and places the
    // shadow at (-d, -d).
    SetWindowPos(shadow, HWND_BOTTOM, r.left - d, r.top - d, 0, 0, SWP_NOSIZE);
}

HDC RenderShadowPicture(HWND shadow, bool* configured)
{
    const int d = GetPropInt(shadow, kPropShadowWidth);
    const int r = GetPropInt(shadow, kPropShadowCorner);
    HWND owner = PropWindow(shadow, kPropShadowOwner);
    const std::shared_ptr<StateSkin> skin = LinkedSkin(shadow);
    if (configured) *configured = skin != nullptr;

    // Both rectangles start empty, so a missing owner gives W = H = 0 and nothing is cut out.
    RECT ownerClient{0, 0, 0, 0}, own{0, 0, 0, 0};
    if (owner) GetClientRect(owner, &ownerClient);
    GetClientRect(shadow, &own);
    // Example: an owner client area of 200 x 150 with d = 8 cuts out (8, 8)-(208, 158); a corner
    // radius below 1 makes that cut-out a plain rectangle.
    const int W = ownerClient.right - ownerClient.left, H = ownerClient.bottom - ownerClient.top;
    const int w = own.right - own.left, h = own.bottom - own.top;

    // The memory DC is returned to the caller, who must delete it.
    HDC dc = CreateMemoryDcForRect(RECT{0, 0, w, h});
    if (!dc) return nullptr;
    Graphics graphics;
    graphics.CreateFromHdc(dc);
    // The path is freed at scope end; without a path the skin is drawn with no cut-out.
    const GpPathOwner owned = OwnedPath();
    Gdiplus::GpPath* const path = owned.Get();
    if (path) {
        // the owner's own area, d pixels in from the top-left corner, is left out of the picture
        if (r < 1)
            Gdiplus::DllExports::GdipAddPathRectangle(path, static_cast<float>(d), static_cast<float>(d),
                                                      static_cast<float>(W), static_cast<float>(H));
        else
            AddRoundRectPath(path, static_cast<float>(d), static_cast<float>(d), static_cast<float>(W),
                             static_cast<float>(H), static_cast<float>(r));
        // Exclude mode clips away everything inside the path, so the skin shows only in the ring
        // around the owner.
        if (graphics.GetHandle())
            Gdiplus::DllExports::GdipSetClipPath(graphics.GetHandle(), path, Gdiplus::CombineModeExclude);
    }
    if (skin && graphics.GetHandle()) {
        // The skin is sized to the whole shadow and drawn in state 0; with no configured skin the
        // DC is returned undrawn.
        skin->SetRect(0, 0, w, h);
        skin->DrawState0(graphics);
    }
    graphics.Release();
    return dc;
}

void DrawShadowWindow(HWND shadow)
{
    bool configured = false;
    HDC dc = RenderShadowPicture(shadow, &configured);
    if (!dc) return;
    // An unconfigured shadow keeps its previous layered picture; the DC is deleted either way.
    if (configured) UpdateLayeredFromDc(shadow, dc);
    DeleteMemoryDc(dc);
}

LRESULT CALLBACK ShadowWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        PlaceShadowAroundOwner(window);
        DrawShadowWindow(window);
        break;
    case WM_SIZE: {
        // Example: a 216 x 216 shadow with d = 8 sets the skin's state rectangle to 200 x 200, the
        // owner's size.
        if (const std::shared_ptr<StateSkin> skin = LinkedSkin(window)) {
            const int d = GetPropInt(window, kPropShadowWidth);
            const int width = static_cast<std::int16_t>(LOWORD(lParam));
            const int height = static_cast<std::int16_t>(HIWORD(lParam));
            skin->StateRectB(0, SkinRectF{0, 0, static_cast<float>(width - 2 * d), static_cast<float>(height - 2 * d)});
        }
        DrawShadowWindow(window);
        break;
    }
    case WM_DESTROY: {
        // The owner's property is removed only when it still names this window, so an owner that
        // already points at another shadow keeps it.
        HWND owner = PropWindow(window, kPropShadowOwner);
        // The owner no longer has this shadow window.
        if (owner && PropWindow(owner, kPropShadowWindow) == window) RemovePropA(owner, kPropShadowWindow);
        RemovePropA(window, kPropShadowImage);
        // Drops this shadow's share of the linked skin.
        LinkedSkins().erase(window);
        RemovePropA(window, kPropShadowOwner);
        RemovePropA(window, kPropShadowWidth);
        RemovePropA(window, kPropShadowCorner);
        break;
    }
    default:
        break;
    }
    // Every message, handled or not, also reaches DefWindowProcA, so creation and destruction
    // complete normally.
    return DefWindowProcA(window, message, wParam, lParam);
}

std::int32_t ComponentShadow(Component& component, SkinVariable* copyOut, std::optional<std::int32_t> create)
{
    HWND window = component.GetHandle();
    // When the skin is not configured, CreateShadowWindow leaves the owner property unset, so
    // UpdateShadowLink finds no shadow and does nothing.
    if (create.value_or(0) == 1 && window && !IsLayeredWindow(window) && component.Name() == "0") {
        CreateShadowWindow(window, &component.SkinSlot(), 1);
        UpdateShadowLink(window, &component.SkinSlot(), 1);
    }
    if (copyOut)
        *copyOut = component.GetSkin() ? std::make_shared<StateSkin>(*component.GetSkin()) : std::make_shared<StateSkin>();
    return component.GetSkinMode();
}

} // namespace ks
