// The edit box's own methods by number, as callers outside C++ reach them through
// GetControlMethodThunk. Every argument is one 32-bit value:
// - a text is the address of a zero-terminated code-page-936 text (0: empty); a UTF-16 text the
//   address of a zero-terminated UTF-16 text;
// - an optional value comes as two arguments, the value and a given flag (0: not given), so that
//   a method always takes the same number of arguments;
// - a flag is true when not 0;
// - an out value is the address of a 32-bit variable (0: not wanted);
// - a text answer is the address of the box's text reply (the one the get-text code answers
//   with), valid until the box hands out the next text or is reset;
// - a float answer is the float's 32-bit pattern.
// A routine given fewer arguments than its method takes answers 0 without calling it.
#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "gui/edit/TextEditBox.h"
#include "util/WideText.h"

namespace ks {
namespace {

using Args = const std::int32_t*;

TextEditBox& Box(void* context) { return *static_cast<TextEditBox*>(context); }

template <class T> T* Pointer(std::int32_t value) { return reinterpret_cast<T*>(static_cast<std::intptr_t>(value)); }

std::string TextArg(std::int32_t value) { return value ? std::string(Pointer<const char>(value)) : std::string(); }

std::wstring WideArg(std::int32_t value) { return value ? std::wstring(Pointer<const wchar_t>(value)) : std::wstring(); }

// The optional value whose value is args[i] and given flag args[i + 1].
std::optional<std::int32_t> Optional(Args a, int i) { return a[i + 1] ? std::optional<std::int32_t>(a[i]) : std::nullopt; }

std::optional<bool> OptionalFlag(Args a, int i) { return a[i + 1] ? std::optional<bool>(a[i] != 0) : std::nullopt; }

std::optional<std::string> OptionalText(Args a, int i)
{
    return a[i + 1] ? std::optional<std::string>(TextArg(a[i])) : std::nullopt;
}

std::optional<int> OptionalInt(Args a, int i) { return Optional(a, i); }

void Out(std::int32_t address, std::int32_t value)
{
    if (address) *Pointer<std::int32_t>(address) = value;
}

std::int32_t FloatBits(float value) { return std::bit_cast<std::int32_t>(value); }

TextPosition PositionArg(Args a, int i) { return TextPosition{a[i], a[i + 1], a[i + 2]}; }

std::int32_t Reply(void* context, std::string text) { return Box(context).ReplyText(std::move(text)); }

// The routine of a const member function whose arguments are all 32-bit values.
template <auto Method> struct ConstMember;
template <class C, class R, class... A, R (C::*Method)(A...) const> struct ConstMember<Method> {
    template <std::size_t... I> static std::int32_t Call(const C* object, Args a, std::index_sequence<I...>)
    {
        return thunk_detail::ToResult((object->*Method)(thunk_detail::FromArgument<A>(a[I])...));
    }
    static std::int32_t Invoke(void* context, Args a, int count)
    {
        static_assert(((sizeof(A) == 4) && ...), "every argument is one 32-bit value");
        if (count < static_cast<int>(sizeof...(A))) return 0;
        return Call(static_cast<const C*>(context), a, std::index_sequence_for<A...>{});
    }
};
template <auto Method> constexpr ThunkRoutine kConstRoutine = &ConstMember<Method>::Invoke;

// A method that only an object's own steps may call: it answers 0 and does nothing.
std::int32_t Internal(void*, Args, int) { return 0; }

std::int32_t Create(void* c, Args a, int n)
{
    if (n < 61) return 0;
    const auto v = [a](int k) { return Optional(a, 2 * k - 1); };  // optional argument k, from 1
    TextEditBoxOptions o;
    o.container = v(1);
    o.x = v(2);
    o.y = v(3);
    o.width = v(4);
    o.height = v(5);
    if (a[12]) o.text = TextArg(a[11]);
    o.backColor = v(7);
    o.foreColor = v(8);
    o.framed = v(9);
    o.frameColor = v(10);
    if (a[22]) o.skin = Pointer<const StateSkin>(a[21]);
    o.inputMode = v(12);
    o.selectionColor = v(13);
    o.selectionAlpha = v(14);
    o.multiLine = v(15);
    o.spacing = v(16);
    o.textAlign = v(17);
    o.verticalBar = v(18);
    o.barColor = v(19);
    o.barRounded = v(20);
    o.barWidth = v(21);
    o.barArrows = v(22);
    o.caretColor = v(23);
    o.caretAlpha = v(24);
    o.passwordChar = OptionalText(a, 49);
    o.maxLength = v(26);
    o.paddingLeft = v(27);
    o.paddingTop = v(28);
    o.disabledTextColor = v(29);
    o.disabledTextAlpha = v(30);
    return Box(c).Create(Pointer<HWND__>(a[0]), o);
}

std::int32_t MeasureTextWidth(void* c, Args a, int n)
{
    if (n < 7) return 0;
    return FloatBits(Box(c).MeasureTextWidth(WideArg(a[0]), a[2] ? Pointer<Graphics>(a[1]) : nullptr,
                                             a[4] ? Pointer<GpStringFormat>(a[3]) : nullptr,
                                             a[6] ? Pointer<GpFont>(a[5]) : nullptr));
}

// (paragraph, line, address of room for the line's glyph origins as float pairs x, y)
std::int32_t GetLineCharPositions(void* c, Args a, int n)
{
    if (n < 3) return 0;
    std::vector<GlyphPoint> points;
    if (!Box(c).Model().LineCharPositions(a[0], a[1], points)) return 0;
    if (a[2] && !points.empty()) std::memcpy(Pointer<float>(a[2]), points.data(), points.size() * sizeof(GlyphPoint));
    return 1;
}

std::int32_t ComputeCharWidths(void* c, Args a, int n)
{
    return n < 5 ? 0 : Box(c).ComputeCharWidths(a[0], OptionalInt(a, 1), OptionalInt(a, 3));
}

std::int32_t UpdateVisibleRange(void* c, Args a, int n)
{
    if (n >= 2) Box(c).UpdateVisibleRange(Optional(a, 0));
    return 0;
}

// (paragraph, line, address of a RECT the line's rectangle is written to)
std::int32_t GetLineRect(void* c, Args a, int n)
{
    if (n < 3 || !a[2]) return 0;
    *Pointer<RECT>(a[2]) = Box(c).Model().LineRect(a[0], a[1]);
    return a[2];
}

std::int32_t WrapParagraphs(void* c, Args a, int n)
{
    if (n >= 2) Box(c).WrapParagraphs(OptionalInt(a, 0));
    return 0;
}

std::int32_t UpdateLineTops(void* c, Args a, int n)
{
    if (n >= 2) Box(c).UpdateLineTops(OptionalInt(a, 0));
    return 0;
}

std::int32_t InsertParagraph(void* c, Args a, int n)
{
    if (n >= 3) Box(c).InsertParagraph(WideArg(a[0]), OptionalInt(a, 1));
    return 0;
}

std::int32_t InsertChars(void* c, Args a, int n)
{
    if (n >= 3) Box(c).InsertChars(a[0], a[1], WideArg(a[2]));
    return 0;
}

std::int32_t AppendToParagraph(void* c, Args a, int n)
{
    if (n >= 3) Box(c).AppendToParagraph(TextArg(a[0]), OptionalInt(a, 1));
    return 0;
}

std::int32_t InsertText(void* c, Args a, int n)
{
    return n < 5 ? 0 : Box(c).InsertText(TextArg(a[0]), OptionalInt(a, 1), OptionalInt(a, 3));
}

std::int32_t PositionToOffset(void* c, Args a, int n) { return n < 3 ? 0 : Box(c).Model().PositionToOffset(a[0], a[1], a[2]); }

// (paragraph, offset, out line, out column)
std::int32_t OffsetToPosition(void* c, Args a, int n)
{
    if (n < 4) return 0;
    int line = 0, column = 0;
    const int found = Box(c).Model().OffsetToPosition(a[0], a[1], line, column);
    if (Box(c).Model().ValidParagraph(a[0])) {
        Out(a[2], line);
        Out(a[3], column);
    }
    return found;
}

// The text's UTF-16 units, two zero bytes after them.
std::int32_t TextToWideBytes(void* c, Args a, int n)
{
    if (n < 1) return 0;
    const std::wstring wide = AnsiToWide(TextArg(a[0]));
    std::string bytes(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
    bytes.push_back('\0');  // the reply's own zero makes the second
    return Reply(c, std::move(bytes));
}

std::int32_t GetParagraphLineCount(void* c, Args a, int n) { return n < 1 ? 0 : Box(c).Model().ParagraphLineCount(a[0]); }

std::int32_t DeleteSelection(void* c, Args a, int n)
{
    if (n >= 2) Box(c).DeleteSelection(OptionalFlag(a, 0).value_or(false));
    return 0;
}

std::int32_t CaretLeft(void* c, Args a, int n) { return n < 2 ? 0 : Box(c).CaretLeft(OptionalFlag(a, 0).value_or(false)); }

std::int32_t CaretRight(void* c, Args a, int n) { return n < 2 ? 0 : Box(c).CaretRight(Optional(a, 0).value_or(1)); }

std::int32_t Paint(void* c, Args a, int n)
{
    if (n >= 1) Box(c).Paint(a[0]);
    return 0;
}

std::optional<FontSpec> FontArg(Args a, int i)
{
    return a[i + 1] && a[i] ? std::optional<FontSpec>(*Pointer<const FontSpec>(a[i])) : std::nullopt;
}

// (paragraph, address of a Graphics, FontSpec address, given)
std::int32_t DrawParagraph(void* c, Args a, int n)
{
    if (n >= 4 && a[1]) Box(c).DrawParagraph(a[0], *Pointer<Graphics>(a[1]), FontArg(a, 2));
    return 0;
}

std::int32_t DrawLine(void* c, Args a, int n)
{
    if (n >= 5 && a[2]) Box(c).DrawLine(a[0], a[1], *Pointer<Graphics>(a[2]), FontArg(a, 3));
    return 0;
}

std::int32_t SelectionStartFraction(void* c, Args a, int n)
{
    return n < 2 ? 0 : FloatBits(Box(c).Model().SelectionStartFraction(Box(c).Selection(), a[0], a[1]));
}

std::int32_t SelectionEndFraction(void* c, Args a, int n)
{
    return n < 2 ? 0 : FloatBits(Box(c).Model().SelectionEndFraction(Box(c).Selection(), a[0], a[1]));
}

// (paragraph, line, count, right edge flag, out width)
std::int32_t CharX(void* c, Args a, int n)
{
    if (n < 5) return 0;
    int width = 0;
    const int x = Box(c).Model().CharX(a[0], a[1], a[2], a[3] != 0, &width);
    Out(a[4], width);
    return x;
}

std::int32_t DeleteChars(void* c, Args a, int n)
{
    if (n >= 7)
        Box(c).DeleteChars(a[0], a[1], a[2], OptionalFlag(a, 3).value_or(true), OptionalFlag(a, 5).value_or(true));
    return 0;
}

std::int32_t DeleteParagraphs(void* c, Args a, int n)
{
    if (n >= 7)
        Box(c).DeleteParagraphs(a[0], OptionalInt(a, 1), OptionalFlag(a, 3).value_or(true), OptionalFlag(a, 5).value_or(false));
    return 0;
}

std::int32_t DeleteRange(void* c, Args a, int n)
{
    if (n >= 6) Box(c).DeleteRange(PositionArg(a, 0), PositionArg(a, 3));
    return 0;
}

// (x, y, out paragraph, out line, out column)
std::int32_t HitTest(void* c, Args a, int n)
{
    if (n < 5) return 0;
    TextPosition at;
    const int found = Box(c).HitTest(a[0], a[1], at);
    if (found == 0) {
        Out(a[2], at.paragraph);
        Out(a[3], at.line);
        Out(a[4], at.column);
    }
    return found;
}

// (text, set flag, repaint: value and given)
std::int32_t Text(void* c, Args a, int n)
{
    if (n < 4) return 0;
    std::optional<std::string> value;
    if (a[1]) value = TextArg(a[0]);
    return Reply(c, Box(c).TextProperty(std::move(value), OptionalFlag(a, 2).value_or(true)));
}

std::int32_t GetParagraphsText(void* c, Args a, int n)
{
    return n < 3 ? 0 : Reply(c, Box(c).ParagraphsText(a[0], OptionalFlag(a, 1).value_or(false)));
}

std::int32_t InputMode(void* c, Args a, int n) { return n < 2 ? 0 : Box(c).InputModeProperty(Optional(a, 0)); }

// (out paragraph, out offset)
std::int32_t GetCaret(void* c, Args a, int n)
{
    if (n < 2) return 0;
    int p = 0, offset = 0;
    if (!Box(c).GetCaretOffset(p, offset)) return 0;
    Out(a[0], p);
    Out(a[1], offset);
    return 1;
}

std::int32_t GetCharCount(void* c, Args a, int n) { return n < 2 ? 0 : Box(c).GetCharCount(OptionalInt(a, 0)); }

std::int32_t GetSelectedText(void* c, Args, int) { return Reply(c, Box(c).SelectedText()); }

std::int32_t IsInSelection(void* c, Args a, int n) { return n < 2 ? 0 : Box(c).IsInSelection(a[0], a[1]) ? 1 : 0; }

std::int32_t SetSelectionColors(void* c, Args a, int n)
{
    if (n >= 10)
        Box(c).SetSelectionColors(Optional(a, 0), Optional(a, 2), Optional(a, 4), Optional(a, 6),
                                  OptionalFlag(a, 8).value_or(false));
    return 0;
}

std::int32_t SetSpinMode(void* c, Args a, int n)
{
    return n < 6 ? 0 : Box(c).SetSpinMode(Optional(a, 0), Optional(a, 2), Optional(a, 4));
}

std::int32_t AttachControl(void* c, Args a, int n) { return n < 3 ? 0 : Box(c).AttachControl(a[0], Optional(a, 1)); }

// (address of the image bytes, their count)
std::int32_t SetIcon(void* c, Args a, int n)
{
    if (n < 2) return 0;
    const auto* bytes = Pointer<const std::uint8_t>(a[0]);
    Box(c).SetIcon(bytes && a[1] > 0 ? std::vector<std::uint8_t>(bytes, bytes + a[1]) : std::vector<std::uint8_t>());
    return 0;
}

std::int32_t PasswordChar(void* c, Args a, int n) { return n < 2 ? 0 : Reply(c, Box(c).PasswordChar(OptionalText(a, 0))); }

std::int32_t CaretColor(void* c, Args a, int n) { return n < 2 ? 0 : Box(c).CaretColor(Optional(a, 0)); }

std::int32_t CaretAlpha(void* c, Args a, int n) { return n < 2 ? 0 : Box(c).CaretAlpha(Optional(a, 0)); }

std::int32_t GetParagraphText(void* c, Args a, int n) { return n < 1 ? 0 : Reply(c, Box(c).ParagraphText(a[0])); }

std::int32_t GetLineText(void* c, Args a, int n) { return n < 2 ? 0 : Reply(c, Box(c).LineText(a[0], a[1])); }

std::int32_t SetSelection(void* c, Args a, int n)
{
    if (n >= 6) Box(c).SetSelection(TextSelection{PositionArg(a, 0), PositionArg(a, 3)});
    return 0;
}

std::int32_t GetScrollPosition(void* c, Args a, int n)
{
    return n < 4 ? 0 : Box(c).GetScrollPosition(Optional(a, 0), Optional(a, 2));
}

std::int32_t MaxLength(void* c, Args a, int n) { return n < 2 ? 0 : Box(c).MaxLength(Optional(a, 0)); }

std::int32_t PaddingLeft(void* c, Args a, int n) { return n < 2 ? 0 : Box(c).PaddingLeft(Optional(a, 0)); }

std::int32_t PaddingTop(void* c, Args a, int n) { return n < 2 ? 0 : Box(c).PaddingTop(Optional(a, 0)); }

std::int32_t SetParagraphText(void* c, Args a, int n)
{
    if (n >= 2) Box(c).SetParagraphText(a[0], TextArg(a[1]));
    return 0;
}

std::int32_t SetShortcutsDisabled(void* c, Args a, int n)
{
    if (n >= 1) Box(c).SetShortcutsDisabled(a[0] != 0);
    return 0;
}

// (out maximum, out position, out small step, out large step, out wheel step): the wheel step
std::int32_t GetBarValues(void* c, Args a, int n)
{
    if (n < 5) return 0;
    const EditBarValues v = Box(c).GetBarValues();
    Out(a[0], v.maximum);
    Out(a[1], v.position);
    Out(a[2], v.smallStep);
    Out(a[3], v.largeStep);
    Out(a[4], v.wheelStep);
    return v.wheelStep;
}

std::int32_t SetBarValues(void* c, Args a, int n)
{
    return n < 10 ? 0 : Box(c).SetBarValues(Optional(a, 0), Optional(a, 2), Optional(a, 4), Optional(a, 6), Optional(a, 8));
}

// (out first paragraph, out first line, out last paragraph, out last line)
std::int32_t GetVisibleRange(void* c, Args a, int n)
{
    if (n < 4) return 0;
    int fp = 0, fl = 0, lp = 0, ll = 0;
    Box(c).GetVisibleRange(fp, fl, lp, ll);
    Out(a[0], fp);
    Out(a[1], fl);
    Out(a[2], lp);
    Out(a[3], ll);
    return 0;
}

std::int32_t Spacing(void* c, Args a, int n) { return n < 4 ? 0 : Box(c).Spacing(Optional(a, 0), Optional(a, 2)); }

std::int32_t GetLastInsertedText(void* c, Args, int) { return Reply(c, Box(c).LastInsertedText()); }

std::int32_t GetTextRange(void* c, Args a, int n)
{
    return n < 6 ? 0 : Reply(c, Box(c).TextRange(PositionArg(a, 0), PositionArg(a, 3)));
}

// (text searched in: value and given, search text, ignore case: value and given, known position:
// value and given, address of six ints for the match's start and end positions or 0)
std::int32_t FindText(void* c, Args a, int n)
{
    if (n < 8) return 0;
    TextSelection found;
    const int result = Box(c).FindText(TextArg(a[2]), OptionalFlag(a, 3).value_or(false),
                                       OptionalText(a, 0).value_or(std::string()), Optional(a, 5).value_or(0), &found);
    if (result && a[7]) {
        std::int32_t* out = Pointer<std::int32_t>(a[7]);
        const std::int32_t six[6] = {found.start.paragraph, found.start.line, found.start.column,
                                     found.end.paragraph,   found.end.line,   found.end.column};
        std::memcpy(out, six, sizeof(six));
    }
    return result;
}

// The table: method n is kRoutines[n - 1].
constexpr ThunkRoutine kRoutines[] = {
    kMemberRoutine<&TextEditBox::OnVerticalBarChanged>,  // 1
    kMemberRoutine<&TextEditBox::OnSpinChanged>,
    kMemberRoutine<&TextEditBox::SetScrollX>,
    Create,
    MeasureTextWidth,  // 5
    GetLineCharPositions,
    ComputeCharWidths,
    UpdateVisibleRange,
    GetLineRect,
    WrapParagraphs,  // 10
    UpdateLineTops,
    InsertParagraph,
    InsertChars,
    AppendToParagraph,
    Internal,  // 15: the password shadow's insert and delete change the real characters alone;
    Internal,  //     only the box's own edits, which change the mask with them, may call them
    InsertText,
    PositionToOffset,
    OffsetToPosition,
    TextToWideBytes,  // 20
    GetParagraphLineCount,
    kMemberRoutine<&TextEditBox::ScrollIntoView>,
    kMemberRoutine<&TextEditBox::OnMouseDrag>,
    kMemberRoutine<&TextEditBox::SelectFromCaretTo>,
    kMemberRoutine<&TextEditBox::SelectFromAnchorTo>,  // 25
    kMemberRoutine<&TextEditBox::OnChar>,
    kMemberRoutine<&TextEditBox::OnKeyDown>,
    DeleteSelection,
    kMemberRoutine<&TextEditBox::ClearSelection>,
    CaretLeft,  // 30
    CaretRight,
    kMemberRoutine<&TextEditBox::CaretUp>,
    kMemberRoutine<&TextEditBox::CaretDown>,
    kMemberRoutine<&TextEditBox::DrawCaret>,
    kMemberRoutine<&TextEditBox::StartCaret>,  // 35
    kMemberRoutine<&TextEditBox::StopCaret>,
    Paint,
    DrawParagraph,
    DrawLine,
    SelectionStartFraction,  // 40
    SelectionEndFraction,
    CharX,
    kMemberRoutine<&TextEditBox::LayoutTextArea>,
    kMemberRoutine<&TextEditBox::EmptyMethod>,
    DeleteChars,  // 45
    DeleteParagraphs,
    DeleteRange,
    HitTest,
    kMemberRoutine<&TextEditBox::PlaceCaret>,
    kMemberRoutine<&TextEditBox::GetSelectionRegion>,  // 50
    kMemberRoutine<&TextEditBox::Relayout>,
    kConstRoutine<&TextEditBox::ParagraphCount>,
    kMemberRoutine<&TextEditBox::SelectAll>,
    Text,
    GetParagraphsText,  // 55
    InputMode,
    kMemberRoutine<&TextEditBox::ClearText>,
    GetCaret,
    kMemberRoutine<&TextEditBox::SetCaretOffset>,
    GetCharCount,  // 60
    GetSelectedText,
    kMemberRoutine<&TextEditBox::Copy>,
    kMemberRoutine<&TextEditBox::Paste>,
    kMemberRoutine<&TextEditBox::Cut>,
    IsInSelection,  // 65
    kMemberRoutine<&TextEditBox::SetOnTextChanged>,
    kMemberRoutine<&TextEditBox::SetOnSelectionChanged>,
    kMemberRoutine<&TextEditBox::SetOnCharFilter>,
    kMemberRoutine<&TextEditBox::SetOnSpinChanged>,
    kMemberRoutine<&TextEditBox::Reset>,  // 70
    kMemberRoutine<&TextEditBox::OnKeyDown>,  // the key handler, as if the key were pressed
    SetSelectionColors,
    kConstRoutine<&TextEditBox::IsMultiLine>,
    SetSpinMode,
    AttachControl,  // 75
    kMemberRoutine<&TextEditBox::PlaceAttachedControl>,
    SetIcon,
    PasswordChar,
    kMemberRoutine<&TextEditBox::SetCaretAtLine>,
    CaretColor,  // 80
    CaretAlpha,
    kMemberRoutine<&TextEditBox::WheelUp>,
    kMemberRoutine<&TextEditBox::WheelDown>,
    GetParagraphText,
    GetLineText,  // 85
    kConstRoutine<&TextEditBox::LineCount>,
    kConstRoutine<&TextEditBox::LineCharCount>,
    kConstRoutine<&TextEditBox::ParagraphCount>,
    SetSelection,
    kConstRoutine<&TextEditBox::HasText>,  // 90
    GetScrollPosition,
    kMemberRoutine<&TextEditBox::SetOnWheel>,
    kMemberRoutine<&TextEditBox::SetOnScrolled>,
    MaxLength,
    PaddingLeft,  // 95
    PaddingTop,
    SetParagraphText,
    SetShortcutsDisabled,
    GetBarValues,
    SetBarValues,  // 100
    GetVisibleRange,
    kMemberRoutine<&TextEditBox::SetDisabledTextColor>,
    Spacing,
    GetLastInsertedText,
    GetTextRange,  // 105
    FindText,
    kMemberRoutine<&TextEditBox::SetTextAlign>,
    kMemberRoutine<&TextEditBox::RefreshCaret>,
};
static_assert(std::size(kRoutines) == 108, "the edit box has 108 methods of its own");

} // namespace

ControlMethods TextEditBox::OwnMethods() { return ControlMethods{kRoutines, this}; }

} // namespace ks
