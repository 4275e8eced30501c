// A host window with a list view on it, and helpers that fill a report list.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/ImageFrameList.h"
#include "gui/listview/ListView.h"
#include "tests/gui/control/ControlFixture.h"

namespace lvfixture {

inline void ExpectRect(const RECT& r, LONG left, LONG top, LONG right, LONG bottom, const std::string& what = {})
{
    EXPECT_EQ(r.left, left) << what;
    EXPECT_EQ(r.top, top) << what;
    EXPECT_EQ(r.right, right) << what;
    EXPECT_EQ(r.bottom, bottom) << what;
}

// A w x h PNG of one colour (0xAARRGGBB).
inline ks::ByteSet SolidPng(int w, int h, Gdiplus::ARGB colour)
{
    using namespace Gdiplus::DllExports;
    Gdiplus::GpBitmap* bitmap = nullptr;
    GdipCreateBitmapFromScan0(w, h, 0, PixelFormat32bppARGB, nullptr, &bitmap);
    const ks::GpBitmapOwner owned(bitmap);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) GdipBitmapSetPixel(bitmap, x, y, colour);
    return ks::imaging::EncodePng(bitmap);
}

inline Gdiplus::ARGB PixelOf(const ks::ByteSet& png, int x, int y)
{
    using namespace Gdiplus::DllExports;
    Gdiplus::GpImage* image = ks::imaging::DecodeImage(png);
    Gdiplus::ARGB colour = 0;
    if (image) GdipBitmapGetPixel(reinterpret_cast<Gdiplus::GpBitmap*>(image), x, y, &colour);
    ks::imaging::DisposeImage(image);
    return colour;
}


// The selected items as the list reports them.
inline std::vector<std::int32_t> Selected(const ks::ListView& list)
{
    std::vector<std::int32_t> out;
    list.GetSelectedItems(out);
    return out;
}

// A list that counts its presentations.
class CountingList : public ks::ListView {
public:
    int presents = 0;
    void PresentToParent() override
    {
        ++presents;
        ks::ListView::PresentToParent();
    }
};

// A report list of the given size with columns - 1 further columns of width 100.
class ReportList : public ::testing::Test {
protected:
    fixture::Host host;
    ks::ListView list;

    int Make(int columns = 1, int width = 400, int height = 300)
    {
        ks::ListViewReportOptions o;
        o.width = width;
        o.height = height;
        o.firstColumnWidth = 100;
        const int id = list.Create(host.hwnd, o);
        for (int c = 2; c <= columns; ++c) {
            ks::ListViewColumnOptions column;
            column.width = 100;
            column.title = "c";
            column.title += std::to_string(c);
            column.redraw = 0;
            list.AddColumn(column);
        }
        return id;
    }
    // Appends items captioned "item1" ... "itemN" without repainting.
    void Fill(int count)
    {
        for (int i = 1; i <= count; ++i) {
            ks::ListViewItemOptions o;
            o.caption = "item";
            o.caption += std::to_string(list.GetItemCount() + 1);
            o.redraw = false;
            list.AddItem(o);
        }
    }
};

} // namespace lvfixture
