// The edit box's own methods by number, as callers outside C++ reach them through
// GetControlMethodThunk. Each entry is a method routine (gui/control/MethodRoutine.h: texts,
// optional values as (value, given), out values by address, byte sets and records by address,
// float answers as bits, a call with fewer arguments than the method reads refused), with what
// is the box's own:
// - a position comes as its paragraph, line and column, a selection as its two positions;
// - the options of creating come as their (value, given) pairs after the owner;
// - a text answered is the box's text reply (the one the get-text code answers with), valid
//   until the box hands out the next text or is reset.
// The adapters below are the methods whose argument shape differs from the member's: a flag or
// count passed as (value, given) with a default the member does not have, members of the text
// model, and answers written into several of the caller's variables.
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "gui/control/MethodRoutine.h"
#include "gui/draw/Graphics.h"
#include "gui/edit/TextEditBox.h"
#include "util/text/TextConvert.h"

namespace ks {

template <> struct MethodReplies<TextEditBox> {
    static std::int32_t Keep(TextEditBox& box, std::string text) { return box.ReplyText(std::move(text)); }
};

template <> struct MethodFields<TextPosition> {
    static void Read(TextPosition& p, MethodArgs& a)
    {
        ReadFields<&TextPosition::paragraph, &TextPosition::line, &TextPosition::column>(p, a);
    }
};

template <> struct MethodFields<TextSelection> {
    static void Read(TextSelection& s, MethodArgs& a) { ReadFields<&TextSelection::start, &TextSelection::end>(s, a); }
};

template <> struct MethodFields<TextEditBoxOptions> {
    using O = TextEditBoxOptions;
    static void Read(O& o, MethodArgs& a)
    {
        ReadFieldPairs<&O::container, &O::x, &O::y, &O::width, &O::height, &O::text, &O::backColor, &O::foreColor,
                       &O::framed, &O::frameColor, &O::skin, &O::inputMode, &O::selectionColor, &O::selectionAlpha,
                       &O::multiLine, &O::spacing, &O::textAlign, &O::verticalBar, &O::barColor, &O::barRounded,
                       &O::barWidth, &O::barArrows, &O::caretColor, &O::caretAlpha, &O::passwordChar, &O::maxLength,
                       &O::paddingLeft, &O::paddingTop, &O::disabledTextColor, &O::disabledTextAlpha>(o, a);
    }
};

namespace {

using Box = TextEditBox;
template <auto F> constexpr ThunkRoutine kEditRoutine = kMethodRoutine<TextEditBox, F>;

void Out(std::int32_t* variable, std::int32_t value)
{
    if (variable) *variable = value;
}

float MeasureTextWidth(Box& b, const std::wstring& text, std::optional<Graphics*> graphics,
                       std::optional<GpStringFormat*> format, std::optional<GpFont*> font)
{
    return b.MeasureTextWidth(text, graphics.value_or(nullptr), format.value_or(nullptr), font.value_or(nullptr));
}

// (paragraph, line, address of room for the line's glyph origins as float pairs x, y)
bool GetLineCharPositions(Box& b, int p, int l, GlyphPoint* out)
{
    std::vector<GlyphPoint> points;
    if (!b.Model().LineCharPositions(p, l, points)) return false;
    if (out && !points.empty()) std::memcpy(out, points.data(), points.size() * sizeof(GlyphPoint));
    return true;
}

// (paragraph, line, address of a RECT the line's rectangle is written to): the address
std::int32_t GetLineRect(Box& b, int p, int l, RECT* out)
{
    if (!out) return 0;
    *out = b.Model().LineRect(p, l);
    return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(out));
}

int PositionToOffset(Box& b, int p, int l, int column) { return b.Model().PositionToOffset(p, l, column); }

// (paragraph, offset, out line, out column): written for a paragraph of the text
int OffsetToPosition(Box& b, int p, int offset, std::int32_t* lineOut, std::int32_t* columnOut)
{
    int line = 0, column = 0;
    const int found = b.Model().OffsetToPosition(p, offset, line, column);
    if (b.Model().ValidParagraph(p)) {
        Out(lineOut, line);
        Out(columnOut, column);
    }
    return found;
}

// The text's UTF-16 units, two zero bytes after them.
std::string TextToWideBytes(Box&, const std::string& text)
{
    const std::vector<std::uint8_t> wide = AnsiToWideBytes(text);  // ends in its zero unit
    return std::string(wide.begin(), wide.end() - 1);               // the reply's own zero makes the second
}

int GetParagraphLineCount(Box& b, int p) { return b.Model().ParagraphLineCount(p); }
void DeleteSelection(Box& b, std::optional<bool> repaint) { b.DeleteSelection(repaint.value_or(false)); }
int CaretLeft(Box& b, std::optional<bool> crossAtZero) { return b.CaretLeft(crossAtZero.value_or(false)); }
int CaretRight(Box& b, std::optional<int> columns) { return b.CaretRight(columns.value_or(1)); }
void Paint(Box& b, std::int32_t code) { b.Paint(code); }

float SelectionStartFraction(Box& b, int p, int l) { return b.Model().SelectionStartFraction(b.Selection(), p, l); }
float SelectionEndFraction(Box& b, int p, int l) { return b.Model().SelectionEndFraction(b.Selection(), p, l); }

// (paragraph, line, count, right edge flag, out width)
int CharX(Box& b, int p, int l, int count, bool rightEdge, std::int32_t* widthOut)
{
    int width = 0;
    const int x = b.Model().CharX(p, l, count, rightEdge, &width);
    Out(widthOut, width);
    return x;
}

void DeleteChars(Box& b, int p, int first, int last, std::optional<bool> relayout, std::optional<bool> firstInclusive)
{
    b.DeleteChars(p, first, last, relayout.value_or(true), firstInclusive.value_or(true));
}

void DeleteParagraphs(Box& b, int first, std::optional<int> last, std::optional<bool> updateTops,
                      std::optional<bool> join)
{
    b.DeleteParagraphs(first, last, updateTops.value_or(true), join.value_or(false));
}

// (x, y, out paragraph, out line, out column): written when the point is in the text
int HitTest(Box& b, int x, int y, std::int32_t* paragraph, std::int32_t* line, std::int32_t* column)
{
    TextPosition at;
    const int found = b.HitTest(x, y, at);
    if (found == 0) {
        Out(paragraph, at.paragraph);
        Out(line, at.line);
        Out(column, at.column);
    }
    return found;
}

// (text and its set flag, repaint: value and given)
std::string Text(Box& b, std::optional<std::string> value, std::optional<bool> repaint)
{
    return b.TextProperty(std::move(value), repaint.value_or(true));
}

std::string GetParagraphsText(Box& b, int n, std::optional<bool> upTo)
{
    return b.ParagraphsText(n, upTo.value_or(false));
}

void SetSelectionColors(Box& b, std::optional<std::int32_t> fillColor, std::optional<std::int32_t> fillAlpha,
                        std::optional<std::int32_t> textColor, std::optional<std::int32_t> textAlpha,
                        std::optional<bool> repaint)
{
    b.SetSelectionColors(fillColor, fillAlpha, textColor, textAlpha, repaint.value_or(false));
}

// (out maximum, out position, out small step, out large step, out wheel step): the wheel step
std::int32_t GetBarValues(Box& b, std::int32_t* maximum, std::int32_t* position, std::int32_t* smallStep,
                          std::int32_t* largeStep, std::int32_t* wheelStep)
{
    const EditBarValues v = b.GetBarValues();
    Out(maximum, v.maximum);
    Out(position, v.position);
    Out(smallStep, v.smallStep);
    Out(largeStep, v.largeStep);
    Out(wheelStep, v.wheelStep);
    return v.wheelStep;
}

// (text searched in: value and given, search text, ignore case: value and given, known position:
// value and given, address of six ints for the match's start and end positions or 0)
int FindText(Box& b, const std::optional<std::string>& in, const std::string& search, std::optional<bool> ignoreCase,
             std::optional<int> known, std::int32_t* positions)
{
    TextSelection found;
    const std::string whole;  // not given: the box's own text
    const int result = b.FindText(search, ignoreCase.value_or(false), in ? *in : whole, known.value_or(0), &found);
    if (result && positions) {
        const std::int32_t six[6] = {found.start.paragraph, found.start.line, found.start.column,
                                     found.end.paragraph,   found.end.line,   found.end.column};
        std::memcpy(positions, six, sizeof(six));
    }
    return result;
}

// The table: method n is kRoutines[n - 1].
constexpr ThunkRoutine kRoutines[] = {
    kEditRoutine<&Box::OnVerticalBarChanged>,  // 1
    kEditRoutine<&Box::OnSpinChanged>,
    kEditRoutine<&Box::SetScrollX>,
    kEditRoutine<&Box::Create>,
    kEditRoutine<&MeasureTextWidth>,  // 5
    kEditRoutine<&GetLineCharPositions>,
    kEditRoutine<&Box::ComputeCharWidths>,
    kEditRoutine<&Box::UpdateVisibleRange>,
    kEditRoutine<&GetLineRect>,
    kEditRoutine<&Box::WrapParagraphs>,  // 10
    kEditRoutine<&Box::UpdateLineTops>,
    kEditRoutine<&Box::InsertParagraph>,
    kEditRoutine<&Box::InsertChars>,
    kEditRoutine<&Box::AppendToParagraph>,
    kMissingMethod,  // 15: the password shadow's insert and delete change the real characters alone;
    kMissingMethod,  //     only the box's own edits, which change the mask with them, may call them
    kEditRoutine<&Box::InsertText>,
    kEditRoutine<&PositionToOffset>,
    kEditRoutine<&OffsetToPosition>,
    kEditRoutine<&TextToWideBytes>,  // 20
    kEditRoutine<&GetParagraphLineCount>,
    kEditRoutine<&Box::ScrollIntoView>,
    kEditRoutine<&Box::OnMouseDrag>,
    kEditRoutine<&Box::SelectFromCaretTo>,
    kEditRoutine<&Box::SelectFromAnchorTo>,  // 25
    kEditRoutine<&Box::OnChar>,
    kEditRoutine<&Box::OnKeyDown>,
    kEditRoutine<&DeleteSelection>,
    kEditRoutine<&Box::ClearSelection>,
    kEditRoutine<&CaretLeft>,  // 30
    kEditRoutine<&CaretRight>,
    kEditRoutine<&Box::CaretUp>,
    kEditRoutine<&Box::CaretDown>,
    kEditRoutine<&Box::DrawCaret>,
    kEditRoutine<&Box::StartCaret>,  // 35
    kEditRoutine<&Box::StopCaret>,
    kEditRoutine<&Paint>,
    kEditRoutine<&Box::DrawParagraph>,
    kEditRoutine<&Box::DrawLine>,
    kEditRoutine<&SelectionStartFraction>,  // 40
    kEditRoutine<&SelectionEndFraction>,
    kEditRoutine<&CharX>,
    kEditRoutine<&Box::LayoutTextArea>,
    kEditRoutine<&Box::EmptyMethod>,
    kEditRoutine<&DeleteChars>,  // 45
    kEditRoutine<&DeleteParagraphs>,
    kEditRoutine<&Box::DeleteRange>,
    kEditRoutine<&HitTest>,
    kEditRoutine<&Box::PlaceCaret>,
    kEditRoutine<&Box::GetSelectionRegion>,  // 50
    kEditRoutine<&Box::Relayout>,
    kEditRoutine<&Box::ParagraphCount>,
    kEditRoutine<&Box::SelectAll>,
    kEditRoutine<&Text>,
    kEditRoutine<&GetParagraphsText>,  // 55
    kEditRoutine<&Box::InputModeProperty>,
    kEditRoutine<&Box::ClearText>,
    kEditRoutine<&Box::GetCaretOffset>,
    kEditRoutine<&Box::SetCaretOffset>,
    kEditRoutine<&Box::GetCharCount>,  // 60
    kEditRoutine<&Box::SelectedText>,
    kEditRoutine<&Box::Copy>,
    kEditRoutine<&Box::Paste>,
    kEditRoutine<&Box::Cut>,
    kEditRoutine<&Box::IsInSelection>,  // 65
    kEditRoutine<&Box::SetOnTextChanged>,
    kEditRoutine<&Box::SetOnSelectionChanged>,
    kEditRoutine<&Box::SetOnCharFilter>,
    kEditRoutine<&Box::SetOnSpinChanged>,
    kEditRoutine<&Box::Reset>,  // 70
    kEditRoutine<&Box::OnKeyDown>,  // the key handler, as if the key were pressed
    kEditRoutine<&SetSelectionColors>,
    kEditRoutine<&Box::IsMultiLine>,
    kEditRoutine<&Box::SetSpinMode>,
    kEditRoutine<&Box::AttachControl>,  // 75
    kEditRoutine<&Box::PlaceAttachedControl>,
    kEditRoutine<&Box::SetIcon>,
    kEditRoutine<&Box::PasswordChar>,
    kEditRoutine<&Box::SetCaretAtLine>,
    kEditRoutine<&Box::CaretColor>,  // 80
    kEditRoutine<&Box::CaretAlpha>,
    kEditRoutine<&Box::WheelUp>,
    kEditRoutine<&Box::WheelDown>,
    kEditRoutine<&Box::ParagraphText>,
    kEditRoutine<&Box::LineText>,  // 85
    kEditRoutine<&Box::LineCount>,
    kEditRoutine<&Box::LineCharCount>,
    kEditRoutine<&Box::ParagraphCount>,
    kEditRoutine<&Box::SetSelection>,
    kEditRoutine<&Box::HasText>,  // 90
    kEditRoutine<&Box::GetScrollPosition>,
    kEditRoutine<&Box::SetOnWheel>,
    kEditRoutine<&Box::SetOnScrolled>,
    kEditRoutine<&Box::MaxLength>,
    kEditRoutine<&Box::PaddingLeft>,  // 95
    kEditRoutine<&Box::PaddingTop>,
    kEditRoutine<&Box::SetParagraphText>,
    kEditRoutine<&Box::SetShortcutsDisabled>,
    kEditRoutine<&GetBarValues>,
    kEditRoutine<&Box::SetBarValues>,  // 100
    kEditRoutine<&Box::GetVisibleRange>,
    kEditRoutine<&Box::SetDisabledTextColor>,
    kEditRoutine<&Box::Spacing>,
    kEditRoutine<&Box::LastInsertedText>,
    kEditRoutine<&Box::TextRange>,  // 105
    kEditRoutine<&FindText>,
    kEditRoutine<&Box::SetTextAlign>,
    kEditRoutine<&Box::RefreshCaret>,
};
static_assert(std::size(kRoutines) == 108, "the edit box has 108 methods of its own");

} // namespace

ControlMethods TextEditBox::OwnMethods() { return ControlMethods{kRoutines, this}; }

} // namespace ks
