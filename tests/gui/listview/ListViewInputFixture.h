// A report list placed away from the owner's corner (so owner and control coordinates differ),
// mouse messages sent to it through its owner window, and recorders for its callbacks.
#pragma once
#include <windows.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

#include "ListViewFixture.h"
#include "tests/gui/control/ControlsFixture.h"
#include "gui/foundation/WindowRegistry.h"

namespace lvinput {

constexpr int kLeft = 30, kTop = 40;  // the list's place on its owner
constexpr int kRow = 26;              // the default row pitch
constexpr int kFirstRowTop = 21;      // content top 1 + header 20

// Every callback the tests install records its values here, its name first.
struct Call {
    std::string name;
    std::vector<std::int32_t> values;
    bool operator==(const Call&) const = default;
};
inline std::vector<Call>& Calls()
{
    static std::vector<Call> calls;
    return calls;
}
// Recorders of three, four and five values under a name.
template <const char* Name>
std::int32_t __stdcall Record3(std::int32_t w, std::int32_t id, std::int32_t v)
{
    Calls().push_back({Name, {w, id, v}});
    return 0;
}
template <const char* Name>
std::int32_t __stdcall Record4(std::int32_t w, std::int32_t id, std::int32_t a, std::int32_t b)
{
    Calls().push_back({Name, {w, id, a, b}});
    return 0;
}
template <const char* Name>
std::int32_t __stdcall Record5(std::int32_t w, std::int32_t id, std::int32_t a, std::int32_t b, std::int32_t c)
{
    Calls().push_back({Name, {w, id, a, b, c}});
    return 0;
}
inline constexpr char kButtonCall[] = "button", kImageCall[] = "image", kRowCall[] = "row", kDoubleCall[] = "double",
                      kHeaderCall[] = "header", kFocusCall[] = "focus", kRightDownCall[] = "rdown",
                      kRightUpCall[] = "rup", kRowClickCall[] = "rowclick", kHoverCall[] = "hover";
inline constexpr ks::ListButtonPressCallback OnButton = &Record5<kButtonCall>;
inline constexpr ks::ListButtonPressCallback OnImage = &Record5<kImageCall>;
inline constexpr ks::ListRowColumnCallback OnRowPress = &Record4<kRowCall>;
inline constexpr ks::ListRowColumnCallback OnDouble = &Record4<kDoubleCall>;
inline constexpr ks::ListHoverChangeCallback OnHover = &Record4<kHoverCall>;
inline constexpr ks::ListValueCallback OnHeader = &Record3<kHeaderCall>;
inline constexpr ks::ListValueCallback OnFocus = &Record3<kFocusCall>;
inline constexpr ks::ListValueCallback OnRightDown = &Record3<kRightDownCall>;
inline constexpr ks::ListValueCallback OnRightUp = &Record3<kRightUpCall>;
inline constexpr ks::ListValueCallback OnRowClick = &Record3<kRowClickCall>;

class InputList : public ::testing::Test {
protected:
    fixture::ControlHost host;
    ks::ListView list;
    int id = 0;

    // Appends items captioned "item1" ... "itemN" without repainting.
    void Fill(int count)
    {
        for (int i = 1; i <= count; ++i) {
            ks::ListViewItemOptions o;
            o.caption = "item";
            o.caption += std::to_string(list.GetItemCount() + 1);
            o.tooltipText = "tip";
            o.tooltipText += std::to_string(list.GetItemCount() + 1);
            o.redraw = false;
            list.AddItem(o);
        }
    }

    void SetUp() override { Calls().clear(); }

    // A report list at (kLeft, kTop) with columns 100 wide each and count items, laid out.
    int MakeAt(int columns, int count, int width = 400, int height = 300, bool multiSelect = true,
               void (*tweak)(ks::ListViewReportOptions&) = nullptr)
    {
        ks::ListViewReportOptions o;
        o.x = kLeft;
        o.y = kTop;
        o.width = width;
        o.height = height;
        o.firstColumnWidth = 100;
        o.multiSelect = multiSelect ? 1 : 0;
        if (tweak) tweak(o);
        id = list.Create(host.hwnd, o);
        for (int c = 2; c <= columns; ++c) {
            ks::ListViewColumnOptions column;
            column.width = 100;
            column.redraw = 0;
            list.AddColumn(column);
        }
        Fill(count);
        list.RequestRepaint();
        return id;
    }
    std::int32_t Window() const { return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(host.hwnd)); }
    // A message to the list through its owner, the point in control coordinates.
    std::int32_t Send(UINT message, int x, int y, WPARAM keys = 0)
    {
        return ks::SendToControlProc(id, host.hwnd, message, static_cast<std::int32_t>(keys),
                                     static_cast<std::int32_t>(MAKELPARAM(kLeft + x, kTop + y)));
    }
    void Move(int x, int y) { Send(WM_MOUSEMOVE, x, y); }
    void Press(int x, int y, WPARAM keys = MK_LBUTTON) { Send(WM_LBUTTONDOWN, x, y, keys); }
    void Release(int x, int y) { Send(WM_LBUTTONUP, x, y); }
    void Click(int x, int y, WPARAM keys = MK_LBUTTON)
    {
        Press(x, y, keys);
        Release(x, y);
    }
    // The middle of row n's first cell, in control coordinates.
    static int RowY(int n) { return kFirstRowTop + (n - 1) * kRow + kRow / 2; }
    int RowAt(int x, int y, std::int32_t* divider = nullptr) const
    {
        return list.RowAtPoint(kLeft + x, kTop + y, divider);
    }
    std::vector<std::int32_t> Selection() const
    {
        return list.Tracking().selectedItems;
    }
    // The items whose selected flag is set, in index order; and a check that the flags and the
    // selection list name the same items.
    std::vector<std::int32_t> SelectedFlags() const
    {
        std::vector<std::int32_t> out;
        for (size_t i = 0; i < list.Items().size(); ++i)
            if (list.Items()[i].selected) out.push_back(static_cast<std::int32_t>(i + 1));
        return out;
    }
    void ExpectConsistent() const
    {
        std::vector<std::int32_t> listed = Selection();
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, SelectedFlags());
        EXPECT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end()) << "an item listed twice";
    }
    // The list's back buffer at a control point as its last paint left it.
    std::uint32_t Pixel(int x, int y) const { return fixture::Pixel(host.BackBuffer(id), x, y); }
    // The text and rectangle of the list's own tool.
    fixture::ToolState Tip() { return fixture::ReadTool(list.Tips(), static_cast<UINT_PTR>(id)); }
};

} // namespace lvinput
