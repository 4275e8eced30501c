// The edit box's paragraph primitives, measuring and wrapping steps and line drawing, called
// from outside: each leaves the box whole (caret on its character, layout refreshed).
#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/draw/Graphics.h"
#include "gui/draw/MemoryDc.h"
#include "gui/edit/TextEditBox.h"
#include "tests/gui/control/ControlFixture.h"
#include "tests/gui/edit/BoxSupport.h"
#include "tests/gui/edit/ModelSupport.h"

using namespace ks;
using editfixture::MakeBox;
using fixture::Host;

namespace {

// Counts the text-changed reports the box makes. SetUp zeroes it, and Box zeroes it again after
// creating the box, so each test counts only the reports from its own calls.
int g_reports = 0;

// The handler each Box installs through SetOnTextChanged. It ignores both arguments, counts the
// call and answers 0.
std::int32_t __stdcall CountReport(std::int32_t, std::int32_t)
{
    ++g_reports;
    return 0;
}

// Every character as wide as the width the test holds at the moment it is measured.
class SwitchMeasurer : public CharMeasurer {
public:
    // Keeps a pointer to the test's own width variable rather than a copy. Changing that variable
    // between calls therefore changes every later measurement without replacing the measurer.
    explicit SwitchMeasurer(const float* width) : width_(width) {}
    void Measure(const wchar_t*, std::size_t count, float* widths) override
    {
        // The characters themselves are ignored: each of the count widths gets the value the
        // variable holds right now.
        for (std::size_t i = 0; i < count; ++i) widths[i] = *width_;
    }

private:
    const float* width_;
};

// A caret as (paragraph, offset). The defaulted == lets EXPECT_EQ compare two of them, and the
// operator<< further down prints them when a check fails.
struct CaretAt {
    int paragraph, offset;
    bool operator==(const CaretAt&) const = default;
};

CaretAt CaretOf(const TextEditBox& box)
{
    CaretAt at{0, 0};
    // A false answer fails the test here but still returns a CaretAt, so the comparison that
    // follows reports it too.
    EXPECT_TRUE(box.GetCaretOffset(at.paragraph, at.offset));
    return at;
}

std::ostream& operator<<(std::ostream& out, const CaretAt& at) { return out << "(" << at.paragraph << ", " << at.offset << ")"; }

class EditBoxPrimitivesTest : public ::testing::Test {
protected:
    void SetUp() override { g_reports = 0; }
    // The box is 300 pixels wide. The handler is installed after MakeBox and the counter is
    // cleared after that, so filling in the initial text never counts as a report.
    std::unique_ptr<TextEditBox> Box(const std::string& text, bool multiLine = true, int height = 200)
    {
        auto box = MakeBox(host.hwnd, text, multiLine, 300, height);
        box->SetOnTextChanged(&CountReport);
        g_reports = 0;
        return box;
    }
    Host host;
};

} // namespace

TEST_F(EditBoxPrimitivesTest, AParagraphPutInTakesItsIndexAndTheCaretKeepsItsCharacter)
{
    struct Case {
        std::optional<int> index;
        std::wstring text;
        std::string result;
        CaretAt caret;  // the caret stood after the c
    } cases[] = {
        {2, L"xy", "ab\r\nxy\r\ncd", {3, 1}},
        {std::nullopt, L"z", "ab\r\ncd\r\nz", {2, 1}},
        {99, L"z", "ab\r\ncd\r\nz", {2, 1}},
        {0, L"q", "q\r\nab\r\ncd", {3, 1}},
        {-3, L"q", "q\r\nab\r\ncd", {3, 1}},
        {3, L"1\r\n2", "ab\r\ncd\r\n12", {2, 1}},  // a paragraph holds no line break
    };
    // Each case gets a fresh box with the caret at (2, 1), so no case depends on another.
    for (const Case& c : cases) {
        auto box = Box("ab\r\ncd");
        box->SetCaretOffset(2, 1);
        box->InsertParagraph(c.text, c.index);
        EXPECT_EQ(box->Text(), c.result) << c.result;
        EXPECT_EQ(CaretOf(*box), c.caret) << c.result;
        // One insertion makes exactly one report, even when the index was clamped or a line break
        // was dropped.
        EXPECT_EQ(g_reports, 1) << c.result;
        // every paragraph stands below the one before it, wrapped and measured
        const TextModel& m = box->Model();
        // Checks the layout rule: each paragraph's top equals the previous top plus that
        // paragraph's height plus the paragraph spacing.
        for (int p = 2; p <= m.ParagraphCount(); ++p)
            EXPECT_EQ(m.Paragraph(p).top, m.Paragraph(p - 1).top + m.Paragraph(p - 1).height + m.ParagraphSpacing());
        for (int p = 1; p <= m.ParagraphCount(); ++p) {
            // Every paragraph here fits on one line of the 300-wide box, and charWidths has one
            // entry per character, which shows each paragraph was measured.
            EXPECT_EQ(m.Paragraph(p).LineCount(), 1);
            EXPECT_EQ(m.Paragraph(p).charWidths.size(), m.Paragraph(p).text.size());
        }
    }
    // a single-line box keeps its one paragraph
    auto line = Box("ab", false);
    // A single-line box refuses the new paragraph, so nothing changes and no report is made.
    line->InsertParagraph(L"xy", 1);
    EXPECT_EQ(line->ParagraphCount(), 1);
    EXPECT_EQ(line->Text(), "ab");
    EXPECT_EQ(g_reports, 0);
}

TEST_F(EditBoxPrimitivesTest, CharactersPutInGoToTheirOffsetAndMoveTheCaretAfterThem)
{
    struct Case {
        int paragraph, offset;
        std::wstring chars;
        std::string result;
        CaretAt caret;  // the caret stood after the b of abc
    } cases[] = {
        {1, 1, L"XY", "aXYbc\r\nde", {1, 4}},
        {1, 2, L"XY", "abXYc\r\nde", {1, 2}},  // at the caret: the caret stays before them
        {1, -5, L"<", "<abc\r\nde", {1, 3}},
        {1, 99, L">", "abc>\r\nde", {1, 2}},
        {2, 1, L"!", "abc\r\nd!e", {1, 2}},
        {1, 1, L"1\r\n2", "a1\r\n2bc\r\nde", {2, 2}},  // a line break makes a paragraph
        {3, 0, L"?", "abc\r\nde", {1, 2}},            // no such paragraph
    };
    for (const Case& c : cases) {
        auto box = Box("abc\r\nde");
        box->SetCaretOffset(1, 2);
        box->InsertChars(c.paragraph, c.offset, c.chars);
        EXPECT_EQ(box->Text(), c.result) << c.result;
        EXPECT_EQ(CaretOf(*box), c.caret) << c.result;
        // Paragraph 3 does not exist, so that case is the only one with no report.
        EXPECT_EQ(g_reports, c.paragraph == 3 ? 0 : 1) << c.result;
    }
    // a single-line box drops the break; a password box keeps the characters in its shadow
    auto line = Box("ab", false);
    line->InsertChars(1, 1, L"1\r\n2");
    // The single-line box keeps both characters and drops only the break: "a" + "12" + "b".
    EXPECT_EQ(line->Text(), "a12b");
    TextEditBoxOptions o;
    o.inputMode = kEditPassword;
    auto secret = std::make_unique<TextEditBox>();
    ASSERT_GT(secret->Create(host.hwnd, o), 0);
    secret->Text("ab");
    secret->InsertChars(1, 1, L"xy");
    EXPECT_EQ(secret->Text(), "axyb");
    // Text() returns the real characters, while the model shows one mask per character: four
    // characters, four asterisks.
    EXPECT_EQ(secret->Model().Paragraph(1).text, L"****");
    // the numeric mode's filter applies as on every road in
    TextEditBoxOptions n;
    n.inputMode = kEditNumeric;
    // multiLine is needed for the InsertParagraph below, since a single-line box refuses new
    // paragraphs. The filter keeps only the digits: "a5b" becomes "5" and "x7" becomes "7".
    n.multiLine = 1;
    auto numbers = std::make_unique<TextEditBox>();
    ASSERT_GT(numbers->Create(host.hwnd, n), 0);
    numbers->Text("12");
    numbers->InsertChars(1, 1, L"a5b");
    numbers->InsertParagraph(L"x7");
    EXPECT_EQ(numbers->Text(), "152\r\n7");
}

TEST_F(EditBoxPrimitivesTest, CharactersTakenOutByNumberAndTheCaretFollows)
{
    struct Case {
        int first, last;
        bool firstInclusive;
        std::string result;
        CaretAt caret;  // the caret stood after the e
        int reports;
    } cases[] = {
        {2, 3, true, "adef", {1, 3}, 1},
        {4, 6, true, "abc", {1, 3}, 1},  // the caret's character went: it stands where they were
        {2, 3, false, "abdef", {1, 4}, 1},
        {3, 3, false, "abcdef", {1, 5}, 0},  // nothing after the first: only rewrapped
        {1, 7, true, "abcdef", {1, 5}, 0},   // beyond the paragraph
        {0, 2, true, "cdef", {1, 3}, 1},     // below 1 counts as 1
    };
    for (const Case& c : cases) {
        auto box = Box("abcdef");
        box->SetCaretOffset(1, 5);
        // The fourth argument is true in every case; only the range and firstInclusive vary.
        box->DeleteChars(1, c.first, c.last, true, c.firstInclusive);
        EXPECT_EQ(box->Text(), c.result) << c.first << ".." << c.last;
        EXPECT_EQ(CaretOf(*box), c.caret) << c.first << ".." << c.last;
        EXPECT_EQ(g_reports, c.reports) << c.first << ".." << c.last;
    }
    // a password box loses the real characters with their masks
    TextEditBoxOptions o;
    o.inputMode = kEditPassword;
    auto secret = std::make_unique<TextEditBox>();
    ASSERT_GT(secret->Create(host.hwnd, o), 0);
    secret->Text("secret");
    // Removing characters 1..2 of "secret" leaves "cret" and four masks: the shadow text and the
    // masks shrink together.
    secret->DeleteChars(1, 1, 2);
    EXPECT_EQ(secret->Text(), "cret");
    EXPECT_EQ(secret->Model().Paragraph(1).text, L"****");
}

TEST_F(EditBoxPrimitivesTest, ParagraphsTakenOutJoinOrGoAndTheBoxKeepsOne)
{
    struct Case {
        std::string text;
        int first;
        std::optional<int> last;
        bool join;
        std::string result;
        CaretAt before, after;
    } cases[] = {
        {"ab\r\ncd", 2, std::nullopt, true, "abcd", {2, 1}, {1, 3}},
        {"ab\r\ncd", 1, std::nullopt, false, "cd", {2, 1}, {1, 1}},
        {"ab\r\ncd\r\nef\r\ngh", 2, 3, false, "ab\r\ngh", {4, 1}, {2, 1}},
        {"ab\r\ncd\r\nef\r\ngh", 2, 3, true, "abef\r\ngh", {3, 1}, {1, 3}},
        {"ab\r\ncd\r\nef\r\ngh", 3, 1, false, "ab\r\ncd\r\ngh", {2, 1}, {2, 1}},  // a last below the first is the first
        {"ab\r\ncd", 1, 5, false, "", {2, 1}, {1, 0}},  // everything: one empty paragraph stays
        {"ab", 1, std::nullopt, false, "ab", {1, 1}, {1, 1}},  // a box of one paragraph keeps it
        {"ab\r\ncd", 3, std::nullopt, false, "ab\r\ncd", {1, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        auto box = Box(c.text);
        box->SetCaretOffset(c.before.paragraph, c.before.offset);
        box->DeleteParagraphs(c.first, c.last, true, c.join);
        EXPECT_EQ(box->Text(), c.result) << c.text << " " << c.first;
        // However many paragraphs are removed, the box keeps at least one; removing everything
        // leaves one empty paragraph with the caret at (1, 0).
        EXPECT_GE(box->ParagraphCount(), 1);
        EXPECT_EQ(CaretOf(*box), c.after) << c.text << " " << c.first;
        // A report is made only when the text actually changed.
        EXPECT_EQ(g_reports, c.result == c.text ? 0 : 1) << c.text << " " << c.first;
        const TextModel& m = box->Model();
        for (int p = 2; p <= m.ParagraphCount(); ++p)
            EXPECT_EQ(m.Paragraph(p).top, m.Paragraph(p - 1).top + m.Paragraph(p - 1).height + m.ParagraphSpacing());
    }
}

TEST_F(EditBoxPrimitivesTest, TextIsMeasuredInTheBoxFont)
{
    auto box = Box("");
    // The empty string measures exactly 0, and two characters measure within 1.5 pixels of twice
    // one.
    EXPECT_EQ(box->MeasureTextWidth(L""), 0.0f);
    const float one = box->MeasureTextWidth(L"中");
    const float two = box->MeasureTextWidth(L"中中");
    EXPECT_GT(one, 1.0f);
    EXPECT_NEAR(two, 2 * one, 1.5f);
    // trailing spaces count
    EXPECT_GT(box->MeasureTextWidth(L"中  "), one + 1.0f);
    // a larger font measures wider
    FontValues bigger;
    bigger.size = 36;
    box->SetFont(bigger);
    // The 36-size font must measure more than twice the width the default font gave.
    EXPECT_GT(box->MeasureTextWidth(L"中"), 2 * one);
}

TEST_F(EditBoxPrimitivesTest, CharactersMeasuredAgainAreWrappedWithTheirNewWidths)
{
    float width = 10;
    auto box = Box("");
    box->SetCharMeasurer(std::make_unique<SwitchMeasurer>(&width));
    box->Text("abcd\r\n");
    // Asserting the text width is below 400 guarantees that two 200-wide characters can never
    // share a line.
    const int area = box->TextRect().right - box->TextRect().left;
    ASSERT_GT(area, 120);
    ASSERT_LT(area, 400);
    width = 100;
    // With three arguments only characters 2..3 are measured again; the others keep their widths
    // of 10. The call answers 1.
    EXPECT_EQ(box->ComputeCharWidths(1, 2, 3), 1);
    EXPECT_EQ(box->Model().Paragraph(1).charWidths, (std::vector<float>{10, 100, 100, 10}));
    width = 200;  // no two characters fit on a line any more
    // With two arguments, measuring runs from character 3 to the end of the paragraph.
    EXPECT_EQ(box->ComputeCharWidths(1, 3), 1);
    EXPECT_EQ(box->Model().Paragraph(1).charWidths, (std::vector<float>{10, 100, 200, 200}));
    // With one argument the whole paragraph is measured at 200, so no two characters fit together
    // and each gets its own line, making 4. The next paragraph's top follows the new height.
    EXPECT_EQ(box->ComputeCharWidths(1), 1);
    EXPECT_EQ(box->LineCount(1), 4);
    EXPECT_EQ(box->Model().Paragraph(2).top,
              box->Model().Paragraph(1).top + box->Model().Paragraph(1).height + box->Model().ParagraphSpacing());
    // The text "abcd\r\n" leaves paragraph 2 empty, so measuring it answers 0. So does a missing
    // paragraph (3) or index 0.
    EXPECT_EQ(box->ComputeCharWidths(2), 0);  // an empty paragraph
    EXPECT_EQ(box->ComputeCharWidths(3), 0);  // no such paragraph
    EXPECT_EQ(box->ComputeCharWidths(0), 0);
}

TEST_F(EditBoxPrimitivesTest, NewSpacingTakesEffectThroughWrappingAndTopsAndTheVisibleRangeFollows)
{
    auto box = Box("", true, 100);
    box->Text("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh");
    const TextModel& m = box->Model();
    ASSERT_EQ(m.Paragraph(1).LineCount(), 2);
    const int lineHeight = m.Paragraph(1).Line(1).height;
    int fp = 0, fl = 0, lp = 0, ll = 0;
    box->GetVisibleRange(fp, fl, lp, ll);
    const int lastBefore = lp;
    // At least three paragraphs must be visible before, so that the larger spacing later has room
    // to make the visible range shorter.
    ASSERT_GE(lastBefore, 3);

    box->Spacing(9, 30);
    // The first spacing value acts as the gap between lines and the second as the gap between
    // paragraphs. Worked example: 2 lines of the paragraph get a height of 2 * lineHeight + 9, and
    // paragraph 2 stands 30 below it.
    box->WrapParagraphs(1);
    EXPECT_EQ(m.Paragraph(1).height, 2 * lineHeight + 9);
    EXPECT_EQ(m.Paragraph(1).Line(2).top, m.Paragraph(1).Line(1).top + lineHeight + 9);
    EXPECT_EQ(m.Paragraph(2).top, m.Paragraph(1).top + m.Paragraph(1).height + 30);

    box->Spacing(std::nullopt, 50);
    // Spacing(nullopt, 50) keeps the line spacing. Tops are recomputed only by UpdateLineTops, and
    // the visible range only by UpdateVisibleRange afterwards.
    box->UpdateLineTops();
    for (int p = 2; p <= m.ParagraphCount(); ++p)
        EXPECT_EQ(m.Paragraph(p).top, m.Paragraph(p - 1).top + m.Paragraph(p - 1).height + 50);
    box->UpdateVisibleRange();
    box->GetVisibleRange(fp, fl, lp, ll);
    EXPECT_EQ(fp, 1);
    // With 50-pixel gaps fewer paragraphs fit in the 100-pixel box, so the last visible one comes
    // earlier.
    EXPECT_LT(lp, lastBefore);
    // a paragraph beyond the text wraps nothing
    box->WrapParagraphs(m.ParagraphCount() + 1);
    EXPECT_EQ(m.Paragraph(1).height, 2 * lineHeight + 9);
}

namespace {

// Rows of the image that hold any pixel other than white.
std::vector<int> InkedRows(HDC dc)
{
    DibView view;
    // If the DC has no DIB to view, the answer is no rows.
    if (!ViewDib(dc, view)) return {};
    // Flushes pending GDI drawing so the bits read below include it.
    GdiFlush();
    std::vector<int> rows;
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x)
            if ((view.Line(y)[x] & 0xFFFFFF) != 0xFFFFFF) {
                rows.push_back(y);
                break;
            }
    return rows;
}

} // namespace

TEST_F(EditBoxPrimitivesTest, ALineAndAParagraphAreDrawnOntoTheCallersGraphics)
{
    auto box = Box("中中中\r\n中中中\r\n中中中");
    const HDC dc = box->CreateControlMemoryDc();
    ASSERT_NE(dc, nullptr);
    auto draw = [&](auto paint) {
        // Each drawing starts on a white control-sized area, and the Graphics is released before
        // the pixels are read.
        PatBlt(dc, 0, 0, box->ControlWidth(), box->ControlHeight(), WHITENESS);
        Graphics g;
        EXPECT_EQ(g.CreateFromHdc(dc), 1);
        paint(g);
        g.Release();
        return InkedRows(dc);
    };
    auto within = [&](const std::vector<int>& rows, int p) {
        const RECT r = box->Model().LineRect(p, 1);
        for (int y : rows)
            if (y < r.top - 4 || y > r.bottom + 4) return false;
        return !rows.empty();
    };
    EXPECT_TRUE(within(draw([&](Graphics& g) { box->DrawLine(2, 1, g); }), 2));
    EXPECT_TRUE(within(draw([&](Graphics& g) { box->DrawParagraph(3, g); }), 3));
    FontSpec font;
    font.face = "宋体";
    font.size = 12;
    EXPECT_TRUE(within(draw([&](Graphics& g) { box->DrawLine(1, 1, g, font); }), 1));
    // bad indexes draw nothing
    EXPECT_TRUE(draw([&](Graphics& g) {
                    // Paragraph 2 has only one line, there is no paragraph 4, and 0 is below the
                    // first index, so none of these calls may leave ink.
                    box->DrawLine(2, 2, g);
                    box->DrawLine(4, 1, g);
                    box->DrawParagraph(0, g);
                    box->DrawParagraph(4, g);
                }).empty());
    // Frees the DC that CreateControlMemoryDc made.
    DeleteDC(dc);
}
