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

constexpr std::size_t kNowhere = std::wstring::npos;

// Where the needle first occurs in the text, letter case aside when asked.
std::size_t FindIn(const std::wstring& text, const std::wstring& needle, bool ignoreCase)
{
    return ignoreCase ? Lowered(text).find(Lowered(needle)) : text.find(needle);
}

// The UTF-16 index of the character that starts at the 1-based byte position of an ANSI text
// (the position just after its end included); kNowhere outside it or inside a double-byte character.
std::size_t WideIndexOfByte(const std::string& text, int position)
{
    if (position < 1 || static_cast<std::size_t>(position) > text.size() + 1) return kNowhere;
    const std::size_t byte = static_cast<std::size_t>(position - 1);
    std::size_t i = 0, units = 0;
    while (i < byte) {
        i += IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.size() ? 2 : 1;
        ++units;
    }
    return i == byte ? units : kNowhere;
}

// The index in the model's joined text of the place at the UTF-16 index of a text standing for
// it: the same paragraph (counted by CR LF) and offset; kNowhere when the model has no such place.
std::size_t JoinedTextIndex(const TextModel& model, const std::wstring& text, std::size_t index)
{
    // the paragraph: one more than the breaks before the index; the offset: from the last of them
    int p = 1;
    std::size_t lineStart = 0;
    for (std::size_t at = text.find(L"\r\n"); at != kNowhere && at + 2 <= index; at = text.find(L"\r\n", at + 2)) {
        ++p;
        lineStart = at + 2;
    }
    if (!model.ValidParagraph(p) || index - lineStart > static_cast<std::size_t>(model.Paragraph(p).CharCount()))
        return kNowhere;
    std::size_t start = 0;
    for (int i = 1; i < p; ++i) start += model.Paragraph(i).text.size() + 2;
    return start + (index - lineStart);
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
    // room for the whole text first: a growing string would free blocks holding its start
    std::string flat;
    flat.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n') flat += c;
    if (inputMode_ == kEditPassword) {
        SetSecretText(std::move(flat));  // the one paragraph of a password box, through its shadow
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

int TextEditBox::FindText(const std::string& search, bool ignoreCase, const std::string& in, int knownPosition,
                          TextSelection* result)
{
    if (inputMode_ == kEditPassword || search.empty()) return 0;
    const std::wstring needle = AnsiToWide(search);
    const std::wstring hay = model_.JoinedText();
    if (needle.empty()) return 0;
    std::size_t at = kNowhere;
    if (in.empty() && knownPosition <= 0) {
        at = FindIn(hay, needle, ignoreCase);
    } else {
        // the place of the match in the text given (or in the box's text at a known position),
        // carried over to the box's text by paragraph and offset
        const std::string searched = in.empty() ? Narrow(hay) : in;
        const std::wstring wide = AnsiToWide(searched);
        const std::size_t index =
            knownPosition > 0 ? WideIndexOfByte(searched, knownPosition) : FindIn(wide, needle, ignoreCase);
        if (index != kNowhere && index <= wide.size()) at = JoinedTextIndex(model_, wide, index);
        // the box holds the match there, or nothing is found
        if (at != kNowhere && FindIn(hay.substr(at, needle.size()), needle, ignoreCase) != 0) at = kNowhere;
    }
    if (at == kNowhere) return 0;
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
    if (result) *result = found;
    return 1;
}

} // namespace ks
