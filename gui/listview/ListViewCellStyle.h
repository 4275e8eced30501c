// ListViewCellStyle: the look of a list cell (colours, fonts, button spacing), and
// SharedCellStyle, one pointer wide, by which the cells that look the same hold one copy of it.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

#include "gui/foundation/FontRecord.h"

namespace ks {

// The look of a cell, which most cells of a list share.
struct ListViewCellStyle {
    std::int32_t subTextColor = 0;
    std::int32_t backColor = 0;          // -1: none
    std::int32_t backAlpha = 0;          // only the low byte is used
    std::int32_t textColor = 0;          // colour of the caption
    std::string fontFace;                // caption font
    std::int32_t fontSize = 0;
    std::int32_t fontStyle = 0;
    std::int32_t fontGlow = 0;
    std::int32_t fontGlowColor = 0;
    std::int32_t buttonSpacing = 0;      // pixels after each flowing button
    FontSpec subTextFont;                // the second text's font (face "" and size 0 until set)

    bool operator==(const ListViewCellStyle&) const = default;
};

// A counted look shared by cells; read-only while more than one holder has it.
class SharedCellStyle {
public:
    SharedCellStyle() = default;
    SharedCellStyle(const SharedCellStyle& other) : block_(other.block_)
    {
        if (block_) block_->holders.fetch_add(1, std::memory_order_relaxed);
    }
    SharedCellStyle& operator=(const SharedCellStyle& other)
    {
        SharedCellStyle copy(other);
        std::swap(block_, copy.block_);
        return *this;
    }
    SharedCellStyle(SharedCellStyle&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    SharedCellStyle& operator=(SharedCellStyle&& other) noexcept
    {
        SharedCellStyle moved(std::move(other));
        std::swap(block_, moved.block_);
        return *this;
    }
    ~SharedCellStyle()
    {
        if (block_ && block_->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete block_;
    }

    // A new look with one holder.
    static SharedCellStyle Make(const ListViewCellStyle& style)
    {
        SharedCellStyle made;
        made.block_ = new Block{style};
        return made;
    }
    // Null while no look was set.
    const ListViewCellStyle* Get() const { return block_ ? &block_->style : nullptr; }
    // The look for changing: only while this is its one holder.
    ListViewCellStyle* Own() { return block_ && block_->holders.load(std::memory_order_acquire) == 1 ? &block_->style : nullptr; }

private:
    struct Block {
        ListViewCellStyle style;
        std::atomic<int> holders{1};
    };
    Block* block_ = nullptr;
};

} // namespace ks
