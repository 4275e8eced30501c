// ListViewCellButton: one button in a cell of a report-view list view, with the small clickable
// image it may carry in one of its corners (ListViewButtonImage).
//
// A new cell holds one placeholder button (inUse 0): it is counted, but it is not a button (not
// drawn, not hit); the first button put into the cell fills it.
#pragma once
#include <windows.h>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/control/ButtonFace.h"

namespace ks {

// Placement codes of a cell button: across the flow of the cell's buttons, or attached beside the
// cell's texts (3 left of the caption, 4 right of it, 5 left of the second text, 6 right of it).
enum ListViewButtonPlacement : std::int32_t {
    kButtonCentred = 0,
    kButtonAtStart = 1,
    kButtonAtEnd = 2,
    kButtonLeftOfCaption = 3,
    kButtonRightOfCaption = 4,
    kButtonLeftOfSubText = 5,
    kButtonRightOfSubText = 6,
};
inline bool IsAttachedPlacement(std::int32_t placement) { return placement >= 3 && placement <= 6; }

// Corners of a button image.
enum ListViewImageCorner : std::int32_t { kCornerTopRight = 0, kCornerBottomRight = 1, kCornerTopLeft = 2, kCornerBottomLeft = 3 };

struct ListViewButtonImage {
    std::int32_t imageStyle = 0;   // how the row painter draws it
    std::int32_t alignment = kCornerTopRight;
    std::array<std::vector<std::uint8_t>, 4> images;  // normal, hot, pressed, disabled
    std::string tooltipText;
    std::int32_t width = 0, height = 0;   // drawn size in pixels
    std::int32_t offsetX = 0, offsetY = 0;  // added to the corner position
};

// The face images of a face-image (style 2) button, in this order.
enum ListViewFaceImage : int { kFaceNormal = 0, kFaceHot = 1, kFacePressed = 2, kFaceDisabled = 3 };

struct ListViewCellButton {
    std::vector<std::uint8_t> image;       // picture on the face with the caption
    std::vector<std::uint8_t> greyImage;   // greyscale copy of image, drawn while disabled
    std::string caption;
    std::int32_t captionAlign = 0;         // 0 left, 1 centred, 2 right
    std::int32_t inUse = 0;                // 1: a button; 0: the cell's placeholder
    std::int32_t width = 0, height = 0;
    std::int32_t hot = 0;                  // the pointer is over the button
    std::int32_t pressed = 0;
    std::int32_t disabled = 0;
    std::int32_t hidden = 0;               // neither drawn nor hit
    std::int32_t style = kFaceBuiltIn;     // 2: drawn from faceImages; 0, 1: the drawn looks
    std::array<std::vector<std::uint8_t>, 4> faceImages;  // ListViewFaceImage order
    std::int32_t imageAboveCaption = 0;
    std::string tooltipText;
    std::int32_t faceColor = 0;
    std::int32_t captionColor = 0;
    std::int32_t disabledCaptionColor = 0;
    std::int32_t placement = kButtonCentred;
    std::int32_t underlineOnHover = 0;
    std::int32_t hasImage = 0;             // 1: buttonImage holds a button image
    std::int32_t imageHot = 0;
    std::int32_t imagePressed = 0;
    std::int32_t imageDisabled = 0;
    ListViewButtonImage buttonImage;
    RECT imageRect{0, 0, 0, 0};            // where the button image sits (control coordinates)
    ButtonStyle buttonStyle{};             // colours of the drawn faces
    // The button's rectangle in control coordinates, written by the cell's button layout;
    // {0, 0, 0, 0} until then.
    RECT rect{0, 0, 0, 0};
    // Cells of columns 2 and later: a fixed place inside the cell, used when both values are
    // non-zero.
    POINT offset{0, 0};
};

} // namespace ks
