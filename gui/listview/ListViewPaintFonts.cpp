/*
 * Caches GDI+ fonts by face, size, style and unit in a flat vector, and keeps one measuring
 * Graphics on a memory DC made on first use. DropFonts empties the cache when it fills and on
 * Clear. While any Hold is alive, dropped entries move to retired_, so pointers already handed out
 * stay valid until the last Hold ends.
 */
#include "gui/listview/ListViewPaintFonts.h"

namespace ks {

namespace {

// Far more fonts than a list shows at once; a list that keeps making new ones starts afresh.
constexpr size_t kMaxFonts = 64;

} // namespace

ListPaintFonts::~ListPaintFonts() { Clear(); }

Gdiplus::GpFont* ListPaintFonts::Font(const std::string& face, float size, int style, int unit)
{
    // A linear search over at most kMaxFonts entries; the face string is compared only after the
    // cheaper numeric fields match.
    for (const Entry& e : fonts_)
        if (e.size == size && e.style == style && e.unit == unit && e.face == face) return e.font.Get();
    // At 64 entries the whole cache is dropped before adding the new one, so a pointer from an
    // earlier call dies here unless a Hold is alive.
    if (fonts_.size() >= kMaxFonts) DropFonts();
    Entry entry;
    entry.face = face;
    entry.size = size;
    entry.style = style;
    entry.unit = unit;
    entry.font.Reset(CreateGdipFont(face, size, style, unit));  // a face not installed is kept as none
    fonts_.push_back(std::move(entry));
    return fonts_.back().font.Get();
}

SizePair ListPaintFonts::MeasureInBox(const std::string& text, const std::string& face, int size, int style,
                                      int boxWidth, int boxHeight)
{
    // The DC and its Graphics are made on the first measurement and reused until Clear releases
    // them.
    if (!measure_.GetHandle()) {
        if (!measureDc_) measureDc_ = CreateCompatibleDC(nullptr);
        if (measureDc_) measure_.CreateFromHdc(measureDc_);
    }
    RectF bounds(0, 0, 0, 0);
    measure_.MeasureString(text, Font(face, static_cast<float>(size), style, 0),
                           RectF(0, 0, static_cast<float>(boxWidth), static_cast<float>(boxHeight)), nullptr, bounds);
    return SizePair{static_cast<std::int32_t>(bounds.Width), static_cast<std::int32_t>(bounds.Height)};
}

void ListPaintFonts::DropFonts()
{
    // Without a hold, fonts_.clear() below destroys the entries and frees their fonts at once.
    if (holds_ > 0)
        for (Entry& e : fonts_) retired_.push_back(std::move(e));
    fonts_.clear();
}

void ListPaintFonts::Clear()
{
    DropFonts();
    measure_.Release();
    if (measureDc_) DeleteDC(measureDc_);
    measureDc_ = nullptr;
}

} // namespace ks
