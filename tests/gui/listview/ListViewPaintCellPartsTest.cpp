// Cell buttons, progress cells, buttons tied beside the texts and the icon view's items, painted
// through the list and seen through its draw hook, its back buffer and its snapshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>


#include "ListViewPaintRecorder.h"
#include "ListViewFixture.h"
#include "gui/draw/TextRaster.h"
#include "gui/listview/ListViewButtonPlacement.h"
#include "tests/gui/draw/StateSkinTestImages.h"

using namespace ks;
using namespace lvpaint;

namespace {

const char* const kItem = "表项索引";
const char* const kButton = "表项索引|列索引|按钮索引";
const char* const kCellProgress = "项目索引|列索引";


int Red(std::uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }
int Green(std::uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
int Blue(std::uint32_t c) { return static_cast<int>(c & 0xFF); }

// The device list: a spacer, the image, the name, the state and the button column.
class DeviceList : public ::testing::Test {
protected:
    fixture::Host host;
    ListView list;
    const testimages::Bytes green = testimages::SolidPng(50, 28, 0xFF00C000);
    const testimages::Bytes red = testimages::SolidPng(50, 28, 0xFFC00000);

    void SetUp() override
    {
        ListViewReportOptions o;
        o.width = 420;
        o.height = 200;
        o.rowHeight = 40;
        o.firstColumnWidth = 10;
        o.backAlpha = 255;
        ASSERT_GT(list.Create(host.hwnd, o), 0);
        for (int width : {60, 180, 80, 70}) {
            ListViewColumnOptions c;
            c.width = width;
            c.redraw = 0;
            list.AddColumn(c);
        }
        for (int i = 0; i < 2; ++i) {
            ListViewItemOptions item;
            item.redraw = false;
            list.AddItem(item);
        }
        Seen().clear();
    }
    void TearDown() override { list.SetDrawHook(nullptr); }
    void Watch()
    {
        Seen().clear();
        list.SetDrawHook(&Record, true);
    }
    // The device list's button in column 5 of item.
    int AddSettingsButton(int item)
    {
        ListViewButtonOptions b;
        b.caption = "设置";
        b.width = 50;
        b.height = 28;
        b.style = kFaceImages;
        b.normalImage = green;
        b.hotImage = green;
        b.disabledImage = red;
        b.captionColor = 0xECECEC;
        b.redraw = 0;
        return list.SetCellButton(item, 5, b);
    }
    // A 16 x 16 button captioned "x" that does not repaint the list.
    static ListViewButtonOptions SmallButton()
    {
        ListViewButtonOptions b;
        b.caption = "x";
        b.width = 16;
        b.height = 16;
        b.redraw = 0;
        return b;
    }
    void SetCaption(int item, int column, const std::string& caption, const std::string& subText = {})
    {
        ListViewCellChanges c;
        c.column = column;
        c.caption = caption;
        if (!subText.empty()) c.subText = subText;
        c.redraw = false;
        ASSERT_EQ(list.SetCell(item, c), 1);
    }
    std::vector<Primitive> Of(const char* names, int item, int command = 0)
    {
        std::vector<Primitive> out;
        for (const Primitive& p : Named(names, command))
            if (p.ctx[0] == item) out.push_back(p);
        return out;
    }
};

} // namespace

TEST_F(DeviceList, TheSettingsButtonDrawsItsFaceImageAndCentredCaption)
{
    ASSERT_EQ(AddSettingsButton(1), 1);
    list.RequestRepaint();
    Watch();
    list.PaintNow();
    const RECT r = list.GetCellButtonRect(5, 1, 1);
    EXPECT_EQ(r.right - r.left, 50);
    EXPECT_EQ(r.bottom - r.top, 28);
    const std::vector<Primitive> drawn = Of(kButton, 1);
    ASSERT_FALSE(drawn.empty());
    for (const Primitive& p : drawn) {
        EXPECT_EQ(p.ctx[1], 4);  // the fourth sub-item: column 5
        EXPECT_EQ(p.ctx[2], 1);  // the first button
    }
    const std::vector<Primitive> captions = Of(kButton, 1, kDrawString);
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0].text, "设置");
    EXPECT_EQ(captions[0].rect.X, static_cast<float>(r.left + 3));
    EXPECT_EQ(captions[0].rect.Y, static_cast<float>(r.top));
    EXPECT_EQ(captions[0].rect.Width, 44.0f);
    EXPECT_EQ(captions[0].rect.Height, 28.0f);
    EXPECT_EQ(captions[0].brushColor, 0xFEECECECu);
    // the face image at the button's place in its own size
    bool face = false;
    for (const Primitive& p : Of(kButton, 1, kDrawImageScaled))
        face = face || (p.rect.X == r.left && p.rect.Y == r.top && p.rect.Width == 50 && p.rect.Height == 28);
    EXPECT_TRUE(face);
    EXPECT_TRUE(Of(kButton, 2).empty());  // item 2 has no button
    list.SetDrawHook(nullptr);

    // pixels: green face, red when disabled; a hidden button leaves the cell's background
    auto sample = [&] {
        const testimages::Decoded image(list.SnapshotToImage(nullptr, std::nullopt, std::nullopt, true));
        EXPECT_TRUE(image.Ok());
        return image.At(r.left + 2, r.top + 2);
    };
    std::uint32_t c = sample();
    EXPECT_GT(Green(c), 150);
    EXPECT_LT(Red(c), 60);
    list.SetCellButtonState(5, 1, 1, 1);
    c = sample();
    EXPECT_GT(Red(c), 150);
    EXPECT_LT(Green(c), 60);
    list.SetCellButtonHidden(5, 1, 1, 1);
    Watch();
    list.PaintNow();
    EXPECT_TRUE(Of(kButton, 1).empty());
    list.SetDrawHook(nullptr);
    c = sample();
    EXPECT_LT(std::abs(Green(c) - Red(c)), 30);  // neither face: the grey background
}

TEST_F(DeviceList, AProgressCellDrawsItsCentredBarAndPercentage)
{
    ListViewProgressOptions p;
    p.position = 40;
    p.showText = 1;
    ASSERT_EQ(list.SetCellProgressBar(1, 4, p), 1);
    list.RequestRepaint();
    const RECT bar = list.FindCell(1, 4)->Progress().barRect;
    const RectF32 cell = list.FindCell(1, 4)->rect;
    EXPECT_EQ(bar.right - bar.left, 80 - 6);
    EXPECT_EQ(bar.bottom - bar.top, 15);
    EXPECT_EQ(bar.left, static_cast<int>(static_cast<int>(cell.x) + (80 - 74) / 2.0f));
    EXPECT_EQ(bar.top, static_cast<int>(static_cast<int>(cell.y) + (40 - 15) / 2.0f));
    Watch();
    list.PaintNow();
    const std::vector<Primitive> drawn = Of(kCellProgress, 1);
    ASSERT_FALSE(drawn.empty());
    for (const Primitive& d : drawn) EXPECT_EQ(d.ctx[1], 3);  // sub-item 3: column 4
    const std::vector<Primitive> texts = Of(kCellProgress, 1, kDrawString);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "40%");
    EXPECT_TRUE(Of(kCellProgress, 2).empty());
    // a maximum below 1 is refused
    p.maximum = 0;
    EXPECT_EQ(list.SetCellProgressBar(2, 4, p), 0);
}

TEST(ListButtonPlacement, TiedButtonsFollowTheirTextsBox)
{
    const RectF32 box{100.7f, 50.2f, 40.9f, 14.6f};  // truncated to 100, 50, 40, 14
    struct Case {
        std::int32_t placement;
        bool secondText;
        bool moved;
        RECT expected;
    } cases[] = {
        {kButtonLeftOfCaption, false, true, {80, 46, 100, 66}},   // ends at the box's left edge; 50 - 3 - 1
        {kButtonRightOfCaption, false, true, {140, 46, 160, 66}}, // starts at its right edge
        {kButtonLeftOfSubText, true, true, {80, 45, 100, 65}},    // a pixel higher beside the second text
        {kButtonRightOfSubText, true, true, {138, 45, 158, 65}},  // and overlapping it by two
        {kButtonLeftOfSubText, false, false, {5, 6, 25, 26}},     // the other pair's codes stay
        {kButtonRightOfCaption, true, false, {5, 6, 25, 26}},
        {kButtonAtEnd, false, false, {5, 6, 25, 26}},             // flowing buttons stay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        ListViewCellButton b;
        b.placement = c.placement;
        b.rect = {5, 6, 25, 26};  // 20 x 20, taller than the box by 6
        EXPECT_EQ(PlaceButtonBesideBox(b, box, c.secondText), c.moved);
        lvfixture::ExpectRect(b.rect, c.expected.left, c.expected.top, c.expected.right, c.expected.bottom);
    }
}

TEST_F(DeviceList, ButtonsTiedToATextFollowItAndMakeRoomBesideIt)
{
    SetCaption(1, 3, "Wine Audio Device", "The Wine Project");
    const ListViewButtonOptions b = SmallButton();
    ASSERT_EQ(list.SetCellButton(1, 3, b), 1);
    ASSERT_EQ(list.SetCellButton(1, 3, b), 2);
    list.SetCellButtonPlacement(3, 1, 1, kButtonRightOfCaption);
    list.SetCellButtonPlacement(3, 1, 2, kButtonLeftOfSubText);
    list.RequestRepaint();
    list.PaintNow();
    const ListViewCell& cell = *list.FindCell(1, 3);
    const RECT right = list.GetCellButtonRect(3, 1, 1), left = list.GetCellButtonRect(3, 1, 2);
    EXPECT_EQ(right.left, static_cast<int>(cell.captionRect.x) + static_cast<int>(cell.captionRect.width));
    EXPECT_EQ(right.right - right.left, 16);
    EXPECT_EQ(left.right, static_cast<int>(cell.SubTextRect().x));
    // the second text starts after the button tied to its left
    EXPECT_GE(cell.SubTextRect().x, static_cast<int>(cell.rect.x) + 4 + 16);
    EXPECT_LT(cell.captionRect.x, cell.SubTextRect().x);
}

TEST_F(DeviceList, ATiedButtonIsPlacedBesideItsTextByItemColumnAndButton)
{
    SetCaption(1, 3, "Wine Audio Device", "The Wine Project");
    const ListViewButtonOptions b = SmallButton();
    const RECT away{2, 3, 18, 19};
    // the code, the text the call places beside, and where the button's left edge ends (away's
    // when the code belongs to the other text or to no text)
    enum class Ends { kRightOfText, kLeftOfSecondText, kAway };
    const struct {
        std::int32_t placement;
        bool secondText;
        Ends ends;
    } cases[] = {
        {kButtonRightOfCaption, false, Ends::kRightOfText},
        {kButtonLeftOfSubText, true, Ends::kLeftOfSecondText},
        {kButtonRightOfCaption, true, Ends::kAway},
        {kButtonLeftOfSubText, false, Ends::kAway},
        {kButtonAtEnd, false, Ends::kAway},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placement);
        // a new button each time, tied as the case says and laid out by a paint
        ASSERT_EQ(list.RemoveCellButtons(3, 1, 0, 0), 1);
        ASSERT_EQ(list.SetCellButton(1, 3, b), 1);
        ASSERT_EQ(list.SetCellButtonPlacement(3, 1, 1, c.placement), 1);
        list.RequestRepaint();
        list.PaintNow();
        const ListViewCell& cell = *list.FindCell(1, 3);
        const int textRight = static_cast<int>(cell.captionRect.x) + static_cast<int>(cell.captionRect.width);
        const int secondLeft = static_cast<int>(cell.SubTextRect().x);
        list.SetCellButtonRect(3, 1, 1, away);
        if (c.secondText)
            list.PlaceButtonBesideSecondText(1, 3, 1);
        else
            list.PlaceButtonBesideText(1, 3, 1);
        const RECT r = list.GetCellButtonRect(3, 1, 1);
        const int left = c.ends == Ends::kRightOfText ? textRight : c.ends == Ends::kLeftOfSecondText ? secondLeft - 16 : away.left;
        EXPECT_EQ(r.left, left);
        EXPECT_EQ(r.right - r.left, 16);
        EXPECT_EQ(r.bottom - r.top, 16);
    }
    // indices that name no button change nothing
    ASSERT_EQ(list.SetCellButtonPlacement(3, 1, 1, kButtonRightOfCaption), 1);
    list.SetCellButtonRect(3, 1, 1, away);
    for (const auto& [item, column, button] : {std::array{1, 3, 2}, std::array{9, 3, 1}, std::array{1, 9, 1}, std::array{0, 3, 1}})
        list.PlaceButtonBesideText(item, column, button);
    EXPECT_EQ(list.GetCellButtonRect(3, 1, 1).left, away.left);
}

namespace {

// A 16 x 16 icon file of one 32-bit image in one colour (0xAARRGGBB).
testimages::Bytes IconFile(std::uint32_t argb)
{
    testimages::Bytes out;
    auto put16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto put32 = [&](std::uint32_t v) {
        put16(static_cast<std::uint16_t>(v));
        put16(static_cast<std::uint16_t>(v >> 16));
    };
    const std::uint32_t pixels = 16 * 16 * 4, mask = 16 * 4, size = 40 + pixels + mask;
    put16(0);
    put16(1);
    put16(1);
    out.push_back(16);
    out.push_back(16);
    out.push_back(0);
    out.push_back(0);
    put16(1);
    put16(32);
    put32(size);
    put32(22);
    put32(40);
    put32(16);
    put32(32);
    put16(1);
    put16(32);
    for (int i = 0; i < 6; ++i) put32(0);
    for (int i = 0; i < 16 * 16; ++i) put32(argb);
    for (std::uint32_t i = 0; i < mask; ++i) out.push_back(0);
    return out;
}

} // namespace

namespace {

// An opaque white icon view of 300 x 200; the control id.
int MakeIconList(ListView& list, HWND owner)
{
    ListViewIconOptions o;
    o.width = 300;
    o.height = 200;
    o.backAlpha = 255;
    o.backColor = 0xFFFFFF;
    return list.CreateEx(owner, o);
}

} // namespace

TEST(ListIconView, ItemsSitInTheirCellsWithImagesCaptionsAndBadges)
{
    fixture::Host host;
    ListView list;
    ASSERT_GT(MakeIconList(list, host.hwnd), 0);
    const testimages::Bytes png = testimages::SolidPng(128, 128, 0xFF00C000);
    const testimages::Bytes icon = IconFile(0xFF0000FF);
    const testimages::Bytes mark = testimages::SolidPng(8, 8, 0xFFC00000);
    for (int i = 1; i <= 5; ++i) {
        ListViewItemOptions item;
        item.caption = "item" + std::to_string(i);
        item.image = i == 2 ? icon : png;
        if (i == 3) {
            item.badgeImage = mark;
            item.badgeOffset = {60, 2};
        }
        item.redraw = false;
        list.AddItem(item);
    }
    list.RequestRepaint();
    // three 74-pixel cells per row, 24 pixels apart, from the margins (10, 5) less the position 1
    EXPECT_EQ(list.Viewport().cellsPerRow, 3);
    const RectF32 r4 = list.Items()[3].cell.rect;
    EXPECT_FLOAT_EQ(r4.x, 10);
    EXPECT_FLOAT_EQ(r4.y, 5 + 75 - 1);
    EXPECT_FLOAT_EQ(list.Items()[1].cell.rect.x, 10 + 74 + 24);

    Seen().clear();
    list.SetDrawHook(&Record, true);
    list.PaintNow();
    list.SetDrawHook(nullptr);
    EXPECT_EQ(Items(kItem), (std::set<std::int32_t>{1, 2, 3, 4, 5}));
    // a large image is squeezed to 44 x 44, centred, 1 pixel below the top above its caption
    const RectF32 r1 = list.Items()[0].cell.rect;
    std::vector<Primitive> images;
    for (const Primitive& p : Named(kItem, kDrawImageScaled))
        if (p.ctx[0] == 1) images.push_back(p);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_FLOAT_EQ(images[0].rect.X, r1.x + 15);
    EXPECT_FLOAT_EQ(images[0].rect.Y, r1.y + 1);
    EXPECT_FLOAT_EQ(images[0].rect.Width, 44);
    EXPECT_FLOAT_EQ(images[0].rect.Height, 44);
    // its caption under it, 30 high, 3 pixels in
    std::vector<Primitive> captions;
    for (const Primitive& p : Named(kItem, kDrawString))
        if (p.ctx[0] == 1) captions.push_back(p);
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0].text, "item1");
    EXPECT_FLOAT_EQ(captions[0].rect.X, r1.x + 3);
    EXPECT_FLOAT_EQ(captions[0].rect.Y, r1.y + 1 + 44 + 1);
    EXPECT_FLOAT_EQ(captions[0].rect.Height, 30);
    EXPECT_FLOAT_EQ(captions[0].rect.Width, 68);
    // the icon goes straight onto the back buffer: no image primitive, but its pixels, centred
    for (const Primitive& p : Named(kItem, kDrawImageScaled)) EXPECT_NE(p.ctx[0], 2);
    int w = 0, h = 0;
    const std::vector<std::uint32_t> pixels = ReadPixels(list.GetBackBufferDc(), w, h);
    ASSERT_EQ(w, 300);
    const RectF32 r2 = list.Items()[1].cell.rect;
    const int ix = static_cast<int>(r2.x + (74 - 16) / 2.0f), iy = static_cast<int>(r2.y + (74 - 16 - 28) / 2.0f);
    const std::uint32_t inside = pixels[static_cast<size_t>(iy + 8) * w + ix + 8];
    EXPECT_GT(Blue(inside), 200);
    EXPECT_LT(Red(inside), 60);
    const std::uint32_t beside = pixels[static_cast<size_t>(iy + 8) * w + ix - 3];
    EXPECT_LT(Blue(beside) - Red(beside), 60);  // the white background
    // the badge at its offset in its own size
    std::vector<Primitive> marks;
    for (const Primitive& p : Named(kItem, kDrawImageRect))
        if (p.ctx[0] == 3) marks.push_back(p);
    ASSERT_EQ(marks.size(), 1u);
    const RectF32 r3 = list.Items()[2].cell.rect;
    EXPECT_FLOAT_EQ(marks[0].rect.X, static_cast<int>(r3.x) + 60);
    EXPECT_FLOAT_EQ(marks[0].rect.Y, static_cast<int>(r3.y) + 2);
    EXPECT_FLOAT_EQ(marks[0].rect.Width, 8);
}

TEST(ListIconView, AnItemRepaintedAloneLooksAsInAWholePaint)
{
    fixture::Host host;
    ListView list;
    ListViewIconOptions o;
    o.width = 300;
    o.height = 200;
    o.backAlpha = 255;
    ASSERT_GT(list.CreateEx(host.hwnd, o), 0);
    for (int i = 1; i <= 4; ++i) {
        ListViewItemOptions item;
        item.caption = "item" + std::to_string(i);
        item.image = testimages::SolidPng(30, 30, 0xFF00C000);
        item.redraw = false;
        list.AddItem(item);
    }
    list.SelectItem(2);
    EXPECT_EQ(PixelsChangedByRepaint(list, [&] { list.RepaintIconItem(2); }), 0);
}

TEST(ListIconView, ItemsChangedFromInsideAPaintLeaveTheListWholeAndArePaintedOnceItEnds)
{
    fixture::Host host;
    ListView list;
    ASSERT_GT(MakeIconList(list, host.hwnd), 0);
    struct Case {
        const char* what;
        bool fullStore;
        void (*change)(ListView&);
        void (*expect)(std::vector<std::string>&);
        bool reshapes;
    } cases[] = {
        {"an item already painted gets a new caption", false,
         [](ListView& l) {
             ListViewCellChanges c;
             c.caption = "changed";
             l.SetCell(1, c);
         },
         [](std::vector<std::string>& items) { items[0] = "changed"; }, false},
        {"an item is added to a full item store", true,
         [](ListView& l) {
             ListViewItemOptions o;
             o.caption = "added";
             l.AddItem(o);
         },
         [](std::vector<std::string>& items) { items.push_back("added"); }, true},
        {"the painting item is removed", false, [](ListView& l) { l.DeleteItem(3); },
         [](std::vector<std::string>& items) { items.erase(items.begin() + 2); }, true},
        {"the list is cleared", false, [](ListView& l) { l.ClearItems(); },
         [](std::vector<std::string>& items) { items.clear(); }, true},
    };
    const testimages::Bytes badge = testimages::SolidPng(8, 8, 0xFFC00000);
    // the paint a change interrupts: a whole paint, or item 3 repainted alone
    for (const bool whole : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (whole ? ", whole paint" : ", item repainted alone"));
            ASSERT_EQ(list.ClearItems(false), 1);
            for (int i = 1; i <= 4; ++i) {
                ListViewItemOptions item;
                item.caption = "item" + std::to_string(i);
                item.badgeImage = badge;  // drawn after the caption
                item.redraw = false;
                list.AddItem(item);
            }
            if (c.fullStore) {
                // sorted the other way and back: the moved items fill a store of their own
                list.SortByColumn(1, 1);
                list.SortByColumn(1);
                ASSERT_EQ(list.Items().size(), list.Items().capacity());
            }
            list.RequestRepaint();
            ASSERT_EQ(list.Viewport().lastVisibleItem, 4);
            std::vector<std::string> expected = Captions(list);
            c.expect(expected);
            ExpectChangeInPaintShown(list, c.change, expected, c.reshapes, [&] {
                if (whole)
                    list.PaintWhole();
                else
                    list.RepaintIconItem(3);
            });
        }
    }
}

// A draw hook that reverses the items each time an item begins to draw: the paint that runs
// through draws the items as they stood when it began, each once, so the picture shows every
// one of eight images of distinct colours exactly once, in one of the two orders the items took.
namespace {

// The eight items' image colours, all distinct.
constexpr Gdiplus::ARGB kColours[8] = {0xFFE00000, 0xFF00C000, 0xFF0000E0, 0xFFE0C000,
                                       0xFFE000E0, 0xFF00C0E0, 0xFF606060, 0xFF700000};

// An opaque white icon view of four cells a row holding eight items "item1" ... "item8" in two
// rows, each with a 30 x 30 image of its colour, not yet painted; the control id.
int MakeEightItemIconList(ListView& list, HWND owner)
{
    ListViewIconOptions o;
    o.width = 360;
    o.height = 200;
    o.backAlpha = 255;
    o.backColor = 0xFFFFFF;
    const int id = list.CreateEx(owner, o);
    for (int i = 1; id > 0 && i <= 8; ++i) {
        ListViewItemOptions item;
        item.caption = "item" + std::to_string(i);
        item.image = testimages::SolidPng(30, 30, kColours[i - 1]);
        item.redraw = false;
        list.AddItem(item);
    }
    return id;
}

} // namespace

TEST(ListIconView, ItemsReversedAsEachBeginsShowEveryItemOnce)
{
    fixture::Host host;
    ListView list;
    ASSERT_GT(MakeEightItemIconList(list, host.hwnd), 0);
    list.RequestRepaint();
    // where each item's image is read (the middle of a 30 x 30 image centred above its caption),
    // and its pixel there when nothing changes under the paint
    std::vector<POINT> at;
    for (int n = 1; n <= 8; ++n) {
        ASSERT_TRUE(list.IsItemInView(n)) << n;
        const RectF32& r = list.Items()[static_cast<size_t>(n - 1)].cell.rect;
        at.push_back({static_cast<int>(r.x) + 37, static_cast<int>(r.y) + (74 - 30 - 28) / 2 + 15});
    }
    const std::vector<std::uint32_t> reference = PixelsAt(list, at);
    ASSERT_EQ(reference.size(), 8u);
    for (size_t i = 0; i < reference.size(); ++i) EXPECT_EQ(reference[i], kColours[i]) << i;  // all distinct

    const std::vector<int> bands = BandsAfterReversingAsEachRowBegins(list, at, reference);
    EXPECT_TRUE(EveryBandOnceInEitherOrder(bands)) << ::testing::PrintToString(bands);
}

TEST(ListIconView, TheGlyphCacheServesEveryCaptionOfAPlainPaint)
{
    // the list's own memory DC is plain when the graphics is made and at each call
    fixture::Host host;
    ListView list;
    ASSERT_GT(MakeEightItemIconList(list, host.hwnd), 0);
    const std::size_t before = TextRasterServed();
    list.RequestRepaint();
    EXPECT_EQ(TextRasterServed() - before, 8u);
}

TEST(ListIconView, ABadgeUnderTheCaptionIsDrawnOnceBeforeItAndStaysUnderItsText)
{
    for (const std::int32_t under : {0, 1}) {
        SCOPED_TRACE(under);
        fixture::Host host;
        ListView list;
        ASSERT_GT(MakeIconList(list, host.hwnd), 0);
        ListViewItemOptions item;
        item.caption = "WWWWWWWW";
        item.redraw = false;
        list.AddItem(item);
        // an opaque band across the middle of the cell, where the centred caption goes
        const testimages::Bytes band = testimages::SolidPng(60, 20, 0xFFC00000);
        ASSERT_EQ(list.SetItemBadge(1, band, std::nullopt, std::nullopt, POINT{7, 27}, under), 1);
        ASSERT_EQ(list.SetItemBadge(1, band), 1);  // a later call without the flag keeps it
        EXPECT_EQ(list.Items()[0].Images().badgeUnderCaption, under);
        list.RequestRepaint();

        Seen().clear();
        list.SetDrawHook(&Record, true);
        list.PaintNow();
        list.SetDrawHook(nullptr);
        int markAt = -1, captionAt = -1, marks = 0;
        for (size_t i = 0; i < Seen().size(); ++i) {
            const Primitive& p = Seen()[i];
            if (p.names != kItem) continue;
            if (p.command == kDrawImageRect) {
                ++marks;
                markAt = static_cast<int>(i);
            }
            if (p.command == kDrawString) captionAt = static_cast<int>(i);
        }
        EXPECT_EQ(marks, 1) << "the mark is drawn once";
        ASSERT_GE(captionAt, 0);
        EXPECT_EQ(markAt < captionAt, under == 1);

        // the caption's dark strokes show on the band only when the band lies under it
        int w = 0, h = 0;
        const std::vector<std::uint32_t> pixels = ReadPixels(list.GetBackBufferDc(), w, h);
        ASSERT_EQ(w, 300);
        const RectF32 r = list.Items()[0].cell.rect;
        const int left = static_cast<int>(r.x) + 7, top = static_cast<int>(r.y) + 27;
        int dark = 0, red = 0;
        for (int y = top; y < top + 20; ++y)
            for (int x = left; x < left + 60; ++x) {
                const std::uint32_t c = pixels[static_cast<size_t>(y) * w + x];
                if (Red(c) < 100 && Green(c) < 100 && Blue(c) < 100) ++dark;
                if (Red(c) > 180 && Green(c) < 30 && Blue(c) < 30) ++red;
            }
        EXPECT_GT(red, 300);
        if (under == 1)
            EXPECT_GT(dark, 10);
        else
            EXPECT_EQ(dark, 0);
    }
}

// One button or progress bar of a cell drawn on a canvas the caller gives, as the row painter
// draws it: the first cell's and a later cell's buttons, the first cell's bar and a later
// cell's; indices that name nothing draw nothing.
TEST(ListCellPartsAlone, AButtonOrProgressBarPaintsOnAGivenCanvas)
{
    fixture::Host host;
    ListView list;
    ListViewReportOptions o;
    o.width = 400;
    o.height = 200;
    o.rowHeight = 40;
    o.firstColumnWidth = 200;
    ASSERT_GT(list.Create(host.hwnd, o), 0);
    ListViewColumnOptions column;
    column.width = 150;
    column.redraw = 0;
    ASSERT_EQ(list.AddColumn(column), 1);
    for (int i = 0; i < 2; ++i) {
        ListViewItemOptions item;
        item.redraw = false;
        list.AddItem(item);
    }
    ListViewButtonOptions b;
    b.width = 60;
    b.height = 24;
    b.redraw = 0;
    b.caption = "first";
    ASSERT_EQ(list.SetCellButton(1, 1, b), 1);
    b.caption = "second";
    ASSERT_EQ(list.SetCellButton(2, 2, b), 1);
    ListViewProgressOptions p;
    p.showText = 1;
    p.position = 30;
    ASSERT_EQ(list.SetCellProgressBar(1, 2, p), 1);
    p.position = 70;
    ASSERT_EQ(list.SetCellProgressBar(2, 1, p), 1);
    list.RequestRepaint();
    list.PaintNow();

    const char* const kFirstButton = "表项索引|列索引";
    const char* const kFirstProgress = "项目索引";
    Graphics graphics;
    graphics.CreateFromHdc(list.GetBackBufferDc(), nullptr, list.GetId(), host.hwnd);
    const RECT clip{0, 0, list.ControlWidth(), list.ControlHeight()};
    struct Case {
        const char* what;
        void (*paint)(ListView&, Graphics&, const RECT&);
        const char* names;  // null: nothing is drawn
        std::vector<std::int32_t> context;
        const char* text;
    };
    const Case cases[] = {
        {"a later cell's button", [](ListView& l, Graphics& g, const RECT& c) { l.PaintSubItemButton(1, 2, 1, g, c); },
         kButton, {2, 1, 1}, "second"},
        {"a first cell's button", [](ListView& l, Graphics& g, const RECT& c) { l.PaintFirstCellButton(1, 1, g, c); },
         kFirstButton, {1, 1}, "first"},
        {"a later cell's bar", [](ListView& l, Graphics& g, const RECT&) { l.PaintCellProgress(1, 1, true, g); },
         kCellProgress, {1, 1}, "30%"},
        {"a first cell's bar", [](ListView& l, Graphics& g, const RECT&) { l.PaintCellProgress(2, 0, false, g); },
         kFirstProgress, {2}, "70%"},
        {"a cell without a button", [](ListView& l, Graphics& g, const RECT& c) { l.PaintSubItemButton(1, 1, 1, g, c); },
         nullptr, {}, nullptr},
        {"a button past the cell's", [](ListView& l, Graphics& g, const RECT& c) { l.PaintFirstCellButton(1, 2, g, c); },
         nullptr, {}, nullptr},
        {"a column past the list's", [](ListView& l, Graphics& g, const RECT& c) { l.PaintSubItemButton(2, 2, 1, g, c); },
         nullptr, {}, nullptr},
        {"an item past the list's", [](ListView& l, Graphics& g, const RECT&) { l.PaintCellProgress(3, 1, true, g); },
         nullptr, {}, nullptr},
        {"a cell without a bar", [](ListView& l, Graphics& g, const RECT&) { l.PaintCellProgress(1, 0, false, g); },
         nullptr, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Seen().clear();
        list.SetDrawHook(&Record, true);
        c.paint(list, graphics, clip);
        list.SetDrawHook(nullptr);
        std::vector<Primitive> drawn;
        for (const Primitive& d : Seen())
            if (d.command != 0) drawn.push_back(d);
        if (!c.names) {
            EXPECT_TRUE(drawn.empty());
            continue;
        }
        ASSERT_FALSE(drawn.empty());
        bool text = false;
        for (const Primitive& d : drawn) {
            EXPECT_EQ(d.names, c.names);
            for (size_t i = 0; i < c.context.size(); ++i) EXPECT_EQ(d.ctx[i], c.context[i]) << i;
            text = text || (d.command == kDrawString && d.text == c.text);
        }
        EXPECT_TRUE(text) << c.text;
    }
    graphics.Release();
}
