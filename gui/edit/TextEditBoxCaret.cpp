// The caret's moves, the selection spans and the caret's blink.
#include <algorithm>

#include "gui/draw/Graphics.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/edit/TextEditBox.h"

namespace ks {

using namespace Gdiplus::DllExports;

namespace {

// Each tick flips caretShown_, so one on-and-off cycle takes two periods.
constexpr UINT kBlinkMs = 500;

bool Before(const TextPosition& a, const TextPosition& b)
{
    if (a.paragraph != b.paragraph) return a.paragraph < b.paragraph;
    if (a.line != b.line) return a.line < b.line;
    return a.column < b.column;
}

std::int32_t WindowValue(HWND window) { return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(window)); }

} // namespace

// Sets selection_ from two positions in either order: kSpanCleared when they are equal,
// kSpanRefused when the start fails the caller's check, kSpanMade otherwise.
int TextEditBox::SpanSelection(const TextPosition& reference, const TextPosition& target, bool fromCaret)
{
    if (reference.paragraph == target.paragraph && reference.line == target.line && reference.column == target.column) {
        selection_ = TextSelection{};
        return kSpanCleared;
    }
    TextPosition start = target, end = reference;
    if (Before(reference, target)) {
        start = reference;
        end = target;
    }
    // The stored start column names the first selected character of its line (0: the line's start).
    start.column = start.column > 0 ? start.column + 1 : 0;
    // A caret-driven span needs paragraph and line of at least 1 and clears the old selection on
    // refusal; an anchor-driven span refuses only when both are 0 and keeps the old selection.
    if (fromCaret) {
        if (start.paragraph < 1 || start.line < 1) {
            selection_ = TextSelection{};
            return kSpanRefused;
        }
    } else if (start.paragraph == 0 && start.line == 0) {
        return kSpanRefused;
    }
    // A start shifted past a line's end (a 5-character line, column 5 becomes 6) moves to column 0
    // of the next line or paragraph; on the text's last line it steps back by one instead.
    if (model_.ValidLine(start.paragraph, start.line) &&
        start.column > model_.Paragraph(start.paragraph).Line(start.line).charCount) {
        // A selection starting at a line's end starts on the next line.
        const EditParagraph& paragraph = model_.Paragraph(start.paragraph);
        if (start.line == paragraph.LineCount()) {
            if (start.paragraph < model_.ParagraphCount())
                start = TextPosition{start.paragraph + 1, 1, 0};
            else
                start.column = std::max(start.column - 1, 0);
        } else {
            start = TextPosition{start.paragraph, start.line + 1, 0};
        }
    }
    selection_ = TextSelection{start, end};
    return kSpanMade;
}

void TextEditBox::ReportSelection()
{
    if (!onSelectionChanged_) return;
    const TextSelection& s = selection_;
    // The stored start column counts the first selected character itself: the offset before it
    // is one less.
    const int startColumn = s.start.column > 0 ? s.start.column - 1 : 0;
    // Example: a stored start column of 4 is looked up as column 3, while column 0 stays 0.
    const int startOffset = model_.PositionToOffset(s.start.paragraph, s.start.line, startColumn);
    const int endOffset = model_.PositionToOffset(s.end.paragraph, s.end.line, s.end.column);
    onSelectionChanged_(WindowValue(GetHandle()), GetId(), s.start.paragraph, startOffset, s.end.paragraph, endOffset);
}

// Drag extension with caret_ as the fixed end: a refused span returns before anything is moved or
// drawn, and a cleared one is not reported but still moves and repaints the caret.
void TextEditBox::SelectFromCaretTo(int p, int l, int c)
{
    const int span = SpanSelection(caret_, TextPosition{p, l, c}, true);
    if (span == kSpanRefused) return;
    if (span == kSpanMade) ReportSelection();
    PlaceCaret(p, l, c);
    // the lines the selection's change touched, then the caret at the drag's end, in one presentation
    PaintUnderCaret();
    DrawCaret();
}

void TextEditBox::SelectFromAnchorTo(int p, int l, int c)
{
    if (SpanSelection(anchor_, TextPosition{p, l, c}, false) == kSpanMade) ReportSelection();
}

// Returns 1 only when a selection existed, so callers repaint only on a change.
int TextEditBox::ClearSelection()
{
    if (selection_.start.paragraph < 1 || selection_.end.paragraph < 1) return 0;
    selection_ = TextSelection{};
    return 1;
}

// Column 12 on a 7-character line becomes 7; a column already in range is unchanged.
void TextEditBox::ClampCaretColumn()
{
    const int count = model_.Paragraph(caret_.paragraph).Line(caret_.line).charCount;
    caret_.column = std::min(caret_.column, count);
}

// Returns 1 on wrapping to the previous line's end, 2 on wrapping to the previous paragraph's end,
// else 0. With crossAtZero, column 1 becomes 0, fails the test against 1, and wraps.
int TextEditBox::CaretLeft(bool crossAtZero)
{
    caret_.column -= 1;
    if (caret_.column >= (crossAtZero ? 1 : 0)) return 0;
    caret_.line -= 1;
    if (caret_.line >= 1) {
        caret_.column = model_.Paragraph(caret_.paragraph).Line(caret_.line).charCount;
        return 1;
    }
    caret_.paragraph -= 1;
    if (caret_.paragraph < 1) {
        caret_ = TextPosition{1, 1, 0};
        return 0;
    }
    const EditParagraph& paragraph = model_.Paragraph(caret_.paragraph);
    caret_.line = paragraph.LineCount();
    caret_.column = paragraph.Line(caret_.line).charCount;
    return 2;
}

// Any excess past the line is dropped: column 4 plus 3 on a 5-character line lands at the next
// line's column 0 and returns 1 (2 for a new paragraph); at the text's end the caret stays there
// and 0 is returned.
int TextEditBox::CaretRight(int columns)
{
    caret_.column += columns;
    if (caret_.column <= model_.Paragraph(caret_.paragraph).Line(caret_.line).charCount) return 0;
    caret_.line += 1;
    if (caret_.line <= model_.Paragraph(caret_.paragraph).LineCount()) {
        caret_.column = 0;
        return 1;
    }
    caret_.paragraph += 1;
    if (caret_.paragraph <= model_.ParagraphCount()) {
        caret_.line = 1;
        caret_.column = 0;
        return 2;
    }
    caret_.paragraph = model_.ParagraphCount();
    const EditParagraph& last = model_.Paragraph(caret_.paragraph);
    caret_.line = last.LineCount();
    caret_.column = last.Line(caret_.line).charCount;
    return 0;
}

int TextEditBox::CaretUp()
{
    caret_.line -= 1;
    if (caret_.line >= 1) {
        ClampCaretColumn();
        return 0;
    }
    caret_.paragraph -= 1;
    if (caret_.paragraph >= 1) {
        caret_.line = model_.Paragraph(caret_.paragraph).LineCount();
        ClampCaretColumn();
        return 1;
    }
    caret_.paragraph = 1;
    caret_.line = 1;
    ClampCaretColumn();
    return 0;
}

// Mirrors CaretUp, returning 1 only on entering the next paragraph's first line.
int TextEditBox::CaretDown()
{
    caret_.line += 1;
    if (caret_.line <= model_.Paragraph(caret_.paragraph).LineCount()) {
        ClampCaretColumn();
        return 0;
    }
    caret_.paragraph += 1;
    if (caret_.paragraph <= model_.ParagraphCount()) {
        caret_.line = 1;
        ClampCaretColumn();
        return 1;
    }
    caret_.paragraph = model_.ParagraphCount();
    caret_.line = model_.Paragraph(caret_.paragraph).LineCount();
    ClampCaretColumn();
    return 0;
}

// A full back-buffer paint is the fallback when RepaintChangedLines reports false.
void TextEditBox::PaintUnderCaret()
{
    if (!RepaintChangedLines()) Paint(kPaintBackBufferOnly);
    // a box that keeps no image (hidden) shows its state at once, as a presenting paint does
    if (!GetBackBufferDc(false)) PresentToParent();
}

// Copying cleanImage_ back first wipes the caret drawn last time; the caret is then drawn only
// while caretShown_ is set.
void TextEditBox::DrawCaret()
{
    const HDC paintDc = GetBackBufferDc(false);
    if (!paintDc) return;
    const FontSpec font = BoxFont();
    if (cleanImage_) BitBlt(paintDc, 0, 0, ControlWidth(), ControlHeight(), cleanImage_.Get(), 0, 0, SRCCOPY);
    if (caretShown_) {
        Graphics g;
        g.CreateFromHdc(paintDc);
        GdipSetTextRenderingHint(g.GetHandle(), Gdiplus::TextRenderingHintAntiAliasGridFit);
        const std::uint32_t c = static_cast<std::uint32_t>(caretColor_);
        // Swaps the low and third bytes of caretColor_ and puts caretAlpha_ on top: colour
        // 0x000000FF with alpha 0xFF gives 0xFFFF0000.
        const Gdiplus::ARGB colour = (static_cast<std::uint32_t>(caretAlpha_ & 0xFF) << 24) | ((c & 0xFF) << 16) |
                                     (c & 0xFF00) | ((c >> 16) & 0xFF);
        Gdiplus::GpPen* made = nullptr;
        GdipCreatePen1(colour, 1.0f, Gdiplus::UnitWorld, &made);
        const GpPenOwner pen(made);
        if (pen) {
            // The line runs one unit past caretHeight_, or two when the font has glow.
            const float extra = font.glow != 0 ? 2.0f : 1.0f;
            GdipDrawLine(g.GetHandle(), pen.Get(), caretX_, caretY_, caretX_,
                         caretY_ + static_cast<float>(caretHeight_) + extra);
        }
        g.Release();
    }
    SelectClipRgn(paintDc, nullptr);
    PresentToParent();
}

// Restarting the timer makes each start begin in the visible phase; a box that is not the focused
// control is hidden again by StopCaret.
void TextEditBox::StartCaret()
{
    caretShown_ = true;
    if (caretTimerId_ != 0) StopControlTimer(caretTimerId_);
    caretTimerId_ = 0;
    DrawCaret();
    if (GetWindowIndex() < 1) return;
    if (IsFocusedControlSelf())
        caretTimerId_ = StartControlTimer(kBlinkMs);
    else
        StopCaret();
}

void TextEditBox::StopCaret()
{
    if (caretTimerId_ != 0) StopControlTimer(caretTimerId_);
    caretTimerId_ = 0;
    caretShown_ = false;
    DrawCaret();
}

// Serves both the input-batch timer and the blink timer; any other id is ignored.
void TextEditBox::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD)
{
    if (timerId == inputTimerId_ && inputTimerId_ != 0) {
        // The input method's characters go in once a tick passed without new ones.
        if (pendingBusy_)
            pendingBusy_ = false;
        else
            FlushPendingInput();
        return;
    }
    if (timerId != caretTimerId_ || caretTimerId_ == 0) return;
    // Losing focus hides the caret instead of toggling it.
    if (IsFocusedControlSelf()) {
        caretShown_ = !caretShown_;
        DrawCaret();
    } else {
        StopCaret();
    }
}

} // namespace ks
