// TextModel: the edit box's text as UTF-16 paragraphs wrapped into lines, and its geometry:
// character widths (through a CharMeasurer), line breaking at the text area's width, the tops of
// paragraphs and lines, line rectangles, the visible range, the conversions between positions
// (paragraph, line, column) and paragraph offsets, hit tests, caret placement and the selection's
// rectangles. Plain C++: no window, no drawing object (unless the measurer makes one).
//
// Paragraphs, lines and characters count from 1; 0 means none. A column counts the characters of
// its line before the position. An offset counts the characters of the paragraph before it.
// Coordinates are control pixels; paragraph and line tops are document pixels (the text area's
// top included, the vertical scroll not subtracted).
#pragma once
#include <windows.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/draw/RectF32.h"
#include "gui/edit/CharMeasurer.h"

namespace ks {

struct EditLine {
    int top = 0;        // document y
    int height = 0;
    int firstChar = 0;  // index in the paragraph of its first character (0 when the line is empty)
    int lastChar = 0;
    int charCount = 0;
    // x of each character's right edge from the line's left (truncated widths added up), made
    // when first asked for; an edit keeps those of the characters before the first it changed.
    mutable std::vector<int> edges;
};

struct EditParagraph {
    int top = 0;     // document y of its first line
    int height = 0;  // its lines' heights plus the line spacing between them
    std::wstring text;             // UTF-16 code units, no CR or LF
    std::vector<float> charWidths; // one per code unit
    std::vector<EditLine> lines;
    bool placed = false;  // its lines carry tops computed from its own top since it was last wrapped

    int CharCount() const { return static_cast<int>(text.size()); }
    int LineCount() const { return static_cast<int>(lines.size()); }
    const EditLine& Line(int l) const { return lines[static_cast<std::size_t>(l - 1)]; }
    float Width(int c) const { return charWidths[static_cast<std::size_t>(c - 1)]; }
};

// A glyph origin in control coordinates.
struct GlyphPoint {
    float x = 0, y = 0;
};

struct TextPosition {
    int paragraph = 0, line = 0, column = 0;
};

// A selection from the start position to the end position; the start column names the first
// selected character of its line (0 = from the line's start), the end column the last one.
// A paragraph or line of 0 means no selection.
struct TextSelection {
    TextPosition start, end;
};

// Where the caret is drawn for a position: its top in control coordinates and its height
// (0 for a bad paragraph).
struct CaretPlacement {
    int height = 0;
    float x = 0, y = 0;
};

// What the edit box's text handling has done so far, for tests that check what an edit or a
// paint costs: characters examined to count the text, glyph origins computed, glyphs drawn.
struct EditWork {
    std::uint64_t charsCounted = 0;
    std::uint64_t glyphsPositioned = 0;
    std::uint64_t glyphsDrawn = 0;
};
EditWork& EditWorkDone();

class TextModel {
public:
    explicit TextModel(std::unique_ptr<CharMeasurer> measurer = nullptr);
    TextModel(const TextModel&) = delete;
    TextModel& operator=(const TextModel&) = delete;

    // --- settings ---
    // Widths come from the measurer (a size rule of 12 when none is set). Setting one measures
    // nothing again: call ComputeCharWidths for what must follow it.
    void SetMeasurer(std::unique_ptr<CharMeasurer> measurer);
    // The settings below are used from the next wrap, line-top update or layout on.
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool multiLine) { multiLine_ = multiLine; }
    // A single-line model: 0 left, 1 centre, 2 right.
    int TextAlign() const { return textAlign_; }
    void SetTextAlign(int align) { textAlign_ = align; }
    // The height of a line.
    float FontHeight() const { return fontHeight_; }
    void SetFontHeight(float height) { fontHeight_ = height; }
    // Between the lines of a paragraph / between paragraphs.
    int LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(int spacing) { lineSpacing_ = spacing; }
    int ParagraphSpacing() const { return paragraphSpacing_; }
    void SetParagraphSpacing(int spacing) { paragraphSpacing_ = spacing; }
    // The text area in control coordinates.
    const RECT& TextRect() const { return textRect_; }
    void SetTextRect(const RECT& area) { textRect_ = area; }
    // The scroll positions in pixels.
    int ScrollX() const { return scrollX_; }
    void SetScrollX(int x) { scrollX_ = x; }
    int ScrollY() const { return scrollY_; }
    void SetScrollY(int y) { scrollY_ = y; }
    // The visible range (0 when none) and the widest visible line, kept by UpdateVisibleRange.
    const TextPosition& FirstVisible() const { return firstVisible_; }
    const TextPosition& LastVisible() const { return lastVisible_; }
    int MaxVisibleLineWidth() const { return maxVisibleLineWidth_; }
    // Names a visible range for UpdateVisibleRange to start from (it may name lines that no
    // longer exist: the range is then found again).
    void SetVisibleRange(const TextPosition& first, const TextPosition& last)
    {
        firstVisible_ = first;
        lastVisible_ = last;
    }
    // No visible range and no widest line: the next UpdateVisibleRange starts at the top.
    void ForgetVisibleRange()
    {
        firstVisible_ = lastVisible_ = TextPosition{};
        maxVisibleLineWidth_ = 0;
    }

    // --- paragraphs ---
    // One empty paragraph with one empty line, placed.
    void Reset();
    // No paragraph at all (a box that was never created).
    void Clear()
    {
        paragraphs_.clear();
        halves_ = 0;
    }
    int ParagraphCount() const { return static_cast<int>(paragraphs_.size()); }
    bool ValidParagraph(int p) const { return p >= 1 && p <= ParagraphCount(); }
    bool ValidLine(int p, int l) const { return ValidParagraph(p) && l >= 1 && l <= Paragraph(p).LineCount(); }
    const EditParagraph& Paragraph(int p) const { return paragraphs_[static_cast<std::size_t>(p - 1)]; }
    // The paragraph's line count; 0 for a bad index.
    int ParagraphLineCount(int p) const { return ValidParagraph(p) ? Paragraph(p).LineCount() : 0; }
    // The paragraphs joined with CR LF.
    std::wstring JoinedText() const;
    // The characters of JoinedText() as the box counts them toward its length limit (CountChars),
    // kept up to date by every edit.
    int TextCharCount() const;
    // The count of a UTF-16 text in halves: in the program's code page a printable single-byte
    // character and a double-byte character count two, any other byte (CR, LF, tab) one.
    static std::int64_t CountHalves(const wchar_t* chars, std::size_t count);

    // --- editing primitives (each measures what it adds and rewraps what it touches) ---
    // A new paragraph taking index (appended without one or above the count; first at 0 or less).
    void InsertParagraph(const std::wstring& text, int index = 0x7FFFFFFF);
    // Characters into paragraph p: before the first at offset 0 or less, after character offset
    // below the count, else at the end. Nothing for a bad paragraph.
    // A CR before the new characters and an LF after them (or the other way round at their end)
    // make a line break: see MendBreak. Returns the paragraph and offset right after them.
    struct InsertEnd {
        int paragraph = 0, offset = 0;
    };
    InsertEnd InsertChars(int p, int offset, const std::wstring& chars);
    // Segments into paragraph p at offset (0..character count): the first into p, each next one
    // as a new paragraph after it; the characters after the offset end up behind the last
    // segment. Line tops follow. Returns the paragraph and offset right after the inserted text.
    InsertEnd InsertSegments(int p, int offset, const std::vector<std::wstring>& segments);
    // Removes the text from offset `from` of paragraph sp to offset `to` of paragraph ep (the
    // characters after the first offset and before the second); the rest of ep joins sp and the
    // paragraphs between go. Offsets are clamped into their paragraphs; an end before the start
    // removes nothing. Line tops follow. True when anything was removed; joined (when given) gets
    // the place where the two ends met.
    bool EraseRange(int sp, int from, int ep, int to, InsertEnd* joined = nullptr);

    // --- measuring and layout ---
    // Widths of characters first..last of p (all when first is 0). 1 done, 0 for a bad or empty paragraph.
    int ComputeCharWidths(int p, int first = 0, int last = 0);
    // Measures every character of every paragraph again.
    void ComputeAllCharWidths();
    // Breaks paragraph p (every paragraph for 0) into lines at the text area's width; a
    // single-line model keeps paragraph 1 on one line. Heights follow; tops do not.
    void WrapParagraphs(int p = 0);
    // Tops of paragraphs and lines from paragraph first on.
    void UpdateLineTops(int first = 1);
    // The line's rectangle in control coordinates; all 0 for bad indexes.
    RECT LineRect(int p, int l) const;
    // The glyph origins of the line's characters first..last (columns from 1; all of them
    // without a range). 1 done, 0 for bad indexes.
    int LineCharPositions(int p, int l, std::vector<GlyphPoint>& points, int first = 1, int last = 0x7FFFFFFF) const;
    // The characters of the line (columns from 1) whose glyphs reach the control columns
    // left..right, and one more at either side; first > last when none do.
    void CharsReaching(int p, int l, int left, int right, int& first, int& last) const;
    // Finds the first and last visible lines, searching from the present first visible line
    // (downward or upward).
    void UpdateVisibleRange(bool downward);
    // True when the visible range names lines that exist (or, for a model with no paragraph, is empty).
    bool VisibleRangeValid() const;
    // The bottom of the document: the last paragraph's top plus its height.
    int DocumentBottom() const;

    // --- positions ---
    // The paragraph offset of a position (at most the character count); -1 for bad indexes.
    int PositionToOffset(int p, int l, int c) const;
    // The line and column of an offset (lowered to the character count). 1 found; 0 for offset 0
    // of a non-empty paragraph (line 1, column 0 given back) and for a bad paragraph (outputs untouched).
    int OffsetToPosition(int p, int offset, int& line, int& column) const;
    // x after the n-th character of the line (rightEdge) or before it; the line's left for n 0.
    // 0 for bad indexes. width gets the truncated width of the n-th character.
    int CharX(int p, int l, int n, bool rightEdge, int* width = nullptr) const;
    // The position under a point: 0 found, -1 when no visible line spans y (outputs untouched).
    // A visible range that names lines that no longer exist is found again first.
    int HitTest(int x, int y, TextPosition& position);
    // The caret for a position (the line clamped into the paragraph, the column into the line).
    CaretPlacement PlaceCaret(int p, int l, int c) const;

    // --- selection geometry ---
    // Fraction of the line's width at which the selection starts / ends on it; -1 when the line
    // has no selected part (also for a line of no width).
    float SelectionStartFraction(const TextSelection& selection, int p, int l) const;
    float SelectionEndFraction(const TextSelection& selection, int p, int l) const;
    // The rectangles of the selection's visible lines, top to bottom; empty when nothing of the
    // selection is visible. framed: each rectangle is 2 pixels taller (the box has a frame).
    std::vector<RectF32> SelectionRects(const TextSelection& selection, bool framed) const;

private:
    EditParagraph& At(int p) { return paragraphs_[static_cast<std::size_t>(p - 1)]; }
    int LineHeight() const { return static_cast<int>(fontHeight_); }
    int AreaWidth() const { return textRect_.right - textRect_.left; }
    void WrapOne(EditParagraph& paragraph);
    void MeasureRange(EditParagraph& paragraph, int first, int last);
    // The next / previous line; false at the end / start of the text.
    bool NextLine(TextPosition& pos) const;
    bool PreviousLine(TextPosition& pos) const;
    void NoteWidth(const RECT& r);
    // The line's right edges (EditLine::edges), the missing ones added up.
    const std::vector<int>& Edges(const EditParagraph& paragraph, const EditLine& line) const;
    // Drops the edges of characters from offset + 1 on: their widths or places are about to change.
    static void KeepEdgesBefore(EditParagraph& paragraph, int offset);
    // The x where the line's characters start, before the horizontal scroll.
    int GlyphOrigin(int p, int l) const;
    // A CR before offset `at` of paragraph p and an LF after it are a line break, which a
    // paragraph never holds: a multi-line model splits the paragraph there (the pair goes), a
    // single-line one drops the pair (again while its removal makes another). Returns where the
    // place `follow` (at or after the break) is afterwards.
    InsertEnd MendBreak(int p, int at, InsertEnd follow);

    bool multiLine_ = false;
    int textAlign_ = 0;
    float fontHeight_ = 12;
    int lineSpacing_ = 1;
    int paragraphSpacing_ = 0;
    RECT textRect_{0, 0, 0, 0};
    int scrollX_ = 0, scrollY_ = 0;
    TextPosition firstVisible_, lastVisible_;
    int maxVisibleLineWidth_ = 0;
    std::unique_ptr<CharMeasurer> measurer_;
    std::vector<EditParagraph> paragraphs_;
    std::int64_t halves_ = 0;  // CountHalves of every paragraph's text (the breaks not counted)
};

} // namespace ks
