// Cell buttons: putting them into cells and taking them out, their placement codes and cell
// layout settings, their disabled states and content, and the accessors of one button.
#include "gui/listview/ListView.h"

#include "gui/listview/ListViewButtonChoice.h"

namespace ks {
namespace {

// The caption colour every button made by SetCellButton gets for its disabled state; the options
// cannot change it.
constexpr std::int32_t kDisabledCaptionGrey = 0x606060;

} // namespace

// Returns the new button's 1-based index in the cell, or -1 when the view is not report, the item
// or column is out of range, a face-image style has no normal image, or the cell cannot be edited.
int ListView::SetCellButton(int item, int column, const ListViewButtonOptions& o)
{
    if (!IsReport() || item < 1 || item > GetItemCount() || column < 1 || column > GetColumnCount()) return -1;
    if (o.style == kFaceImages && o.normalImage.empty()) return -1;
    ListViewCell* cell = EditCell(item, column);
    if (!cell) return -1;

    ListViewButtonList& buttons = cell->buttons;
    RowsReshaped();  // the cell's buttons may move
    // When the list holds only its placeholder, the first button reuses slot 1 rather than being
    // appended after it.
    const int k = buttons.OnlyPlaceholder() ? 1 : buttons.Append();
    ListViewCellButton& b = buttons.Edit(k);
    // Only buttons outside column 1 take the caller's position offset.
    if (column >= 2) b.offset = o.position;

    b.image = o.image;
    // The grey copy is only rebuilt when an image is given, so the disabled look has a picture to
    // use without converting at paint time.
    if (!o.image.empty()) b.greyImage = MakeGreyscaleImage(o.image);
    b.caption = o.caption;
    // Without a width the button spans its column less 6 pixels: a 120-pixel column gives 114.
    // Height defaults to 18.
    b.width = o.width.value_or(columns_[static_cast<size_t>(column - 1)].width - 6);
    b.height = o.height.value_or(18);
    b.inUse = 1;
    b.tooltipText = o.tooltipText;
    b.placement = o.placement;
    // The face colour is copied from the column when the button is made, so a later change of the
    // column's colour does not reach existing buttons.
    b.faceColor = columns_[static_cast<size_t>(column - 1)].buttonFaceColor;
    b.captionColor = o.captionColor;
    b.buttonStyle = o.buttonStyle.value_or(ButtonStyle{});
    b.disabledCaptionColor = kDisabledCaptionGrey;
    b.underlineOnHover = 1;
    b.imageAboveCaption = o.imageAboveCaption;
    b.style = o.style;
    b.captionAlign = 1;
    // Face-image buttons fill each missing hot, pressed or disabled face with the normal face, so
    // every state has a picture.
    if (o.style == kFaceImages) {
        b.faceImages[kFaceNormal] = o.normalImage;
        b.faceImages[kFaceHot] = o.hotImage.value_or(o.normalImage);
        b.faceImages[kFacePressed] = o.pressedImage.value_or(o.normalImage);
        b.faceImages[kFaceDisabled] = o.disabledImage.value_or(o.normalImage);
    }
    // A button image counts only when its first picture is present. Its empty later pictures copy
    // the first, and a width or height of 0 or less is taken from the first picture's measured
    // size, truncated to whole pixels.
    if (o.buttonImage && !o.buttonImage->images[0].empty()) {
        const ListViewButtonImage& given = *o.buttonImage;
        const SizeF32 size = GetImageSizeF(given.images[0]);
        b.hasImage = 1;
        ListViewButtonImage& image = b.buttonImage;
        image = given;
        for (size_t i = 1; i < image.images.size(); ++i)
            if (image.images[i].empty()) image.images[i] = image.images[0];
        image.width = given.width > 0 ? given.width : static_cast<std::int32_t>(size.width);
        image.height = given.height > 0 ? given.height : static_cast<std::int32_t>(size.height);
    }
    // With redraw 0 neither the cell's button layout nor the row repaint happens here.
    if (o.redraw != 0) {
        LayoutItemButtons(item, column);
        RepaintRow(item);
    }
    return k;
}

// Returns 1 after removing one button (button >= 1) or all of a cell's buttons (button <= 0).
// Returns 0 when the column or item is out of range, the cell cannot be edited or button exceeds
// the cell's count.
int ListView::RemoveCellButtons(int column, int item, int button, std::int32_t redraw)
{
    if (column < 1 || column > GetColumnCount() || item < 1 || item > GetItemCount()) return 0;
    ListViewCell* cell = EditCell(item, column);
    if (!cell) return 0;
    if (button > cell->buttons.Count()) return 0;
    RowsReshaped();  // the cell's buttons go or move
    // Clearing all buttons also drops every attached-placement holder, since no button is left to
    // hold a slot.
    if (button <= 0) {
        cell->ClearAnchored();
        cell->buttons.Clear();
    } else {
        // The attached holders keep naming the same buttons: the removed one's hold ends, the
        // later ones move up with their buttons.
        for (std::int32_t code = kButtonLeftOfCaption; code <= kButtonRightOfSubText; ++code) {
            // Example: removing button 2 of four frees a slot held by 2, a holder 3 becomes 2, 4
            // becomes 3, and 1 stays.
            const std::int32_t holder = cell->Anchored(code);
            if (holder == button) cell->SetAnchored(code, 0);
            else if (holder > button) cell->SetAnchored(code, holder - 1);
        }
        cell->buttons.Remove(button);
        // Only a single removal lays the cell out again; after clearing there is nothing to place.
        LayoutItemButtons(item, column);
    }
    // The whole control repaints only for redraw exactly 1 and only when the control lock can be
    // taken.
    if (redraw == 1 && TryLockControl()) {
        PaintWhole();
        UnlockControl();
    }
    return 1;
}

std::int32_t ListView::AttachedButtonWidth(int item, int column, std::int32_t placement) const
{
    return AttachedButtonWidth(FindCell(item, column), placement);
}

// Finds which button holds the attached slot and returns that button's rect width. It returns 0
// when the cell is missing or the holder index is not a button of the cell, as with holder 0.
std::int32_t ListView::AttachedButtonWidth(const ListViewCell* cell, std::int32_t placement)
{
    if (!cell) return 0;
    const std::int32_t holder = cell->Anchored(placement);
    if (!cell->buttons.Contains(holder)) return 0;
    const RECT& r = cell->buttons[holder].rect;
    return r.right - r.left;
}

// Three scopes are accepted: item 0 with button 0 means every row, button <= 0 with a valid item
// means one cell, and button >= 1 with a valid item means one button. Anything else, or a bad
// column, returns 0; a missing cell or button returns 1 unchanged.
int ListView::SetCellButtonPlacement(int column, int item, int button, std::optional<std::int32_t> placement,
                                     std::optional<std::int32_t> align, std::optional<std::int32_t> direction,
                                     std::optional<std::int32_t> spacing, std::int32_t redraw)
{
    if (column < 1 || column > GetColumnCount()) return 0;
    const bool every = item == 0 && button == 0;
    const bool oneCell = !every && button <= 0 && item >= 1 && item <= GetItemCount();
    const bool oneButton = button >= 1 && item >= 1 && item <= GetItemCount();
    if (!every && !oneCell && !oneButton) return 0;
    if (oneButton) {
        const ListViewCell* cell = FindCell(item, column);
        if (!cell || button > cell->buttons.Count()) return 1;
    }
    const std::int32_t code = placement.value_or(0);

    auto placeButton = [&](int row, ListViewCell& cell, int j) {
        // An attached slot is taken only while its current holder has no width above 0, so a
        // button asking for an occupied slot keeps its old placement.
        if (IsAttachedPlacement(code)) {
            if (AttachedButtonWidth(row, column, code) == 0) {
                cell.buttons.Edit(j).placement = code;
                cell.SetAnchored(code, j);
            }
            return;
        }
        // Leaving an attached placement frees the slot if this button held it. The placement
        // itself changes only when one was given, so a call with only align, direction or spacing
        // leaves it.
        const std::int32_t current = cell.buttons[j].placement;
        if (IsAttachedPlacement(current) && cell.Anchored(current) == j) cell.SetAnchored(current, 0);
        if (placement) cell.buttons.Edit(j).placement = code;
    };
    auto placeCell = [&](int row) {
        ListViewCell* cell = EditCell(row, column);
        if (!cell) return;
        // These cell-wide settings apply only in the every-row and one-cell scopes, not when one
        // button was named.
        if (align) cell->SetButtonAlign(*align);
        if (direction) cell->SetButtonDirection(*direction);
        if (spacing) cell->EditStyle().buttonSpacing = *spacing;
        for (int j = 1; j <= cell->buttons.Count(); ++j) placeButton(row, *cell, j);
    };

    if (every) {
        for (int row = 1; row <= GetItemCount(); ++row) placeCell(row);
    } else if (oneCell) {
        placeCell(item);
    } else {
        placeButton(item, *EditCell(item, column), button);
    }

    if (redraw != 0) {
        // No layout runs for the every-row scope. Otherwise the cell is laid out, limited to the
        // chosen button in the one-button scope.
        if (!every) LayoutItemButtons(item, column, oneButton ? std::optional<int>(button) : std::nullopt);
        if (TryLockControl()) {
            // Column 1 changes repaint only the row; other single-cell changes paint the whole
            // control.
            if (every) RequestRepaint();
            else if (column == 1) RepaintRow(item);
            else PaintWhole();
            UnlockControl();
        }
    }
    return 1;
}

// An absent disabled means 1. With neither value given, both the button and its image become
// disabled; with disabled alone, the image becomes enabled (0); a given imageDisabled is always
// used.
int ListView::SetCellButtonState(int column, int item, int button, std::optional<std::int32_t> disabled,
                                 std::optional<std::int32_t> imageDisabled, std::int32_t redraw)
{
    const std::int32_t off = disabled.value_or(1);
    const std::int32_t imageOff = imageDisabled.value_or(disabled ? 0 : 1);
    bool every = false;
    int touched = 0;
    const int result = ForChosenButtons(column, item, button, every, [&](int, ListViewCell& cell, int b) {
        ListViewCellButton& target = cell.buttons.Edit(b);
        target.disabled = off;
        // Image state is stored only on buttons that have an image, so GetCellButtonImageState
        // keeps answering -1 for the others.
        if (target.hasImage) target.imageDisabled = imageOff;
        ++touched;
    });
    // The result is returned without repaint when nothing was touched, redraw is not exactly 1 or
    // the lock is busy.
    if (result == 0 || touched == 0 || redraw != 1 || !TryLockControl()) return result;
    if (every) RequestRepaint();
    else RepaintRow(item);
    UnlockControl();
    return result;
}

// Caption, image and caption alignment change only where given; an empty image clears both the
// picture and its grey copy.
int ListView::SetCellButtonContent(int column, int item, int button, const std::optional<std::string>& caption,
                                   const std::optional<ByteSet>& image, std::optional<std::int32_t> captionAlign,
                                   std::int32_t redraw)
{
    // One grey copy serves every chosen button; empty image bytes leave no stale grey icon.
    const ByteSet grey = image && !image->empty() ? MakeGreyscaleImage(*image) : ByteSet();
    bool every = false;
    int touched = 0;
    const int result = ForChosenButtons(column, item, button, every, [&](int, ListViewCell& cell, int b) {
        ListViewCellButton& target = cell.buttons.Edit(b);
        if (caption) target.caption = *caption;
        if (image) {
            target.image = *image;
            target.greyImage = grey;
        }
        if (captionAlign) target.captionAlign = *captionAlign;
        ++touched;
    });
    // Any non-zero redraw repaints here. The flag ForChosenButtons leaves in every picks the
    // repaint: one row when it is false, the whole control for column 1, and a repaint request
    // otherwise.
    if (result == 0 || touched == 0 || redraw == 0 || !TryLockControl()) return result;
    if (!every) RepaintRow(item);
    else if (column == 1) PaintWhole();
    else RequestRepaint();
    UnlockControl();
    return result;
}

// The lookup the getters below share. It returns null for a column out of range, a missing cell or
// a button index the cell does not contain.
const ListViewCellButton* ListView::FindButton(int column, int item, int button) const
{
    if (column < 1 || column > GetColumnCount()) return nullptr;
    const ListViewCell* cell = FindCell(item, column);
    if (!cell || !cell->buttons.Contains(button)) return nullptr;
    return &cell->buttons[button];
}

std::int32_t ListView::GetCellButtonState(int column, int item, int button) const
{
    const ListViewCellButton* b = FindButton(column, item, button);
    // -1 when the button is not found, otherwise disabled reduced to 1 or 0.
    return b ? (b->disabled != 0 ? 1 : 0) : -1;
}

std::int32_t ListView::GetCellButtonImageState(int column, int item, int button) const
{
    const ListViewCellButton* b = FindButton(column, item, button);
    // A button without an image also answers -1.
    if (!b || !b->hasImage) return -1;
    return b->imageDisabled != 0 ? 1 : 0;
}

std::string ListView::GetCellButtonContent(int column, int item, int button, ByteSet* image) const
{
    const ListViewCellButton* b = FindButton(column, item, button);
    // When the button is not found, the text "-1" is returned and *image is left untouched. The
    // image pointer may be null when only the caption is wanted.
    if (!b) return "-1";
    if (image) *image = b->image;
    return b->caption;
}

RECT ListView::GetCellButtonRect(int column, int item, int button) const
{
    const ListViewCellButton* b = FindButton(column, item, button);
    // An unknown button gives an all-zero rect.
    return b ? b->rect : RECT{0, 0, 0, 0};
}

void ListView::SetCellButtonRect(int column, int item, int button, const RECT& rect)
{
    // The const lookup runs first, so nothing is written for an unknown button.
    if (!FindButton(column, item, button)) return;
    EditCell(item, column)->buttons.Edit(button).rect = rect;
}

std::int32_t ListView::GetCellButtonCaptionColor(int column, int item, int button) const
{
    const ListViewCellButton* b = FindButton(column, item, button);
    // Colour getters answer -1, and the tooltip getter the text "-1", for an unknown button.
    return b ? b->captionColor : -1;
}

std::int32_t ListView::GetCellButtonFaceColor(int column, int item, int button) const
{
    const ListViewCellButton* b = FindButton(column, item, button);
    return b ? b->faceColor : -1;
}

std::string ListView::GetCellButtonTooltip(int column, int item, int button) const
{
    const ListViewCellButton* b = FindButton(column, item, button);
    return b ? b->tooltipText : std::string("-1");
}

} // namespace ks
