// A cell's buttons and progress bar as the row painter draws them: buttons tied to a text follow
// it first, then the face and the button's own small image; the progress bar on the shared face.
#include "gui/control/ButtonFace.h"
#include "gui/controls/ProgressBarFace.h"
#include "gui/draw/StateSkin.h"
#include "gui/listview/ListViewButtonLayout.h"
#include "gui/listview/ListViewLayout.h"
#include "gui/listview/ListView.h"

namespace ks {

using namespace Gdiplus::DllExports;
using listlayout::Trunc;

namespace {

const char* const kButtonContextNames = "表项索引|列索引|按钮索引";
const char* const kFirstButtonContextNames = "表项索引|列索引";
const char* const kProgressContextNames = "项目索引";
const char* const kCellProgressContextNames = "项目索引|列索引";

void ClipTo(GpGraphics* g, const RECT& r)
{
    if (g) GdipSetClipRectI(g, r.left, r.top, r.right - r.left, r.bottom - r.top, Gdiplus::CombineModeReplace);
}

// The control's font on a face: its face and size where set, its style and glow.
void TakeFont(ButtonFace& face, const FontSpec& font)
{
    if (!font.face.empty()) face.face = font.face;
    if (font.size > 0) face.size = font.size;
    face.style = font.style;
    face.glow = font.glow;
    face.glowColor = font.glowColour;
}

// The face of a cell button (without the list's skin); font is the control's for buttons
// outside the first column.
ButtonFace CellButtonFace(const ListViewCellButton& b, bool first, const FontSpec& font)
{
    ButtonFace face;
    face.x = b.rect.left;
    face.y = b.rect.top;
    face.width = first ? b.rect.right - b.rect.left : b.width;
    face.height = first ? b.rect.bottom - b.rect.top : b.height;
    face.caption = b.caption;
    face.icon = b.image;
    face.disabledIcon = b.greyImage;
    face.accentColor = static_cast<std::uint32_t>(b.faceColor);
    face.textColor = static_cast<std::uint32_t>(b.captionColor);
    face.disabledTextColor = static_cast<std::uint32_t>(b.disabledCaptionColor);
    face.defaultLookAlignment = b.placement;
    face.defaultLookHover = b.underlineOnHover;
    face.faceMode = b.style;
    face.normalImage = b.faceImages[kFaceNormal];
    face.hotImage = b.faceImages[kFaceHot];
    face.pressedImage = b.faceImages[kFacePressed];
    face.disabledImage = b.faceImages[kFaceDisabled];
    face.hot = b.hot != 0;
    face.pressed = (first ? b.imagePressed : b.pressed) != 0;
    face.disabled = b.disabled != 0;
    face.iconAbove = b.imageAboveCaption;
    if (!first) {
        TakeFont(face, font);
        face.glowRadius = font.glowRadius;
    }
    face.captionInImageMode = 1;
    face.captionAlignment = b.captionAlign;
    if (first) face.selected = face.selectedLooksPressed = b.pressed != 0;
    face.buttonStyle = b.buttonStyle;
    return face;
}

// The face of a cell button's own small image.
ButtonFace CellButtonImageFace(const ListViewCellButton& b, bool first, const FontSpec& font)
{
    ButtonFace image;
    image.x = b.imageRect.left;
    image.y = b.imageRect.top;
    image.width = b.imageRect.right - b.imageRect.left;
    image.height = b.imageRect.bottom - b.imageRect.top;
    image.faceMode = kFaceImages;
    image.normalImage = b.buttonImage.images[0];
    image.hotImage = b.buttonImage.images[1];
    image.pressedImage = b.buttonImage.images[2];
    image.disabledImage = b.buttonImage.images[3];
    image.hot = b.imageHot != 0;
    image.pressed = b.imagePressed != 0;
    image.disabled = b.imageDisabled != 0;
    if (!first) {
        TakeFont(image, font);
    } else {
        image.buttonStyle = b.buttonStyle;
    }
    return image;
}

} // namespace

void ListView::PaintCellButton(int item, int column, int index, Graphics& graphics, const RECT& row)
{
    ListViewCell* cell = PaintedCell(item, column);
    if (!cell || !cell->buttons.Contains(index)) return;
    {
        const ListViewCellButton& b = (*cell).buttons[index];
        if (b.inUse == 0 || b.hidden != 0) return;  // a cell's placeholder is no button
    }
    const bool first = column == 1;
    if (first)
        SetDrawContext(item, index, 0, 0, std::string(kFirstButtonContextNames));
    else
        SetDrawContext(item, column - 1, index, 0, std::string(kButtonContextNames));
    GpGraphics* g = graphics.GetHandle();
    ClipTo(g, row);

    ListViewCellButton& b = cell->buttons.Edit(index);
    PlaceCellButtonBesideTexts(*cell, index, first);

    // the first column's buttons keep the face's own font; the others take the control's
    const FontSpec font = first ? FontSpec{} : ResolveControlFont();
    StateSkin skin;
    ButtonFace face = CellButtonFace(b, first, font);
    // faces other than the image face take the list's item skin when one was given
    if (b.style != kFaceImages) {
        skin = itemSkin_;
        face.skinMode = look_.itemSkinSet;
        face.skin = &skin;
    }
    if (first) {
        const int w1 = columns_.empty() ? 0 : columns_[0].width;
        if (face.x + face.width - w1 > 0) face.width = w1 - face.x;  // ends at column 1's width
    }
    DrawSkinButtonFace(graphics, face);
    ClipTo(g, row);
    if (RowsReshapedMidPaint()) return;  // the button went with its row or cell

    if (b.hasImage != 0 && (b.buttonImage.imageStyle != 0 || b.hot != 0)) {
        ButtonFace image = CellButtonImageFace(b, first, font);
        DrawSkinButtonFace(graphics, image);
        ClipTo(g, row);
    }
    SetDrawContext(0, 0, 0, 0, std::string());
}

void ListView::PaintSubItemButton(int subItem, int item, int button, Graphics& graphics, const RECT& clip)
{
    if (subItem < 1) return;
    PaintCellButtonAlone(item, subItem + 1, button, graphics, clip);
}

void ListView::PaintFirstCellButton(int item, int button, Graphics& graphics, const RECT& clip)
{
    PaintCellButtonAlone(item, 1, button, graphics, clip);
}

void ListView::PaintCellButtonAlone(int item, int column, int button, Graphics& graphics, const RECT& clip)
{
    // inside a row's paint (a draw hook drawing a button again) that paint's watch stands
    if (!paintState_.rowPainting) WatchRowStep();
    PaintCellButton(item, column, button, graphics, clip);
}

void ListView::PaintCellProgress(int item, int cellIndex, bool cellGiven, Graphics& graphics)
{
    const int column = cellGiven ? cellIndex + 1 : 1;
    const ListViewCell* cell = column >= 2 || !cellGiven ? PaintedCell(item, column) : nullptr;
    if (cell && cell->Progress().present) {
        const ListViewCellProgress& p = cell->Progress();
        if (column == 1)
            SetDrawContext(item, 0, 0, 0, std::string(kProgressContextNames));
        else
            SetDrawContext(item, column - 1, 0, 0, std::string(kCellProgressContextNames));
        ProgressBarFace face;
        face.x = p.barRect.left;
        face.y = p.barRect.top;
        face.width = p.barRect.right - p.barRect.left;
        face.height = p.barRect.bottom - p.barRect.top;
        face.minimum = p.minimum;
        // a maximum below 1 would divide by zero: such a bar is drawn empty
        face.maximum = p.maximum >= 1 ? p.maximum : 0;
        face.position = p.position;
        face.showText = p.showText;
        face.backColor = static_cast<std::uint32_t>(p.backColor);
        face.trackAlpha = p.backAlpha;
        face.barColor = static_cast<std::uint32_t>(p.barColor);
        face.barAlpha = p.barAlpha;
        face.textColor = static_cast<std::uint32_t>(p.textColor);
        face.shape = p.rectangular != 0 ? kProgressRectangle : kProgressRounded;
        face.noBorder = p.borderless;
        DrawProgressBarFace(graphics, face);
    }
    SetDrawContext(0, 0, 0, 0, std::string());
}

void ListView::PaintCellExtras(int item, int sub, Graphics& graphics, const RECT& row)
{
    GpGraphics* g = graphics.GetHandle();
    const ListViewCell* cell = PaintedCell(item, sub + 1);
    if (!cell) return;
    const int count = cell->buttons.Count();
    if (sub == 0) {
        PaintCellProgress(item, 0, false, graphics);
        ClipTo(g, row);
    }
    // each button is found again by its indices
    for (int b = 1; b <= count && !RowStepStops(item); ++b) {
        PaintCellButton(item, sub + 1, b, graphics, row);
        ClipTo(g, row);
    }
    if (RowStepStops(item)) return;
    if (sub > 0) {
        PaintCellProgress(item, sub, true, graphics);
        ClipTo(g, row);
    }
}

} // namespace ks
