// A host window with a list view on it, and helpers that fill a report list.
#pragma once
#include <windows.h>
#include <gtest/gtest.h>
#include <string>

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
