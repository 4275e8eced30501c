/*
 * Holds the edit box's text as paragraphs, each with its characters, per-character widths and
 * wrapped lines, plus a running count of halves_ from which TextCharCount is derived. The editing
 * primitives (InsertChars, InsertSegments, EraseRange) change text and widths together, rewrap,
 * then let MendBreak act on any CR LF pair an edit brought together: multi-line it becomes a
 * paragraph split, single-line it is removed. Widths come from the CharMeasurer; each line caches
 * running right edges that KeepEdgesBefore trims before an edit and Edges refills on demand.
 * UpdateLineTops places paragraphs vertically, and UpdateVisibleRange finds the first and last
 * visible lines that HitTest and SelectionRects walk. Paragraphs and lines count from 1, and
 * offsets within a paragraph from 0.
 */
#include "gui/edit/TextModel.h"

#include <algorithm>
#include <string_view>

#include "util/WideText.h"

namespace ks {

namespace {

// Slack for float comparisons of pixel widths, so equal sums are not taken as larger.
constexpr float kTolerance = 1e-7f;

// Truncates toward zero, so running widths and edges stay whole pixels.
int Trunc(float value) { return static_cast<int>(value); }

// Halves of a code page text: a printable single-byte character two, any other byte one.
std::int64_t ByteHalves(const std::string& bytes)
{
    // Counts code page bytes: printable ASCII is two halves and any other byte one, so a two-byte
    // character also makes two halves and a tab makes one.
    std::int64_t halves = 0;
    for (const char c : bytes) halves += c >= 0x20 && c <= 0x7E ? 2 : 1;
    return halves;
}

} // namespace

EditWork& EditWorkDone()
{
    // A function-local static: one work counter shared by every caller in the program.
    static EditWork work;
    return work;
}

std::int64_t TextModel::CountHalves(const wchar_t* chars, std::size_t count)
{
    // Grows on every call, erasing included, since erasing counts the removed text too.
    EditWorkDone().charsCounted += count;
    std::int64_t halves = 0;
    std::size_t i = 0;
    while (i < count) {
        // Below 0x80 no conversion is needed; the rule matches ByteHalves.
        if (chars[i] < 0x80) {
            halves += chars[i] >= 0x20 && chars[i] <= 0x7E ? 2 : 1;
            ++i;
            continue;
        }
        // a run of other characters goes through the code page as a whole (surrogate pairs too)
        std::size_t end = i;
        while (end < count && chars[end] >= 0x80) ++end;
        halves += ByteHalves(WideToCodePage(std::wstring_view(chars + i, end - i), CP_ACP));
        i = end;
    }
    return halves;
}

// Paragraph breaks are not in halves_: each adds two halves, one character. For "ab" and "c": 4 +
// 2 halves, plus 2 for the break, gives 8, so 4.
int TextModel::TextCharCount() const
{
    const std::int64_t breaks = paragraphs_.empty() ? 0 : static_cast<std::int64_t>(paragraphs_.size() - 1);
    return static_cast<int>((halves_ + 2 * breaks) / 2);
}

// A null measurer is replaced by a size-12 SizeRuleMeasurer, and SetMeasurer ignores null, so
// measurer_ stays non-null.
TextModel::TextModel(std::unique_ptr<CharMeasurer> measurer) : measurer_(std::move(measurer))
{
    if (!measurer_) measurer_ = std::make_unique<SizeRuleMeasurer>(12.0f);
}

void TextModel::SetMeasurer(std::unique_ptr<CharMeasurer> measurer)
{
    if (measurer) measurer_ = std::move(measurer);
}

// Leaves one empty paragraph with one empty line and no halves, which is the state the box's
// primitives expect as a minimum.
void TextModel::Reset()
{
    paragraphs_.clear();
    halves_ = 0;
    EditParagraph first;
    first.height = LineHeight();
    EditLine line;
    line.height = LineHeight();
    first.lines.push_back(line);
    paragraphs_.push_back(std::move(first));
    UpdateLineTops(1);
}

// The reserve counts two extra units per paragraph, enough for the CR LF between each pair.
std::wstring TextModel::JoinedText() const
{
    std::size_t total = 0;
    for (const EditParagraph& paragraph : paragraphs_) total += paragraph.text.size() + 2;
    std::wstring text;
    text.reserve(total);
    for (std::size_t i = 0; i < paragraphs_.size(); ++i) {
        if (i > 0) text += L"\r\n";
        text += paragraphs_[i].text;
    }
    return text;
}

// --- editing primitives ---

void TextModel::InsertParagraph(const std::wstring& text, int index)
{
    // Clamps the index to 1..count+1. Widths start at zero and are measured, then the paragraph is
    // wrapped; line tops are left to the caller.
    EditParagraph paragraph;
    paragraph.text = text;
    paragraph.charWidths.assign(text.size(), 0.0f);
    int at;
    if (index > ParagraphCount())
        at = ParagraphCount() + 1;
    else if (index <= 0)
        at = 1;
    else
        at = index;
    halves_ += CountHalves(text.data(), text.size());
    paragraphs_.insert(paragraphs_.begin() + (at - 1), std::move(paragraph));
    ComputeCharWidths(at);
    WrapParagraphs(at);
}

TextModel::InsertEnd TextModel::InsertChars(int p, int offset, const std::wstring& chars)
{
    if (!ValidParagraph(p)) return InsertEnd{p, offset};
    EditParagraph& paragraph = At(p);
    const int count = paragraph.CharCount();
    const int at = offset <= 0 ? 0 : std::min(offset, count);
    if (chars.empty()) return InsertEnd{p, at};
    const int n = static_cast<int>(chars.size());
    // Done before the text moves: edges past the insert point were summed from widths that now
    // shift.
    KeepEdgesBefore(paragraph, at);
    paragraph.text.insert(static_cast<std::size_t>(at), chars);
    paragraph.charWidths.insert(paragraph.charWidths.begin() + at, static_cast<std::size_t>(n), 0.0f);
    halves_ += CountHalves(chars.data(), chars.size());
    // Only the new characters are measured, 1-based: inserting 2 at offset 3 measures characters 4
    // and 5.
    ComputeCharWidths(p, at + 1, at + n);
    WrapParagraphs(p);
    // the end's junction first: mending the start's moves what follows it
    const InsertEnd end = MendBreak(p, at + n, InsertEnd{p, at + n});
    return MendBreak(p, at, end);
}

// Checks whether a CR ends just before offset `at` and an LF starts at it, and returns `follow`
// moved to stay on the same text.
TextModel::InsertEnd TextModel::MendBreak(int p, int at, InsertEnd follow)
{
    for (;;) {
        if (!ValidParagraph(p)) return follow;
        EditParagraph& paragraph = At(p);
        const int n = paragraph.CharCount();
        // The pair needs a character on each side of `at`, so `at` must lie in 1..n-1.
        if (at < 1 || at >= n || paragraph.text[static_cast<std::size_t>(at - 1)] != L'\r' ||
            paragraph.text[static_cast<std::size_t>(at)] != L'\n')
            return follow;
        halves_ -= 2;  // a CR and an LF, a half each
        // The text after the LF becomes a new paragraph, keeping its widths. For "ab\r\ncd" at 3
        // the paragraph keeps "ab" and "cd" follows it.
        if (multiLine_) {
            EditParagraph next;
            next.text = paragraph.text.substr(static_cast<std::size_t>(at + 1));
            next.charWidths.assign(paragraph.charWidths.begin() + at + 1, paragraph.charWidths.end());
            paragraph.text.resize(static_cast<std::size_t>(at - 1));
            paragraph.charWidths.resize(static_cast<std::size_t>(at - 1));
            WrapOne(paragraph);
            WrapOne(next);
            paragraphs_.insert(paragraphs_.begin() + p, std::move(next));
            // Past the junction the place moves into the new paragraph: offset 6 in "ab\r\ncd"
            // becomes 6 - 3 - 1 = 2, the end of "cd".
            if (follow.paragraph == p && follow.offset >= at)
                follow = InsertEnd{p + 1, std::max(follow.offset - at - 1, 0)};
            else if (follow.paragraph > p)
                ++follow.paragraph;
            UpdateLineTops(p);
            return follow;  // a split joins nothing, so it makes no other break
        }
        // Single-line, the pair is removed and the check repeats one place back, because the
        // removal can join another pair. "\r\r\n\n" at 2 becomes "\r\n" and is checked again at 1.
        KeepEdgesBefore(paragraph, at - 1);
        paragraph.text.erase(static_cast<std::size_t>(at - 1), 2);
        paragraph.charWidths.erase(paragraph.charWidths.begin() + (at - 1), paragraph.charWidths.begin() + (at + 1));
        WrapParagraphs(p);
        // Places after the pair move back by its two characters; a place between CR and LF goes to
        // where the CR stood.
        if (follow.paragraph == p) {
            if (follow.offset > at)
                follow.offset -= 2;
            else if (follow.offset == at)
                follow.offset = at - 1;
        }
        --at;
    }
}

// Each segment is one paragraph's text. The first joins paragraph p at the offset, the others
// become new paragraphs, and the characters after the offset end up behind the last segment.
TextModel::InsertEnd TextModel::InsertSegments(int p, int offset, const std::vector<std::wstring>& segments)
{
    InsertEnd end{p, offset};
    if (!ValidParagraph(p) || segments.empty()) return end;
    const int count = Paragraph(p).CharCount();
    offset = std::clamp(offset, 0, count);
    if (segments.size() == 1) {
        end = InsertChars(p, offset, segments[0]);
        UpdateLineTops(p);
        return end;
    }
    // The characters after the offset move behind the last segment, keeping their widths.
    std::wstring tail;
    std::vector<float> tailWidths;
    {
        EditParagraph& paragraph = At(p);
        // The tail keeps its measured widths, so it is not measured again.
        tail = paragraph.text.substr(static_cast<std::size_t>(offset));
        tailWidths.assign(paragraph.charWidths.begin() + offset, paragraph.charWidths.end());
        // Trim the edges before the truncation, while the lines still describe the old text.
        KeepEdgesBefore(paragraph, offset);
        paragraph.text.resize(static_cast<std::size_t>(offset));
        paragraph.charWidths.resize(static_cast<std::size_t>(offset));
        WrapParagraphs(p);
    }
    // The first segment may hold a CR LF that splits the paragraph; `first` says where it ends.
    const InsertEnd first = InsertChars(p, offset, segments[0]);
    {
        // the first segment may have split its paragraph: the new ones follow where it ends
        const int after = first.paragraph;
        // The new paragraphs are made aside and go in at once, so that a text of many lines costs
        // one move of the paragraphs behind them.
        std::vector<EditParagraph> added(segments.size() - 1);
        // Each new paragraph adds its own halves and measures only its own characters; the tail's
        // widths are appended after that.
        for (std::size_t k = 1; k < segments.size(); ++k) {
            EditParagraph& paragraph = added[k - 1];
            paragraph.text = segments[k];
            paragraph.charWidths.assign(segments[k].size(), 0.0f);
            halves_ += CountHalves(segments[k].data(), segments[k].size());
            MeasureRange(paragraph, 1, paragraph.CharCount());
            if (k + 1 == segments.size()) {
                paragraph.text += tail;
                paragraph.charWidths.insert(paragraph.charWidths.end(), tailWidths.begin(), tailWidths.end());
                // The junction of the last segment and the tail, where a CR and an LF may meet.
                offset = static_cast<int>(segments[k].size());
            }
            // Single-line, the lines are built once after insertion by WrapParagraphs(1).
            if (multiLine_) WrapOne(paragraph);
        }
        paragraphs_.insert(paragraphs_.begin() + after, std::make_move_iterator(added.begin()),
                           std::make_move_iterator(added.end()));
        if (!multiLine_) WrapParagraphs(1);
        UpdateLineTops(p);
        // the last segment meets the characters that followed the offset
        const int last = after + static_cast<int>(segments.size()) - 1;
        // Mends the junction of the last segment and the tail, which may join a CR and an LF.
        end = MendBreak(last, offset, InsertEnd{last, offset});
    }
    UpdateLineTops(p);
    return end;
}

// Returns false for a bad paragraph, ep before sp, or an empty range within one paragraph; offsets
// are clamped first. The halves are subtracted while the text to be removed is still there.
bool TextModel::EraseRange(int sp, int from, int ep, int to, InsertEnd* joined)
{
    if (!ValidParagraph(sp) || !ValidParagraph(ep) || ep < sp) return false;
    from = std::clamp(from, 0, Paragraph(sp).CharCount());
    to = std::clamp(to, 0, Paragraph(ep).CharCount());
    if (sp == ep && to <= from) return false;
    EditParagraph& first = At(sp);
    KeepEdgesBefore(first, from);
    if (sp == ep) {
        halves_ -= CountHalves(first.text.data() + from, static_cast<std::size_t>(to - from));
    } else {
        halves_ -= CountHalves(first.text.data() + from, first.text.size() - static_cast<std::size_t>(from));
        for (int q = sp + 1; q < ep; ++q) halves_ -= CountHalves(Paragraph(q).text.data(), Paragraph(q).text.size());
        halves_ -= CountHalves(Paragraph(ep).text.data(), static_cast<std::size_t>(to));
    }
    if (sp == ep) {
        first.text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
        first.charWidths.erase(first.charWidths.begin() + from, first.charWidths.begin() + to);
    } else {
        // `last` is read before the erase below, which would leave the reference dangling.
        const EditParagraph& last = Paragraph(ep);
        first.text.resize(static_cast<std::size_t>(from));
        first.charWidths.resize(static_cast<std::size_t>(from));
        first.text.append(last.text, static_cast<std::size_t>(to), std::wstring::npos);
        first.charWidths.insert(first.charWidths.end(), last.charWidths.begin() + to, last.charWidths.end());
        // Removes paragraphs sp+1 through ep in 1-based terms; their breaks leave TextCharCount
        // with the paragraph count.
        paragraphs_.erase(paragraphs_.begin() + sp, paragraphs_.begin() + ep);
    }
    WrapParagraphs(sp);
    // Text before `from` and after `to` now meet and may form a CR LF; `joined` receives the
    // mended place.
    const InsertEnd met = MendBreak(sp, from, InsertEnd{sp, from});
    UpdateLineTops(sp);
    if (joined) *joined = met;
    return true;
}

// --- measuring and layout ---

int TextModel::ComputeCharWidths(int p, int first, int last)
{
    if (!ValidParagraph(p)) return 0;
    EditParagraph& paragraph = At(p);
    const int count = paragraph.CharCount();
    if (count == 0) return 0;
    if (first == 0 && last == 0) {
        first = 1;
        last = count;
    }
    MeasureRange(paragraph, first, last);
    return 1;
}

void TextModel::MeasureRange(EditParagraph& paragraph, int first, int last)
{
    first = std::max(first, 1);
    last = std::min(last, paragraph.CharCount());
    if (first > last) return;
    KeepEdgesBefore(paragraph, first - 1);  // the later ones added up the old widths
    // The measurer writes the widths of the range straight into charWidths.
    measurer_->Measure(paragraph.text.data() + (first - 1), static_cast<std::size_t>(last - first + 1),
                       paragraph.charWidths.data() + (first - 1));
}

void TextModel::ComputeAllCharWidths()
{
    for (int p = 1; p <= ParagraphCount(); ++p) ComputeCharWidths(p);
}

// p 0 wraps every paragraph and any other valid p one; out-of-range p does nothing. Single-line
// mode ignores p and rebuilds paragraph 1 as one line.
void TextModel::WrapParagraphs(int p)
{
    if (p > ParagraphCount() || p < 0) return;
    if (!multiLine_) {
        if (paragraphs_.empty()) return;
        EditParagraph& paragraph = At(1);
        const int n = paragraph.CharCount();
        EditLine line;
        line.height = LineHeight();
        // firstChar 0 marks an empty line; PositionToOffset and KeepEdgesBefore test for it.
        line.firstChar = n > 0 ? 1 : 0;
        line.lastChar = n;
        line.charCount = n;
        // the edges the edit left valid stay: the line still starts at the first character
        if (!paragraph.lines.empty() && n > 0) line.edges = std::move(paragraph.lines.front().edges);
        paragraph.lines.assign(1, std::move(line));
        paragraph.height = LineHeight();
        paragraph.placed = false;
        return;
    }
    if (p == 0) {
        for (EditParagraph& paragraph : paragraphs_) WrapOne(paragraph);
    } else {
        WrapOne(At(p));
    }
}

// Greedy wrap: widths are added, truncated after each step, and a line closes just before the
// character that would pass AreaWidth. Clearing `placed` makes UpdateLineTops place this paragraph
// again.
void TextModel::WrapOne(EditParagraph& paragraph)
{
    paragraph.placed = false;
    paragraph.lines.clear();
    const int n = paragraph.CharCount();
    if (n == 0) {
        EditLine line;
        line.height = LineHeight();
        paragraph.lines.push_back(line);
        paragraph.height = line.height;
        return;
    }
    const float area = static_cast<float>(AreaWidth());
    auto addLine = [&](int first, int last) {
        EditLine line;
        line.height = LineHeight();
        line.firstChar = first;
        line.lastChar = last;
        line.charCount = last - first + 1;
        paragraph.lines.push_back(line);
    };
    int running = 0;
    int previousLast = 0;
    for (int i = 1; i <= n; ++i) {
        const float width = paragraph.Width(i);
        running = Trunc(static_cast<float>(running) + width);
        if (static_cast<float>(running) - area > kTolerance) {
            running -= Trunc(width);
            if (i == previousLast + 1) {
                // A character wider than the area gets a line of its own.
                addLine(i, i);
                previousLast = i;
                running = 0;
            } else {
                addLine(previousLast + 1, i - 1);
                previousLast = i - 1;
                running = Trunc(width);  // the character that did not fit opens the next line
            }
        }
    }
    if (previousLast < n) addLine(previousLast + 1, n);
    // Line heights plus lineSpacing_ between them: three lines of 16 with spacing 2 give 52.
    int height = 0;
    for (std::size_t i = 0; i < paragraph.lines.size(); ++i) {
        if (i > 0) height += lineSpacing_;
        height += paragraph.lines[i].height;
    }
    paragraph.height = height;
}

void TextModel::UpdateLineTops(int first)
{
    if (paragraphs_.empty()) return;
    // Single-line centres the one line: a rect 30 high and font height 16 put it at top + 7.
    if (!multiLine_) {
        EditParagraph& paragraph = At(1);
        const int top = textRect_.top + Trunc((static_cast<float>(textRect_.bottom - textRect_.top) - fontHeight_) / 2);
        paragraph.top = top;
        for (EditLine& line : paragraph.lines) line.top = top;
        paragraph.placed = true;
        return;
    }
    first = std::max(first, 1);
    for (int p = first; p <= ParagraphCount(); ++p) {
        EditParagraph& paragraph = At(p);
        // The first paragraph starts at the rect's top; each later one below the previous one's
        // height plus paragraphSpacing_.
        const int top = p == 1 ? textRect_.top : Paragraph(p - 1).top + Paragraph(p - 1).height + paragraphSpacing_;
        // Past the paragraphs an edit touched, a paragraph already in place means every later one is too.
        if (p > first && paragraph.placed && paragraph.top == top) break;
        paragraph.top = top;
        int lineTop = top;
        for (std::size_t i = 0; i < paragraph.lines.size(); ++i) {
            // Each line sits below the previous one's height plus lineSpacing_.
            if (i > 0) lineTop += paragraph.lines[i - 1].height + lineSpacing_;
            paragraph.lines[i].top = lineTop;
        }
        paragraph.placed = true;
    }
}

int TextModel::DocumentBottom() const
{
    if (paragraphs_.empty()) return 0;
    const EditParagraph& last = paragraphs_.back();
    return last.top + last.height;
}

// Single-line, a line narrower than the area is right-aligned for textAlign_ 2 and centred for 1
// (area 200, width 120: left + 40); otherwise it starts at the rect's left shifted by the scroll.
RECT TextModel::LineRect(int p, int l) const
{
    RECT r{0, 0, 0, 0};
    if (!ValidLine(p, l)) return r;
    const EditParagraph& paragraph = Paragraph(p);
    const EditLine& line = paragraph.Line(l);
    const std::vector<int>& edges = Edges(paragraph, line);
    const int width = edges.empty() ? 0 : edges.back();
    const int area = AreaWidth();
    const bool narrower = static_cast<float>(area - width) > kTolerance;
    if (!multiLine_ && textAlign_ == 2 && narrower)
        r.left = textRect_.right - width;
    else if (!multiLine_ && textAlign_ == 1 && narrower)
        r.left = textRect_.left + (area - width) / 2;
    else
        r.left = textRect_.left - scrollX_;
    r.right = r.left + width;
    // The top is one pixel above the line's top after vertical scroll.
    r.top = line.top - scrollY_ - 1;
    r.bottom = r.top + line.height;
    return r;
}

// Running right edges of the line's characters, cached in the line. Entries a trim left valid are
// kept and the rest are summed on: widths 7.6 and 7.6 give edges 7 and 14.
const std::vector<int>& TextModel::Edges(const EditParagraph& paragraph, const EditLine& line) const
{
    // the edges held are right for the characters they cover: add up the rest
    const std::size_t have = std::min(line.edges.size(), static_cast<std::size_t>(line.charCount));
    line.edges.resize(static_cast<std::size_t>(line.charCount));
    int sum = have > 0 ? line.edges[have - 1] : 0;
    for (std::size_t i = have; i < line.edges.size(); ++i) {
        sum = Trunc(static_cast<float>(sum) + paragraph.Width(line.firstChar + static_cast<int>(i)));
        line.edges[i] = sum;
    }
    return line.edges;
}

// For each line keeps the edges of characters before the paragraph offset: a line starting at
// character 11 keeps 4 for offset 15; later lines and empty ones keep none.
void TextModel::KeepEdgesBefore(EditParagraph& paragraph, int offset)
{
    for (EditLine& line : paragraph.lines) {
        const int keep = line.firstChar > 0 ? std::max(offset - (line.firstChar - 1), 0) : 0;
        if (static_cast<int>(line.edges.size()) > keep) line.edges.resize(static_cast<std::size_t>(keep));
    }
}

// Multi-line text starts at the rect's left; single-line at the later of that and an aligned
// line's left.
int TextModel::GlyphOrigin(int p, int l) const
{
    const RECT r = LineRect(p, l);
    return multiLine_ || textRect_.left >= r.left ? textRect_.left : r.left;
}

// Appends each character's left edge from first to last on the line bottom's row, after horizontal
// scroll, and counts them in the shared work counter.
int TextModel::LineCharPositions(int p, int l, std::vector<GlyphPoint>& points, int first, int last) const
{
    if (!ValidLine(p, l)) return 0;
    const RECT r = LineRect(p, l);
    const int origin = GlyphOrigin(p, l);
    const EditParagraph& paragraph = Paragraph(p);
    const EditLine& line = paragraph.Line(l);
    const std::vector<int>& edges = Edges(paragraph, line);
    first = std::max(first, 1);
    last = std::min(last, line.charCount);
    for (int k = first; k <= last; ++k) {
        const int sum = k > 1 ? edges[static_cast<std::size_t>(k - 2)] : 0;
        points.push_back({static_cast<float>(origin + sum - scrollX_), static_cast<float>(r.bottom - 1)});
    }
    if (last >= first) EditWorkDone().glyphsPositioned += static_cast<std::uint64_t>(last - first + 1);
    return 1;
}

// first 1 and last 0 mean no character. The range found is widened by one each side: edges 10, 20,
// 30, 40 from origin 0 and left 15, right 25 give 2..3, widened to 1..4.
void TextModel::CharsReaching(int p, int l, int left, int right, int& first, int& last) const
{
    first = 1;
    last = 0;
    if (!ValidLine(p, l)) return;
    const EditParagraph& paragraph = Paragraph(p);
    const EditLine& line = paragraph.Line(l);
    if (line.charCount == 0) return;
    const std::vector<int>& edges = Edges(paragraph, line);
    const int origin = GlyphOrigin(p, l) - scrollX_;
    if (origin > right) return;
    // the first character whose right edge reaches left, the last whose left edge is not past right
    first = static_cast<int>(std::lower_bound(edges.begin(), edges.end(), left - origin) - edges.begin()) + 1;
    last = static_cast<int>(std::upper_bound(edges.begin(), edges.end(), right - origin) - edges.begin()) + 1;
    // No edge reaches `left`, so every character lies before the span.
    if (first > line.charCount) return void(last = 0);
    first = std::max(first - 1, 1);
    last = std::min(last + 1, line.charCount);
}

// Steps to the next line, across paragraphs; false at the last line, leaving pos as it was.
bool TextModel::NextLine(TextPosition& pos) const
{
    if (pos.line < Paragraph(pos.paragraph).LineCount()) {
        ++pos.line;
        return true;
    }
    if (pos.paragraph < ParagraphCount()) {
        ++pos.paragraph;
        pos.line = 1;
        return true;
    }
    return false;
}

bool TextModel::PreviousLine(TextPosition& pos) const
{
    if (pos.line > 1) {
        --pos.line;
        return true;
    }
    if (pos.paragraph > 1) {
        --pos.paragraph;
        pos.line = Paragraph(pos.paragraph).LineCount();
        return true;
    }
    return false;
}

// Keeps the widest line rect seen since UpdateVisibleRange reset it.
void TextModel::NoteWidth(const RECT& r)
{
    if (static_cast<float>((r.right - r.left) - maxVisibleLineWidth_) > kTolerance)
        maxVisibleLineWidth_ = r.right - r.left;
}

bool TextModel::VisibleRangeValid() const
{
    if (paragraphs_.empty()) return firstVisible_.paragraph == 0 && lastVisible_.paragraph == 0;
    return ValidLine(firstVisible_.paragraph, firstVisible_.line) && ValidLine(lastVisible_.paragraph, lastVisible_.line);
}

// From the current first visible line it walks down until a line's bottom reaches the rect's top,
// or up until a line's top is at or above it. It then walks on until a bottom passes the rect's
// bottom, noting line widths on the way.
void TextModel::UpdateVisibleRange(bool downward)
{
    maxVisibleLineWidth_ = 0;
    if (paragraphs_.empty()) {
        firstVisible_ = lastVisible_ = TextPosition{};
        return;
    }
    // After paragraphs were removed the old first line may be gone: start from the last paragraph.
    if (firstVisible_.paragraph > ParagraphCount()) {
        firstVisible_.paragraph = ParagraphCount();
        firstVisible_.line = Paragraph(firstVisible_.paragraph).LineCount();
    }
    TextPosition pos;
    // With no first line recorded, the walk starts at the top and goes down.
    if (firstVisible_.paragraph < 1 || firstVisible_.line < 1) {
        pos = {1, 1, 0};
        downward = true;
    } else {
        pos = {firstVisible_.paragraph, std::min(firstVisible_.line, Paragraph(firstVisible_.paragraph).LineCount()), 0};
    }
    if (downward) {
        for (;;) {
            const RECT r = LineRect(pos.paragraph, pos.line);
            NoteWidth(r);
            if (r.bottom >= textRect_.top) break;
            if (!NextLine(pos)) {
                pos = {ParagraphCount(), 1, 0};
                break;
            }
        }
    } else {
        for (;;) {
            const RECT r = LineRect(pos.paragraph, pos.line);
            NoteWidth(r);
            if (r.top <= textRect_.top) break;
            if (!PreviousLine(pos)) {
                pos = {1, 1, 0};
                break;
            }
        }
    }
    firstVisible_ = {pos.paragraph, pos.line, 0};
    TextPosition last = firstVisible_;
    for (;;) {
        if (!NextLine(last)) {
            const int p = ParagraphCount();
            lastVisible_ = {p, Paragraph(p).LineCount(), 0};
            return;
        }
        const RECT r = LineRect(last.paragraph, last.line);
        NoteWidth(r);
        if (r.bottom > textRect_.bottom) break;
    }
    // The last visible place takes the whole paragraph of the line that crossed the bottom.
    lastVisible_ = {last.paragraph, Paragraph(last.paragraph).LineCount(), 0};
    // When every visible line fits the area, horizontal scroll returns to 0; this is skipped when
    // the walk ran out of lines.
    if (static_cast<float>(maxVisibleLineWidth_ - AreaWidth()) <= kTolerance) scrollX_ = 0;
}

// --- positions ---

int TextModel::PositionToOffset(int p, int l, int c) const
{
    // The offset of column c on line l: a line starting at character 11 with column 3 gives 13. An
    // empty line gives c itself; the result is clamped to CharCount.
    if (!ValidLine(p, l)) return -1;
    const EditParagraph& paragraph = Paragraph(p);
    const int first = paragraph.Line(l).firstChar;
    const int offset = first > 0 ? first + c - 1 : c;
    return std::min(offset, paragraph.CharCount());
}

int TextModel::OffsetToPosition(int p, int offset, int& line, int& column) const
{
    if (!ValidParagraph(p)) return 0;
    const EditParagraph& paragraph = Paragraph(p);
    offset = std::min(offset, paragraph.CharCount());
    for (int l = 1; l <= paragraph.LineCount(); ++l) {
        const EditLine& candidate = paragraph.Line(l);
        if (candidate.firstChar <= offset && offset <= candidate.lastChar) {
            line = l;
            column = candidate.firstChar > 0 ? offset - candidate.firstChar + 1 : offset - candidate.firstChar;
            return 1;
        }
    }
    line = 1;
    column = 0;
    return 0;
}

// The x of the left or right edge of the nth character; n 0 or an empty line gives the line's
// left, n past the line gives 0. `width` gets the truncated width of that character.
int TextModel::CharX(int p, int l, int n, bool rightEdge, int* width) const
{
    if (width) *width = 0;
    if (!ValidLine(p, l)) return 0;
    const EditParagraph& paragraph = Paragraph(p);
    const EditLine& line = paragraph.Line(l);
    if (n > line.charCount) return 0;
    n = std::max(n, 0);
    const RECT r = LineRect(p, l);
    if (n == 0 || line.charCount == 0) return r.left;
    const std::vector<int>& edges = Edges(paragraph, line);
    const int before = n > 1 ? edges[static_cast<std::size_t>(n - 2)] : 0;
    if (width) *width = Trunc(paragraph.Width(line.firstChar + n - 1));
    return r.left + (rightEdge ? edges[static_cast<std::size_t>(n - 1)] : before);
}

// Searches the visible paragraphs for the line whose rect holds y. Returns 0 with the position
// set, or -1 when no visible line holds y.
int TextModel::HitTest(int x, int y, TextPosition& position)
{
    if (!VisibleRangeValid()) UpdateVisibleRange(false);
    if (paragraphs_.empty() || !VisibleRangeValid()) return -1;
    for (int p = firstVisible_.paragraph; p <= lastVisible_.paragraph; ++p) {
        const EditParagraph& paragraph = Paragraph(p);
        for (int l = 1; l <= paragraph.LineCount(); ++l) {
            const RECT r = LineRect(p, l);
            if (y < r.top || y > r.bottom) continue;
            const EditLine& line = paragraph.Line(l);
            const std::vector<int>& edges = Edges(paragraph, line);
            int column = line.charCount;
            // the first character whose right edge is not left of x
            const int k = static_cast<int>(std::lower_bound(edges.begin(), edges.end(), x - r.left) - edges.begin()) + 1;
            // With edges 10, 20 from left 0, x 13 has k 2, right 20, width 10; 7 - 5 is not
            // negative, so the caret goes before it, column 1. At x 17 it goes after, column 2. x
            // past every edge keeps the line's end.
            if (k <= line.charCount) {
                const int right = r.left + edges[static_cast<std::size_t>(k - 1)];
                const int w = edges[static_cast<std::size_t>(k - 1)] - (k > 1 ? edges[static_cast<std::size_t>(k - 2)] : 0);
                if (x == right) {
                    column = k;
                } else {
                    const bool leftHalf = static_cast<float>(right - x) - static_cast<float>(w) / 2 >= -kTolerance;
                    column = leftHalf ? k - 1 : k;
                }
            }
            position = {p, l, column};
            return 0;
        }
    }
    return -1;
}

// Clamps the line, then the column; at offset 0 the caret stands at the later of the text's left
// and the line's left, otherwise at the right edge of the column-th character, its top a font
// height above the line's bottom.
CaretPlacement TextModel::PlaceCaret(int p, int l, int c) const
{
    CaretPlacement caret;
    if (!ValidParagraph(p)) return caret;
    const EditParagraph& paragraph = Paragraph(p);
    if (l > paragraph.LineCount()) {
        l = paragraph.LineCount();
        c = paragraph.Line(l).charCount;
    } else if (l < 1) {
        l = 1;
        c = 0;
    }
    c = std::min(c, paragraph.Line(l).charCount);
    const RECT r = LineRect(p, l);
    if (PositionToOffset(p, l, c) != 0)
        caret.x = static_cast<float>(CharX(p, l, c, true));
    else
        caret.x = static_cast<float>(std::max<LONG>(textRect_.left, r.left));
    caret.y = static_cast<float>(r.bottom) - fontHeight_;
    caret.height = Trunc(fontHeight_);
    return caret;
}

// --- selection geometry ---

float TextModel::SelectionStartFraction(const TextSelection& s, int p, int l) const
{
    // The fraction of line l's width where the selection starts: 0 for lines wholly inside it, -1
    // for lines outside it or an empty start line.
    if (s.start.paragraph == 0 || s.end.paragraph == 0) return -1;
    if (p < s.start.paragraph || p > s.end.paragraph) return -1;
    const RECT r = LineRect(p, l);
    if (p == s.start.paragraph) {
        if (l == s.start.line) {
            if (r.right == r.left) return -1;
            const int x = CharX(p, l, s.start.column, false);
            return static_cast<float>(x - r.left) / static_cast<float>(r.right - r.left);
        }
        // Within one paragraph only lines after the start line up to the end line start at 0.
        if (s.start.paragraph == s.end.paragraph) return s.start.line < l && l <= s.end.line ? 0.0f : -1.0f;
        return l > s.start.line ? 0.0f : -1.0f;
    }
    if (p == s.end.paragraph && l > s.end.line) return -1;
    return 0;
}

float TextModel::SelectionEndFraction(const TextSelection& s, int p, int l) const
{
    // The fraction where the selection ends on line l: 1 for lines it runs past, -1 outside it or
    // on an empty end line.
    if (s.start.paragraph == 0 || s.end.paragraph == 0) return -1;
    if (p < s.start.paragraph || p > s.end.paragraph) return -1;
    const RECT r = LineRect(p, l);
    if (p == s.end.paragraph) {
        if (l == s.end.line) {
            if (r.right == r.left) return -1;
            const int x = CharX(p, l, s.end.column, true);
            return static_cast<float>(x - r.left) / static_cast<float>(r.right - r.left);
        }
        if (s.start.paragraph == s.end.paragraph) return s.start.line <= l && l < s.end.line ? 1.0f : -1.0f;
        return l < s.end.line ? 1.0f : -1.0f;
    }
    return 1;
}

std::vector<RectF32> TextModel::SelectionRects(const TextSelection& s, bool framed) const
{
    std::vector<RectF32> rects;
    // The selection is clipped to the visible lines: a start above them moves to their first line,
    // an end below them to the end of their last.
    if (s.start.paragraph == 0 || s.start.line == 0 || s.end.paragraph == 0 || s.end.line == 0) return rects;
    if (!ValidParagraph(firstVisible_.paragraph) || !ValidParagraph(lastVisible_.paragraph)) return rects;
    if (s.start.paragraph > lastVisible_.paragraph || s.end.paragraph < firstVisible_.paragraph) return rects;
    TextPosition from = s.start, to = s.end;
    if (s.start.paragraph < firstVisible_.paragraph)
        from = {firstVisible_.paragraph, 1, 0};
    else if (s.start.paragraph == firstVisible_.paragraph && s.start.line < firstVisible_.line)
        from = {firstVisible_.paragraph, firstVisible_.line, 0};
    if (s.end.paragraph > lastVisible_.paragraph ||
        (s.end.paragraph == lastVisible_.paragraph && s.end.line > lastVisible_.line))
        to = {lastVisible_.paragraph, lastVisible_.line, Paragraph(lastVisible_.paragraph).Line(lastVisible_.line).charCount};
    if (!ValidLine(from.paragraph, from.line) || !ValidLine(to.paragraph, to.line)) return rects;

    auto add = [&](int p, int l, bool emptyMark) {
        const RECT r = LineRect(p, l);
        int left = r.left, right = r.right;
        const bool first = p == from.paragraph && l == from.line;
        const bool last = p == to.paragraph && l == to.line;
        if (first) left = CharX(p, l, from.column, false);
        if (last) right = CharX(p, l, to.column, true);
        float width = static_cast<float>(right - left);
        // An empty line inside the selection gets a mark half a font height wide so the break
        // shows as selected.
        if (emptyMark && r.right == r.left) width = fontHeight_ / 2;
        // A framed selection is two pixels taller than the line.
        const float height = static_cast<float>(r.bottom - r.top) + (framed ? 2.0f : 0.0f);
        rects.push_back(MakeRectF(static_cast<float>(left), static_cast<float>(r.top), width, height));
    };
    auto belowArea = [&] {
        // Lines are added paragraph by paragraph and stop once a rect starts below the text area.
        return !rects.empty() && rects.back().y - static_cast<float>(textRect_.bottom) > kTolerance;
    };
    if (from.paragraph == to.paragraph) {
        for (int l = from.line; l <= to.line; ++l) add(from.paragraph, l, false);
        return rects;
    }
    for (int l = from.line; l <= Paragraph(from.paragraph).LineCount(); ++l) add(from.paragraph, l, false);
    if (belowArea()) return rects;
    for (int p = from.paragraph + 1; p < to.paragraph; ++p) {
        for (int l = 1; l <= Paragraph(p).LineCount(); ++l) add(p, l, true);
        if (belowArea()) return rects;
    }
    for (int l = 1; l <= to.line; ++l) add(to.paragraph, l, false);
    return rects;
}

} // namespace ks
