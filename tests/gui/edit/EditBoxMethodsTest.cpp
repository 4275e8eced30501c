// The edit box's own methods by number through their thunks, the input-mode filters, and the
// line rendering routines (face settings and the glow).
#include <gtest/gtest.h>

#include <windows.h>
#include <gdiplus.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/draw/Callbacks.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/Graphics.h"
#include "gui/edit/LineRendering.h"
#include "gui/edit/TextEditBox.h"
#include "gui/foundation/CommandCodes.h"
#include "tests/gui/control/ArgbCanvas.h"
#include "tests/gui/control/ControlFixture.h"
#include "tests/gui/edit/ModelSupport.h"

using namespace ks;
using namespace Gdiplus::DllExports;
using editfixture::TableMeasurer;
using fixture::Host;

namespace {

std::int32_t Address(const void* p) { return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(p)); }

std::string TextAt(std::int32_t address) { return address ? reinterpret_cast<const char*>(static_cast<std::intptr_t>(address)) : "<null>"; }

using Method0 = std::int32_t(__stdcall*)();
using Method1 = std::int32_t(__stdcall*)(std::int32_t);
using Method2 = std::int32_t(__stdcall*)(std::int32_t, std::int32_t);
using Method3 = std::int32_t(__stdcall*)(std::int32_t, std::int32_t, std::int32_t);
using Method4 = std::int32_t(__stdcall*)(std::int32_t, std::int32_t, std::int32_t, std::int32_t);
using Method5 = std::int32_t(__stdcall*)(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t);
using Method8 = std::int32_t(__stdcall*)(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                         std::int32_t, std::int32_t, std::int32_t);

template <class F> F Thunk(TextEditBox& box, int number, int count)
{
    return reinterpret_cast<F>(box.GetControlMethodThunk(number, count));
}

std::vector<std::int32_t> g_scrolled, g_spun;

std::int32_t __stdcall OnScrolled(std::int32_t, std::int32_t, std::int32_t position, std::int32_t maximum, std::int32_t down)
{
    g_scrolled = {position, maximum, down};
    return 0;
}

std::int32_t __stdcall OnSpin(std::int32_t, std::int32_t, std::int32_t step)
{
    g_spun.push_back(step);
    return 0;
}

class EditBoxMethodsTest : public ::testing::Test {
protected:
    std::unique_ptr<TextEditBox> Make(TextEditBoxOptions o = {})
    {
        auto box = std::make_unique<TextEditBox>();
        if (!o.width) o.width = 200;
        if (!o.height) o.height = 60;
        EXPECT_GT(box->Create(host.hwnd, o), 0);
        box->SetCharMeasurer(std::make_unique<TableMeasurer>(10.0f));
        return box;
    }
    Host host;
};

} // namespace

// Methods by number run the box's own members with the caller's arguments: texts in the code
// page, optional values as value and given flag, out values by address, texts answered by the
// address of the box's reply.
TEST_F(EditBoxMethodsTest, AMethodByNumberCallsTheBoxsOwnMember)
{
    TextEditBoxOptions o;
    o.multiLine = 1;
    auto box = Make(o);
    const std::string text = "第一\r\nsecond";
    // 17: InsertText(text, paragraph: none, offset: none) at the caret
    ASSERT_EQ(Thunk<Method5>(*box, 17, 5)(Address(text.c_str()), 0, 0, 0, 0), 1);
    EXPECT_EQ(box->Text(), text);
    // 17 again, at paragraph 2, offset 1
    const std::string x = "X";
    EXPECT_EQ(Thunk<Method5>(*box, 17, 5)(Address(x.c_str()), 2, 1, 1, 1), 1);
    EXPECT_EQ(box->ParagraphText(2), "sXecond");
    // 52 and 88 count the paragraphs; 86 the lines of one (-1 for a bad index)
    EXPECT_EQ(Thunk<Method0>(*box, 52, 0)(), 2);
    EXPECT_EQ(Thunk<Method0>(*box, 88, 0)(), 2);
    EXPECT_EQ(Thunk<Method1>(*box, 86, 1)(2), 1);
    EXPECT_EQ(Thunk<Method1>(*box, 86, 1)(7), -1);
    // 54: the text without setting it, answered by address
    EXPECT_EQ(TextAt(Thunk<Method4>(*box, 54, 4)(0, 0, 0, 0)), "第一\r\nsXecond");
    // 59 places the caret at paragraph 2, offset 3; 58 reads it into the caller's variables
    EXPECT_EQ(Thunk<Method2>(*box, 59, 2)(2, 3), 1);
    std::int32_t p = 0, offset = 0;
    EXPECT_EQ(Thunk<Method2>(*box, 58, 2)(Address(&p), Address(&offset)), 1);
    EXPECT_EQ(p, 2);
    EXPECT_EQ(offset, 3);
    // 106: FindText("SEC", ignoring case) selects the match and gives its positions
    const std::string sec = "SEC";
    std::int32_t found[6] = {};
    EXPECT_EQ(Thunk<Method8>(*box, 106, 8)(0, 0, Address(sec.c_str()), 1, 1, 0, 0, Address(found)), 0);
    EXPECT_EQ(Thunk<Method8>(*box, 106, 8)(0, 0, Address("cond"), 0, 0, 0, 0, Address(found)), 1);
    EXPECT_EQ(found[0], 2);
    EXPECT_EQ(found[3], 2);
    EXPECT_EQ(TextAt(Thunk<Method0>(*box, 61, 0)()), "cond");
    // 44 does nothing and answers 0
    EXPECT_EQ(Thunk<Method0>(*box, 44, 0)(), 0);
    EXPECT_EQ(box->Text(), "第一\r\nsXecond");
}

// A value passed as not given is never read, whatever the caller left in it: a stray address
// in place of a text is not followed (reading it would end the program), in a method's own
// optional values and in the create options alike.
TEST_F(EditBoxMethodsTest, AValueNotGivenIsNeverRead)
{
    constexpr std::int32_t kStray = 0x10;  // no memory there
    auto box = Make();
    box->Text("cond");
    // 54: the text asked for, the text to set passed as not given
    EXPECT_EQ(TextAt(Thunk<Method4>(*box, 54, 4)(kStray, 0, 0, 0)), "cond");
    EXPECT_EQ(box->Text(), "cond");
    // 106: the text searched in, not given: the box's own
    const std::string on = "on";
    std::int32_t found[6] = {};
    EXPECT_EQ(Thunk<Method8>(*box, 106, 8)(kStray, 0, Address(on.c_str()), 0, 0, 0, 0, Address(found)), 1);
    EXPECT_EQ(found[0], 1);  // the match's start and end paragraphs
    EXPECT_EQ(found[3], 1);

    // 4: created with the text and the mask passed as not given
    TextEditBox made;
    std::vector<std::int32_t> values(1 + 2 * 30, 0);
    values[0] = Address(host.hwnd);
    for (int position : {6, 23}) values[2 * position - 1] = kStray;  // the text, the password mask
    values[2 * 12 - 1] = kEditPassword;                                // the input mode, given
    values[2 * 12] = 1;
    void* create = made.GetControlMethodThunk(4, static_cast<std::int32_t>(values.size()));
    ASSERT_NE(create, nullptr);
    EXPECT_GT(CallWithArgumentArray(create, values.data(), static_cast<int>(values.size())), 0);
    EXPECT_EQ(made.Text(), "");
    EXPECT_EQ(made.PasswordChar(), "*");
}

// The table's ends and the thunks kept: number 1 is the vertical bar's change handler, 108 the
// last method; one thunk per number and count; nothing outside.
TEST_F(EditBoxMethodsTest, TheTableRunsFromTheBarHandlerToTheCaretRefresh)
{
    TextEditBoxOptions o;
    o.multiLine = 1;
    o.height = 40;
    auto box = Make(o);
    box->Text("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8");
    box->SetOnScrolled(&OnScrolled);
    const std::int32_t window = Address(host.hwnd);
    const std::int32_t maximum = box->VerticalBar().GetMaximum();
    ASSERT_GT(maximum, 1);
    Method3 barChanged = Thunk<Method3>(*box, 1, 3);
    barChanged(window, box->GetId(), maximum + 50);  // beyond the maximum: to the end
    EXPECT_EQ(box->ScrollY(), maximum - 1);
    EXPECT_EQ(g_scrolled, (std::vector<std::int32_t>{maximum + 50, maximum, 1}));
    barChanged(window, box->GetId(), 0);  // 0 counts as the top, and is reported as received
    EXPECT_EQ(box->ScrollY(), 0);
    EXPECT_EQ(g_scrolled, (std::vector<std::int32_t>{0, maximum, 0}));

    EXPECT_EQ(box->GetControlMethodThunk(1, 3), reinterpret_cast<void*>(barChanged));
    EXPECT_NE(box->GetControlMethodThunk(1, 0), reinterpret_cast<void*>(barChanged));
    EXPECT_NE(box->GetControlMethodThunk(108, 0), nullptr);
    EXPECT_EQ(box->GetControlMethodThunk(109, 0), nullptr);
    EXPECT_EQ(box->GetControlMethodThunk(0, 0), nullptr);
}

// The spin button's handler (2) counts in spin mode and is reported in any mode; the password
// shadow's own steps (15, 16) are not for callers: they answer 0 and change nothing.
TEST_F(EditBoxMethodsTest, TheSpinHandlerCountsAndTheShadowStepsStayTheBoxs)
{
    auto box = Make();
    box->SetOnSpinChanged(&OnSpin);
    g_spun.clear();
    Method3 spin = Thunk<Method3>(*box, 2, 3);
    spin(Address(host.hwnd), box->GetId(), -1);  // no spin mode: only reported
    EXPECT_EQ(box->Text(), "");
    box->SetSpinMode(1, 0, 5);
    for (int i = 0; i < 7; ++i) spin(Address(host.hwnd), box->GetId(), -1);
    EXPECT_EQ(box->SpinValue(), 5);
    EXPECT_EQ(box->Text(), "5");
    EXPECT_EQ(g_spun.size(), 8u);

    TextEditBoxOptions o;
    o.inputMode = kEditPassword;
    auto password = Make(o);
    password->Text("abc");
    const std::wstring more = L"zz";
    EXPECT_EQ(Thunk<Method2>(*password, 15, 2)(0, Address(more.c_str())), 0);
    EXPECT_EQ(Thunk<Method2>(*password, 16, 2)(1, 3), 0);
    EXPECT_EQ(password->Text(), "abc");
    EXPECT_EQ(password->Model().Paragraph(1).text, L"***");
}

// The filters give new texts: double-byte characters (a byte of 128 or more and the next) kept
// or dropped whole; lowercase letters and digits kept or dropped byte by byte.
TEST(EditBoxFilters, EachFilterKeepsOrDropsExactlyItsCharacters)
{
    using Filter = std::string (*)(const std::string&, bool);
    struct Case {
        const char* name;
        Filter filter;
        std::string in;
        bool keep;
        std::string out;
    } cases[] = {
        {"double-byte dropped", &TextEditBox::FilterDoubleByte, "a中b文1", false, "ab1"},
        {"double-byte kept", &TextEditBox::FilterDoubleByte, "a中b文1", true, "中文"},
        {"a lead byte cut off at the end", &TextEditBox::FilterDoubleByte, std::string("ab\xD6", 3), true, ""},
        {"a lead byte cut off, dropping", &TextEditBox::FilterDoubleByte, std::string("ab\xD6", 3), false, "ab"},
        {"lowercase dropped", &TextEditBox::FilterLowercase, "aZ1z-", false, "Z1-"},
        {"lowercase kept", &TextEditBox::FilterLowercase, "aZ1z-", true, "az"},
        {"digits dropped", &TextEditBox::FilterDigits, "a1Z09.", false, "aZ."},
        {"digits kept", &TextEditBox::FilterDigits, "a1Z09.", true, "109"},
    };
    for (const Case& c : cases) {
        const std::string given = c.in;
        EXPECT_EQ(c.filter(given, c.keep), c.out) << c.name;
        EXPECT_EQ(given, c.in) << c.name;
    }
}

namespace {

// Pixels of the canvas whose red or blue clearly leads.
void CountColours(fixture::ArgbCanvas& canvas, int width, int height, int& reddish, int& bluish)
{
    reddish = bluish = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Gdiplus::ARGB c = canvas.At(x, y);
            const int a = static_cast<int>(c >> 24), r = static_cast<int>((c >> 16) & 0xFF), b = static_cast<int>(c & 0xFF);
            if (a < 16) continue;
            if (r > b + 60) ++reddish;
            if (b > r + 60) ++bluish;
        }
}

} // namespace

// Each face takes its own rendering settings.
TEST(EditBoxLineRendering, EachFaceTakesItsRenderingSettings)
{
    struct Case {
        const char* face;
        Gdiplus::TextRenderingHint hint;
        Gdiplus::SmoothingMode smoothing;
        Gdiplus::PixelOffsetMode offset;
    } cases[] = {
        {"仿宋", Gdiplus::TextRenderingHintAntiAlias, Gdiplus::SmoothingModeAntiAlias, Gdiplus::PixelOffsetModeHighQuality},
        {"新宋体", Gdiplus::TextRenderingHintAntiAliasGridFit, Gdiplus::SmoothingModeAntiAlias, Gdiplus::PixelOffsetModeNone},
        {"宋体", Gdiplus::TextRenderingHintAntiAliasGridFit, Gdiplus::SmoothingModeAntiAlias, Gdiplus::PixelOffsetModeNone},
        {"微软雅黑", Gdiplus::TextRenderingHintAntiAliasGridFit, Gdiplus::SmoothingModeNone, Gdiplus::PixelOffsetModeNone},
    };
    for (const Case& c : cases) {
        fixture::ArgbCanvas canvas(4, 4);
        GpGraphics* h = canvas.graphics.GetHandle();
        GdipSetSmoothingMode(h, Gdiplus::SmoothingModeNone);
        GdipSetPixelOffsetMode(h, Gdiplus::PixelOffsetModeNone);
        ApplyFaceRenderingHints(canvas.graphics, MakeFontSpec(c.face));
        Gdiplus::TextRenderingHint hint{};
        Gdiplus::SmoothingMode smoothing{};
        Gdiplus::PixelOffsetMode offset{};
        GdipGetTextRenderingHint(h, &hint);
        GdipGetSmoothingMode(h, &smoothing);
        GdipGetPixelOffsetMode(h, &offset);
        EXPECT_EQ(hint, c.hint) << c.face;
        EXPECT_EQ(smoothing, c.smoothing) << c.face;
        EXPECT_EQ(offset, c.offset) << c.face;
    }
}

// The characters in the text colour over a glow of the glow colour that reaches beyond them; a
// radius of 0 draws them alone.
TEST(EditBoxLineRendering, TheGlowSpreadsItsColourAroundTheCharacters)
{
    const std::wstring text = L"WW";
    const std::vector<Gdiplus::PointF> at = {Gdiplus::PointF(10, 30), Gdiplus::PointF(32, 30)};
    const std::uint32_t blue = 0xFF0000, red = 0x0000FF;
    int reddish = 0, bluish = 0;
    {
        fixture::ArgbCanvas canvas(80, 40);
        DrawGlowDriverString(canvas.graphics, text, 80, 40, at, blue, red, 4, std::nullopt, std::nullopt, 20.0f);
        CountColours(canvas, 80, 40, reddish, bluish);
        EXPECT_GT(bluish, 20);
        EXPECT_GT(reddish, 20);
    }
    {
        fixture::ArgbCanvas canvas(80, 40);
        DrawGlowDriverString(canvas.graphics, text, 80, 40, at, blue, red, 0, std::nullopt, std::nullopt, 20.0f);
        CountColours(canvas, 80, 40, reddish, bluish);
        EXPECT_GT(bluish, 20);
        EXPECT_EQ(reddish, 0);
    }
}
