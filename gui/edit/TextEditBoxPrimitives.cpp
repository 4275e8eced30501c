// The edit box's paragraph primitives (a paragraph or characters put in, characters or
// paragraphs taken out) and its measuring and wrapping steps, each leaving the box whole.
#include <algorithm>
#include <vector>

#include "gui/edit/CharMeasurer.h"
#include "gui/edit/TextEditBox.h"

namespace ks {

namespace {

// Where paragraph offset (p, o) stands once the text from offset `from` of paragraph sp to
// offset `to` of paragraph ep went (the rest of ep joined sp): a place inside the removed text
// goes to where the two ends met.
void FollowErase(int sp, int from, int ep, int to, int& p, int& o)
{
    if (p < sp || (p == sp && o <= from)) return;
    if (p > ep) {
        p -= ep - sp;
        return;
    }
    if (p == ep && o > to) {
        o = from + (o - to);
    } else {
        o = from;
    }
    p = sp;
}

// Where paragraph offset (p, o) stands once text went in at offset `at` of paragraph `into` and
// ended at `end`: a place at or before the insertion stays before it.
void FollowInsert(int into, int at, const TextModel::InsertEnd& end, int& p, int& o)
{
    if (p < into || (p == into && o <= at)) return;
    if (p == into) {
        o = end.offset + (o - at);
        p = end.paragraph;
        return;
    }
    p += end.paragraph - into;
}

// The first character of each line of paragraph p.
std::vector<int> LineStarts(const TextModel& model, int p)
{
    std::vector<int> starts;
    for (const EditLine& line : model.Paragraph(p).lines) starts.push_back(line.firstChar);
    return starts;
}

} // namespace

bool TextEditBox::CaretAsOffset(int& p, int& offset) const
{
    if (!model_.ValidLine(caret_.paragraph, caret_.line)) return false;
    p = caret_.paragraph;
    offset = std::max(model_.PositionToOffset(caret_.paragraph, caret_.line, caret_.column), 0);
    return true;
}

void TextEditBox::CaretToOffset(int p, int offset)
{
    if (model_.ParagraphCount() < 1) return;
    p = std::clamp(p, 1, model_.ParagraphCount());
    caret_ = TextPosition{p, 1, 0};
    model_.OffsetToPosition(p, std::clamp(offset, 0, model_.Paragraph(p).CharCount()), caret_.line, caret_.column);
}

void TextEditBox::DropSelectionFrom(int p)
{
    // the stored lines and columns would name other characters now
    if (selection_.start.paragraph >= 1 && selection_.end.paragraph >= p) selection_ = TextSelection{};
}

void TextEditBox::FinishPrimitive(int caretParagraph, int caretOffset, bool hadCaret, bool relayout)
{
    if (relayout) {
        LayoutTextArea();
        model_.UpdateVisibleRange(false);
    }
    if (hadCaret) CaretToOffset(caretParagraph, caretOffset);
    PlaceCaret(caret_.paragraph, caret_.line, caret_.column);
}

// --- putting text in ---

void TextEditBox::InsertParagraph(const std::wstring& text, std::optional<int> index)
{
    // a single-line box shows paragraph 1 alone: a second one would never be laid out
    if (!model_.MultiLine() || model_.ParagraphCount() < 1) return;
    if (!laidOut_) LayoutTextArea();
    std::wstring flat;
    for (const wchar_t c : ModeFiltered(text))
        if (c != L'\r' && c != L'\n') flat += c;
    const int count = model_.ParagraphCount();
    const int at = !index || *index > count ? count + 1 : std::max(*index, 1);
    int cp = 0, co = 0;
    const bool hadCaret = CaretAsOffset(cp, co);
    if (cp >= at) ++cp;
    DropSelectionFrom(at);
    model_.InsertParagraph(flat, at);
    model_.UpdateLineTops(at);
    FinishPrimitive(cp, co, hadCaret, true);
    NotifyTextChanged();
}

void TextEditBox::InsertChars(int p, int offset, const std::wstring& chars)
{
    if (!model_.ValidParagraph(p)) return;
    if (!laidOut_) LayoutTextArea();
    const int at = offset <= 0 ? 0 : std::min(offset, model_.Paragraph(p).CharCount());
    std::wstring wide = ModeFiltered(chars);
    if (wide.empty()) return;
    int cp = 0, co = 0;
    const bool hadCaret = CaretAsOffset(cp, co);
    TextModel::InsertEnd end;
    if (InsertUnits(wide, p, at, false, &end) == 0) return;
    FollowInsert(p, at, end, cp, co);
    DropSelectionFrom(p);
    FinishPrimitive(cp, co, hadCaret, true);
    NotifyTextChanged();
}

// --- taking text out ---

void TextEditBox::DeleteChars(int p, int first, int last, bool relayout, bool firstInclusive)
{
    if (!model_.ValidParagraph(p)) return;
    const int count = model_.Paragraph(p).CharCount();
    if (first > count || last > count) return;
    const int s = std::max(firstInclusive ? first : first + 1, 1);
    int cp = 0, co = 0;
    const bool hadCaret = CaretAsOffset(cp, co);
    bool removed = false;
    if (s <= last) {
        if (inputMode_ == kEditPassword) PasswordDelete(s, last);
        removed = model_.EraseRange(p, s - 1, p, last);
    }
    if (removed) {
        FollowErase(p, s - 1, p, last, cp, co);
        DropSelectionFrom(p);
    } else {
        model_.WrapParagraphs(p);
        model_.UpdateLineTops(p);
    }
    FinishPrimitive(cp, co, hadCaret, relayout);
    if (removed) NotifyTextChanged();
}

void TextEditBox::DeleteParagraphs(int first, std::optional<int> last, bool updateTops, bool join)
{
    const int count = model_.ParagraphCount();
    if (first < 1 || first > count || count == 1) return;
    const int b = std::min(std::max(last.value_or(first), first), count);
    // As one removal of text between two offsets: what follows it joins what precedes it.
    int sp = 1, from = 0, ep = count, to = model_.Paragraph(count).CharCount();
    if (first > 1) {
        sp = first - 1;
        from = model_.Paragraph(sp).CharCount();
        ep = b;
        to = join ? 0 : model_.Paragraph(b).CharCount();
    } else if (b < count) {
        ep = b + 1;
        to = 0;
    }
    int cp = 0, co = 0;
    const bool hadCaret = CaretAsOffset(cp, co);
    if (!model_.EraseRange(sp, from, ep, to)) return;
    FollowErase(sp, from, ep, to, cp, co);
    DropSelectionFrom(sp);
    FinishPrimitive(cp, co, hadCaret, updateTops);
    NotifyTextChanged();
}

// --- measuring and wrapping ---

float TextEditBox::MeasureTextWidth(const std::wstring& text, Graphics* graphics, GpStringFormat* format, GpFont* font)
{
    return ks::MeasureTextWidth(BoxFont(), text, graphics, format, font);
}

int TextEditBox::ComputeCharWidths(int p, std::optional<int> first, std::optional<int> last)
{
    if (!model_.ValidParagraph(p) || model_.Paragraph(p).CharCount() == 0) return 0;
    const int count = model_.Paragraph(p).CharCount();
    const int a = first.value_or(1);
    const int b = last.value_or(count);
    if (model_.ComputeCharWidths(p, std::max(a, 1), b) == 0) return 0;
    Refit(p);
    return 1;
}

void TextEditBox::WrapParagraphs(std::optional<int> p)
{
    const int q = p.value_or(0);
    if (q < 0 || q > model_.ParagraphCount() || model_.ParagraphCount() < 1) return;
    Refit(q);
}

void TextEditBox::Refit(int p)
{
    const int firstParagraph = p == 0 ? 1 : p;
    const int lastParagraph = p == 0 ? model_.ParagraphCount() : p;
    std::vector<std::vector<int>> before;
    for (int i = firstParagraph; i <= lastParagraph; ++i) before.push_back(LineStarts(model_, i));
    int cp = 0, co = 0;
    const bool hadCaret = CaretAsOffset(cp, co);
    model_.WrapParagraphs(p);
    model_.UpdateLineTops(firstParagraph);
    for (int i = firstParagraph; i <= lastParagraph; ++i)
        if (LineStarts(model_, i) != before[static_cast<std::size_t>(i - firstParagraph)]) {
            DropSelectionFrom(i);
            break;
        }
    FinishPrimitive(cp, co, hadCaret, true);
}

void TextEditBox::UpdateLineTops(std::optional<int> first)
{
    model_.UpdateLineTops(std::max(first.value_or(1), 1));
    PlaceCaret(caret_.paragraph, caret_.line, caret_.column);
}

void TextEditBox::UpdateVisibleRange(std::optional<int> direction) { model_.UpdateVisibleRange(direction.value_or(1) != 0); }

} // namespace ks
