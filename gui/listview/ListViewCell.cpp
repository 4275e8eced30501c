/*
 * Keeps a cell's rarely used parts in an extras record made only by a write that changes
 * something, and reads static default records while it is absent. Looks pass through a small
 * per-thread cache so cells set alike share one style, and EditStyle gives a cell its own copy
 * before changing it.
 */
#include "gui/listview/ListViewCell.h"

#include <array>

namespace ks {
namespace {

// The looks made last on this thread: a new cell with the same look as one of them shares it.
// Rows are mostly added alike, so a few recent looks serve whole lists.
SharedCellStyle ShareRecentStyle(const ListViewCellStyle& style)
{
    // Four slots reused in turn: a fifth distinct look, for example, overwrites slot 0, the
    // oldest.
    thread_local std::array<SharedCellStyle, 4> recent;
    thread_local std::size_t next = 0;
    for (const SharedCellStyle& entry : recent)
        if (entry.Get() && *entry.Get() == style) return entry;
    recent[next] = SharedCellStyle::Make(style);
    const SharedCellStyle& made = recent[next];
    next = (next + 1) % recent.size();
    return made;
}

// The slot of an attached placement (3 ... 6) in the holders, -1 for another code.
int AnchoredIndex(std::int32_t placement)
{
    // Maps 3 to 0 through 6 to 3, matching the four holders in ListViewCellExtras.
    return placement >= kButtonLeftOfCaption && placement <= kButtonRightOfSubText ? placement - kButtonLeftOfCaption
                                                                                   : -1;
}

} // namespace

ListViewCell::ListViewCell(const ListViewCell& other)
    : rect(other.rect), captionRect(other.captionRect), caption(other.caption), buttons(other.buttons),
      style_(other.style_)
{
    // The pointer is unique, so the copy gets a record of its own; a cell without extras stays
    // without.
    if (other.extras_) extras_ = std::make_unique<ListViewCellExtras>(*other.extras_);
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

void ListViewCell::SetImage(const std::vector<std::uint8_t>& image)
{
    // An empty picture with no record is skipped because reads already give an empty one; the
    // other setters follow the same rule.
    if (extras_ || !image.empty()) Extras().image = image;
}

void ListViewCell::SetSubText(const std::string& text)
{
    if (extras_ || !text.empty()) Extras().subText = text;
}

void ListViewCell::SetSubTextRect(const RectF32& box)
{
    const RectF32& now = SubTextRect();
    // Compared with the current box, which is the default one while there is no record, so writing
    // that box makes none.
    if (box.x != now.x || box.y != now.y || box.width != now.width || box.height != now.height) Extras().subTextRect = box;
}

const ListViewCellStyle& ListViewCell::Style() const
{
    static const ListViewCellStyle none{};
    // A cell without a look reads a static default style.
    return style_.Get() ? *style_.Get() : none;
}

ListViewCellStyle& ListViewCell::EditStyle()
{
    // a look shared with other cells (or offered to new ones) is copied before it changes
    if (ListViewCellStyle* own = style_.Own()) return *own;
    // Otherwise the current look, the default one if none, is copied into a new handle before it
    // is handed out for writing.
    style_ = SharedCellStyle::Make(Style());
    return *style_.Own();
}

void ListViewCell::SetStyle(const ListViewCellStyle& style)
{
    // An equal look keeps its present handle; a different one is taken from the per-thread cache
    // or made there.
    if (!style_.Get() || !(*style_.Get() == style)) style_ = ShareRecentStyle(style);
}

void ListViewCell::SetSubTextFont(const FontSpec& font)
{
    if (Style().subTextFont == font) return;
    ListViewCellStyle style = Style();
    style.subTextFont = font;
    // Goes through SetStyle so the changed look can be shared with cells that already use it.
    SetStyle(style);
}

void ListViewCell::SetDataText(const std::string& text)
{
    if (extras_ || !text.empty()) Extras().dataText = text;
}

void ListViewCell::SetBackImage(const std::vector<std::uint8_t>& image, std::int32_t mode)
{
    if (extras_ || !image.empty() || mode != 0) {
        Extras().backImage = image;
        // Extras() above has made the record, so extras_ is not null here.
        extras_->backImageMode = mode;
    }
}

void ListViewCell::SetButtonDirection(std::int32_t direction)
{
    // The default matches what the getter returns without a record, so writing it alone makes
    // none.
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
    if (!e.progress) e.progress.emplace();
    return *e.progress;
}

} // namespace ks
