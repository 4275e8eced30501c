// Names of the window properties through which windows, controls, shadow windows and menus
// find each other, and small typed accessors for them.
#pragma once
#include <windows.h>
#include <cstdint>

#include "gui/foundation/HandlerValues.h"

namespace ks {

// Registry position of a registered window (1-based; missing or 0 = not part of the library).
inline constexpr const char* kPropRegistryIndex = "Fc_lbID";
// Window procedure that gets the messages the library does not handle.
inline constexpr const char* kPropPreviousProc = "Fc_hProc";
// 1 on a window managed by the library.
inline constexpr const char* kPropManaged = "CK_Fcck";
// 1 = layered drawing mode.
inline constexpr const char* kPropLayered = "FC_Jytm";
// Frame width in pixels.
inline constexpr const char* kPropBorderWidth = "CK_bkdkd";
// Corner size of the rounded frame.
inline constexpr const char* kPropCornerSize = "Ck_tmyjd";
// Look state of the window skin: a WindowSkinState (gui/draw/StateSkin.h).
inline constexpr const char* kPropSkinState = "CK_yyzt";
inline constexpr const char* kPropWindowCursor = "Ck_YGbzz";
inline constexpr const char* kPropHiddenByVisible = "Fc_Ckmqyc";
inline constexpr const char* kPropFirstFrameShown = "Fc_Ckscxswc";
inline constexpr const char* kPropBoundForeign = "Fc_Cjwzj";
inline constexpr const char* kPropBoundHost = "Fc_Fjb";
inline constexpr const char* kPropComposedDc = "Fcsx_gycj";
inline constexpr const char* kPropBackgroundDc = "Fcsx_bjcj";
inline constexpr const char* kPropFadeRunning = "Fc_Bjjbz";
inline constexpr const char* kPropFadeDc = "Fc_Jbcj";
inline constexpr const char* kPropFadeAlpha = "Fc_Jbtmd";
inline constexpr const char* kPropOpeningStarted = "Ck_Txyzr";
inline constexpr const char* kPropPresenting = "Fc_Gxzy";
// Read only: set by other components, never by this library.
inline constexpr const char* kPropHostRegistryIndex = "Hw_lbID";
inline constexpr const char* kPropHostParentId = "Hw_FuID";
inline constexpr const char* kPropSelfBound = "xzj_bdck";
inline constexpr const char* kPropExternalBackground = "CK_Bjcj";
// Shadow windows.
inline constexpr const char* kPropShadowWindow = "Yyck_yyWxck";
inline constexpr const char* kPropShadowOwner = "Yyck_yyfck";
inline constexpr const char* kPropShadowWidth = "Yyck_yykd";
inline constexpr const char* kPropShadowCorner = "Yyck_yyysd";
inline constexpr const char* kPropShadowImage = "Yyck_txbkzz";
// Menu windows: the parent menu window.
inline constexpr const char* kPropParentMenu = "Cd_Fckjb";

// A property's value as a 32-bit integer (0 when missing).
inline std::int32_t GetPropInt(HWND window, const char* name)
{
    return PointerValue(GetPropA(window, name));
}

inline bool SetPropInt(HWND window, const char* name, std::int32_t value)
{
    return SetPropA(window, name, reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(value))) != FALSE;
}

} // namespace ks
