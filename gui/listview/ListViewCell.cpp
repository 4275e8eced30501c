#include "gui/listview/ListViewCell.h"

namespace ks {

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
