// Shadow windows: a layered, click-through tool window of the class "FCckyy" that lies behind
// its owner, d pixels larger on every side (d = the skin's border width), and shows the owner's
// skin with the owner's own area cut out. Owner and shadow find each other through the window
// properties "Yyck_yyWxck" (on the owner) and "Yyck_yyfck", "Yyck_yykd", "Yyck_yyysd",
// "Yyck_txbkzz" (on the shadow window; 1 while a configured skin is linked). The shadow shows the
// skin of its owner's object, found through the registry; an owner that is not registered shows
// the skin last linked, which the link holds (shares), so no address is kept in a property.
#pragma once
#include <windows.h>
#include <cstdint>
#include <memory>
#include <optional>

namespace ks {

class Component;
class StateSkin;

// A skin variable: the variable that holds the owner's skin.
using SkinVariable = std::shared_ptr<StateSkin>;

// The class name under which shadow windows are created; InitSkinLibrary registers it.
inline constexpr const char* kShadowWindowClass = "FCckyy";

// Creates the owner's shadow window when it has none (visible when visible is 1) and, when the
// skin is configured (mode 1), links the two. Returns the shadow window, 0 when creation failed.
HWND CreateShadowWindow(HWND owner, SkinVariable* skin, std::int32_t visible);

// Re-links the owner's shadow window to the skin of the variable, takes over the skin's border width
// and corner size, and redraws it when redraw is 1. Nothing when the owner has no shadow window.
void UpdateShadowLink(HWND owner, SkinVariable* skin, std::int32_t redraw);

// Without force: moves the shadow window around the owner's window rectangle (d pixels out on
// every side). With force: shows the shadow window (without activating it) when the owner is
// visible, hides it otherwise; with force 0 an already visible shadow window is left alone.
void SyncShadowWindow(HWND owner, std::optional<std::int32_t> force = std::nullopt);

// The window procedure of the class "FCckyy".
LRESULT CALLBACK ShadowWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Moves the shadow window to (owner left - d, owner top - d) at the bottom of the z-order.
void PlaceShadowAroundOwner(HWND shadow);
// Draws the owner's skin state 0 at the shadow window's size with the owner's client area,
// placed d pixels in, cut out, and pushes it onto the layered shadow window.
void DrawShadowWindow(HWND shadow);
// The picture that DrawShadowWindow pushes: a memory DC of the shadow window's client size
// (release it with DeleteMemoryDc); null when no DC could be made. configured receives whether
// a configured skin was drawn.
HDC RenderShadowPicture(HWND shadow, bool* configured = nullptr);

// The component method Shadow: with create 1, on a window that is not layered and whose
// component is named "0", creates and links the component's shadow window. copyOut, when
// given, receives a copy of the component's skin. Returns the component's skin mode.
std::int32_t ComponentShadow(Component& component, SkinVariable* copyOut = nullptr,
                             std::optional<std::int32_t> create = std::nullopt);

} // namespace ks
