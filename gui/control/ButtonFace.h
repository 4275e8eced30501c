// The face of every button-like thing of the library (push buttons, check-box glyphs, button-bar
// buttons, list-view cell buttons): one state of one button drawn into a rectangle of a Graphics.
// The background is a state skin, a state image, a face built from a ButtonStyle, or the
// built-in look; then the icon and the caption, with an optional glow.
#pragma once
#include <windows.h>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// MakePoint, the small two-value record that callers fill to build points, is the library's one
// point record (PointRecord).
#include "util/text/TextConvert.h"

namespace ks {

class Graphics;
class StateSkin;

// The look of one mouse state; colours 0x00BBGGRR, alphas 0..255 (low byte used).
struct ButtonStateStyle {
    std::int32_t fillColor = 0, fillAlpha = 0;
    std::int32_t overlayColor = 0, overlayAlpha = 0;
    std::int32_t gradientTopColor = 0, gradientTopAlpha = 0;
    std::int32_t gradientBottomColor = 0, gradientBottomAlpha = 0;
    std::int32_t borderColor = 0, borderAlpha = 0, borderWidth = 0;
    std::int32_t innerColor = 0, innerAlpha = 0, innerWidth = 0;
};

struct ButtonStyle {
    ButtonStateStyle normal, pressed, hot;
    std::int32_t cornerSize = 0;   // of every rounded rectangle of the face
};

ButtonStyle MakeDefaultButtonStyle();

// Face modes.
enum ButtonFaceMode : std::int32_t { kFaceBuiltIn = 0, kFaceStyle = 1, kFaceImages = 2 };

// What one face is drawn from; a member left empty takes its default. DrawSkinButtonFace writes
// back the face, the clip rectangle and the style it used.
struct ButtonFace {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    std::string caption;
    std::vector<std::uint8_t> icon;          // drawn with the caption; empty = none
    std::vector<std::uint8_t> disabledIcon;  // used instead when disabled
    std::uint32_t accentColor = 0;           // the built-in look and the selected line
    std::uint32_t textColor = 0;
    std::uint32_t disabledTextColor = 0;     // caption-only layout, disabled
    std::int32_t defaultLookAlignment = 0;   // 1 near, 2 far, else centre
    std::int32_t defaultLookHover = 0;       // built-in pressed and hot faces, underlined hot caption
    std::int32_t faceMode = kFaceBuiltIn;
    std::vector<std::uint8_t> normalImage, hotImage, pressedImage, disabledImage;  // face mode 2
    bool hot = false, pressed = false, disabled = false;
    std::int32_t iconAbove = 0;              // 1: icon above the caption, else left of it
    std::int32_t skinMode = 0;               // non-zero: skin draws the background
    StateSkin* skin = nullptr;
    std::string face;                        // empty: "宋体"
    std::int32_t size = 12;
    std::int32_t style = 0;                  // GDI+ font style
    std::int32_t glow = 0;
    std::uint32_t glowColor = 0xFFFFFF;
    std::optional<RECT> clip;                // default (x, y, x + width + 1, y + height + 1)
    std::int32_t captionInImageMode = 0;
    std::int32_t glowRadius = 4;
    std::int32_t captionAlignment = 1;       // 1 centre, 2 far, else near
    std::int32_t defaultLookNormal = 0;      // built-in normal face
    bool selected = false;
    bool selectedLooksPressed = false;
    std::optional<std::uint32_t> tintColor;  // default the style's normal fill colour
    bool noClip = false;
    std::optional<ButtonStyle> buttonStyle;  // default MakeDefaultButtonStyle()
};

// Draws one face into graphics.
void DrawSkinButtonFace(Graphics& graphics, ButtonFace& face);

// Where the icon and the caption box of a face go (the content layout), for the face's own
// drawing and for callers that place things beside it. iconRect is empty without an icon.
struct ButtonContentLayout {
    RECT iconRect{0, 0, 0, 0};      // left, top, right, bottom
    float boxX = 0, boxY = 0, boxWidth = 0, boxHeight = 0;  // caption layout box
};
ButtonContentLayout LayoutButtonContent(const ButtonFace& face, std::int32_t iconWidth, std::int32_t iconHeight);

} // namespace ks
