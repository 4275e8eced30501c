/*
 * Checks the text model on its own: paragraphs wrapped into lines by measured character widths,
 * tops stacked with line and paragraph spacing, the geometry of lines, glyphs, carets, hit tests
 * and selections, the visible range, and insertion that measures only new characters. The models
 * come from the shared fixture with fixed-width measurers, so every position is an exact number.
 * In the cases below the default area is 100 wide from x 10, the first paragraph's top is 5 and a
 * line is 16 high with a spacing of 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/edit/TextModel.h"
#include "tests/gui/edit/ModelSupport.h"

using editfixture::LineTexts;
using editfixture::MakeModel;
using editfixture::ModelSetup;
using editfixture::ModelWith;
using editfixture::Split;
using editfixture::TableMeasurer;
using ks::TextModel;
using ks::TextPosition;
using ks::TextSelection;

namespace {

// Every character measures the given width unless the table names it with its own width.
std::unique_ptr<ks::CharMeasurer> Fixed(float width = 10, std::map<wchar_t, float> table = {})
{
    return std::make_unique<TableMeasurer>(width, std::move(table));
}

int RectWidth(const RECT& r) { return r.right - r.left; }

// Widths that tell which call measured a character: every call gives the number of calls so far.
class GenerationMeasurer : public ks::CharMeasurer {
public:
    // Each call raises the generation and gives it as the width of every character it measures, so
    // a width names the call that measured it.
    void Measure(const wchar_t*, std::size_t count, float* widths) override
    {
        ++generation;
        for (std::size_t i = 0; i < count; ++i) widths[i] = static_cast<float>(generation);
    }
    int generation = 0;
};

} // namespace

TEST(TextModelMeasure, SizeRuleGivesHalfTheSizeToSingleByteCharactersAndTruncatesTheRunningSum)
{
    ModelSetup setup;
    setup.multiLine = false;
    auto latin = ModelWith(L"ab", std::make_unique<ks::SizeRuleMeasurer>(15.0f), setup);
    EXPECT_FLOAT_EQ(latin->Paragraph(1).Width(1), 7.5f);
    EXPECT_EQ(RectWidth(latin->LineRect(1, 1)), 14);
    auto chinese = ModelWith(L"\x4e2d\x6587", std::make_unique<ks::SizeRuleMeasurer>(15.0f), setup);
    EXPECT_EQ(RectWidth(chinese->LineRect(1, 1)), 30);
}

// At 30 pixels a character, three fit in the area of 100. "W" at 150 is wider than the area and
// takes a line by itself. An empty paragraph keeps one empty line.
TEST(TextModelWrap, ParagraphsBreakAtTheAreaWidth)
{
    struct Case {
        std::wstring text;
        std::vector<std::wstring> lines;
    } cases[] = {
        {L"abcdefg", {L"abc", L"def", L"g"}},  // 30 each in 100
        {L"abc", {L"abc"}},
        {L"aWb", {L"a", L"W", L"b"}},          // W wider than the area stands alone
        {L"Wab", {L"W", L"ab"}},
        {L"", {L""}},
    };
    for (const Case& c : cases) {
        auto model = ModelWith(c.text, Fixed(30, {{L'W', 150}}));
        EXPECT_EQ(LineTexts(*model, 1), c.lines) << std::string(c.text.begin(), c.text.end());
        // Each line is 16 high with 1 of line spacing between lines: three lines give 16 * 3 + 2 =
        // 50.
        EXPECT_EQ(model->Paragraph(1).height, 16 * static_cast<int>(c.lines.size()) + static_cast<int>(c.lines.size()) - 1);
    }
}

// With line spacing 2 and paragraph spacing 4, "abcdefg" wraps into three lines at 5, 5 + 18 = 23
// and 41, so the paragraph is 3 * 16 + 2 * 2 = 52 high.
TEST(TextModelWrap, TopsFollowLineAndParagraphSpacing)
{
    ModelSetup setup;
    setup.paragraphSpacing = 4;
    setup.lineSpacing = 2;
    auto model = ModelWith(L"abcdefg\r\n\r\ncd", Fixed(30), setup);
    ASSERT_EQ(model->ParagraphCount(), 3);
    const ks::EditParagraph& first = model->Paragraph(1);
    ASSERT_EQ(first.LineCount(), 3);
    EXPECT_EQ(first.top, 5);
    EXPECT_EQ(first.Line(1).top, 5);
    EXPECT_EQ(first.Line(2).top, 23);
    EXPECT_EQ(first.Line(3).top, 41);
    EXPECT_EQ(first.height, 3 * 16 + 2 * 2);
    const ks::EditParagraph& empty = model->Paragraph(2);
    // The empty paragraph starts after the first one's 52 and the paragraph spacing of 4: 61.
    EXPECT_EQ(empty.top, 5 + 52 + 4);
    ASSERT_EQ(empty.LineCount(), 1);
    EXPECT_EQ(empty.Line(1).charCount, 0);
    EXPECT_EQ(empty.height, 16);
    EXPECT_EQ(model->Paragraph(3).top, 61 + 16 + 4);
    // The third paragraph starts at 61 + 16 + 4 = 81 and ends at 97, the document's bottom.
    EXPECT_EQ(model->DocumentBottom(), 81 + 16);
}

TEST(TextModelGeometry, SingleLinesAreAlignedAndCentredVertically)
{
    struct Case {
        int align;
        std::wstring text;
        int left, right;
    } cases[] = {
        {0, L"abcd", 10, 50},
        {1, L"abcd", 40, 80},
        {2, L"abcd", 70, 110},
        {1, L"abcdefghijkl", 10, 130},  // wider than the area: from the left
        {2, L"abcdefghijkl", 10, 130},
    };
    // In an area from 10 to 110, the 40-pixel "abcd" sits at 10 for align 0, at 10 + (100 - 40) /
    // 2 = 40 for 1, and at 110 - 40 = 70 for 2. The 120-pixel text is wider than the area and
    // starts at the left for every alignment.
    for (const Case& c : cases) {
        ModelSetup setup;
        setup.multiLine = false;
        setup.align = c.align;
        setup.area = {10, 0, 110, 30};
        auto model = ModelWith(c.text, Fixed(10), setup);
        const RECT r = model->LineRect(1, 1);
        EXPECT_EQ(r.left, c.left) << c.align;
        EXPECT_EQ(r.right, c.right) << c.align;
        EXPECT_EQ(r.top, 6);  // line top (30 - 16) / 2 = 7, less one
        EXPECT_EQ(r.bottom, 22);
    }
}

TEST(TextModelGeometry, LineRectsAndGlyphOriginsFollowTheScrollOffsets)
{
    auto model = ModelWith(L"abcdefg\r\nxy", Fixed(30));
    model->SetScrollY(10);
    model->SetScrollX(3);
    const RECT r = model->LineRect(1, 2);
    EXPECT_EQ(r.left, 7);
    EXPECT_EQ(r.right, 97);
    EXPECT_EQ(r.top, 22 - 10 - 1);
    EXPECT_EQ(r.bottom, r.top + 16);
    std::vector<ks::GlyphPoint> points;
    // One point per character at its left edge, 7, 37 and 67, on the line's baseline one above the
    // rectangle's bottom.
    ASSERT_EQ(model->LineCharPositions(1, 2, points), 1);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_FLOAT_EQ(points[0].x, 7);
    EXPECT_FLOAT_EQ(points[2].x, 67);
    EXPECT_FLOAT_EQ(points[1].y, static_cast<float>(r.bottom - 1));
    for (auto [p, l] : std::vector<std::pair<int, int>>{{0, 1}, {3, 1}, {1, 0}, {1, 4}}) {
        const RECT bad = model->LineRect(p, l);
        EXPECT_TRUE(bad.left == 0 && bad.top == 0 && bad.right == 0 && bad.bottom == 0) << p << "," << l;
        EXPECT_EQ(model->LineCharPositions(p, l, points), 0);
    }
}

// Inserting "a\r\nb" at offset 1 of "xy" splits it into "xa" and "by"; the returned end is
// paragraph 2, offset 1, just after "b".
TEST(TextModelInsert, SegmentsSplitTheParagraphAndTheTailKeepsItsWidths)
{
    auto model = ModelWith(L"xy", Fixed());
    auto end = model->InsertSegments(1, 1, Split(L"a\r\nb"));
    EXPECT_EQ(model->JoinedText(), L"xa\r\nby");
    EXPECT_EQ(end.paragraph, 2);
    EXPECT_EQ(end.offset, 1);

    auto measurer = std::make_unique<GenerationMeasurer>();
    GenerationMeasurer* generations = measurer.get();
    // The generation that measured "1234" is taken as the baseline; "34" goes to the new second
    // paragraph.
    auto digits = ModelWith(L"1234", std::move(measurer));
    const int before = generations->generation;
    end = digits->InsertSegments(1, 2, Split(L"abc\r\nd"));
    EXPECT_EQ(digits->JoinedText(), L"12abc\r\nd34");
    EXPECT_EQ(end.paragraph, 2);
    EXPECT_EQ(end.offset, 1);
    const ks::EditParagraph& second = digits->Paragraph(2);
    ASSERT_EQ(second.charWidths.size(), 3u);
    // "d" is measured by a later call, while "3" and "4" keep the widths they had.
    EXPECT_GT(second.Width(1), static_cast<float>(before));  // d measured now
    EXPECT_FLOAT_EQ(second.Width(2), static_cast<float>(before));  // 3 and 4 as they were
    EXPECT_FLOAT_EQ(second.Width(3), static_cast<float>(before));
}

// "c\r\n" at the end adds an empty paragraph; the returned end is its offset 0.
TEST(TextModelInsert, ATrailingLineBreakAddsAnEmptyParagraph)
{
    auto model = ModelWith(L"ab", Fixed());
    auto end = model->InsertSegments(1, 2, Split(L"c\r\n"));
    EXPECT_EQ(model->ParagraphCount(), 2);
    EXPECT_EQ(model->JoinedText(), L"abc\r\n");
    EXPECT_EQ(end.paragraph, 2);
    EXPECT_EQ(end.offset, 0);
    EXPECT_EQ(model->Paragraph(2).LineCount(), 1);
    // With paragraph spacing 0, the new paragraph starts right after the first one's single line.
    EXPECT_EQ(model->Paragraph(2).top, model->Paragraph(1).top + 16);
}

// After inserts that split paragraphs and add empty ones, each paragraph keeps one width per
// character, at least one line, lines that follow on without gaps, and a top right after the
// paragraph above.
TEST(TextModelInsert, EveryInvariantHoldsAfterInsertions)
{
    auto model = ModelWith(L"abcdefghij\r\n\r\nklmnop", Fixed(30));
    model->InsertSegments(1, 4, Split(L"XY\r\nZ\r\n\r\nQRSTUVW"));
    model->InsertSegments(3, 0, Split(L"1"));
    for (int p = 1; p <= model->ParagraphCount(); ++p) {
        const ks::EditParagraph& paragraph = model->Paragraph(p);
        EXPECT_EQ(paragraph.charWidths.size(), paragraph.text.size());
        ASSERT_GE(paragraph.LineCount(), 1);
        // Characters are numbered from 1, so the first line starts at 1; an empty paragraph's only
        // line starts at 0.
        int next = paragraph.CharCount() > 0 ? 1 : 0;
        for (const ks::EditLine& line : paragraph.lines) {
            EXPECT_EQ(line.firstChar, next);
            // An empty line has a count of 0; any other line counts from first to last inclusive.
            EXPECT_EQ(line.charCount, line.charCount == 0 ? 0 : line.lastChar - line.firstChar + 1);
            next = line.lastChar + 1;
        }
        // The last line ends at the paragraph's last character.
        EXPECT_EQ(paragraph.lines.back().lastChar, paragraph.CharCount());
        // The first paragraph starts at 5; each other starts where the one above ends.
        const int expectedTop = p == 1 ? 5 : model->Paragraph(p - 1).top + model->Paragraph(p - 1).height;
        EXPECT_EQ(paragraph.top, expectedTop) << p;
    }
}

// 40000 characters is more than a signed 16-bit count holds; the line's count, the offset
// conversions and the edge at 10 + 40000 all keep the full value.
TEST(TextModelInsert, ALineLongerThanAShortCountKeepsItsCount)
{
    ModelSetup setup;
    setup.multiLine = false;
    const int n = 40000;
    auto model = ModelWith(std::wstring(n, L'a'), Fixed(1), setup);
    const ks::EditLine& line = model->Paragraph(1).Line(1);
    EXPECT_EQ(line.charCount, n);
    EXPECT_EQ(line.lastChar, n);
    EXPECT_EQ(model->PositionToOffset(1, 1, n), n);
    int l = 0, c = 0;
    EXPECT_EQ(model->OffsetToPosition(1, n, l, c), 1);
    EXPECT_EQ(c, n);
    EXPECT_EQ(model->CharX(1, 1, n, true), 10 + n);
}

// 20000 paragraphs of 24 one-pixel characters; the measurer adds to "measured" for each character
// it measures.
TEST(TextModelInsert, OneCharacterInALargeTextMeasuresOnlyItselfAndMovesWhatFollows)
{
    std::size_t measured = 0;
    std::wstring text;
    const int paragraphs = 20000;
    for (int i = 0; i < paragraphs; ++i) {
        if (i > 0) text += L"\r\n";
        text += std::wstring(24, static_cast<wchar_t>(L'a' + i % 26));
    }
    auto model = ModelWith(text, std::make_unique<TableMeasurer>(1.0f, std::map<wchar_t, float>{}, &measured));
    ASSERT_EQ(model->ParagraphCount(), paragraphs);
    const int lastTop = model->Paragraph(paragraphs).top;
    measured = 0;
    // One character in paragraph 10000 measures just that character; 25 pixels still fit on one
    // line, so later tops stay where they were.
    model->InsertSegments(10000, 5, {L"x"});
    EXPECT_EQ(measured, 1u);
    EXPECT_EQ(model->Paragraph(paragraphs).top, lastTop);
    // a wrap into two lines moves every later paragraph down by a line and its spacing
    model->InsertSegments(10000, 0, {std::wstring(100, L'w')});
    EXPECT_EQ(model->Paragraph(10000).LineCount(), 2);
    // 100 extra pixels wrap paragraph 10000 into two lines, moving every later paragraph down by
    // 16 + 1 = 17; the paragraph itself is 16 + 1 + 16 = 33 high.
    EXPECT_EQ(model->Paragraph(paragraphs).top, lastTop + 17);
    EXPECT_EQ(model->Paragraph(10001).top, model->Paragraph(10000).top + 33);
}

// An area 20 wide holds two characters a line, so paragraph 1 wraps into "ab" and "cd" and the
// trailing CR LF adds an empty paragraph 2.
TEST(TextModelPositions, OffsetsAndPositionsConvertBothWays)
{
    ModelSetup setup;
    setup.area = {10, 5, 30, 205};  // two characters a line
    auto model = ModelWith(L"abcd\r\n", Fixed(10), setup);
    ASSERT_EQ(LineTexts(*model, 1), (std::vector<std::wstring>{L"ab", L"cd"}));
    struct ToOffset {
        int p, l, c, offset;
    } toOffset[] = {
        {1, 1, 2, 2}, {1, 2, 0, 2}, {1, 2, 2, 4}, {1, 1, 0, 0}, {1, 1, 9, 4}, {1, 2, 1, 3},
        {2, 1, 0, 0}, {1, 3, 0, -1}, {1, 0, 0, -1}, {3, 1, 0, -1}, {0, 1, 0, -1},
    };
    for (const ToOffset& c : toOffset)
        EXPECT_EQ(model->PositionToOffset(c.p, c.l, c.c), c.offset) << c.p << "," << c.l << "," << c.c;
    struct ToPosition {
        int p, offset, result, line, column;
    } toPosition[] = {
        {1, 2, 1, 1, 2}, {1, 3, 1, 2, 1}, {1, 4, 1, 2, 2}, {1, 1, 1, 1, 1}, {1, 99, 1, 2, 2},
        {1, 0, 0, 1, 0},  // before the first character of a non-empty paragraph
        {2, 0, 1, 1, 0},  // an empty paragraph
    };
    for (const ToPosition& c : toPosition) {
        int line = -7, column = -7;
        EXPECT_EQ(model->OffsetToPosition(c.p, c.offset, line, column), c.result) << c.p << ":" << c.offset;
        EXPECT_EQ(line, c.line) << c.p << ":" << c.offset;
        EXPECT_EQ(column, c.column) << c.p << ":" << c.offset;
    }
    // Paragraph 3 does not exist: the call returns 0 and leaves both outputs as they were.
    int line = -7, column = -7;
    EXPECT_EQ(model->OffsetToPosition(3, 0, line, column), 0);
    EXPECT_EQ(line, -7);
    EXPECT_EQ(column, -7);
    // A missing paragraph has 0 lines.
    EXPECT_EQ(model->ParagraphLineCount(1), 2);
    EXPECT_EQ(model->ParagraphLineCount(3), 0);
}

// The widths 7.9, 8.2 and 8.0 give character edges at 10, 17, 25 and 33 and widths of 7, 8 and 8,
// so the fractions are dropped. Column 0 sits at 10 with width 0. Character 4 and paragraph 2 do
// not exist and give 0.
TEST(TextModelHitTest, CharacterEdgesAndHalvesPickTheColumn)
{
    auto model = ModelWith(L"abc", Fixed(10, {{L'a', 7.9f}, {L'b', 8.2f}, {L'c', 8.0f}}));
    struct Edge {
        int n;
        bool right;
        int x, width;
    } edges[] = {
        {1, true, 17, 7}, {2, true, 25, 8}, {3, true, 33, 8}, {1, false, 10, 7},
        {2, false, 17, 8}, {3, false, 25, 8}, {0, true, 10, 0}, {0, false, 10, 0}, {4, true, 0, 0},
    };
    for (const Edge& e : edges) {
        int width = -1;
        EXPECT_EQ(model->CharX(1, 1, e.n, e.right, &width), e.x) << e.n << e.right;
        EXPECT_EQ(width, e.width) << e.n << e.right;
    }
    EXPECT_EQ(model->CharX(2, 1, 0, true), 0);
    struct Hit {
        int x, column;
    } hits[] = {{10, 0}, {13, 0}, {14, 1}, {17, 1}, {20, 1}, {21, 1}, {22, 2}, {33, 3}, {50, 3}, {0, 0}};
    // A column is chosen by the half of a character: "a" spans 10 to 17, so up to 13 gives column
    // 0 and 14 gives 1. "b" spans 17 to 25, so 21 gives 1 and 22 gives 2. Points past the end give
    // 3, and points before the start give 0.
    for (const Hit& h : hits) {
        TextPosition position;
        ASSERT_EQ(model->HitTest(h.x, 10, position), 0) << h.x;
        EXPECT_EQ(position.paragraph, 1);
        EXPECT_EQ(position.line, 1);
        EXPECT_EQ(position.column, h.column) << h.x;
    }
}

// A y of 20 lies on both lines and goes to the upper one, paragraph 1.
TEST(TextModelHitTest, PointsOffTheVisibleLinesFindNothingAndLeaveTheOutputs)
{
    auto model = ModelWith(L"abc\r\ndef", Fixed());
    // line 1 spans y 4..20, line 2 20..36; the border belongs to the upper line
    TextPosition position{7, 7, 7};
    EXPECT_EQ(model->HitTest(15, 20, position), 0);
    EXPECT_EQ(position.paragraph, 1);
    for (int y : {3, 37, 500, -40}) {
        TextPosition untouched{7, 7, 7};
        EXPECT_EQ(model->HitTest(15, y, untouched), -1) << y;
        EXPECT_EQ(untouched.paragraph, 7);
        EXPECT_EQ(untouched.line, 7);
        EXPECT_EQ(untouched.column, 7);
    }
}

// The visible range is set to a paragraph 5 that does not exist.
TEST(TextModelHitTest, AStaleVisibleRangeIsFoundAgainBeforeTheSearch)
{
    auto model = ModelWith(L"abc\r\ndef", Fixed());
    model->SetVisibleRange({5, 1, 0}, {5, 3, 0});
    TextPosition position{7, 7, 7};
    // The range is found again before the search: y 30 is on paragraph 2, and x 21 is past the
    // middle of "d" (10 to 20), so column 1.
    ASSERT_EQ(model->HitTest(21, 30, position), 0);
    EXPECT_EQ(position.paragraph, 2);
    EXPECT_EQ(position.line, 1);
    EXPECT_EQ(position.column, 1);
    EXPECT_EQ(model->FirstVisible().paragraph, 1);
}

TEST(TextModelCaret, PlacementClampsTheLineAndColumn)
{
    ModelSetup setup;
    setup.area = {10, 5, 30, 205};
    auto model = ModelWith(L"abcd", Fixed(10), setup);
    struct Case {
        int l, c;
        float x, y;
    } cases[] = {
        {5, 0, 30, 21},   // past the last line: the end of line 2
        {0, 3, 10, 4},    // before line 1: its start
        {1, 9, 30, 4},    // past the line's end
        {2, 1, 20, 21},
        {1, 0, 10, 4},
    };
    for (const Case& c : cases) {
        const ks::CaretPlacement caret = model->PlaceCaret(1, c.l, c.c);
        EXPECT_EQ(caret.height, 16);
        EXPECT_FLOAT_EQ(caret.x, c.x) << c.l << "," << c.c;
        EXPECT_FLOAT_EQ(caret.y, c.y) << c.l << "," << c.c;
    }
    // A paragraph that does not exist gives a caret of height 0.
    EXPECT_EQ(model->PlaceCaret(2, 1, 0).height, 0);
    EXPECT_EQ(model->PlaceCaret(0, 1, 0).height, 0);

    ModelSetup centred;
    centred.multiLine = false;
    centred.align = 1;
    centred.area = {10, 0, 110, 30};
    auto single = ModelWith(L"abcd", Fixed(10), centred);
    // The centred 40-pixel line starts at 40, so column 0 is at 40 and column 4 at 80.
    EXPECT_FLOAT_EQ(single->PlaceCaret(1, 1, 0).x, 40);
    EXPECT_FLOAT_EQ(single->PlaceCaret(1, 1, 4).x, 80);
}

// A selection's columns name characters, and both ends are included: from character 2 of "abcd" (x
// 20) to its end at 50 gives width 30.
TEST(TextModelSelection, RectanglesCoverTheSelectedPartOfEachLine)
{
    auto model = ModelWith(L"abcd\r\n\r\nefgh", Fixed(10));
    const TextSelection across{{1, 1, 2}, {3, 1, 1}};
    auto rects = model->SelectionRects(across, false);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_FLOAT_EQ(rects[0].x, 20);
    EXPECT_FLOAT_EQ(rects[0].width, 30);
    EXPECT_FLOAT_EQ(rects[0].y, 4);
    EXPECT_FLOAT_EQ(rects[0].height, 16);
    // The empty paragraph between the ends shows a mark half the font height wide: 16 / 2 = 8.
    EXPECT_FLOAT_EQ(rects[1].x, 10);
    EXPECT_FLOAT_EQ(rects[1].width, 8);  // an empty paragraph in between shows half the font height
    EXPECT_FLOAT_EQ(rects[1].y, 20);
    EXPECT_FLOAT_EQ(rects[2].x, 10);
    EXPECT_FLOAT_EQ(rects[2].width, 10);
    EXPECT_FLOAT_EQ(rects[2].y, 36);
    // The frame makes each rectangle 2 taller: 18.
    for (const ks::RectF32& r : model->SelectionRects(across, true)) EXPECT_FLOAT_EQ(r.height, 18);

    // Characters 1 and 2 of paragraph 1: x 10 to 30.
    auto one = model->SelectionRects({{1, 1, 1}, {1, 1, 2}}, false);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_FLOAT_EQ(one[0].x, 10);
    EXPECT_FLOAT_EQ(one[0].width, 20);
    // an empty line at the start or end of the selection gets no width
    auto fromEmpty = model->SelectionRects({{2, 1, 0}, {3, 1, 2}}, false);
    ASSERT_EQ(fromEmpty.size(), 2u);
    EXPECT_FLOAT_EQ(fromEmpty[0].width, 0);
    // An all-zero selection gives no rectangles.
    EXPECT_TRUE(model->SelectionRects({{0, 0, 0}, {0, 0, 0}}, false).empty());
}

// Four characters a line: "abcdefgh" wraps into "abcd" and "efgh", then "ijkl".
TEST(TextModelSelection, FractionsTellWhereTheSelectionRunsOnALine)
{
    ModelSetup setup;
    setup.area = {10, 5, 50, 205};  // four characters a line
    auto model = ModelWith(L"abcdefgh\r\nijkl", Fixed(10), setup);
    const TextSelection s{{1, 1, 2}, {2, 1, 3}};
    // Each fraction is measured along a line's width: the selection starts at character 2, 10
    // pixels into the 40-pixel line, 0.25, and runs to the end, 1.0. On later lines it starts at
    // 0, and on the last it ends after 3 of 4 characters, 0.75.
    EXPECT_FLOAT_EQ(model->SelectionStartFraction(s, 1, 1), 0.25f);
    EXPECT_FLOAT_EQ(model->SelectionEndFraction(s, 1, 1), 1.0f);
    EXPECT_FLOAT_EQ(model->SelectionStartFraction(s, 1, 2), 0.0f);
    EXPECT_FLOAT_EQ(model->SelectionStartFraction(s, 2, 1), 0.0f);
    EXPECT_FLOAT_EQ(model->SelectionEndFraction(s, 2, 1), 0.75f);
    const TextSelection inOne{{1, 2, 1}, {1, 2, 2}};
    // A line the selection does not touch gives -1 for both fractions, and so does an empty
    // selection.
    EXPECT_FLOAT_EQ(model->SelectionStartFraction(inOne, 1, 1), -1.0f);
    EXPECT_FLOAT_EQ(model->SelectionEndFraction(inOne, 1, 1), -1.0f);
    EXPECT_FLOAT_EQ(model->SelectionStartFraction(inOne, 2, 1), -1.0f);
    EXPECT_FLOAT_EQ(model->SelectionStartFraction({}, 1, 1), -1.0f);
}

// The area from 5 to 40 shows lines at tops 5, 22 and 39, so paragraphs 1 to 3 are visible and
// paragraph 4 at 56 is not.
TEST(TextModelVisibleRange, FollowsTheScrollBothWays)
{
    ModelSetup setup;
    setup.area = {10, 5, 110, 40};
    auto model = ModelWith(L"a\r\nb\r\nc\r\nd", Fixed(10), setup);
    EXPECT_EQ(model->FirstVisible().paragraph, 1);
    EXPECT_EQ(model->LastVisible().paragraph, 3);
    // A selection starting below the last visible paragraph gives no rectangles.
    EXPECT_TRUE(model->SelectionRects({{4, 1, 0}, {4, 1, 1}}, false).empty());  // starts below the last
    // Scrolled by 40, paragraphs 3 and 4 are visible and a selection ending above the first
    // visible gives none.
    model->SetScrollY(40);
    model->UpdateVisibleRange(true);
    EXPECT_EQ(model->FirstVisible().paragraph, 3);
    EXPECT_EQ(model->LastVisible().paragraph, 4);
    EXPECT_TRUE(model->SelectionRects({{1, 1, 0}, {1, 1, 1}}, false).empty());  // ends above the first
    model->SetScrollY(0);
    model->UpdateVisibleRange(false);
    EXPECT_EQ(model->FirstVisible().paragraph, 1);
    EXPECT_EQ(model->FirstVisible().line, 1);
    model->SetScrollY(-50);  // scrolled up past the first line
    model->UpdateVisibleRange(false);
    EXPECT_EQ(model->FirstVisible().paragraph, 1);
    EXPECT_EQ(model->FirstVisible().line, 1);
}

// The first visible position is set to a paragraph and line that do not exist.
TEST(TextModelVisibleRange, ParagraphsBeyondTheTextAreLoweredToTheLast)
{
    auto model = ModelWith(L"a\r\nb", Fixed(10));
    model->SetVisibleRange({9, 4, 0}, model->LastVisible());
    model->UpdateVisibleRange(false);
    EXPECT_EQ(model->FirstVisible().paragraph, 1);
    EXPECT_EQ(model->LastVisible().paragraph, 2);
    EXPECT_EQ(model->LastVisible().line, 1);
    // The widest visible line is a single 10-pixel character.
    EXPECT_EQ(model->MaxVisibleLineWidth(), 10);
}

// Edits change character edges the model keeps; after each edit every line's right edge and every
// character edge must equal those of a model built afresh from the same text, both single-line
// (area 100) and multi-line (area 190).
TEST(TextModelGeometry, EdgesKeptThroughEditsAreTheOnesAddedUpAfresh)
{
    // fractional widths, so that adding them up in another order would show
    const std::map<wchar_t, float> widths{{L'a', 7.7f}, {L'b', 12.35f}, {L'\r', 3.9f}, {L'\n', 5.55f}};
    for (const bool multiLine : {false, true}) {
        ModelSetup setup;
        setup.multiLine = multiLine;
        setup.area = {10, 0, multiLine ? 200 : 110, 300};
        auto model = ModelWith(L"abababababababababab", std::make_unique<TableMeasurer>(9.4f, widths), setup);
        auto expectFresh = [&](const char* what) {
            auto fresh = ModelWith(model->JoinedText(), std::make_unique<TableMeasurer>(9.4f, widths), setup);
            ASSERT_EQ(fresh->ParagraphCount(), model->ParagraphCount()) << what;
            for (int p = 1; p <= model->ParagraphCount(); ++p) {
                ASSERT_EQ(fresh->ParagraphLineCount(p), model->ParagraphLineCount(p)) << what;
                for (int l = 1; l <= model->ParagraphLineCount(p); ++l) {
                    EXPECT_EQ(model->LineRect(p, l).right, fresh->LineRect(p, l).right) << what << " " << p << " " << l;
                    const int count = model->Paragraph(p).Line(l).charCount;
                    for (int c = 0; c <= count; ++c)
                        EXPECT_EQ(model->CharX(p, l, c, true), fresh->CharX(p, l, c, true)) << what << " " << c;
                }
            }
        };
        // Asking for a line rectangle makes the model build its edges before the first edit.
        model->LineRect(1, 1);  // the edges are made
        model->InsertChars(1, 5, L"xyz");
        expectFresh("inserted in the middle");
        model->InsertChars(1, model->Paragraph(1).CharCount(), L"b");
        expectFresh("appended");
        model->EraseRange(1, 2, 1, 4);
        expectFresh("erased");
        // "\r" at offset 3, "q" at 0 moving it to 4, then "\n" at 5, right after the CR.
        model->InsertChars(1, 3, L"\r");
        model->InsertChars(1, 0, L"q");
        model->InsertChars(1, 5, L"\n");  // a CR and an LF meet
        expectFresh("a line break mended");
        // Measuring every character again and wrapping again must still give the same edges as the
        // fresh model.
        model->ComputeAllCharWidths();
        model->WrapParagraphs(0);
        expectFresh("measured again");
    }
}
