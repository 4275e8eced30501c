// The list view's own methods called by number through their thunks, as a caller outside C++
// calls them: texts as addresses, optional values as (value, given), answers kept by the list.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ListViewFixture.h"

using namespace ks;
using lvfixture::ReportList;

namespace {

std::int32_t Address(const void* p) { return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(p)); }
std::string TextAt(std::int32_t address) { return reinterpret_cast<const char*>(static_cast<std::intptr_t>(address)); }

// Calls own method number of control with the given 32-bit values through its thunk.
template <class... A> std::int32_t CallOwnMethod(SkinControl& control, int number, A... values)
{
    void* thunk = control.GetControlMethodThunk(number, static_cast<std::int32_t>(sizeof...(A)));
    if (!thunk) return INT_MIN;
    using Routine = std::int32_t(__stdcall*)(decltype(static_cast<std::int32_t>(values))...);
    return reinterpret_cast<Routine>(thunk)(static_cast<std::int32_t>(values)...);
}

// Method numbers of the list's table.
enum : int {
    kAddItem = 3,
    kAddColumn = 9,
    kGetColumnWidth = 10,
    kGetColumnTitle = 12,
    kGetItemCount = 34,
    kGetCellText = 43,
    kSetCellText = 44,
    kGetItemRect = 51,
    kFullRowHighlight = 159,  // the last
};

class ListMethods : public ReportList {};

} // namespace

TEST_F(ListMethods, AColumnAndAnItemAddedByNumberAreThereAndTheirTextsReadBack)
{
    ASSERT_GT(Make(1), 0);
    const char* title = "大小";
    // width 120 given, the title, no title image (a byte set's address), redraw given as 0, text
    // alignment 2 given
    EXPECT_EQ(CallOwnMethod(list, kAddColumn, 120, 1, Address(title), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 2, 1), 1);
    ASSERT_EQ(list.GetColumnCount(), 2);
    EXPECT_EQ(list.GetColumnWidth(2), 120);
    EXPECT_EQ(list.GetColumnTitle(2), "大小");
    EXPECT_EQ(list.GetColumnTextAlign(2), 2);
    EXPECT_EQ(list.GetColumnTitleAlign(2), 0);
    EXPECT_EQ(CallOwnMethod(list, kGetColumnWidth, 2), 120);
    EXPECT_EQ(TextAt(CallOwnMethod(list, kGetColumnTitle, 2)), "大小");

    const char* caption = "声卡";
    const char* data = "hw:0";
    // position and image not given; caption, user value 7, redraw 0 and the data text given
    EXPECT_EQ(CallOwnMethod(list, kAddItem, 0, 0, 0, 0, Address(caption), 1, 0, 0, 0, 0, 0, 0, 7, 1, 0, 1, 0, 0, 0, 0,
                            Address(data), 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
              1);
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(list.GetCellCaption(1), "声卡");
    EXPECT_EQ(list.GetItemValue(1), 7);
    EXPECT_EQ(CallOwnMethod(list, kGetItemCount), 1);

    const char* size = "8 GB";
    EXPECT_EQ(CallOwnMethod(list, kSetCellText, 1, 2, Address(size)), 1);
    EXPECT_EQ(list.GetCellText(1, 2), "8 GB");
    EXPECT_EQ(TextAt(CallOwnMethod(list, kGetCellText, 1, 2)), "8 GB");
    EXPECT_EQ(TextAt(CallOwnMethod(list, kGetCellText, 1, 1)), "hw:0");

    list.RequestRepaint();
    const RECT expected = list.GetItemRect(1);
    const RECT* rect = reinterpret_cast<const RECT*>(static_cast<std::intptr_t>(CallOwnMethod(list, kGetItemRect, 1)));
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->left, expected.left);
    EXPECT_EQ(rect->bottom, expected.bottom);
    EXPECT_GT(rect->bottom, rect->top);
}

TEST_F(ListMethods, TheTableEndsAtItsLastMethodAndEachThunkIsKept)
{
    ASSERT_GT(Make(1), 0);
    EXPECT_EQ(list.GetControlMethodThunk(0, 0), nullptr);
    EXPECT_EQ(list.GetControlMethodThunk(kFullRowHighlight + 1, 0), nullptr);
    // the optional value given: the setting changes and is answered
    EXPECT_EQ(CallOwnMethod(list, kFullRowHighlight, 0, 1), 0);
    EXPECT_EQ(list.FullRowHighlight(), 0);
    void* first = list.GetControlMethodThunk(kAddColumn, 19);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(list.GetControlMethodThunk(kAddColumn, 19), first);
    EXPECT_NE(list.GetControlMethodThunk(kAddColumn, 3), first);  // a thunk per count
}
