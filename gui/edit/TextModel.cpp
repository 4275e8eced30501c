#include "gui/edit/TextModel.h"

#include <algorithm>

namespace ks {

namespace {

constexpr float kTolerance = 1e-7f;

int Trunc(float value) { return static_cast<int>(value); }

} // namespace

TextModel::TextModel(std::unique_ptr<CharMeasurer> measurer) : measurer_(std::move(measurer))
{
    if (!measurer_) measurer_ = std::make_unique<SizeRuleMeasurer>(12.0f);
}

void TextModel::SetMeasurer(std::unique_ptr<CharMeasurer> measurer)
{
    if (measurer) measurer_ = std::move(measurer);
}

void TextModel::Reset()
{
    paragraphs_.clear();
    EditParagraph first;
    first.height = LineHeight();
    EditLine line;
    line.height = LineHeight();
    first.lines.push_back(line);
    paragraphs_.push_back(std::move(first));
    UpdateLineTops(1);
}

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
    paragraphs_.insert(paragraphs_.begin() + (at - 1), std::move(paragraph));
    ComputeCharWidths(at);
    WrapParagraphs(at);
}

void TextModel::InsertChars(int p, int offset, const std::wstring& chars)
{
    if (!ValidParagraph(p) || chars.empty()) return;
    EditParagraph& paragraph = At(p);
    const int count = paragraph.CharCount();
    const int at = offset <= 0 ? 0 : std::min(offset, count);
    const int n = static_cast<int>(chars.size());
    paragraph.text.insert(static_cast<std::size_t>(at), chars);
    paragraph.charWidths.insert(paragraph.charWidths.begin() + at, static_cast<std::size_t>(n), 0.0f);
    ComputeCharWidths(p, at + 1, at + n);
    WrapParagraphs(p);
}

TextModel::InsertEnd TextModel::InsertSegments(int p, int offset, const std::vector<std::wstring>& segments)
{
    InsertEnd end{p, offset};
    if (!ValidParagraph(p) || segments.empty()) return end;
    const int count = Paragraph(p).CharCount();
    offset = std::clamp(offset, 0, count);
    std::wstring tail;
    std::vector<float> tailWidths;
    if (segments.size() > 1) {
        // The characters after the offset move behind the last segment, keeping their widths.
        EditParagraph& paragraph = At(p);
        tail = paragraph.text.substr(static_cast<std::size_t>(offset));
        tailWidths.assign(paragraph.charWidths.begin() + offset, paragraph.charWidths.end());
        paragraph.text.resize(static_cast<std::size_t>(offset));
        paragraph.charWidths.resize(static_cast<std::size_t>(offset));
        WrapParagraphs(p);
    }
    InsertChars(p, offset, segments[0]);
    offset += static_cast<int>(segments[0].size());
    if (segments.size() > 1) {
        // The new paragraphs are made aside and go in at once, so that a text of many lines costs
        // one move of the paragraphs behind them.
        std::vector<EditParagraph> added(segments.size() - 1);
        for (std::size_t k = 1; k < segments.size(); ++k) {
            EditParagraph& paragraph = added[k - 1];
            paragraph.text = segments[k];
            paragraph.charWidths.assign(segments[k].size(), 0.0f);
            MeasureRange(paragraph, 1, paragraph.CharCount());
            if (k + 1 == segments.size()) {
                paragraph.text += tail;
                paragraph.charWidths.insert(paragraph.charWidths.end(), tailWidths.begin(), tailWidths.end());
                offset = static_cast<int>(segments[k].size());
            }
            if (multiLine) WrapOne(paragraph);
        }
        paragraphs_.insert(paragraphs_.begin() + p, std::make_move_iterator(added.begin()),
                           std::make_move_iterator(added.end()));
        if (!multiLine) WrapParagraphs(1);
    }
    UpdateLineTops(p);
    end.paragraph = p + static_cast<int>(segments.size()) - 1;
    end.offset = offset;
    return end;
}

bool TextModel::EraseRange(int sp, int from, int ep, int to)
{
    if (!ValidParagraph(sp) || !ValidParagraph(ep) || ep < sp) return false;
    from = std::clamp(from, 0, Paragraph(sp).CharCount());
    to = std::clamp(to, 0, Paragraph(ep).CharCount());
    if (sp == ep && to <= from) return false;
    EditParagraph& first = At(sp);
    if (sp == ep) {
        first.text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
        first.charWidths.erase(first.charWidths.begin() + from, first.charWidths.begin() + to);
    } else {
        const EditParagraph& last = Paragraph(ep);
        first.text.resize(static_cast<std::size_t>(from));
        first.charWidths.resize(static_cast<std::size_t>(from));
        first.text.append(last.text, static_cast<std::size_t>(to), std::wstring::npos);
        first.charWidths.insert(first.charWidths.end(), last.charWidths.begin() + to, last.charWidths.end());
        paragraphs_.erase(paragraphs_.begin() + sp, paragraphs_.begin() + ep);
    }
    WrapParagraphs(sp);
    UpdateLineTops(sp);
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
    measurer_->Measure(paragraph.text.data() + (first - 1), static_cast<std::size_t>(last - first + 1),
                       paragraph.charWidths.data() + (first - 1));
}

void TextModel::ComputeAllCharWidths()
{
    for (int p = 1; p <= ParagraphCount(); ++p) ComputeCharWidths(p);
}

void TextModel::WrapParagraphs(int p)
{
    if (p > ParagraphCount() || p < 0) return;
    if (!multiLine) {
        if (paragraphs_.empty()) return;
        EditParagraph& paragraph = At(1);
        const int n = paragraph.CharCount();
        EditLine line;
        line.height = LineHeight();
        line.firstChar = n > 0 ? 1 : 0;
        line.lastChar = n;
        line.charCount = n;
        paragraph.lines.assign(1, line);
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
    int height = 0;
    for (std::size_t i = 0; i < paragraph.lines.size(); ++i) {
        if (i > 0) height += lineSpacing;
        height += paragraph.lines[i].height;
    }
    paragraph.height = height;
}

void TextModel::UpdateLineTops(int first)
{
    if (paragraphs_.empty()) return;
    if (!multiLine) {
        EditParagraph& paragraph = At(1);
        const int top = textRect.top + Trunc((static_cast<float>(textRect.bottom - textRect.top) - fontHeight) / 2);
        paragraph.top = top;
        for (EditLine& line : paragraph.lines) line.top = top;
        paragraph.placed = true;
        return;
    }
    first = std::max(first, 1);
    for (int p = first; p <= ParagraphCount(); ++p) {
        EditParagraph& paragraph = At(p);
        const int top = p == 1 ? textRect.top : Paragraph(p - 1).top + Paragraph(p - 1).height + paragraphSpacing;
        // Past the paragraphs an edit touched, a paragraph already in place means every later one is too.
        if (p > first && paragraph.placed && paragraph.top == top) break;
        paragraph.top = top;
        int lineTop = top;
        for (std::size_t i = 0; i < paragraph.lines.size(); ++i) {
            if (i > 0) lineTop += paragraph.lines[i - 1].height + lineSpacing;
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

RECT TextModel::LineRect(int p, int l) const
{
    RECT r{0, 0, 0, 0};
    if (!ValidLine(p, l)) return r;
    const EditParagraph& paragraph = Paragraph(p);
    const EditLine& line = paragraph.Line(l);
    int width = 0;
    for (int i = 0; i < line.charCount; ++i)
        width = Trunc(static_cast<float>(width) + paragraph.Width(line.firstChar + i));
    const int area = AreaWidth();
    const bool narrower = static_cast<float>(area - width) > kTolerance;
    if (!multiLine && textAlign == 2 && narrower)
        r.left = textRect.right - width;
    else if (!multiLine && textAlign == 1 && narrower)
        r.left = textRect.left + (area - width) / 2;
    else
        r.left = textRect.left - scrollX;
    r.right = r.left + width;
    r.top = line.top - scrollY - 1;
    r.bottom = r.top + line.height;
    return r;
}

int TextModel::LineCharPositions(int p, int l, std::vector<GlyphPoint>& points) const
{
    if (!ValidLine(p, l)) return 0;
    const RECT r = LineRect(p, l);
    const int origin = multiLine || textRect.left >= r.left ? textRect.left : r.left;
    const EditParagraph& paragraph = Paragraph(p);
    const EditLine& line = paragraph.Line(l);
    int sum = 0;
    for (int i = 0; i < line.charCount; ++i) {
        points.push_back({static_cast<float>(origin + sum - scrollX), static_cast<float>(r.bottom - 1)});
        sum = Trunc(static_cast<float>(sum) + paragraph.Width(line.firstChar + i));
    }
    return 1;
}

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

void TextModel::NoteWidth(const RECT& r)
{
    if (static_cast<float>((r.right - r.left) - maxVisibleLineWidth) > kTolerance)
        maxVisibleLineWidth = r.right - r.left;
}

bool TextModel::VisibleRangeValid() const
{
    if (paragraphs_.empty()) return firstVisible.paragraph == 0 && lastVisible.paragraph == 0;
    return ValidLine(firstVisible.paragraph, firstVisible.line) && ValidLine(lastVisible.paragraph, lastVisible.line);
}

void TextModel::UpdateVisibleRange(bool downward)
{
    maxVisibleLineWidth = 0;
    if (paragraphs_.empty()) {
        firstVisible = lastVisible = TextPosition{};
        return;
    }
    if (firstVisible.paragraph > ParagraphCount()) {
        firstVisible.paragraph = ParagraphCount();
        firstVisible.line = Paragraph(firstVisible.paragraph).LineCount();
    }
    TextPosition pos;
    if (firstVisible.paragraph < 1 || firstVisible.line < 1) {
        pos = {1, 1, 0};
        downward = true;
    } else {
        pos = {firstVisible.paragraph, std::min(firstVisible.line, Paragraph(firstVisible.paragraph).LineCount()), 0};
    }
    if (downward) {
        for (;;) {
            const RECT r = LineRect(pos.paragraph, pos.line);
            NoteWidth(r);
            if (r.bottom >= textRect.top) break;
            if (!NextLine(pos)) {
                pos = {ParagraphCount(), 1, 0};
                break;
            }
        }
    } else {
        for (;;) {
            const RECT r = LineRect(pos.paragraph, pos.line);
            NoteWidth(r);
            if (r.top <= textRect.top) break;
            if (!PreviousLine(pos)) {
                pos = {1, 1, 0};
                break;
            }
        }
    }
    firstVisible = {pos.paragraph, pos.line, 0};
    TextPosition last = firstVisible;
    for (;;) {
        if (!NextLine(last)) {
            const int p = ParagraphCount();
            lastVisible = {p, Paragraph(p).LineCount(), 0};
            return;
        }
        const RECT r = LineRect(last.paragraph, last.line);
        NoteWidth(r);
        if (r.bottom > textRect.bottom) break;
    }
    lastVisible = {last.paragraph, Paragraph(last.paragraph).LineCount(), 0};
    if (static_cast<float>(maxVisibleLineWidth - AreaWidth()) <= kTolerance) scrollX = 0;
}

// --- positions ---

int TextModel::PositionToOffset(int p, int l, int c) const
{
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

int TextModel::CharX(int p, int l, int n, bool rightEdge, int* width) const
{
    if (width) *width = 0;
    if (!ValidLine(p, l)) return 0;
    const EditParagraph& paragraph = Paragraph(p);
    const EditLine& line = paragraph.Line(l);
    if (n > line.charCount) return 0;
    n = std::max(n, 0);
    const RECT r = LineRect(p, l);
    int x = 0;
    for (int i = 1; i <= n; ++i) {
        const int m = line.firstChar + i - 1;
        if (rightEdge) {
            if (m > 0) x += Trunc(paragraph.Width(m));
        } else if (i > 1) {
            x += Trunc(paragraph.Width(m - 1));
        }
        if (i == n && width && m > 0) *width = Trunc(paragraph.Width(m));
    }
    return r.left + x;
}

int TextModel::HitTest(int x, int y, TextPosition& position)
{
    if (!VisibleRangeValid()) UpdateVisibleRange(false);
    if (paragraphs_.empty() || !VisibleRangeValid()) return -1;
    for (int p = firstVisible.paragraph; p <= lastVisible.paragraph; ++p) {
        const EditParagraph& paragraph = Paragraph(p);
        for (int l = 1; l <= paragraph.LineCount(); ++l) {
            const RECT r = LineRect(p, l);
            if (y < r.top || y > r.bottom) continue;
            const EditLine& line = paragraph.Line(l);
            int column = line.charCount;
            int right = r.left;  // the running right edge of character k
            for (int k = 1; k <= line.charCount; ++k) {
                const int w = Trunc(paragraph.Width(line.firstChar + k - 1));
                right += w;
                if (x == right) {
                    column = k;
                    break;
                }
                if (x < right) {
                    const bool leftHalf = static_cast<float>(right - x) - static_cast<float>(w) / 2 >= -kTolerance;
                    column = leftHalf ? k - 1 : k;
                    break;
                }
            }
            position = {p, l, column};
            return 0;
        }
    }
    return -1;
}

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
        caret.x = static_cast<float>(std::max<LONG>(textRect.left, r.left));
    caret.y = static_cast<float>(r.bottom) - fontHeight;
    caret.height = Trunc(fontHeight);
    return caret;
}

// --- selection geometry ---

float TextModel::SelectionStartFraction(const TextSelection& s, int p, int l) const
{
    if (s.start.paragraph == 0 || s.end.paragraph == 0) return -1;
    if (p < s.start.paragraph || p > s.end.paragraph) return -1;
    const RECT r = LineRect(p, l);
    if (p == s.start.paragraph) {
        if (l == s.start.line) {
            if (r.right == r.left) return -1;
            const int x = CharX(p, l, s.start.column, false);
            return static_cast<float>(x - r.left) / static_cast<float>(r.right - r.left);
        }
        if (s.start.paragraph == s.end.paragraph) return s.start.line < l && l <= s.end.line ? 0.0f : -1.0f;
        return l > s.start.line ? 0.0f : -1.0f;
    }
    if (p == s.end.paragraph && l > s.end.line) return -1;
    return 0;
}

float TextModel::SelectionEndFraction(const TextSelection& s, int p, int l) const
{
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
    if (s.start.paragraph == 0 || s.start.line == 0 || s.end.paragraph == 0 || s.end.line == 0) return rects;
    if (!ValidParagraph(firstVisible.paragraph) || !ValidParagraph(lastVisible.paragraph)) return rects;
    if (s.start.paragraph > lastVisible.paragraph || s.end.paragraph < firstVisible.paragraph) return rects;
    TextPosition from = s.start, to = s.end;
    if (s.start.paragraph < firstVisible.paragraph)
        from = {firstVisible.paragraph, 1, 0};
    else if (s.start.paragraph == firstVisible.paragraph && s.start.line < firstVisible.line)
        from = {firstVisible.paragraph, firstVisible.line, 0};
    if (s.end.paragraph > lastVisible.paragraph ||
        (s.end.paragraph == lastVisible.paragraph && s.end.line > lastVisible.line))
        to = {lastVisible.paragraph, lastVisible.line, Paragraph(lastVisible.paragraph).Line(lastVisible.line).charCount};
    if (!ValidLine(from.paragraph, from.line) || !ValidLine(to.paragraph, to.line)) return rects;

    auto add = [&](int p, int l, bool emptyMark) {
        const RECT r = LineRect(p, l);
        int left = r.left, right = r.right;
        const bool first = p == from.paragraph && l == from.line;
        const bool last = p == to.paragraph && l == to.line;
        if (first) left = CharX(p, l, from.column, false);
        if (last) right = CharX(p, l, to.column, true);
        float width = static_cast<float>(right - left);
        if (emptyMark && r.right == r.left) width = fontHeight / 2;
        const float height = static_cast<float>(r.bottom - r.top) + (framed ? 2.0f : 0.0f);
        rects.push_back(MakeRectF(static_cast<float>(left), static_cast<float>(r.top), width, height));
    };
    auto belowArea = [&] {
        return !rects.empty() && rects.back().y - static_cast<float>(textRect.bottom) > kTolerance;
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
