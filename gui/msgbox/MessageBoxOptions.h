// The options of a message box's show. Every member is optional; one left empty takes the
// default named beside it. The pointer members name the caller's variables: the show reads them
// and writes back what it completed (icon strip, colour sets) and, while the show call runs, the
// final check-box state.
#pragma once
#include <windows.h>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gui/draw/Callbacks.h"
#include "gui/draw/RectF32.h"
#include "gui/foundation/FontRecord.h"
#include "gui/window/SkinWindow.h"

namespace ks {

// Two colours (0x00BBGGRR) with their alphas (0 to 255): a gradient from the first to the second.
struct ColorSet {
    std::int32_t color1 = 0;
    std::int32_t alpha1 = 0;
    std::int32_t color2 = 0;
    std::int32_t alpha2 = 0;

    bool operator==(const ColorSet&) const = default;
};

constexpr ColorSet kDefaultBodyColors{0xB26600, 60, 0xFFFFFF, 240};
constexpr ColorSet kDefaultBarColors{0xFFFFFF, 200, 0xB26600, 20};

// Where the countdown shows and what it does at zero: the title (the box closes, result -1) or
// a button (that button is pressed). Any other value shows it nowhere and does nothing.
enum CountdownTarget : std::int32_t {
    kCountdownTitle = 0,
    kCountdownButton1 = 1,
    kCountdownButton2 = 2,
    kCountdownButton3 = 3,
};

struct MessageBoxOptions {
    std::optional<HWND> owner;                       // centred on it, and it owns the box
    std::optional<std::string> text;
    std::optional<std::int32_t> style;               // MessageBoxStyle: button set plus icon
    std::optional<std::string> title;
    std::optional<std::int32_t> showCheckBox;        // non-zero: a check box in the button bar
    std::optional<std::string> checkBoxText;
    std::optional<std::int32_t> checkBoxChecked;
    std::int32_t* checkBoxResult = nullptr;          // the final check-box state, written before the call returns
    std::optional<std::int32_t> alpha;               // background alpha (250; ShowSkinMessageBox: 230)
    std::optional<std::vector<std::string>> buttonTexts;  // used when there are exactly as many as buttons
    std::optional<std::int32_t> countdownSeconds;    // above 0 starts the countdown
    EventHandler keyUpHandler = nullptr;             // the window's key-up handler
    WindowHandleProc builtCallback = nullptr;        // called with the window once the content is built
    std::optional<std::int32_t> openEffect, closeEffect;
    std::optional<ImageBytes> windowIcon;
    std::optional<std::int32_t> backgroundColor;     // 0 is taken as white
    std::optional<ImageBytes> backgroundImage;       // drawn stretched
    std::optional<std::int32_t> showInTaskbar;       // 0: a tool window
    std::optional<std::int32_t> topmost;
    ImageBytes* iconImage = nullptr;                 // an icon or icon strip; receives the strip used
    std::optional<std::int32_t> roundedFrame;        // (1)
    std::optional<std::int32_t> borderColor;
    std::optional<std::int32_t> captionButtonFaces;
    std::optional<std::int32_t> borderAlpha;         // 0 is taken as 255
    std::optional<std::int32_t> innerBorderColor, innerBorderAlpha;
    std::optional<std::int32_t> frameCornerSize;
    std::optional<std::int32_t> countdownTarget;     // CountdownTarget (title)
    std::optional<std::string> countdownTemplate;    // "$" becomes the seconds left ("倒计时：【$】")
    ColorSet* bodyColors = nullptr;                  // body gradient; receives the default when not given
    ColorSet* barColors = nullptr;                   // button-bar gradient; likewise
    std::optional<FontSpec> titleFont, textFont, buttonFont;
    WindowHandleProc closedCallback = nullptr;       // called with the window when it closes
    std::optional<RectF32> iconRect;                 // icon x, y, width, height; 0 members take defaults
    std::optional<std::array<float, 2>> reservedPair;  // kept with the box, no effect
    WindowValuesProc beforeBuildCallback = nullptr;  // called with (window, width, height) before the build
    std::optional<std::int32_t> textVerticalAlign;   // 0 top, 1 centre (1), 2 bottom
    std::optional<std::int32_t> width, height;       // above 0 replace the computed size
    std::optional<std::int32_t> modal;               // (1) the show returns when the box has closed
};

} // namespace ks
