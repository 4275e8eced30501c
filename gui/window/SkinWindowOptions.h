// SkinWindowOptions: the look and options a skinned window is created, attached or bound with.
#pragma once
#include <windows.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/draw/RectF32.h"
#include "gui/draw/StateSkin.h"
#include "gui/window/WindowEvents.h"

namespace ks {

using ImageBytes = std::vector<std::uint8_t>;

// The look and options of a skinned window, for creating (CreateSkinWindow), attaching
// (SkinWindowAttachForm) and binding (BindForeignWindow) alike. A member left empty takes the
// default of the window's origin: where they differ, the comment gives created / attached /
// bound. Members marked "created" or "created, attached" are not read for the other origins.
struct SkinWindowOptions {
    // created: the host window, dropped when it is not a window; attached: the host, stored
    // without a window test; bound: the parent a popup is made a child of (required for one).
    std::optional<HWND> owner;
    std::optional<std::int32_t> x, y;               // created: screen position; default centred
    std::optional<std::int32_t> width, height;      // created: default 420 x 300
    std::optional<std::int32_t> show;               // created: default 1, created visible
    std::optional<std::string> title;               // created
    std::optional<ImageBytes> backgroundImage;
    std::optional<std::int32_t> imagePlacement;     // 0 to 4; 0 without an image
    std::optional<std::int32_t> backgroundColor;    // default -1 (none)
    std::optional<std::int32_t> backgroundAlpha;    // default 255 / 255 / 0
    std::optional<std::int32_t> draggable;          // default 1 / 1 / 0
    std::optional<std::int32_t> resizable;
    std::optional<std::int32_t> clickThrough;       // created, attached: WS_EX_TRANSPARENT
    std::optional<std::int32_t> moveWithOwner;      // created, attached
    std::optional<std::int32_t> layered;            // created, attached: default 1 (bound: always 0)
    std::optional<std::int32_t> modal;              // created: runs a modal loop until the window is gone
    WindowHandleProc onCreated = nullptr;           // created
    std::shared_ptr<StateSkin> skin;                // the component skin; default unconfigured
    std::optional<std::int32_t> frame;
    std::optional<std::int32_t> borderColor;
    std::optional<std::int32_t> roundedFrame;
    std::optional<std::int32_t> openEffect, closeEffect;  // created, attached
    std::optional<std::int32_t> titleVisible;       // default 1 / 1 / 0
    std::optional<ImageBytes> iconImage;            // created, attached
    std::optional<std::int32_t> topmost;            // created
    std::optional<std::int32_t> taskbarButton;      // created: default 1, WS_EX_APPWINDOW, else WS_EX_TOOLWINDOW
    std::optional<std::int32_t> captionButtons;     // bit set
    std::optional<std::int32_t> captionButtonStyle;
    std::optional<std::int32_t> flushFrame;
    std::optional<std::int32_t> doubleClickHeight;  // 0 is stored as -1
    std::optional<std::int32_t> acceptFiles;        // exactly 1: dropped files accepted
    std::optional<std::int32_t> borderAlpha;        // 0 is stored as 255 (attached: 0 stays 0)
    std::optional<std::int32_t> innerBorderColor, innerBorderAlpha;
    std::optional<std::int32_t> frameCornerSize;
    std::optional<std::string> iconResourceName;    // created: a named icon of the program instead of its icons
    std::optional<std::int32_t> iconSize;           // created: default 32
    std::optional<std::int32_t> iconImageType;      // created: default 1 (icon)
    std::optional<RectF32> iconRect;                // created, attached
    std::optional<std::int32_t> frameDragMargin;    // default 3
    std::optional<std::string> className;           // created: default "hbfcWindow_" + registry position
    std::optional<std::int32_t> windowStyle;        // created: non-zero replaces the computed style
};

} // namespace ks
