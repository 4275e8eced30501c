// The fonts the list's painters draw with, made once and kept while the list lives: looking a
// face up by its name costs far more than drawing a cell's text with it. Also the measuring of a
// second text in a box, on a measuring canvas of its own kept likewise.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <string>
#include <vector>

#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/TextMeasure.h"

namespace ks {

class ListPaintFonts {
public:
    ListPaintFonts() = default;
    ~ListPaintFonts();
    ListPaintFonts(const ListPaintFonts&) = delete;
    ListPaintFonts& operator=(const ListPaintFonts&) = delete;

    // The font of the face (code-page-936 name), size, style and unit; null when the face is not
    // installed. Owned by the cache: valid until Clear.
    Gdiplus::GpFont* Font(const std::string& face, float size, int style, int unit);
    // As MeasureTextInBox: the text laid out in a box (0 = unbounded), each side truncated.
    SizePair MeasureInBox(const std::string& text, const std::string& face, int size, int style, int boxWidth,
                          int boxHeight);
    // Frees every font and the measuring canvas. While a hold lasts the fonts are only dropped
    // from the cache and freed once the last hold ends.
    void Clear();

    // Held for the life of a paint: a draw hook runs before each drawing call and may clear the
    // list, or make the cache start afresh, while a painter is about to draw with one of its fonts.
    class Hold {
    public:
        explicit Hold(ListPaintFonts& fonts) : fonts_(fonts) { ++fonts_.holds_; }
        ~Hold()
        {
            if (--fonts_.holds_ == 0) fonts_.retired_.clear();
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        ListPaintFonts& fonts_;
    };

private:
    struct Entry {
        std::string face;
        float size = 0;
        int style = 0, unit = 0;
        GpFontOwner font;
    };
    // Drops every font from the cache: freed now, or kept in retired_ while a hold lasts.
    void DropFonts();
    std::vector<Entry> fonts_;
    std::vector<Entry> retired_;
    int holds_ = 0;
    HDC measureDc_ = nullptr;
    Graphics measure_;
};

} // namespace ks
