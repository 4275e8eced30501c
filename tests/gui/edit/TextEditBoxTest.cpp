// The edit box on a host window: creation defaults, the text in and out in code page 936,
// insertion rules, the password shadow, the text area and its companions, scrolling.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gui/draw/GdiplusOwners.h"
#include "gui/edit/CharMeasurer.h"
#include "gui/edit/TextEditBox.h"
#include "gui/foundation/WindowRegistry.h"
#include "tests/gui/control/ControlFixture.h"
#include "tests/gui/draw/StateSkinTestImages.h"
#include "tests/gui/edit/ModelSupport.h"
#include "util/WideText.h"

using namespace ks;
using namespace Gdiplus::DllExports;
using editfixture::LineTexts;
using editfixture::TableMeasurer;
using fixture::Host;

namespace {

// Recorders for the callbacks the box is given. Each lives in a function-local static, so there is
// one shared instance for the whole test program. SetUp clears only TextChanged and Spins; the
// tests that read Scrolls or Wheels clear those themselves before use.
struct Calls {
    static int& TextChanged()
    {
        static int n = 0;
        return n;
    }
    static std::vector<std::int32_t>& Spins()
    {
        static std::vector<std::int32_t> steps;
        return steps;
    }
    // Counts each call and ignores both arguments, so a test reads the number of text-changed
    // reports as a difference from a count it took earlier.
    static std::int32_t __stdcall OnTextChanged(std::int32_t, std::int32_t)
    {
        ++TextChanged();
        return 0;
    }
    static std::vector<std::vector<std::int32_t>>& Scrolls()
    {
        static std::vector<std::vector<std::int32_t>> seen;
        return seen;
    }
    // Keeps one entry per call as {position, maximum, down}, so the order and the direction flag
    // of each bar report can be compared whole.
    static std::int32_t __stdcall OnScrolled(std::int32_t, std::int32_t, std::int32_t position, std::int32_t maximum,
                                             std::int32_t down)
    {
        Scrolls().push_back({position, maximum, down});
        return 0;
    }
    // (position, maximum, down, the box's scroll when called)
    static std::vector<std::vector<std::int32_t>>& Wheels()
    {
        static std::vector<std::vector<std::int32_t>> seen;
        return seen;
    }
    // The box that OnWheel reads its scroll from. While it is null, OnWheel stores -1 in the
    // fourth slot; the wheel test sets it and clears it again before its box is destroyed.
    static const TextEditBox*& WheelBox()
    {
        static const TextEditBox* box = nullptr;
        return box;
    }
    static std::int32_t __stdcall OnWheel(std::int32_t, std::int32_t, std::int32_t position, std::int32_t maximum,
                                          std::int32_t down)
    {
        // ScrollY is read inside the handler, so the entry shows whether the text had already
        // moved when the wheel was reported.
        Wheels().push_back({position, maximum, down, WheelBox() ? WheelBox()->ScrollY() : -1});
        return 0;
    }
    static std::int32_t __stdcall OnSpin(std::int32_t, std::int32_t, std::int32_t step)
    {
        Spins().push_back(step);
        return 0;
    }
};

// The texts drawn with the driver-string primitive.
std::vector<std::wstring> g_drawn;

// Draw hook with sixteen integer arguments. Only the wide driver-string command is recorded: its
// text argument is taken as the address of a null-terminated wide string, which is copied into
// g_drawn. All other commands pass through unrecorded.
std::int32_t __stdcall RecordDrawn(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                   std::int32_t text, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                   std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t command,
                                   std::int32_t)
{
    if (command == kDrawDriverStringWide) g_drawn.emplace_back(reinterpret_cast<const wchar_t*>(static_cast<std::intptr_t>(text)));
    return 0;
}

// Checks each edge on its own, so a failure names the edge that differs.
void ExpectRect(const RECT& r, int left, int top, int right, int bottom)
{
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

class TextEditBoxTest : public ::testing::Test {
protected:
    // The Calls counters are statics that outlive each test, so they are reset here before every
    // test.
    void SetUp() override
    {
        Calls::TextChanged() = 0;
        Calls::Spins().clear();
    }

    // A box with fixed widths of 10 pixels a character.
    std::unique_ptr<TextEditBox> Make(TextEditBoxOptions o = {})
    {
        // Created on the fixture's host window; a positive id means the host accepted the control.
        auto box = std::make_unique<TextEditBox>();
        const int id = box->Create(host.hwnd, o);
        EXPECT_GT(id, 0);
        // The table measurer replaces the font widths after creation, so every later layout in
        // these tests works in exact multiples of 10 pixels.
        box->SetCharMeasurer(std::make_unique<TableMeasurer>(10.0f));
        return box;
    }
    // Defaults of 100 by 80 match the size a box gets when no size is given.
    std::unique_ptr<TextEditBox> MultiLine(int width = 100, int height = 80)
    {
        TextEditBoxOptions o;
        o.multiLine = 1;
        o.width = width;
        o.height = height;
        return Make(o);
    }

    // The host window every box is created on; CreationDefaults shows that a plain window refuses
    // the box.
    Host host;
};

} // namespace

TEST_F(TextEditBoxTest, CreationDefaults)
{
    // A plain window is not a host, so Create returns 0 there.
    fixture::PlainWindow plain;
    TextEditBox refused;
    EXPECT_EQ(refused.Create(plain.hwnd), 0);

    TextEditBox box;
    const int id = box.Create(host.hwnd);
    ASSERT_GT(id, 0);
    // A second Create on the same host returns the id already held instead of making another
    // control.
    EXPECT_EQ(box.Create(host.hwnd), id);
    EXPECT_EQ(GetControlKind(host.hwnd, id), kKindTextEditBox);
    EXPECT_EQ(box.Width(), 100);
    EXPECT_EQ(box.Height(), 80);
    EXPECT_FALSE(box.IsMultiLine());
    EXPECT_EQ(box.BorderWidth(), 2);
    EXPECT_EQ(box.Model().ParagraphCount(), 1);
    EXPECT_EQ(box.Model().LineSpacing(), 1);
    EXPECT_EQ(box.Model().ParagraphSpacing(), 0);
    EXPECT_EQ(box.Text(), "");
    EXPECT_GE(box.Model().FontHeight(), 1.0f);
    // frame 2, left inset 3: {2 + 3 + 1, 2 + 0 + 1, 100 - 2 - 3, 80 - 2 - 1}
    ExpectRect(box.TextRect(), 6, 3, 95, 77);
    // The vertical bar exists even in a single-line box, and it is registered with the box as its
    // container.
    EXPECT_GT(box.VerticalBar().GetId(), 0);
    EXPECT_EQ(box.VerticalBar().GetContainerId(), id);
    EXPECT_EQ(box.Spin().ControlVisible(), 0);

    // One spacing value sets both the line and the paragraph spacing. The password mode asked for
    // here is dropped because the box is multi-line.
    TextEditBoxOptions spacing;
    spacing.spacing = 4;
    spacing.multiLine = 1;
    spacing.inputMode = kEditPassword;
    auto spaced = Make(spacing);
    EXPECT_EQ(spaced->Model().LineSpacing(), 4);
    EXPECT_EQ(spaced->Model().ParagraphSpacing(), 4);
    EXPECT_EQ(spaced->InputMode(), kEditFreeText);  // no password in a multi-line box
}

// Each case sets the text and reads it back. CR LF separates paragraphs, so "a\r\n\r\nb" gives a,
// an empty paragraph and b. A lone "\r\n" gives two empty paragraphs, and the empty string still
// leaves one empty paragraph.
TEST_F(TextEditBoxTest, TextGoesInAndOutWithLineBreaksAndDoubleByteCharacters)
{
    auto box = MultiLine(300, 200);
    struct Case {
        std::string in, out;
        int paragraphs;
    } cases[] = {
        {"a\r\n\r\nb", "a\r\n\r\nb", 3},
        {"中文ab", "中文ab", 1},
        {"\r\n", "\r\n", 2},
        {"", "", 1},
        {"x\r\n", "x\r\n", 2},
    };
    for (const Case& c : cases) {
        // The setter returns the text it was given.
        EXPECT_EQ(box->Text(c.in), c.in);
        EXPECT_EQ(box->Text(), c.out) << c.in;
        EXPECT_EQ(box->Model().ParagraphCount(), c.paragraphs) << c.in;
    }
    // The last case, "x\r\n", leaves "x" in paragraph 1 and an empty paragraph 2.
    EXPECT_EQ(box->Model().Paragraph(1).text, L"x");

    // A single-line box drops the line break, joining "ab" and "cd" into one paragraph.
    auto single = Make();
    single->Text("ab\r\ncd");
    EXPECT_EQ(single->Text(), "abcd");
    EXPECT_EQ(single->Model().ParagraphCount(), 1);
}

TEST_F(TextEditBoxTest, InsertionAtTheCaretSplitsParagraphsAndMovesTheCaret)
{
    auto box = MultiLine(300, 200);
    box->SetOnTextChanged(&Calls::OnTextChanged);
    box->Text("xy");
    // Column 1 here is the gap after the first character.
    box->SetCaret({1, 1, 1});
    ASSERT_EQ(box->InsertText("a\r\nb"), 1);
    EXPECT_EQ(box->Text(), "xa\r\nby");
    EXPECT_EQ(box->Caret().paragraph, 2);
    EXPECT_EQ(box->Caret().line, 1);
    EXPECT_EQ(box->Caret().column, 1);

    // a lone CR, as Enter gives it, splits at the caret
    ASSERT_EQ(box->InsertText("\r"), 1);
    // The caret was after "b" in "by", so the split leaves "b" and "y" and the caret starts
    // paragraph 3 at column 0.
    EXPECT_EQ(box->Text(), "xa\r\nb\r\ny");
    EXPECT_EQ(box->Caret().paragraph, 3);
    EXPECT_EQ(box->Caret().column, 0);

    // a text ending in CR LF at the end adds an empty paragraph and the caret goes there
    box->SetCaret({3, 1, 1});
    // The caret {3, 1, 1} is after "y". "z" joins that paragraph, and the trailing CR LF opens
    // paragraph 4, where the caret lands at column 0.
    ASSERT_EQ(box->InsertText("z\r\n"), 1);
    EXPECT_EQ(box->Text(), "xa\r\nb\r\nyz\r\n");
    EXPECT_EQ(box->Caret().paragraph, 4);
    EXPECT_EQ(box->Caret().column, 0);

    // Count before the empty insert; the insert still returns 1 and fires exactly one text-changed
    // report.
    const int before = Calls::TextChanged();
    EXPECT_EQ(box->InsertText(""), 1);  // nothing inserted, still reported
    EXPECT_EQ(Calls::TextChanged(), before + 1);

    // an explicit place leaves the caret alone
    ASSERT_EQ(box->InsertText("Q", 1, 0), 1);
    // "Q" went in at paragraph 1, column 0, while the caret stayed in paragraph 4.
    EXPECT_EQ(box->Text(), "Qxa\r\nb\r\nyz\r\n");
    EXPECT_EQ(box->Caret().paragraph, 4);
    // "!" is added at the end of paragraph 2 ("b"). Paragraph 9 does not exist, so the second call
    // changes nothing.
    box->AppendToParagraph("!", 2);
    box->AppendToParagraph("?", 9);  // no such paragraph: nothing
    EXPECT_EQ(box->Text(), "Qxa\r\nb!\r\nyz\r\n");
}

// Every case names a place outside the text "abc" | "d": a column past the 3 characters of
// paragraph 1, a negative column, column 2 in the one-character paragraph 2, paragraphs 0, 3 and
// -1, and the largest int as a column. Each returns 0, the text stays as it was and no
// text-changed report is made.
TEST_F(TextEditBoxTest, InsertionOutsideTheTextIsRefusedWithoutChange)
{
    auto box = MultiLine(300, 200);
    box->SetOnTextChanged(&Calls::OnTextChanged);
    box->Text("abc\r\nd");
    const int before = Calls::TextChanged();
    struct Case {
        std::optional<int> paragraph, column;
    } cases[] = {{1, 4 + 1}, {1, -1}, {2, 2}, {0, 0}, {3, 0}, {-1, 0}, {1, 0x7FFFFFFF}};
    // The streamed values are dereferenced; every case fills both fields.
    for (const Case& c : cases)
        EXPECT_EQ(box->InsertText("zz", c.paragraph, c.column), 0) << *c.paragraph << ":" << *c.column;
    EXPECT_EQ(box->Text(), "abc\r\nd");
    EXPECT_EQ(Calls::TextChanged(), before);
    // Column 3 equals the length of "abc", so it is the end of the paragraph and is accepted.
    EXPECT_EQ(box->InsertText("zz", 1, 3), 1);  // at the very end is fine
    EXPECT_EQ(box->Text(), "abczz\r\nd");

    // Text() strips line breaks from a single-line box, but InsertText refuses them outright with
    // 0 and inserts nothing.
    auto single = Make();
    EXPECT_EQ(single->InsertText("\r"), 0);
    EXPECT_EQ(single->InsertText("\r\n"), 0);
    EXPECT_EQ(single->Text(), "");
}

// Numeric mode keeps the digits, the minus sign and the point of "aB中c-1.5". Letter mode keeps
// only the ASCII letters of "a1中B2", dropping the digits and the double-byte character. Free text
// keeps everything.
TEST_F(TextEditBoxTest, FilteredModesDropWhatTheyRefuse)
{
    struct Case {
        std::int32_t mode;
        std::string in, out;
    } cases[] = {
        {kEditNumeric, "aB中c-1.5", "-1.5"},
        {kEditLetters, "a1中B2", "aB"},
        {kEditFreeText, "a1中B2", "a1中B2"},
    };
    for (const Case& c : cases) {
        TextEditBoxOptions o;
        o.inputMode = c.mode;
        auto box = Make(o);
        box->InsertText(c.in);
        EXPECT_EQ(box->Text(), c.out) << c.mode;
        // LastInsertedText holds the input as given, before the filter dropped anything.
        EXPECT_EQ(box->LastInsertedText(), c.in);
    }
}

// The model holds one mask per character, counting the double-byte 中 as one, so "ab中" shows as
// three asterisks. Text() returns the real text from the shadow, and LastInsertedText stays empty
// in a password box.
TEST_F(TextEditBoxTest, APasswordBoxKeepsItsTextOnlyInItsShadow)
{
    TextEditBoxOptions o;
    o.inputMode = kEditPassword;
    auto box = Make(o);
    ASSERT_EQ(box->InsertText("ab中"), 1);
    EXPECT_EQ(box->Model().Paragraph(1).text, L"***");
    EXPECT_EQ(box->Text(), "ab中");
    EXPECT_EQ(box->LastInsertedText(), "");
    box->SetCaret({1, 1, 1});
    // With the caret after "a", "X" goes into the shadow at the same place and the caret moves to
    // column 2.
    ASSERT_EQ(box->InsertText("X"), 1);
    EXPECT_EQ(box->Text(), "aXb中");
    EXPECT_EQ(box->Caret().column, 2);

    // on screen only the masks
    g_drawn.clear();
    // The hook records what the paint draws: four masks for "aXb中", never the real text.
    box->SetDrawHook(&RecordDrawn, true);
    box->Paint(kPaintBackBufferOnly);
    box->SetDrawHook(nullptr);
    EXPECT_EQ(g_drawn, std::vector<std::wstring>{L"****"});

    // The mask character comes from the passwordChar option.
    o.passwordChar = "#";
    auto hashed = Make(o);
    hashed->Text("pw");
    EXPECT_EQ(hashed->Model().Paragraph(1).text, L"##");

    // Reset empties the shadow and the model down to one paragraph. InsertText works again
    // afterwards without another Create.
    box->Reset();
    EXPECT_EQ(box->Text(), "");
    EXPECT_EQ(box->LastInsertedText(), "");
    EXPECT_EQ(box->Model().ParagraphCount(), 1);
    EXPECT_EQ(box->InsertText("again"), 1);  // a reset box works
    EXPECT_EQ(box->Text(), "again");
}

// CharCount counts what the user sees: 中 is one, CR LF is one, a lone CR and a tab are not
// counted. A floor raises the result to at least the floor: "ab" with floor 5 gives 5, while
// "abcdef" with floor 5 gives 6.
TEST(TextEditBoxCount, CharactersCountAsTheUserSeesThem)
{
    struct Case {
        std::string text;
        std::optional<std::int32_t> floor;
        std::int32_t count;
    } cases[] = {
        {"中a", std::nullopt, 2}, {"\r\n", std::nullopt, 1}, {"\r", std::nullopt, 0},
        {"ab\tc", std::nullopt, 3}, {"", std::nullopt, 0}, {"ab", 5, 5}, {"abcdef", 5, 6},
    };
    // The text's value is streamed so a failure names the case.
    for (const Case& c : cases) EXPECT_EQ(TextEditBox::CharCount(c.text, c.floor), c.count) << c.text;
}

// Width 200, height 30, left padding 3 and top padding 2 give {2 + 3 + 1, 2 + 2 + 1, 200 - 2 - 3,
// 30 - 2 - 1} = {6, 5, 195, 27}.
TEST_F(TextEditBoxTest, TheTextAreaMakesRoomForTheSpinButtonAndTheIcon)
{
    TextEditBoxOptions o;
    o.width = 200;
    o.height = 30;
    o.paddingLeft = 3;
    o.paddingTop = 2;
    auto box = Make(o);
    ExpectRect(box->TextRect(), 6, 5, 195, 27);

    // Spin mode takes 20 pixels from the right of the text area, 195 down to 175.
    EXPECT_EQ(box->SetSpinMode(1), 1);
    ExpectRect(box->TextRect(), 6, 5, 175, 27);
    const RECT spin = box->Spin().GetLocalBounds();
    // The spin button is 16 wide, from 178 to 194, and has the text area's top and bottom.
    ExpectRect(spin, 178, 5, 194, 27);
    EXPECT_EQ(box->Spin().ControlVisible(), 1);
    EXPECT_EQ(box->SetSpinMode(0), 0);
    ExpectRect(box->TextRect(), 6, 5, 195, 27);

    // The icon's height is 10, but only its width takes part in the layout below.
    box->SetIcon(testimages::SolidPng(40, 10, 0xFF0000FF));
    // 40 wide, more than the area's 22: counts 22, plus 2
    ExpectRect(box->TextRect(), 6 + 24, 5, 195, 27);
    // The icon takes a square the height of the area, 27 - 5 = 22, plus a gap of 2, so the left
    // edge moves by 24. An empty image removes it and restores the area.
    box->SetIcon({});
    ExpectRect(box->TextRect(), 6, 5, 195, 27);

    // A multi-line box refuses spin mode and returns 0.
    auto multi = MultiLine();
    EXPECT_EQ(multi->SetSpinMode(1), 0);  // no spin mode in a multi-line box
}

// A child notify from the spin button with -1 counts up and with +1 counts down, and the box
// writes the value into its text. The value clamps at 0, so five steps down from 3 end at 0.
TEST_F(TextEditBoxTest, TheSpinButtonCountsWithinItsRange)
{
    auto box = Make();
    box->SetOnSpinChanged(&Calls::OnSpin);
    box->SetSpinMode(1);
    // The host window handle travels as a 32-bit integer in the notify call.
    const std::int32_t window = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(host.hwnd));
    // The spin control is identified by its id in the second argument.
    for (int i = 0; i < 3; ++i) box->OnChildNotify(window, box->Spin().GetId(), -1);
    EXPECT_EQ(box->SpinValue(), 3);
    EXPECT_EQ(box->Text(), "3");
    for (int i = 0; i < 5; ++i) box->OnChildNotify(window, box->Spin().GetId(), 1);
    EXPECT_EQ(box->SpinValue(), 0);
    EXPECT_EQ(box->Text(), "0");
    // The range becomes 0 to 2, and four steps up from 0 stop at 2.
    box->SetSpinMode(1, 0, 2);
    for (int i = 0; i < 4; ++i) box->OnChildNotify(window, box->Spin().GetId(), -1);
    EXPECT_EQ(box->SpinValue(), 2);
    EXPECT_EQ(box->Text(), "2");
    // 3 + 5 + 4 = 12: every step is reported, including those stopped at a bound.
    EXPECT_EQ(Calls::Spins().size(), 12u);

    // a press on the upper arrow reaches the box through the spin button's own report
    const RECT upper = box->Spin().GetPartRect(0);
    // The centre of part 0, the upper arrow, converted to host coordinates with the spin button's
    // origin.
    const int x = box->Spin().GetOriginX() + (upper.left + upper.right) / 2;
    const int y = box->Spin().GetOriginY() + (upper.top + upper.bottom) / 2;
    SendToControlProc(box->Spin().GetId(), host.hwnd, WM_MOUSEMOVE, 0, static_cast<std::int32_t>(MAKELPARAM(x, y)));
    SendToControlProc(box->Spin().GetId(), host.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, static_cast<std::int32_t>(MAKELPARAM(x, y)));
    SendToControlProc(box->Spin().GetId(), host.hwnd, WM_LBUTTONUP, 0, static_cast<std::int32_t>(MAKELPARAM(x, y)));
    // Move, press and release on the upper arrow make exactly one report of -1.
    EXPECT_EQ(Calls::Spins().size(), 13u);
    EXPECT_EQ(Calls::Spins().back(), -1);
    EXPECT_EQ(box->SpinValue(), 2);  // already at the maximum
    // Widening the range to 50 keeps the value 2, so one more press reaches 3.
    box->SetSpinMode(1, 0, 50);
    SendToControlProc(box->Spin().GetId(), host.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, static_cast<std::int32_t>(MAKELPARAM(x, y)));
    SendToControlProc(box->Spin().GetId(), host.hwnd, WM_LBUTTONUP, 0, static_cast<std::int32_t>(MAKELPARAM(x, y)));
    EXPECT_EQ(box->SpinValue(), 3);
    EXPECT_EQ(box->Text(), "3");
}

// The test control is created inside the box, 30 wide, 10 tall.
TEST_F(TextEditBoxTest, AnAttachedControlSitsAtTheRightAndIsAttachedOnce)
{
    TextEditBoxOptions o;
    o.width = 200;
    o.height = 40;
    auto box = Make(o);
    fixture::TestControl button;
    const int buttonId = button.Create(host.hwnd, fixture::At(box->GetId(), 0, 0, 30, 10));
    ASSERT_GT(buttonId, 0);
    // AttachControl refuses id 0, an id no control has, the box's own id, and a control already
    // attached; only the first attach of the button returns 1.
    EXPECT_EQ(box->AttachControl(0), 0);
    EXPECT_EQ(box->AttachControl(999), 0);
    EXPECT_EQ(box->AttachControl(box->GetId()), 0);
    ASSERT_EQ(box->AttachControl(buttonId), 1);
    EXPECT_EQ(box->AttachControl(buttonId), 0);
    // text area {6, 3, 195, 37} loses the control's width and 2
    ExpectRect(box->TextRect(), 6, 3, 195 - 32, 37);
    const RECT placed = button.GetLocalBounds();
    // Placed from the right: 200 less the frame of 2, its width of 30 and a gap of 2 gives a left
    // edge of 166.
    EXPECT_EQ(placed.left, 200 - 2 - 30 - 2);
    // The area runs from 3 to 37, so the control's top is 3 + 34 / 2 = 20.
    EXPECT_EQ(placed.top, 3 + (37 - 3) / 2);  // no top given: the area's middle
    EXPECT_EQ(placed.right - placed.left, 30);
}

// In a multi-line box the bar is shown even when all text fits, but then it is disabled and its
// maximum is 1.
TEST_F(TextEditBoxTest, TheVerticalBarFollowsTheTextHeight)
{
    auto box = MultiLine(100, 80);
    VScrollBar& bar = box->VerticalBar();
    EXPECT_EQ(bar.ControlVisible(), 1);
    EXPECT_EQ(bar.ControlDisabled(), 1);
    EXPECT_EQ(bar.GetMaximum(), 1);
    // the bar at the right inside the frame
    const RECT placed = bar.GetLocalBounds();
    // 12 wide, inside the frame of 2, from y 3 to 77.
    ExpectRect(placed, 100 - 2 - 12, 3, 100 - 2, 3 + 80 - 6);
    // frame 2, inset 3, bar 12: the area ends at 100 - 2 - 11 - 3
    ExpectRect(box->TextRect(), 6, 3, 84, 77);

    // Eight paragraphs are taller than the area, so the bar is enabled and its maximum is the
    // document bottom less the area height.
    box->Text("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8");
    const int bottom = box->Model().DocumentBottom();
    const int h = box->TextRect().bottom - box->TextRect().top;
    ASSERT_GT(bottom, h);
    EXPECT_EQ(bar.ControlDisabled(), 0);
    // The small step is the font height truncated to an int, and the thumb is at least 10 long.
    EXPECT_EQ(bar.GetMaximum(), bottom - h);
    EXPECT_EQ(bar.SmallStep(), static_cast<int>(box->Model().FontHeight()));
    EXPECT_GE(bar.GetThumbLength(), 10);

    // Text that fits disables the bar again, sets its maximum back to 1 and scrolls to the top.
    box->Text("short");
    EXPECT_EQ(bar.ControlDisabled(), 1);
    EXPECT_EQ(bar.GetMaximum(), 1);
    EXPECT_EQ(box->ScrollY(), 0);
}

// A multi-line box with no vertical bar at first, so the text area is 6 to 95, 89 pixels wide.
TEST_F(TextEditBoxTest, LinesAreWrappedAgainWhenTheAreaNarrows)
{
    TextEditBoxOptions o;
    o.multiLine = 1;
    o.verticalBar = 0;
    o.width = 100;
    o.height = 200;
    auto box = Make(o);
    // Eight 10-pixel characters fit in 89 pixels and seven in 78, the width left once the bar
    // takes its room.
    box->Text("abcdefghijklmnopqrstuvwxyzABCD");  // 30 characters: 4 lines of 8, then 5 of 7
    box->SetCaret({1, 1, 0});
    const int wide = static_cast<int>(LineTexts(box->Model(), 1).size());
    // True while no line of paragraph 1 ends past the text area's right edge.
    auto allInside = [&] {
        for (int l = 1; l <= box->Model().Paragraph(1).LineCount(); ++l)
            if (box->Model().LineRect(1, l).right > box->TextRect().right) return false;
        return true;
    };
    ASSERT_TRUE(allInside());
    // Turning the bar on narrows the area, so the paragraph is wrapped into more lines.
    box->SetVerticalBarEnabled(true);
    EXPECT_TRUE(allInside());
    EXPECT_GT(static_cast<int>(LineTexts(box->Model(), 1).size()), wide);
    box->SetIcon(testimages::SolidPng(20, 20, 0xFF00FF00));
    EXPECT_TRUE(allInside());
    // the rewrap keeps the caret after its character
    box->SetCaret({1, 2, 3});
    // The caret's offset within the paragraph, taken before the icon is removed and the lines are
    // wrapped again.
    const int offset = box->Model().PositionToOffset(1, 2, 3);
    box->SetIcon({});
    // After the rewrap the caret's line and column convert back to the same offset.
    EXPECT_EQ(box->Model().PositionToOffset(1, box->Caret().line, box->Caret().column), offset);
}

// Twelve 10-character paragraphs, each wrapped into more than one line at this width, with the
// caret inside paragraph 5.
TEST_F(TextEditBoxTest, ResizingRewrapsKeepsTheCaretAndTheBarWithinItsRange)
{
    auto box = MultiLine(100, 60);
    std::string text;
    for (int i = 0; i < 12; ++i) text += "abcdefghij\r\n";
    box->Text(text);
    box->SetCaret({5, 2, 3});
    const int offset = box->Model().PositionToOffset(5, 2, 3);
    // Puts the bar at its maximum and lets its report scroll the text to the bottom before the
    // resize.
    box->GetScrollPosition(box->VerticalBar().GetMaximum());
    box->OnChildNotify(0, box->VerticalBar().GetId(), box->VerticalBar().GetMaximum());
    // Widening to 300 rewraps; the caret keeps its offset and paragraph 5 fits on one line.
    box->ControlWidth(300);
    box->ControlHeight(200);
    EXPECT_EQ(box->Model().PositionToOffset(5, box->Caret().line, box->Caret().column), offset);
    EXPECT_EQ(box->Model().Paragraph(5).LineCount(), 1);
    // The old scroll position must be brought down into the new, smaller bar range.
    EXPECT_LE(box->VerticalBar().Position(), box->VerticalBar().GetMaximum());
    // 300 less the frame 2, the bar's 11 and the inset 3.
    EXPECT_EQ(box->TextRect().right, 300 - 2 - 11 - 3);
}

// Ten "line\r\n" give eleven paragraphs, the last one empty; the text is taller than the 60-pixel
// box.
TEST_F(TextEditBoxTest, ScrollingBringsLinesIntoViewAndTheBarScrollsTheText)
{
    auto box = MultiLine(100, 60);
    std::string text;
    for (int i = 0; i < 10; ++i) text += "line\r\n";
    box->Text(text);
    const RECT area = box->TextRect();
    const int last = box->Model().ParagraphCount();
    // Returns 1 because scrolling was needed to show the last paragraph's first line.
    ASSERT_EQ(box->ScrollIntoView(last, 1, 0), 1);
    const RECT r = box->Model().LineRect(last, 1);
    EXPECT_LE(r.bottom, area.bottom);
    EXPECT_GE(r.top, area.top);
    // The bar's position is one more than the text's vertical scroll.
    EXPECT_EQ(box->VerticalBar().Position(), box->ScrollY() + 1);
    int fp = 0, fl = 0, lp = 0, ll = 0;
    // Fills the first and last visible paragraph and line.
    box->GetVisibleRange(fp, fl, lp, ll);
    EXPECT_EQ(lp, last);
    EXPECT_GT(fp, 1);

    ASSERT_EQ(box->ScrollIntoView(1, 1, 0), 1);
    EXPECT_EQ(box->ScrollY(), 0);
    EXPECT_EQ(box->ScrollIntoView(1, 1, 0), 0);  // already in view
    // Returns 0 when the line is already shown and when the paragraph does not exist.
    EXPECT_EQ(box->ScrollIntoView(99, 1, 0), 0);

    // the bar's report scrolls the text; a position of 0 counts as the top but is reported as given
    Calls::Scrolls().clear();
    box->SetOnScrolled(&Calls::OnScrolled);
    const std::int32_t maximum = box->VerticalBar().GetMaximum();
    // Bar position 30 scrolls the text to 29, one less. Position 0 scrolls to the top like 1, yet
    // the report carries 0. Each report gives 1 as its last value when the text moved down, else
    // 0, as the recorded entries show.
    box->OnChildNotify(0, box->VerticalBar().GetId(), 30);
    EXPECT_EQ(box->ScrollY(), 29);
    box->OnChildNotify(0, box->VerticalBar().GetId(), 0);
    EXPECT_EQ(box->ScrollY(), 0);
    box->OnChildNotify(0, box->VerticalBar().GetId(), 1);  // no move: still reported
    ASSERT_EQ(Calls::Scrolls().size(), 3u);
    // Each entry is {position as given, maximum, down flag}.
    EXPECT_EQ(Calls::Scrolls()[0], (std::vector<std::int32_t>{30, maximum, 1}));
    EXPECT_EQ(Calls::Scrolls()[1], (std::vector<std::int32_t>{0, maximum, 0}));
    EXPECT_EQ(Calls::Scrolls()[2], (std::vector<std::int32_t>{1, maximum, 0}));
    box->SetOnScrolled(nullptr);

    // the wheel moves the bar by its wheel step, and the bar's report scrolls the text
    box->WheelDown();
    // A wheel step down moves the text by the bar's wheel step; a step up returns it to 0.
    EXPECT_EQ(box->ScrollY(), box->VerticalBar().GetWheelStep());
    box->WheelUp();
    EXPECT_EQ(box->ScrollY(), 0);

    // A disabled box refuses to scroll a line into view and stays at the top.
    box->ControlDisabled(1);
    EXPECT_EQ(box->ScrollIntoView(last, 1, 0), 0);
    EXPECT_EQ(box->ScrollY(), 0);
}

// The same text as the scrolling test, with a wheel handler that records the scroll before each
// step.
TEST_F(TextEditBoxTest, AWheelMessageReportsToTheWheelHandlerBeforeTheTextScrolls)
{
    auto box = MultiLine(100, 60);
    std::string text;
    for (int i = 0; i < 10; ++i) text += "line\r\n";
    box->Text(text);
    const std::int32_t step = box->VerticalBar().GetWheelStep();
    const std::int32_t maximum = box->VerticalBar().GetMaximum();
    // The maximum is above two wheel steps, so none of the steps below is cut short by the end of
    // the range.
    ASSERT_GT(maximum, 2 * step);
    Calls::Wheels().clear();
    Calls::WheelBox() = box.get();
    box->SetOnWheel(&Calls::OnWheel);
    const int id = box->GetId();
    auto wheel = [&](int delta) {
        // The wheel delta goes in the high word of the wparam as a 16-bit value; the low word, the
        // key state, is 0.
        SendToControlProc(id, host.hwnd, WM_MOUSEWHEEL, static_cast<std::int32_t>(MAKEWPARAM(0, static_cast<WORD>(delta))),
                          MAKELPARAM(20, 20));
    };
    // The bar position before the first step, expected in the first report.
    const std::int32_t before = box->GetScrollPosition();
    wheel(-120);  // toward the user: down
    EXPECT_EQ(box->ScrollY(), step);
    const std::int32_t after = box->GetScrollPosition();
    // A delta of 0 scrolls down, the same as a negative one.
    wheel(0);  // a delta of 0 counts as down
    EXPECT_EQ(box->ScrollY(), 2 * step);
    wheel(120);
    EXPECT_EQ(box->ScrollY(), step);
    ASSERT_EQ(Calls::Wheels().size(), 3u);
    // the values the text had before each step
    EXPECT_EQ(Calls::Wheels()[0], (std::vector<std::int32_t>{before, maximum, 1, 0}));
    // Each report carries the bar position before the step, the maximum, 1 for down, and the
    // text's scroll before the step: 0, then step.
    EXPECT_EQ(Calls::Wheels()[1], (std::vector<std::int32_t>{after, maximum, 1, step}));
    EXPECT_EQ(Calls::Wheels()[2][2], 0);
    EXPECT_EQ(Calls::Wheels()[2][3], 2 * step);

    // the wheel methods themselves scroll without reporting; a reset keeps the handler
    box->WheelDown();
    // Calling WheelDown directly scrolls without calling the wheel handler.
    EXPECT_EQ(Calls::Wheels().size(), 3u);
    // Reset followed by Create keeps the wheel handler, so the next wheel message makes a fourth
    // report.
    box->Reset();
    box->Create(host.hwnd, TextEditBoxOptions{});
    wheel(-120);
    EXPECT_EQ(Calls::Wheels().size(), 4u);
    // Cleared so that OnWheel holds no pointer to this box after the test.
    Calls::WheelBox() = nullptr;
}

// A character filter refuses digits; it stays with the box through a reset, while the
// text-changed handler does not.
static std::int32_t __stdcall RefuseDigits(std::int32_t, std::int32_t, std::int32_t ch)
{
    // Returning 0 refuses the character and 1 accepts it.
    return ch >= '0' && ch <= '9' ? 0 : 1;
}

// The filter drops "1" and lets "a" through, so the text is "a".
TEST_F(TextEditBoxTest, TheCharacterFilterOutlivesAReset)
{
    auto box = Make();
    box->SetOnCharFilter(&RefuseDigits);
    box->SetOnTextChanged(&Calls::OnTextChanged);
    // The second argument of OnChar is the message's extra data; these tests pass a different
    // value with each character.
    box->OnChar('1', 0x20001);
    box->OnChar('a', 0x1E0001);
    EXPECT_EQ(box->Text(), "a");

    // Reset and Create again; the filter is still in place while the text-changed handler is gone.
    box->Reset();
    box->Create(host.hwnd, TextEditBoxOptions{});
    Calls::TextChanged() = 0;
    box->OnChar('2', 0x30001);
    box->OnChar('b', 0x300001);
    EXPECT_EQ(box->Text(), "b");  // the filter still refuses digits
    EXPECT_EQ(Calls::TextChanged(), 0);  // the text-changed handler went with the reset
}

// A single-line box with the area from 6 to 95, 89 pixels wide; twenty characters are 200 pixels.
TEST_F(TextEditBoxTest, HorizontalScrollKeepsTheCaretInsideASingleLine)
{
    auto box = Make();  // area 6..95
    box->Text("abcdefghijklmnopqrst");  // 200 pixels
    ASSERT_EQ(box->ScrollIntoView(1, 1, 20), 1);
    // one pixel inside the right edge, but never past the line's end: 200 - 89
    EXPECT_EQ(box->ScrollX(), 111);
    // ScrollX 111 = 200 - 89 puts the right edge of character 20 at 6 + 200 - 111 = 95, the area's
    // right edge.
    EXPECT_EQ(box->Model().CharX(1, 1, 20, true), box->TextRect().right);
    box->SetCaret({1, 1, 15});
    // Column 15 is at 6 + 150 - 111 = 45, inside the area, so nothing scrolls and 0 is returned.
    EXPECT_EQ(box->ScrollIntoView(1, 1, 15), 0);  // already in view
    ASSERT_EQ(box->ScrollIntoView(1, 1, 0), 1);
    EXPECT_EQ(box->ScrollX(), 0);
}

// Without a selection no region is made: the call returns 0 and leaves the pointer null.
TEST_F(TextEditBoxTest, TheSelectionRegionCoversTheSelectedLinesWithTheFrame)
{
    auto box = MultiLine(300, 200);
    box->Text("abcd\r\n\r\nefgh");
    Gdiplus::GpRegion* region = nullptr;
    RectF32 last{};
    EXPECT_EQ(box->GetSelectionRegion(&region, &last), 0);
    EXPECT_EQ(region, nullptr);
    // Runs from character 2 of paragraph 1 to character 1 of paragraph 3, across the empty
    // paragraph 2.
    box->SetSelection({{1, 1, 2}, {3, 1, 1}});
    ASSERT_EQ(box->GetSelectionRegion(&region, &last), 1);
    ASSERT_NE(region, nullptr);
    // The owner releases the region when the test ends.
    const ks::GpRegionOwner ownedRegion(region);
    const RECT area = box->TextRect();
    // The last rectangle is the last line's part: it starts at the area's left edge and covers the
    // single character "e", 10 wide.
    EXPECT_FLOAT_EQ(last.x, static_cast<float>(area.left));
    EXPECT_FLOAT_EQ(last.width, 10);
    // The frame makes each rectangle 2 taller than the font height.
    EXPECT_FLOAT_EQ(last.height, box->Model().FontHeight() + 2);  // framed: 2 taller
    BOOL inside = FALSE;
    // A point 6 above the last rectangle lies in the empty middle paragraph's mark.
    GdipIsVisibleRegionPoint(region, static_cast<float>(area.left) + 3, last.y - 6, nullptr, &inside);
    EXPECT_TRUE(inside);  // the empty middle paragraph's mark
    GdipIsVisibleRegionPoint(region, static_cast<float>(area.left) + 5, box->Model().LineRect(1, 1).top + 2.0f, nullptr,
                             &inside);
    EXPECT_FALSE(inside);  // before the selection's first character
}

// The first font at size 16 gives positive widths, with "W" and 中 wider than "i".
TEST(TextEditBoxMeasure, TheFontGivesTheWidths)
{
    const wchar_t chars[] = L"iW中";
    float widths[3] = {};
    // Three units are measured into the three widths.
    MakeFontMeasurer(MakeFontSpec("微软雅黑", 0, 0, 16))->Measure(chars, 3, widths);
    EXPECT_GT(widths[0], 0.5f);
    EXPECT_GT(widths[1], widths[0]);
    EXPECT_GT(widths[2], widths[0]);
    MakeFontMeasurer(MakeFontSpec("宋体", 0, 0, 15))->Measure(chars, 3, widths);
    // The second font at size 15 gives 7.5 for each single-byte character and 15 for the
    // double-byte one.
    EXPECT_FLOAT_EQ(widths[0], 7.5f);
    EXPECT_FLOAT_EQ(widths[1], 7.5f);
    EXPECT_FLOAT_EQ(widths[2], 15.0f);
}

// The measurer keeps the width of each unit it has measured.
TEST(TextEditBoxMeasure, AGlyphIsMeasuredOnceAndKeepsItsWidthInAnyRun)
{
    GdiplusCharMeasurer measurer(MakeFontSpec("微软雅黑", 0, 0, 16));
    // The run is seven units, "iW中 iW", made of four distinct units: i, W, 中 and the space.
    const std::wstring run = L"iW\x4e2d iW\x4e2d";  // three distinct units and a space, twice
    std::vector<float> together(run.size());
    measurer.Measure(run.data(), run.size(), together.data());
    // Four distinct units, so four glyphs are measured even though the run holds seven.
    EXPECT_EQ(measurer.GlyphsMeasured(), 4u);
    // each unit alone, from a fresh measurer and from the one that knows it, gives the same width
    for (std::size_t i = 0; i < run.size(); ++i) {
        // A fresh measurer per unit gives each width without any cache.
        GdiplusCharMeasurer fresh(MakeFontSpec("微软雅黑", 0, 0, 16));
        float alone = -1, again = -1;
        fresh.Measure(&run[i], 1, &alone);
        measurer.Measure(&run[i], 1, &again);
        EXPECT_FLOAT_EQ(together[i], alone) << i;
        EXPECT_FLOAT_EQ(again, alone) << i;
    }
    EXPECT_GT(together[3], 0.5f);  // the space's width counts
    EXPECT_EQ(measurer.GlyphsMeasured(), 4u);
    // another size is another font: its own widths
    GdiplusCharMeasurer bigger(MakeFontSpec("微软雅黑", 0, 0, 32));
    // Size 32 is a separate font, so "W" is measured again and is more than 1.5 times its size-16
    // width.
    float wide = 0;
    bigger.Measure(L"W", 1, &wide);
    EXPECT_GT(wide, together[1] * 1.5f);
}

// SetBarValues takes maximum, position, small step, large step and wheel step, and returns 1 once
// they are passed on.
TEST_F(TextEditBoxTest, BarValuesPassThroughTheBox)
{
    auto box = MultiLine(100, 60);
    ASSERT_EQ(box->SetBarValues(50, 7, 3, 9, 11), 1);
    EditBarValues v = box->GetBarValues();
    EXPECT_EQ(v.maximum, 50);
    EXPECT_EQ(v.position, 7);
    EXPECT_EQ(v.smallStep, 3);
    EXPECT_EQ(v.largeStep, 9);
    EXPECT_EQ(v.wheelStep, 11);
    // A nullopt maximum and the omitted steps leave those values as they were.
    box->SetBarValues(std::nullopt, 20);  // only the position
    v = box->GetBarValues();
    EXPECT_EQ(v.maximum, 50);
    EXPECT_EQ(v.position, 20);
    EXPECT_EQ(v.wheelStep, 11);
    // Setting the position here returns 5 but does not scroll the text.
    EXPECT_EQ(box->GetScrollPosition(5), 5);
    EXPECT_EQ(box->ScrollY(), 0);  // the text does not follow a position set from here
    // A 0 argument sets nothing and returns the current position, 5.
    EXPECT_EQ(box->GetScrollPosition(0), 5);
    EXPECT_EQ(box->GetScrollPosition(), 5);
}

// Compares the glyph work of a 20000-character single line with that of a 40-character one, to
// show that painting and typing touch only the glyphs near the visible part.
TEST_F(TextEditBoxTest, ALongLineDrawsOnlyTheCharactersThatReachTheTextArea)
{
    // (glyphs positioned, glyphs drawn) by a whole paint and by a typed character, and the text
    // the paint drew, for a single line of the given length with the caret at the given column
    struct Work {
        std::uint64_t paintPositioned = 0, paintDrawn = 0, typedPositioned = 0, typedDrawn = 0;
        std::wstring drawn, text;
    };
    // Builds a line of the given length from a to z repeated, scrolls the caret column into view,
    // and counts the glyphs positioned and drawn by one paint and then by typing one character.
    auto measure = [&](int length, int column) {
        TextEditBoxOptions o;
        // The area is 300 - 2 - 3 - 6 = 289 pixels, about 29 characters of 10.
        o.width = 300;  // about 29 characters of 10 pixels
        auto box = Make(o);
        std::string text;
        for (int i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
        box->TextProperty(text, false);
        box->SetCaret({1, 1, column});
        box->ScrollIntoView(1, 1, column);
        Work w;
        // The counters are shared and only grow, so each amount is taken as a difference.
        EditWork& done = EditWorkDone();
        std::uint64_t positioned = done.glyphsPositioned, drawn = done.glyphsDrawn;
        g_drawn.clear();
        box->SetDrawHook(&RecordDrawn, true);
        box->Paint(kPaintBackBufferOnly);
        box->SetDrawHook(nullptr);
        w.paintPositioned = done.glyphsPositioned - positioned;
        w.paintDrawn = done.glyphsDrawn - drawn;
        // The paint's last drawn string is kept as the text it showed.
        if (!g_drawn.empty()) w.drawn = g_drawn.back();
        w.text = AnsiToWide(box->Text());
        positioned = done.glyphsPositioned;
        drawn = done.glyphsDrawn;
        box->OnChar('x', 0x1E0001);
        w.typedPositioned = done.glyphsPositioned - positioned;
        w.typedDrawn = done.glyphsDrawn - drawn;
        // the drawn characters cover the text area: the caret's neighbours are among them
        EXPECT_NE(w.text.find(w.drawn), std::wstring::npos) << length << " " << column;
        return w;
    };
    // The baseline: a short line with the caret at its end.
    const Work shortLine = measure(40, 40);
    for (const int column : {0, 10000, 20000}) {
        const Work longLine = measure(20000, column);
        // At most the 29 characters that fit plus 4 at the edges, each glyph positioned also
        // drawn.
        EXPECT_LE(longLine.paintDrawn, 29u + 4u) << column;
        EXPECT_EQ(longLine.paintPositioned, longLine.paintDrawn) << column;
        // Typing on the long line costs at most 6 glyphs more than on the short one.
        EXPECT_LE(longLine.typedDrawn, shortLine.typedDrawn + 6) << column;  // a glyph or two at either side, per paint
        EXPECT_LE(longLine.typedPositioned, shortLine.typedPositioned + 6) << column;
        ASSERT_GE(longLine.drawn.size(), 29u) << column;
        // the characters at both sides of the caret are drawn
        const std::wstring around = longLine.text.substr(static_cast<std::size_t>(std::max(column - 2, 0)), 4);
        // Four characters starting two before the caret, clamped at 0, must be in what was drawn.
        EXPECT_NE(longLine.drawn.find(around), std::wstring::npos) << column;
    }
    // The short line with its caret at the end shows its tail, so the drawn text is a suffix of
    // the line.
    EXPECT_EQ(shortLine.drawn, shortLine.text.substr(shortLine.text.size() - shortLine.drawn.size()));
}
