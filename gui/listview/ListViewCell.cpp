#include "gui/listview/ListViewCell.h"

namespace ks {

ListViewCell::ListViewCell(const ListViewCell& other)
    : rect(other.rect), image(other.image), caption(other.caption), subText(other.subText),
      subTextColor(other.subTextColor), backColor(other.backColor), backAlpha(other.backAlpha),
      textColor(other.textColor), fontFace(other.fontFace), fontSize(other.fontSize), fontStyle(other.fontStyle),
      fontGlow(other.fontGlow), fontGlowColor(other.fontGlowColor), backImage(other.backImage),
      backImageMode(other.backImageMode), buttonDirection(other.buttonDirection), buttonAlign(other.buttonAlign),
      buttonSpacing(other.buttonSpacing), anchoredButton3(other.anchoredButton3), anchoredButton4(other.anchoredButton4),
      anchoredButton5(other.anchoredButton5), anchoredButton6(other.anchoredButton6), buttons(other.buttons),
      captionRect(other.captionRect), subTextRect(other.subTextRect), dataText(other.dataText),
      subTextFont(other.subTextFont),
      progress_(other.progress_ ? std::make_unique<ListViewCellProgress>(*other.progress_) : nullptr)
{
}

ListViewCell& ListViewCell::operator=(const ListViewCell& other)
{
    if (this != &other) *this = ListViewCell(other);
    return *this;
}

std::int32_t* ListViewCell::AnchoredSlot(std::int32_t placement)
{
    switch (placement) {
    case kButtonLeftOfCaption: return &anchoredButton3;
    case kButtonRightOfCaption: return &anchoredButton4;
    case kButtonLeftOfSubText: return &anchoredButton5;
    case kButtonRightOfSubText: return &anchoredButton6;
    default: return nullptr;
    }
}

std::int32_t ListViewCell::Anchored(std::int32_t placement) const
{
    const std::int32_t* slot = const_cast<ListViewCell*>(this)->AnchoredSlot(placement);
    return slot ? *slot : 0;
}

const ListViewCellProgress& ListViewCell::Progress() const
{
    static const ListViewCellProgress none{};
    return progress_ ? *progress_ : none;
}

ListViewCellProgress& ListViewCell::EditProgress()
{
    if (!progress_) progress_ = std::make_unique<ListViewCellProgress>();
    return *progress_;
}

} // namespace ks
