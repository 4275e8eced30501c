// The edit box's read side: counts, paragraph and line texts, the caret by offset, and search.
#include <algorithm>
#include <cwctype>

#include "gui/edit/TextEditBox.h"
#include "util/WideText.h"
#include "util/text/TextConvert.h"

namespace ks {

namespace {

std::string Narrow(const std::wstring& text) { return text.empty() ? std::string() : WideToMultiByteText(text); }

std::wstring Lowered(std::wstring text)
{
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

} // namespace

std::string TextEditBox::ParagraphsText(int n, bool upTo) const
{
    std::wstring text;
    const int first = upTo ? 1 : std::max(n, 1);
    const int last = upTo ? std::min(n, model_.ParagraphCount()) : model_.ParagraphCount();
    for (int p = first; p <= last; ++p) {
        if (p > first) text += L"\r\n";
        text += model_.Paragraph(p).text;
    }
    return Narrow(text);
}

std::string TextEditBox::ParagraphText(int p) const
{
    if (!model_.ValidParagraph(p)) return "-1";
    return Narrow(model_.Paragraph(p).text);
}

std::string TextEditBox::LineText(int p, int l) const
{
    if (!model_.ValidParagraph(p)) return std::string();
    const EditParagraph& paragraph = model_.Paragraph(p);
    if (l == 0) return Narrow(paragraph.text);
    if (!model_.ValidLine(p, l)) return std::string();
    const EditLine& line = paragraph.Line(l);
    if (line.charCount == 0) return std::string();
    return Narrow(paragraph.text.substr(static_cast<std::size_t>(line.firstChar - 1), static_cast<std::size_t>(line.charCount)));
}

int TextEditBox::LineCount(int p) const { return model_.ValidParagraph(p) ? model_.Paragraph(p).LineCount() : -1; }

int TextEditBox::LineCharCount(int p, int l) const
{
    return model_.ValidLine(p, l) ? model_.Paragraph(p).Line(l).charCount : -1;
}

int TextEditBox::GetCharCount(std::optional<int> p) const
{
    if (p) return model_.ValidParagraph(*p) ? model_.Paragraph(*p).CharCount() : 0;
    int total = 0;
    for (int i = 1; i <= model_.ParagraphCount(); ++i) total += model_.Paragraph(i).CharCount();
    return total;
}

bool TextEditBox::HasText() const
{
    for (int p = 1; p <= model_.ParagraphCount(); ++p)
        if (!model_.Paragraph(p).text.empty()) return true;
    return false;
}

void TextEditBox::SetParagraphText(int p, const std::string& text)
{
    if (!model_.ValidParagraph(p)) return;
    std::string flat;
    for (char c : text)
        if (c != '\r' && c != '\n') flat += c;
    if (inputMode_ == kEditPassword) {
        TextProperty(flat);  // the one paragraph of a password box, through its shadow
        return;
    }
    const int offset = CaretOffset();
    const bool caretHere = caret_.paragraph == p;
    model_.EraseRange(p, 0, p, model_.Paragraph(p).CharCount());
    model_.InsertChars(p, 0, AnsiToWide(flat));
    model_.WrapParagraphs(p);
    model_.UpdateLineTops(p);
    if (caretHere) model_.OffsetToPosition(p, std::min(offset, model_.Paragraph(p).CharCount()), caret_.line, caret_.column);
    selection_ = TextSelection{};
    LayoutTextArea();
    model_.UpdateVisibleRange(false);
    PlaceCaret(caret_.paragraph, caret_.line, caret_.column);
    Paint(kPaintAndPresent);
}

bool TextEditBox::GetCaretOffset(int& p, int& offset) const
{
    if (!model_.ValidLine(caret_.paragraph, caret_.line)) return false;
    p = caret_.paragraph;
    offset = CaretOffset();
    return true;
}

int TextEditBox::SetCaretOffset(int p, int offset)
{
    if (!model_.ValidParagraph(p)) return 0;
    offset = std::clamp(offset, 0, model_.Paragraph(p).CharCount());
    caret_.paragraph = p;
    caret_.line = 1;
    caret_.column = 0;
    model_.OffsetToPosition(p, offset, caret_.line, caret_.column);
    RefreshCaret();
    return 1;
}

int TextEditBox::SetCaretAtLine(int p, int l, int offset)
{
    if (!model_.ValidLine(p, l)) return 0;
    offset = std::clamp(offset, 0, model_.Paragraph(p).CharCount());
    const EditLine& line = model_.Paragraph(p).Line(l);
    const int lineStart = line.charCount > 0 ? line.firstChar - 1 : model_.PositionToOffset(p, l, 0);
    caret_ = TextPosition{p, l, std::clamp(offset - lineStart, 0, line.charCount)};
    RefreshCaret();
    return 1;
}

int TextEditBox::RefreshCaret()
{
    if (!model_.ValidLine(caret_.paragraph, caret_.line)) return 0;
    PlaceCaret(caret_.paragraph, caret_.line, caret_.column);
    if (IsFocusedControlSelf()) {
        StartCaret();
        return 1;
    }
    StopCaret();
    return 1;
}

TextPosition TextEditBox::CharPosition(int p, int k) const
{
    const EditParagraph& paragraph = model_.Paragraph(p);
    for (int l = 1; l <= paragraph.LineCount(); ++l) {
        const EditLine& line = paragraph.Line(l);
        if (line.charCount > 0 && k >= line.firstChar && k <= line.lastChar) return TextPosition{p, l, k - line.firstChar + 1};
    }
    return TextPosition{};
}

int TextEditBox::FindText(const std::string& search, bool ignoreCase)
{
    if (inputMode_ == kEditPassword || search.empty()) return 0;
    std::wstring needle = AnsiToWide(search);
    std::wstring hay = model_.JoinedText();
    if (needle.empty()) return 0;
    if (ignoreCase) {
        needle = Lowered(needle);
        hay = Lowered(hay);
    }
    const std::size_t at = hay.find(needle);
    if (at == std::wstring::npos) return 0;
    // The paragraph and offset of the match's first and last characters.
    auto locate = [&](std::size_t index, int& p, int& offset) {
        std::size_t start = 0;
        for (p = 1; p <= model_.ParagraphCount(); ++p) {
            const std::size_t length = model_.Paragraph(p).text.size();
            if (index <= start + length) break;
            start += length + 2;
        }
        p = std::min(p, model_.ParagraphCount());
        offset = static_cast<int>(index - start);
    };
    int sp = 0, so = 0, ep = 0, eo = 0;
    locate(at, sp, so);
    locate(at + needle.size(), ep, eo);
    if (so < 0 || eo < 0) return 0;  // it begins or ends between CR and LF
    // A match that starts on a line break begins with the next paragraph's first character.
    if (so >= model_.Paragraph(sp).CharCount() && sp < ep) {
        ++sp;
        so = 0;
    }
    TextSelection found;
    found.start = so < model_.Paragraph(sp).CharCount() ? CharPosition(sp, so + 1) : TextPosition{};
    found.end = eo > 0 ? CharPosition(ep, eo) : TextPosition{ep, 1, 0};
    if (eo == 0 && ep > 1) {
        // the match ends with a line break: its last character is the previous paragraph's last
        const EditParagraph& before = model_.Paragraph(ep - 1);
        found.end = before.CharCount() > 0 ? CharPosition(ep - 1, before.CharCount()) : TextPosition{};
    }
    if (found.start.paragraph < 1 || found.end.paragraph < found.start.paragraph) return 0;
    selection_ = found;
    return 1;
}

} // namespace ks
