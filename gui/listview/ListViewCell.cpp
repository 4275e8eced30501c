#include "gui/listview/ListViewCell.h"

namespace ks {
namespace {

// The slot of an attached placement (3 ... 6) in the holders, -1 for another code.
int AnchoredIndex(std::int32_t placement)
{
    return placement >= kButtonLeftOfCaption && placement <= kButtonRightOfSubText ? placement - kButtonLeftOfCaption
                                                                                   : -1;
}

} // namespace

ListViewCell::ListViewCell(const ListViewCell& other)
    : rect(other.rect), captionRect(other.captionRect), caption(other.caption), image(other.image),
      subTextColor(other.subTextColor), backColor(other.backColor), backAlpha(other.backAlpha),
      textColor(other.textColor), fontFace(other.fontFace), fontSize(other.fontSize), fontStyle(other.fontStyle),
      fontGlow(other.fontGlow), fontGlowColor(other.fontGlowColor), buttonSpacing(other.buttonSpacing),
      buttons(other.buttons), subTextFont_(other.subTextFont_)
{
    if (other.extras_) {
        const ListViewCellExtras& e = *other.extras_;
        extras_ = std::make_unique<ListViewCellExtras>();
        ListViewCellExtras& copy = *extras_;
        copy.subText = e.subText;
        copy.subTextRect = e.subTextRect;
        copy.dataText = e.dataText;
        copy.backImage = e.backImage;
        copy.backImageMode = e.backImageMode;
        copy.buttonDirection = e.buttonDirection;
        copy.buttonAlign = e.buttonAlign;
        for (int i = 0; i < 4; ++i) copy.anchoredButtons[i] = e.anchoredButtons[i];
        if (e.progress) copy.progress = std::make_unique<ListViewCellProgress>(*e.progress);
    }
}

ListViewCell& ListViewCell::operator=(const ListViewCell& other)
{
    if (this != &other) *this = ListViewCell(other);
    return *this;
}

const ListViewCellExtras& ListViewCell::NoExtras()
{
    static const ListViewCellExtras none{};
    return none;
}

ListViewCellExtras& ListViewCell::Extras()
{
    if (!extras_) extras_ = std::make_unique<ListViewCellExtras>();
    return *extras_;
}

void ListViewCell::SetSubText(const std::string& text)
{
    if (extras_ || !text.empty()) Extras().subText = text;
}

void ListViewCell::SetSubTextRect(const RectF32& box)
{
    const RectF32& now = SubTextRect();
    if (box.x != now.x || box.y != now.y || box.width != now.width || box.height != now.height) Extras().subTextRect = box;
}

const FontSpec& ListViewCell::SubTextFont() const
{
    static const FontSpec none{};
    return subTextFont_ ? *subTextFont_ : none;
}

void ListViewCell::SetDataText(const std::string& text)
{
    if (extras_ || !text.empty()) Extras().dataText = text;
}

void ListViewCell::SetBackImage(const std::vector<std::uint8_t>& image, std::int32_t mode)
{
    if (extras_ || !image.empty() || mode != 0) {
        Extras().backImage = image;
        extras_->backImageMode = mode;
    }
}

void ListViewCell::SetButtonDirection(std::int32_t direction)
{
    if (extras_ || direction != kButtonsInColumn) Extras().buttonDirection = direction;
}

void ListViewCell::SetButtonAlign(std::int32_t align)
{
    if (extras_ || align != kButtonsCentred) Extras().buttonAlign = align;
}

std::int32_t ListViewCell::Anchored(std::int32_t placement) const
{
    const int index = AnchoredIndex(placement);
    return index >= 0 && extras_ ? extras_->anchoredButtons[index] : 0;
}

void ListViewCell::SetAnchored(std::int32_t placement, std::int32_t button)
{
    const int index = AnchoredIndex(placement);
    if (index >= 0 && (extras_ || button != 0)) Extras().anchoredButtons[index] = button;
}

void ListViewCell::ClearAnchored()
{
    if (!extras_) return;
    for (std::int32_t& holder : extras_->anchoredButtons) holder = 0;
}

const ListViewCellProgress& ListViewCell::Progress() const
{
    static const ListViewCellProgress none{};
    return extras_ && extras_->progress ? *extras_->progress : none;
}

ListViewCellProgress& ListViewCell::EditProgress()
{
    ListViewCellExtras& e = Extras();
    if (!e.progress) e.progress = std::make_unique<ListViewCellProgress>();
    return *e.progress;
}

} // namespace ks
