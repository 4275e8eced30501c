// The edit box's caret moves, selection spans and blink, its properties and font, its painting
// and its reset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/edit/TextEditBox.h"
#include "tests/gui/control/ControlFixture.h"
#include "tests/gui/controls/PaintCapture.h"
#include "tests/gui/edit/BoxSupport.h"
#include "tests/gui/edit/ModelSupport.h"

using namespace ks;
using controlsfixture::Alpha;
using controlsfixture::Blue;
using controlsfixture::Green;
using controlsfixture::Red;
using editfixture::TableMeasurer;
using fixture::Host;
using Gdiplus::ARGB;

namespace {

// Paragraph and offset pairs for the start and the end, as the selection callback reports them.
struct Reported {
    std::int32_t startParagraph, startOffset, endParagraph, endOffset;
};
// Global, because the callback is a plain stdcall function; the fixture clears it before each
// test.
std::vector<Reported> g_selections;

// Ignores its first two arguments and records the four position values in the order they arrive.
std::int32_t __stdcall OnSelection(std::int32_t, std::int32_t, std::int32_t sp, std::int32_t so, std::int32_t ep,
                                   std::int32_t eo)
{
    g_selections.push_back({sp, so, ep, eo});
    return 0;
}

// The context values and names string of one primitive the draw hook was offered.
struct HookSeen {
    std::int32_t paragraph, line;
    std::string names;
};
std::vector<HookSeen> g_hookSeen;

// Records ctx1 and ctx2 as paragraph and line, and reads names as the address of a narrow string.
std::int32_t __stdcall WatchPrimitives(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                       std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t ctx1,
                                       std::int32_t ctx2, std::int32_t, std::int32_t, std::int32_t names,
                                       std::int32_t, std::int32_t)
{

    // A null names value records an empty string instead of being dereferenced.
    const char* text = reinterpret_cast<const char*>(static_cast<std::intptr_t>(names));
    g_hookSeen.push_back({ctx1, ctx2, text ? std::string(text) : std::string()});
    return 0;
}

class EditBoxBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_selections.clear();
        g_hookSeen.clear();
    }
    // Boxes come from the shared helper: hosted on this fixture's window and measured at 10 pixels
    // a character.
    std::unique_ptr<TextEditBox> Make(const std::string& text, bool multiLine = true, int width = 300, int height = 200)
    {
        return editfixture::MakeBox(host.hwnd, text, multiLine, width, height);
    }
    Host host;
};

} // namespace

TEST_F(EditBoxBehaviourTest, CaretStepsStayInsideTheText)
{
    auto box = Make("abcde\r\nfg\r\nhijkl");
    // A step within a line returns 0, as does a blocked step at either end of the text; a vertical
    // step to another line returns 1; a horizontal step across a paragraph break returns 2.
    // Vertical steps clamp the column: down from column 3 of abcde lands at column 2, the end of
    // fg.
    struct Case {
        TextPosition from;
        char move;
        int result;
        TextPosition to;
    } cases[] = {
        {{1, 1, 0}, 'L', 0, {1, 1, 0}}, {{1, 1, 0}, 'U', 0, {1, 1, 0}}, {{3, 1, 5}, 'R', 0, {3, 1, 5}},
        {{3, 1, 5}, 'D', 0, {3, 1, 5}}, {{1, 1, 3}, 'D', 1, {2, 1, 2}}, {{2, 1, 2}, 'D', 1, {3, 1, 2}},
        {{2, 1, 0}, 'L', 2, {1, 1, 5}}, {{1, 1, 5}, 'R', 2, {2, 1, 0}}, {{1, 1, 2}, 'R', 0, {1, 1, 3}},
        {{3, 1, 4}, 'U', 1, {2, 1, 2}},
    };
    for (const Case& c : cases) {
        box->SetCaret(c.from);
        int result = -1;
        switch (c.move) {
        case 'L': result = box->CaretLeft(); break;
        case 'R': result = box->CaretRight(); break;
        case 'U': result = box->CaretUp(); break;
        default: result = box->CaretDown(); break;
        }
        const TextPosition at = box->Caret();
        EXPECT_EQ(result, c.result) << c.move << " from " << c.from.paragraph << "," << c.from.column;
        EXPECT_EQ(at.paragraph, c.to.paragraph) << c.move << " from " << c.from.paragraph << "," << c.from.column;
        EXPECT_EQ(at.line, c.to.line);
        EXPECT_EQ(at.column, c.to.column) << c.move << " from " << c.from.paragraph << "," << c.from.column;
    }
    // a wrapped paragraph: the end of a line and the start of the next are one place of the text
    auto wrapped = Make("abcdefghij", true, 60, 200);  // area 6..44: three characters a line
    wrapped->SetCaret({1, 1, 3});
    EXPECT_EQ(wrapped->CaretRight(), 1);
    EXPECT_EQ(wrapped->Caret().line, 2);
    EXPECT_EQ(wrapped->Caret().column, 0);
    EXPECT_EQ(wrapped->CaretLeft(), 1);
    EXPECT_EQ(wrapped->Caret().line, 1);
    EXPECT_EQ(wrapped->Caret().column, 3);
}

TEST_F(EditBoxBehaviourTest, SelectionSpansReportTheirRealOffsets)
{
    auto box = Make("abcdefgh\r\nxy");
    box->SetOnSelectionChanged(&OnSelection);
    box->SetCaret({1, 1, 2});
    // Selection columns count characters from 1 (start 3 is c), while the reported offsets count
    // the characters before (2), so one span reads 3..5 in the box and 2..5 in the report.
    box->SelectFromCaretTo(1, 1, 5);
    EXPECT_EQ(box->Selection().start.column, 3);  // the first selected character, c
    EXPECT_EQ(box->Selection().end.column, 5);
    ASSERT_EQ(g_selections.size(), 1u);
    EXPECT_EQ(g_selections[0].startOffset, 2);  // two characters before the selection
    EXPECT_EQ(g_selections[0].endOffset, 5);
    EXPECT_EQ(box->Caret().column, 2);  // the caret fields keep where the drag began

    // Dragging back past the caret still gives a span whose start comes before its end.
    box->SelectFromCaretTo(1, 1, 0);
    EXPECT_EQ(box->Selection().start.column, 0);
    EXPECT_EQ(box->Selection().end.column, 2);
    ASSERT_EQ(g_selections.size(), 2u);
    EXPECT_EQ(g_selections[1].startOffset, 0);
    EXPECT_EQ(g_selections[1].endOffset, 2);

    box->SelectFromCaretTo(1, 1, 2);  // back to the caret: no selection
    // A start paragraph of 0 means no selection.
    EXPECT_EQ(box->Selection().start.paragraph, 0);
    // ClearSelection returns 0 when there was nothing to clear and 1 when there was.
    EXPECT_EQ(box->ClearSelection(), 0);

    // starting at a paragraph's end, the selection starts on the next paragraph
    box->SetCaret({1, 1, 8});
    box->SelectFromCaretTo(2, 1, 1);
    EXPECT_EQ(box->Selection().start.paragraph, 2);
    EXPECT_EQ(box->Selection().start.line, 1);
    EXPECT_EQ(box->Selection().start.column, 0);
    EXPECT_EQ(g_selections.back().startParagraph, 2);
    EXPECT_EQ(g_selections.back().startOffset, 0);
    EXPECT_EQ(box->ClearSelection(), 1);

    // from the anchor: nothing while there is none
    box->SelectFromAnchorTo(1, 1, 3);
    // Without an anchor the call selects nothing; once one is set, the span follows the same
    // column rule as the caret drag.
    EXPECT_EQ(box->Selection().start.paragraph, 0);
    box->SetAnchor({1, 1, 1});
    box->SelectFromAnchorTo(1, 1, 3);
    EXPECT_EQ(box->Selection().start.column, 2);
    EXPECT_EQ(box->Selection().end.column, 3);
}

TEST_F(EditBoxBehaviourTest, TheCaretBlinksWhileTheBoxHasTheFocus)
{
    auto box = Make("abc");
    // The back buffer is painted first so there are pixels to compare the caret against.
    box->Paint(kPaintBackBufferOnly);
    box->PlaceCaret(1, 1, 1);
    const HDC buffer = host.Control(box->GetId())->backBufferDc.Get();
    ASSERT_NE(buffer, nullptr);
    // Sampled 3 pixels below the caret's top, inside the caret's bar.
    const int x = static_cast<int>(box->CaretX()), y = static_cast<int>(box->CaretY()) + 3;
    const COLORREF before = GetPixel(buffer, x, y);

    // The host answers the focus query with the box's id, so the box sees itself as focused.
    host.object.answers[kWindowQueryFocus] = box->GetId();
    box->StartCaret();
    ASSERT_NE(box->CaretTimerId(), 0u);
    EXPECT_TRUE(box->CaretShown());
    EXPECT_NE(GetPixel(buffer, x, y), before);
    // Each timer tick toggles the caret, restoring the buffer's pixel when hidden.
    box->OnTimer(host.hwnd, WM_TIMER, box->CaretTimerId(), 0);
    EXPECT_FALSE(box->CaretShown());
    EXPECT_EQ(GetPixel(buffer, x, y), before);
    box->OnTimer(host.hwnd, WM_TIMER, box->CaretTimerId(), 0);
    EXPECT_TRUE(box->CaretShown());

    host.object.answers[kWindowQueryFocus] = 0;  // the focus went elsewhere
    // A tick without the focus hides the caret and stops the timer instead of toggling.
    box->OnTimer(host.hwnd, WM_TIMER, box->CaretTimerId(), 0);
    EXPECT_FALSE(box->CaretShown());
    EXPECT_EQ(box->CaretTimerId(), 0u);
    EXPECT_EQ(GetPixel(buffer, x, y), before);

    box->StartCaret();  // without the focus: drawn once, no timer
    EXPECT_EQ(box->CaretTimerId(), 0u);
    EXPECT_FALSE(box->CaretShown());
}

TEST_F(EditBoxBehaviourTest, PropertiesRoundTrip)
{
    auto box = Make("", false);
    EXPECT_EQ(box->CaretColor(), 0x808080);
    EXPECT_EQ(box->CaretAlpha(), 254);
    EXPECT_EQ(box->CaretColor(0x123456), 0x123456);
    EXPECT_EQ(box->CaretAlpha(7), 7);
    EXPECT_EQ(box->MaxLength(), 0);
    EXPECT_EQ(box->MaxLength(12), 12);
    EXPECT_EQ(box->PaddingLeft(), 3);
    // PaddingLeft(0) keeps 3, while PaddingTop(0) sets 0: zero does not mean "leave as is" for
    // both.
    EXPECT_EQ(box->PaddingLeft(0), 3);
    EXPECT_EQ(box->PaddingLeft(9), 9);
    EXPECT_EQ(box->PaddingTop(0), 0);
    EXPECT_EQ(box->PaddingTop(4), 4);
    struct SpacingCase {
        std::int32_t line, paragraph, expectLine;
    } spacing[] = {{4, 2, 4}, {256, 0, 1}, {300, 5, 44}, {0, 0, 1}};  // its low 8 bits, at least 1
    // Spacing returns the paragraph value; the line spacing keeps its low byte, so 300 (0x12C)
    // gives 0x2C = 44, and 256 gives 0, which is raised to 1.
    for (const SpacingCase& c : spacing) {
        EXPECT_EQ(box->Spacing(c.line, c.paragraph), c.paragraph);
        EXPECT_EQ(box->Model().LineSpacing(), c.expectLine) << c.line;
    }

    EXPECT_EQ(box->SelectionColor(), 0xB26600);
    EXPECT_EQ(box->SelectedTextColor(), 0xFFFFFF);
    box->SetSelectionColors(0x00FF00);  // only the fill
    EXPECT_EQ(box->SelectionColor(), 0x00FF00);
    EXPECT_EQ(box->SelectionAlpha(), 255);
    EXPECT_EQ(box->SelectedTextColor(), 0xFFFFFF);
    EXPECT_EQ(box->SelectedTextAlpha(), 254);
    // With nullopt the fill colour stays as it was while the fill alpha and the text colour and
    // alpha change.
    box->SetSelectionColors(std::nullopt, 100, 0x0000FF, 50);
    EXPECT_EQ(box->SelectionColor(), 0x00FF00);
    EXPECT_EQ(box->SelectionAlpha(), 100);
    EXPECT_EQ(box->SelectedTextColor(), 0x0000FF);
    EXPECT_EQ(box->SelectedTextAlpha(), 50);

    EXPECT_EQ(box->PasswordChar(), "*");
    EXPECT_EQ(box->PasswordChar("#"), "#");
    // An empty string leaves the password character unchanged.
    EXPECT_EQ(box->PasswordChar(""), "#");
}

TEST_F(EditBoxBehaviourTest, PasswordModeMasksTheTextAndLeavingItShowsItAgain)
{
    auto box = Make("ab中", false);
    EXPECT_EQ(box->InputModeProperty(kEditPassword), kEditPassword);
    // The model holds one asterisk per character, including the Chinese one, while Text() still
    // returns the real text.
    EXPECT_EQ(box->Model().Paragraph(1).text, L"***");
    EXPECT_EQ(box->Text(), "ab中");
    EXPECT_EQ(box->InputModeProperty(kEditFreeText), kEditFreeText);
    EXPECT_EQ(box->Model().Paragraph(1).text, L"ab\x4e2d");
    EXPECT_EQ(box->Text(), "ab中");
    // Out-of-range modes leave the box in free-text mode.
    EXPECT_EQ(box->InputModeProperty(9), kEditFreeText);
    EXPECT_EQ(box->InputModeProperty(-1), kEditFreeText);

    auto multi = Make("abc");
    // A multi-line box refuses password mode and stays in free text.
    EXPECT_EQ(multi->InputModeProperty(kEditPassword), kEditFreeText);
    EXPECT_EQ(multi->InputModeProperty(kEditLetters), kEditLetters);
    EXPECT_EQ(multi->Text(), "abc");
}

TEST_F(EditBoxBehaviourTest, AFontChangeMeasuresTheCharactersAgain)
{
    auto box = Make("iii\r\nWWW");
    FontValues plain;
    plain.face = std::string("宋体");
    plain.size = 12;
    box->SetFont(plain);
    // In 宋体 at 12, the i measures 6, half the font size.
    EXPECT_FLOAT_EQ(box->Model().Paragraph(1).Width(1), 6.0f);
    FontValues ui;  // another face at the same size
    ui.face = std::string("微软雅黑");
    box->SetFont(ui);
    const float glyph = box->Model().Paragraph(1).Width(1);
    EXPECT_GT(glyph, 0.5f);
    EXPECT_NE(glyph, 6.0f);
    // W is wider than i in this face, so the widths really came from the new font.
    EXPECT_GT(box->Model().Paragraph(2).Width(1), glyph);
    box->SetFont(plain);
    EXPECT_FLOAT_EQ(box->Model().Paragraph(1).Width(1), 6.0f);
    EXPECT_FLOAT_EQ(box->Model().Paragraph(2).Width(1), 6.0f);
    box->SetControlFont(ui);  // through the control base's setter as well
    EXPECT_FLOAT_EQ(box->Model().Paragraph(1).Width(1), glyph);
    box->SetFont(plain);
    FontValues bigger;
    bigger.size = 20;
    // Only the size is given; the widths come out at 10, half of 20 as before, and paragraphs are
    // spaced a font height apart.
    box->SetFont(bigger);
    EXPECT_FLOAT_EQ(box->Model().FontHeight(), 20.0f);
    EXPECT_FLOAT_EQ(box->Model().Paragraph(1).Width(1), 10.0f);
    EXPECT_EQ(box->Model().Paragraph(2).top, box->Model().Paragraph(1).top + 20);
}

TEST_F(EditBoxBehaviourTest, PaintingRecordsEachLineAndFillsBackgroundAndSelection)
{
    auto box = Make("ab\r\n\r\ncd");
    // The hook is only watched, returning 0, so the painting goes on as normal.
    box->SetDrawHook(&WatchPrimitives, true);
    box->Paint(kPaintBackBufferOnly);
    std::vector<std::pair<int, int>> lines;
    for (const HookSeen& seen : g_hookSeen)
        if (seen.names == "段索引|行索引") lines.emplace_back(seen.paragraph, seen.line);
    // the two lines with characters draw; the empty one has nothing to draw
    EXPECT_EQ(lines, (std::vector<std::pair<int, int>>{{1, 1}, {3, 1}}));
    // The control's draw context names are left empty once painting ends.
    EXPECT_TRUE(host.Control(box->GetId())->drawContext.names.empty());
    box->SetDrawHook(nullptr);

    // The selection runs across the empty middle paragraph, which gets a mark in the selection
    // colour.
    box->SetSelection({{1, 1, 1}, {3, 1, 1}});
    auto image = controlsfixture::Snapshot(*box);
    ASSERT_TRUE(image->Ok());
    const ARGB back = image->At(150, 150);  // no text there
    EXPECT_NEAR(Alpha(back), 200, 2);
    EXPECT_EQ(Red(back), 255);
    EXPECT_EQ(Blue(back), 255);
    const RECT empty = box->Model().LineRect(2, 1);
    // The default selection colour 0xB26600 is a COLORREF, so it reads red 0x00, green 0x66, blue
    // 0xB2, as checked below.
    const ARGB mark = image->At(box->TextRect().left + 2, (empty.top + empty.bottom) / 2);  // the empty line's mark
    EXPECT_NEAR(Red(mark), 0x00, 2);
    EXPECT_NEAR(Green(mark), 0x66, 2);
    EXPECT_NEAR(Blue(mark), 0xB2, 2);
    // a frame: outer line in the frame colour, black
    const ARGB frame = image->At(0, 100);
    EXPECT_LT(Red(frame), 100);
}

TEST_F(EditBoxBehaviourTest, AGlowWithoutRadiusDrawsTheTextWithoutGlow)
{
    auto box = Make("WWWW", false, 200, 40);
    FontValues glow;
    glow.face = std::string("宋体");
    glow.size = 16;
    glow.glow = 1;
    glow.glowRadius = 0;
    glow.glowColour = 0x00FF00;
    box->SetFont(glow);
    auto image = controlsfixture::Snapshot(*box);
    ASSERT_TRUE(image->Ok());
    const RECT line = box->Model().LineRect(1, 1);
    int ink = 0;
    // Dark pixels on the line show the text was drawn even with glow on and a zero radius.
    for (int y = line.top; y < line.bottom; ++y)
        for (int x = line.left; x < line.right; ++x) {
            const ARGB c = image->At(x, y);
            if (Red(c) < 128 && Blue(c) < 128) ++ink;
        }
    EXPECT_GT(ink, 10);
}

TEST_F(EditBoxBehaviourTest, AResetBoxHoldsOneEmptyParagraphAndWorksAgain)
{
    auto box = Make("abc\r\ndef");
    box->SetOnSelectionChanged(&OnSelection);
    box->SetSelection({{1, 1, 1}, {2, 1, 1}});
    // Reset after a selection has been reported, so the cleared state is checked against real
    // earlier state.
    box->Reset();
    EXPECT_EQ(box->Model().ParagraphCount(), 1);
    EXPECT_EQ(box->Text(), "");
    EXPECT_EQ(box->Selection().start.paragraph, 0);
    EXPECT_EQ(box->LastInsertedText(), "");
    TextPosition position;
    // Hit testing and caret calls on the single empty paragraph must work normally.
    box->HitTest(10, 10, position);
    const std::int32_t height = box->PlaceCaret(1, 1, 0);
    EXPECT_EQ(height, box->CaretHeight());
    // On an empty box, caret moves have nowhere to go and return 0.
    EXPECT_EQ(box->CaretLeft(), 0);
    EXPECT_EQ(box->CaretDown(), 0);
    EXPECT_EQ(box->ScrollIntoView(1, 1, 0), 0);
    box->Paint(kPaintBackBufferOnly);
    // After a reset, insertion works again and lays the new paragraphs out one directly below the
    // other.
    EXPECT_EQ(box->InsertText("xy\r\nz"), 1);
    EXPECT_EQ(box->Text(), "xy\r\nz");
    EXPECT_EQ(box->Model().Paragraph(2).top, box->Model().Paragraph(1).top + box->Model().Paragraph(1).height);
}

TEST_F(EditBoxBehaviourTest, CaretKeysMoveAndShiftSpansFromTheAnchor)
{
    auto box = Make("abcdefgh\r\nxyz");
    box->SetCaret({1, 1, 2});
    // Pressing Shift alone sets the anchor at the caret, so the Shift+Right steps span from column
    // 2.
    box->HandleKey(VK_SHIFT, TextEditBox::kKeyShift);
    for (int i = 0; i < 3; ++i) box->HandleKey(VK_RIGHT, TextEditBox::kKeyShift);
    EXPECT_EQ(box->Caret().column, 5);
    EXPECT_EQ(box->Selection().start.column, 3);  // c, d and e
    EXPECT_EQ(box->Selection().end.column, 5);
    EXPECT_TRUE(box->CaretShown());
    // A plain Right clears the selection and moves on one column from where the caret stood.
    box->HandleKey(VK_RIGHT, 0);
    EXPECT_EQ(box->Selection().start.paragraph, 0);
    EXPECT_EQ(box->Caret().column, 6);

    struct Case {
        UINT key;
        int modifiers;
        TextPosition to;
    } cases[] = {
        {VK_END, 0, {1, 1, 8}},
        {VK_HOME, 0, {1, 1, 0}},
        {VK_END, TextEditBox::kKeyCtrl, {2, 1, 3}},
        {VK_LEFT, 0, {2, 1, 2}},
        {VK_UP, 0, {1, 1, 2}},
        {VK_DOWN, 0, {2, 1, 2}},
        {VK_HOME, TextEditBox::kKeyCtrl, {1, 1, 0}},
        {'Q', 0, {1, 1, 0}},  // not a caret key
    };
    // The cases run in order, each starting where the last left the caret: Ctrl+End goes to the
    // end of the text and Ctrl+Home to its start.
    for (const Case& c : cases) {
        box->HandleKey(c.key, c.modifiers);
        EXPECT_EQ(box->Caret().paragraph, c.to.paragraph) << c.key;
        EXPECT_EQ(box->Caret().line, c.to.line) << c.key;
        EXPECT_EQ(box->Caret().column, c.to.column) << c.key;
    }

    // Shift+End from the anchor selects to the line's end; the caret is drawn where it went
    box->HandleKey(VK_SHIFT, TextEditBox::kKeyShift);
    box->HandleKey(VK_END, TextEditBox::kKeyShift);
    EXPECT_EQ(box->Selection().start.column, 0);
    EXPECT_EQ(box->Selection().end.column, 8);
    // The caret is drawn at the model's x for column 8, the line's end.
    EXPECT_FLOAT_EQ(box->CaretX(), static_cast<float>(box->Model().CharX(1, 1, 8, true)));

    // Once the box is disabled, keys leave the caret where it is.
    box->ControlDisabled(1);
    box->HandleKey(VK_HOME, 0);
    EXPECT_EQ(box->Caret().column, 8);
}

TEST_F(EditBoxBehaviourTest, SelectedCharactersTakeTheSelectedTextColour)
{
    auto box = Make("中中中中", false, 200, 40);
    FontValues font;
    font.face = std::string("宋体");
    font.size = 20;
    font.colour = 0x000000;
    box->SetFont(font);
    // A fill alpha of 0 leaves the background showing; 0x0000FF as a COLORREF is red.
    box->SetSelectionColors(0xFFFFFF, 0, 0x0000FF, 255);  // no fill; red characters
    box->SetSelection({{1, 1, 2}, {1, 1, 3}});    // the second and third character
    auto image = controlsfixture::Snapshot(*box);
    ASSERT_TRUE(image->Ok());
    const RECT line = box->Model().LineRect(1, 1);
    // Four characters at size 20 are 20 pixels each, so the second and third span 20..60.
    ASSERT_EQ(line.right - line.left, 80);
    // Counts opaque pixels of one colour class in an x range of the line; mostly transparent
    // pixels are skipped.
    auto count = [&](int from, int to, bool red) {
        int n = 0;
        for (int y = line.top; y < line.bottom; ++y)
            for (int x = line.left + from; x < line.left + to; ++x) {
                const ARGB c = image->At(x, y);
                if (Alpha(c) < 128) continue;
                const bool isRed = Red(c) > 150 && Green(c) < 100 && Blue(c) < 100;
                const bool isDark = Red(c) < 100 && Green(c) < 100 && Blue(c) < 100;
                if (red ? isRed : isDark) ++n;
            }
        return n;
    };
    // Each range stays 2 pixels clear of the character edges at 20 and 60, so no anti-aliased
    // fringe from a neighbour is counted.
    EXPECT_GT(count(22, 58, true), 10);
    EXPECT_EQ(count(22, 58, false), 0);
    EXPECT_GT(count(0, 18, false), 5);
    EXPECT_EQ(count(0, 18, true), 0);
    EXPECT_GT(count(62, 80, false), 5);
    EXPECT_EQ(count(62, 80, true), 0);
}

TEST_F(EditBoxBehaviourTest, ASkinnedFrameShowsTheBoxStatePlainHoveredFocusedAndDisabled)
{
    StateSkin skin;
    // Colours for the plain, hovered, focused and disabled frames.
    ASSERT_NE(skin.SetColors(0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF808080, 0, 2), 0);
    auto box = std::make_unique<TextEditBox>();
    TextEditBoxOptions o;
    o.multiLine = 1;
    o.width = 200;
    o.height = 100;
    o.skin = &skin;
    ASSERT_GT(box->Create(host.hwnd, o), 0);
    const auto frameAt = [&] {
        auto image = controlsfixture::Snapshot(*box);
        EXPECT_TRUE(image->Ok());
        // x 0 lies on the frame, halfway down the 100-pixel box.
        const ARGB c = image->At(0, 50);
        return std::vector<int>{Red(c), Green(c), Blue(c)};
    };
    EXPECT_EQ(frameAt(), (std::vector<int>{255, 0, 0})) << "plain";
    SendToControlProc(box->GetId(), host.hwnd, WM_MOUSEHOVER, 0, 0);
    EXPECT_EQ(frameAt(), (std::vector<int>{0, 255, 0})) << "under the pointer";
    host.object.answers[kWindowQueryFocus] = box->GetId();
    EXPECT_EQ(frameAt(), (std::vector<int>{0, 0, 255})) << "focused";
    // The focus is dropped before disabling, so the grey frame is checked without the focused
    // state present.
    host.object.answers[kWindowQueryFocus] = 0;
    box->ControlDisabled(1);
    EXPECT_EQ(frameAt(), (std::vector<int>{128, 128, 128})) << "disabled";
    box->ControlDisabled(0);
    // Enabled again and with the pointer gone, the frame goes back to the plain colour.
    SendToControlProc(box->GetId(), host.hwnd, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(frameAt(), (std::vector<int>{255, 0, 0})) << "the pointer left";
}
