// TextEditBox: the library's text editor control, windowless like every control. It keeps its
// text as UTF-16 paragraphs in a TextModel (wrapping, positions and geometry live there) and
// takes and gives texts in the program's code page 936. Around the text area it places its
// companions: its own vertical scroll bar, a spin button in spin mode, an icon at the left and
// another control of the window attached at the right.
//
// Paragraphs and lines count from 1. A password box (input mode 2, single line) shows the mask's
// first character once per character; the real characters live only in its shadow text.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gui/control/SkinControl.h"
#include "gui/controls/SpinButton.h"
#include "gui/draw/MemoryDc.h"
#include "gui/draw/MemoryDcImage.h"
#include "gui/draw/RectF32.h"
#include "gui/draw/StateSkin.h"
#include "gui/edit/EditPaintedView.h"
#include "gui/edit/TextModel.h"
#include "gui/scroll/VScrollBar.h"

namespace ks {

// Input modes.
enum EditInputMode : std::int32_t {
    kEditFreeText = 0,
    kEditReadOnly = 1,
    kEditPassword = 2,
    kEditNumeric = 3,      // every text put in keeps only 0 to 9, "." and "-" (and line breaks)
    kEditLetters = 4,      // texts put in lose double-byte characters and 0 to 9; typed keys are letters
};

// The box's own control commands (no arguments): the same methods as the keys.
enum EditBoxCommand : UINT {
    kEditCommandCopy = 97565,
    kEditCommandCut = 97566,
    kEditCommandPaste = 97567,
    kEditCommandSelectAll = 97568,
    kEditCommandDeleteSelection = 97569,
};

// Called with (window, id) after text was inserted.
using EditTextChangedHandler = std::int32_t(__stdcall*)(std::int32_t window, std::int32_t id);
// Called with (window, id, bar position as received, bar maximum, 1 moved down / else 0) when
// the vertical bar scrolls the text.
using EditScrolledHandler = std::int32_t(__stdcall*)(std::int32_t window, std::int32_t id, std::int32_t position,
                                                     std::int32_t maximum, std::int32_t down);
// Called with (window, id, start paragraph, start offset, end paragraph, end offset) when a
// selection is spanned; the offsets count the paragraph's characters before the selection's
// first character and before its end.
using EditSelectionHandler = std::int32_t(__stdcall*)(std::int32_t window, std::int32_t id, std::int32_t startParagraph,
                                                      std::int32_t startOffset, std::int32_t endParagraph,
                                                      std::int32_t endOffset);
// Called with (window, id, the box's scroll position, the vertical bar's maximum, 1 when the
// wheel turned toward the user (a delta of 0 or less) else 0) on a wheel message, before the text
// scrolls. Called as every event handler is (CallEventHandler).
using EditWheelHandler = EventHandler;
// Called with (window, id, step) when the spin button is pressed.
using EditSpinHandler = std::int32_t(__stdcall*)(std::int32_t window, std::int32_t id, std::int32_t step);

// The create options; a value not given takes the default in brackets.
struct TextEditBoxOptions {
    std::optional<std::int32_t> container;       // (0)
    std::optional<std::int32_t> x, y;            // (0, 0)
    std::optional<std::int32_t> width, height;   // (100 x 80)
    std::string text;                            // inserted after creation when not empty
    std::optional<std::int32_t> backColor;       // (0xFFFFFF)
    std::optional<std::int32_t> foreColor;       // (0x0000C8) its low byte is the background's alpha
    std::optional<std::int32_t> framed;          // (1) a 2-pixel frame when the skin is not configured
    std::optional<std::int32_t> frameColor;      // (0)
    const StateSkin* skin = nullptr;             // a configured skin gives the frame width and radius
    std::optional<std::int32_t> inputMode;       // (0) password only in a single-line box
    std::optional<std::int32_t> selectionColor;  // (0xB26600)
    std::optional<std::int32_t> selectionAlpha;  // (255)
    std::optional<std::int32_t> multiLine;       // (0)
    std::optional<std::int32_t> spacing;         // line spacing (1, at least 1) and paragraph spacing (0)
    std::optional<std::int32_t> textAlign;       // (0) single-line: 0 left, 1 centre, 2 right
    std::optional<std::int32_t> verticalBar;     // (1) multi-line: the bar shows when the text overflows
    std::optional<std::int32_t> barColor;        // (0)
    std::optional<std::int32_t> barRounded;      // (1)
    std::optional<std::int32_t> barWidth;        // (12)
    std::optional<std::int32_t> barArrows;       // (1)
    std::optional<std::int32_t> caretColor;      // (0x808080)
    std::optional<std::int32_t> caretAlpha;      // (254)
    std::optional<std::string> passwordChar;     // ("*") the mask of a password box
    std::optional<std::int32_t> maxLength;       // (0 = no limit)
    std::optional<std::int32_t> paddingLeft;     // (3; 0 becomes 3)
    std::optional<std::int32_t> paddingTop;      // (0)
    std::optional<std::int32_t> disabledTextColor;  // (0x808080)
    std::optional<std::int32_t> disabledTextAlpha;  // (254)
};

// The vertical bar's values as the box passes them through.
struct EditBarValues {
    std::int32_t maximum = 0, position = 0, smallStep = 0, largeStep = 0, wheelStep = 0;
};

class TextEditBox : public SkinControl {
public:
    static constexpr std::int32_t kSpinButtonWidth = 16;
    // The line height when the resolved font names no size.
    static constexpr std::int32_t kFallbackFontSize = 12;

    TextEditBox();
    ~TextEditBox() override;

    // Places the box on a skinned window with its vertical bar and spin button. The control id; 0
    // when the owner is not a registered window; the existing id when the box was created already.
    int Create(HWND owner, const TextEditBoxOptions& options = {});

    // --- text ---
    // Without a value: the text, paragraphs joined with CR LF (a password box: its real text).
    // With one: replaces the whole text, places the caret after it and repaints unless repaint is false.
    std::string Text(std::optional<std::string> value = std::nullopt) override { return TextProperty(std::move(value)); }
    std::string TextProperty(std::optional<std::string> value = std::nullopt, bool repaint = true);
    // Inserts the text at the paragraph and offset given, else at the caret (the caret then
    // follows the text). CR LF ends a paragraph in a multi-line box and is dropped in a single-line
    // one; a lone CR counts as CR LF. 1 inserted; 0 for a paragraph outside the text, an offset
    // outside 0..its character count, or nothing left to insert in a single-line box.
    int InsertText(const std::string& text, std::optional<int> paragraph = std::nullopt,
                   std::optional<int> column = std::nullopt);
    // Appends the text to the end of the paragraph (default the last); nothing for a bad index.
    void AppendToParagraph(const std::string& text, std::optional<int> paragraph = std::nullopt);
    // Empties the box: one empty paragraph, caret at its start, no selection, no scroll.
    void ClearText();
    // The text last handed to InsertText; a password box keeps none.
    std::string LastInsertedText() const { return lastInsertedText_; }
    // The filters of the input modes; each gives a new text. FilterDoubleByte: a byte of 128 or
    // more starts a double-byte character (it and the next byte); with keep only those characters
    // remain, otherwise only the single-byte ones. FilterLowercase / FilterDigits: with keep only
    // the bytes "a" to "z" / "0" to "9" remain, otherwise exactly those go. The letters mode
    // passes every text put in through FilterDoubleByte and FilterDigits (neither kept); the
    // numeric mode keeps only digits, "." and "-" of what FilterDoubleByte leaves (line breaks
    // stay).
    static std::string FilterDoubleByte(const std::string& text, bool keep);
    static std::string FilterLowercase(const std::string& text, bool keep);
    static std::string FilterDigits(const std::string& text, bool keep);
    // Characters of a text: a double-byte character, a printable single-byte one and a CR LF pair
    // count one each, a lone control character half (rounded down overall); at least floor.
    static std::int32_t CharCount(const std::string& text, std::optional<std::int32_t> floor = std::nullopt);

    // --- paragraph primitives, measuring and wrapping (TextEditBoxPrimitives.cpp) ---
    // Each edit keeps the box whole: characters measured, paragraphs rewrapped, the caret kept on
    // its character; a selection the change reaches is cleared, and a change of the text is
    // reported to the text-changed handler. None of them repaints.
    // A new paragraph of UTF-16 characters (line breaks in them dropped, the input mode's filter
    // applied) taking index: appended without one or above the count, first at 0 or less. A
    // single-line box keeps its one paragraph: nothing happens there.
    void InsertParagraph(const std::wstring& text, std::optional<int> index = std::nullopt);
    // UTF-16 characters into paragraph p: before the first at offset 0 or less, after character
    // offset below the count, else at the end. As with InsertText, CR LF ends a paragraph in a
    // multi-line box and is dropped in a single-line one, the input mode's filter applies and a
    // password box keeps the characters in its shadow and shows their mask. Nothing for a bad p.
    void InsertChars(int p, int offset, const std::wstring& chars);
    // Removes characters first..last (from 1; after first when firstInclusive is false) of
    // paragraph p, a password box's real characters with them; nothing when p is bad or either
    // number lies beyond the paragraph. The paragraph is rewrapped; with relayout the text area and
    // the visible range follow too (without it they wait for the caller's UpdateVisibleRange).
    void DeleteChars(int p, int first, int last, bool relayout = true, bool firstInclusive = true);
    // Removes paragraphs first..last (last defaults to first, one below it counts as first); with
    // join the text of paragraph last is kept at the end of paragraph first - 1. The box keeps at
    // least one paragraph: nothing happens for a bad first or in a box of one paragraph. Tops
    // follow; with updateTops the text area and the visible range follow too.
    void DeleteParagraphs(int first, std::optional<int> last = std::nullopt, bool updateTops = true, bool join = false);
    // The width of a UTF-16 text in the box's font as GDI+ measures it (trailing spaces counted).
    // A graphics, string format or font given is used instead of one made for the call.
    float MeasureTextWidth(const std::wstring& text, Graphics* graphics = nullptr, GpStringFormat* format = nullptr,
                           GpFont* font = nullptr);
    // Measures characters first..last of paragraph p again (all of them without a range; first
    // alone runs to the end) and rewraps the paragraph. 1 done, 0 for a bad or empty paragraph.
    int ComputeCharWidths(int p, std::optional<int> first = std::nullopt, std::optional<int> last = std::nullopt);
    // Breaks paragraph p (every paragraph without one or for 0) into lines again at the text
    // area's width and with the present spacing; tops, text area and visible range follow.
    // Nothing for p above the count.
    void WrapParagraphs(std::optional<int> p = std::nullopt);
    // Tops of paragraphs and lines from paragraph first (default 1) on, with the present spacing.
    void UpdateLineTops(std::optional<int> first = std::nullopt);
    // Finds the visible lines again, searching from the present first visible line upward when
    // direction is 0, else downward.
    void UpdateVisibleRange(std::optional<int> direction = std::nullopt);

    // --- layout and companions ---
    // Computes the text area and places the companions; a change of the area's width rewraps the
    // text (the caret keeps its character).
    void LayoutTextArea();
    // Places the companions again, rewraps and lays out everything; the caret height.
    std::int32_t Relayout();
    // Spin mode of a single-line box (range 0..100 by default); spinMode after the call.
    std::int32_t SetSpinMode(std::optional<std::int32_t> on = std::nullopt, std::optional<std::int32_t> minimum = std::nullopt,
                             std::optional<std::int32_t> maximum = std::nullopt);
    // Attaches another control of the window inside the box at its right. 1 attached, 0 refused.
    int AttachControl(std::int32_t id, std::optional<std::int32_t> top = std::nullopt);
    void PlaceAttachedControl();
    // An icon at the left of the text area (image bytes; empty or undecodable takes no room).
    void SetIcon(const std::vector<std::uint8_t>& bytes);
    void WheelDown();
    void WheelUp();
    // Sets the bar's position when p is given and not 0; the bar's position.
    std::int32_t GetScrollPosition(std::optional<std::int32_t> position = std::nullopt,
                                   std::optional<std::int32_t> suppress = std::nullopt);
    EditBarValues GetBarValues();
    int SetBarValues(std::optional<std::int32_t> maximum = std::nullopt, std::optional<std::int32_t> position = std::nullopt,
                     std::optional<std::int32_t> smallStep = std::nullopt, std::optional<std::int32_t> largeStep = std::nullopt,
                     std::optional<std::int32_t> wheelStep = std::nullopt);
    void GetVisibleRange(int& firstParagraph, int& firstLine, int& lastParagraph, int& lastLine) const;

    // --- positions, scrolling, caret and selection geometry ---
    // Scrolls so that the position shows. 1 when anything scrolled (the box repainted), else 0.
    int ScrollIntoView(int p, int l, int c);
    // Horizontal scroll position (1 = none), kept within the widest visible line.
    void SetScrollX(std::int32_t position);
    // The position under a point in control coordinates: 0 found, -1 none.
    int HitTest(int x, int y, TextPosition& position) { return model_.HitTest(x, y, position); }
    // Places the caret's drawing position for a position; the caret height, 0 for a bad paragraph.
    std::int32_t PlaceCaret(int p, int l, int c);
    // A new GDI+ region (the caller's) of the visible selection and its last rectangle; 1 made, 0 none.
    int GetSelectionRegion(Gdiplus::GpRegion** region, RectF32* lastRect);
    // Sets the selection (start and end positions, paragraph 0 = none) with its positions clamped
    // into the text; an end before the start clears it. Nothing in a disabled or empty box.
    void SetSelection(const TextSelection& selection);
    const TextSelection& Selection() const { return selection_; }

    // Takes character widths from the measurer from now on: every character is measured again
    // and the text laid out again.
    void SetCharMeasurer(std::unique_ptr<CharMeasurer> measurer);

    // --- drawing the text onto a graphics (TextEditBoxPaint.cpp) ---
    // The lines of paragraph p that the visible range shows / line l of paragraph p, drawn onto
    // the graphics as a paint draws them (selection colours included) in the font given or the
    // box's own; a line wholly outside the text area or a bad index draws nothing. The graphics'
    // clip is the caller's.
    void DrawParagraph(int p, Graphics& graphics, const std::optional<FontSpec>& font = std::nullopt);
    void DrawLine(int p, int l, Graphics& graphics, const std::optional<FontSpec>& font = std::nullopt);

    // --- caret and selection (TextEditBoxCaret.cpp) ---
    // Spans the selection from the caret (or the anchor) to a position; the same position clears
    // it. From the caret, the caret is drawn at the target and the box repaints.
    void SelectFromCaretTo(int p, int l, int c);
    void SelectFromAnchorTo(int p, int l, int c);
    // 1 when a selection was cleared.
    int ClearSelection();
    // One step of the caret: 0 within the line, 1 onto another line, 2 into another paragraph
    // (also 0 at the text's start or end, where the caret stays).
    int CaretLeft(bool crossAtZero = false);
    int CaretRight(int columns = 1);
    int CaretUp();
    int CaretDown();
    void SetAnchor(const TextPosition& anchor) { anchor_ = anchor; }
    // The caret drawn over the last painted image (when in its shown phase) and presented.
    void DrawCaret();
    // Paints the image without presenting it, for a DrawCaret that follows: the change and the
    // caret reach the screen in one presentation.
    void PaintUnderCaret();
    // Shows the caret and, while the box has the focus, blinks it every 500 ms.
    void StartCaret();
    void StopCaret();
    bool CaretShown() const { return caretShown_; }
    UINT_PTR CaretTimerId() const { return caretTimerId_; }
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;
    void SetOnSelectionChanged(EditSelectionHandler handler) { onSelectionChanged_ = handler; }

    // --- caret keys (TextEditBoxKeys.cpp) ---
    // Modifier flags of a key.
    enum KeyModifier : int { kKeyCtrl = 1, kKeyShift = 2, kKeyAlt = 4 };
    // A key press with the modifiers down at the moment.
    void OnKeyDown(UINT virtualKey);
    // Shift marks the anchor; Home, End (with Ctrl: of the whole text) and the arrows move the
    // caret, with Shift spanning the selection from the anchor, without it clearing the
    // selection; the caret is scrolled into view and drawn. A disabled box does nothing.
    void HandleKey(UINT virtualKey, int modifiers);

    // --- editing (TextEditBoxEditing.cpp) ---
    // Removes the text between two positions stored like a selection (the start column names the
    // first removed character, 0 = from the line's start; the end column the last one). The caret
    // goes to where the text was; the change is reported once. Nothing in a disabled box.
    void DeleteRange(const TextPosition& start, const TextPosition& end);
    // Removes the selected text and clears the selection; 1 when there was one.
    int DeleteSelection(bool repaint);
    // Selects the whole text (nothing in a disabled or empty box) and repaints.
    void SelectAll();
    // Whether offset o of paragraph p lies in the selection. With s and e the offsets of the
    // selection's start and end positions (the first and last selected characters' numbers; a
    // start at column 0 gives the number of the character before it): in a one-paragraph
    // selection o = s or s < o <= e; in its start paragraph o = s or s < o <= the paragraph's
    // characters; in its end paragraph 0 <= o <= e; every paragraph between lies in it.
    bool IsInSelection(int p, int offset) const;
    // The selected text / the text between two positions, paragraphs joined with CR LF (a
    // password box gives its mask characters).
    std::string SelectedText() const;
    std::string TextRange(const TextPosition& start, const TextPosition& end) const;
    // A character message (WM_CHAR, WM_IME_CHAR with key data 1). 1 handled, 0 refused: the
    // default processing may run.
    std::int32_t OnChar(UINT ch, LPARAM keyData);
    // Inserts the characters the input method collected at once (the input timer does it a tick
    // after the last one arrived).
    void FlushPendingInput();
    UINT_PTR InputTimerId() const { return inputTimerId_; }
    // A composition's result string (UTF-16), as the input method delivers it.
    void OnCompositionResult(const std::wstring& result);
    // Clipboard (CF_TEXT in the program's code page), opened with the box's window.
    void Copy();
    // Deletes the selection only once the clipboard holds it.
    void Cut();
    // Replaces the selection with the clipboard's text within maxLength; one change report.
    void Paste();
    // Called with (window, id, character) before a typed character goes in; 0 refuses it.
    using CharFilter = std::int32_t(__stdcall*)(std::int32_t window, std::int32_t id, std::int32_t ch);
    void SetOnCharFilter(CharFilter filter) { onCharFilter_ = filter; }

    // --- mouse (control coordinates) ---
    // A press: inside the text area (a press left of it counts at its left edge) it clears the
    // selection and puts the caret, drawn and blinking, at the character hit, and a drag starts;
    // elsewhere the caret goes to the text's start and is drawn there.
    void OnMousePress(int x, int y);
    // While a drag runs, the selection spans from the caret to the point.
    void OnMouseDrag(int x, int y);
    void OnMouseRelease(int x, int y);
    bool MouseSelecting() const { return mouseSelecting_; }

    // --- queries, caret commands and search (TextEditBoxQueries.cpp) ---
    int ParagraphCount() const { return model_.ParagraphCount(); }
    // The paragraphs 1..n (upTo) or n..last, joined with CR LF.
    std::string ParagraphsText(int n, bool upTo = false) const;
    // The paragraph's text; "-1" for a bad index.
    std::string ParagraphText(int p) const;
    // The text of line l of paragraph p (0: the whole paragraph); empty for bad indexes.
    std::string LineText(int p, int l) const;
    // -1 for a bad paragraph / line.
    int LineCount(int p) const;
    int LineCharCount(int p, int l) const;
    // Characters of paragraph p (0 for a bad one); of every paragraph without p (breaks not counted).
    int GetCharCount(std::optional<int> p = std::nullopt) const;
    // Whether any paragraph holds text.
    bool HasText() const;
    // Replaces one paragraph's text (line breaks in it are dropped), measured and wrapped again.
    void SetParagraphText(int p, const std::string& text);
    // The caret as paragraph and offset; false when there is none.
    bool GetCaretOffset(int& p, int& offset) const;
    // Moves the caret to an offset (lowered to the paragraph's length), placed and blinking when
    // the box has the focus. 1 done, 0 for a bad paragraph.
    int SetCaretOffset(int p, int offset);
    // The same with the line given (for an offset at the end of one line and the start of the next).
    int SetCaretAtLine(int p, int l, int offset);
    // Places and starts the caret at its position; 0 when there is none.
    int RefreshCaret();
    // Finds the text (it may hold CR LF and span paragraphs) and selects it. Searched is `in`, a
    // text standing for the box's own (its CR LF breaks separate the box's paragraphs), or the
    // box's text when `in` is empty; a known 1-based byte position of the match in that text (above
    // 0) replaces the search from its start. The match found there is selected only when the box
    // holds it at that place (letter case aside when ignored). A password box is never searched.
    // 1 found and selected (found, when given, gets the selection), else 0 with nothing changed.
    int FindText(const std::string& search, bool ignoreCase = false, const std::string& in = std::string(),
                 int knownPosition = 0, TextSelection* found = nullptr);

    // --- properties (TextEditBoxProperties.cpp) ---
    // Input mode 0-4 (2 only in a single-line box); entering or leaving password mode stores the
    // text again. The mode after the call.
    std::int32_t InputModeProperty(std::optional<std::int32_t> mode = std::nullopt);
    // The password mask ("*" when none was given). Its first character is what a password box
    // shows for each character put in from then on; characters shown already keep theirs.
    std::string PasswordChar(std::optional<std::string> mask = std::nullopt);
    // Each value given replaces its own colour; repaints when asked.
    void SetSelectionColors(std::optional<std::int32_t> fillColor, std::optional<std::int32_t> fillAlpha = std::nullopt,
                            std::optional<std::int32_t> textColor = std::nullopt,
                            std::optional<std::int32_t> textAlpha = std::nullopt, bool repaint = false);
    std::int32_t SelectionColor() const { return selectionColor_; }
    std::int32_t SelectionAlpha() const { return selectionAlpha_; }
    std::int32_t SelectedTextColor() const { return selectedTextColor_; }
    std::int32_t SelectedTextAlpha() const { return selectedTextAlpha_; }
    std::int32_t CaretColor(std::optional<std::int32_t> colour = std::nullopt);
    std::int32_t CaretAlpha(std::optional<std::int32_t> alpha = std::nullopt);
    // The most characters the user may put in (CharCount), 0 for no limit; a limit below 0 takes
    // nothing. Text already longer stays. The limit after the call.
    std::int32_t MaxLength(std::optional<std::int32_t> count = std::nullopt);
    // Insets; 0 keeps the present one. Used from the next layout on.
    std::int32_t PaddingLeft(std::optional<std::int32_t> pixels = std::nullopt);
    std::int32_t PaddingTop(std::optional<std::int32_t> pixels = std::nullopt);
    void SetShortcutsDisabled(bool disabled) { shortcutsDisabled_ = disabled; }
    bool ShortcutsDisabled() const { return shortcutsDisabled_; }
    void SetDisabledTextColor(std::int32_t colour, std::int32_t alpha);
    // Line spacing (its low 8 bits: 300 stores 44; 0 stores 1) and paragraph spacing, used from
    // the next wrap on. The paragraph spacing after the call.
    std::int32_t Spacing(std::optional<std::int32_t> lineSpacing = std::nullopt,
                         std::optional<std::int32_t> paragraphSpacing = std::nullopt);
    void SetTextAlign(std::int32_t align) { model_.SetTextAlign(align); }
    // The font setter of the control base: the face falls back to an installed one, and every
    // character is measured again in the new font before the text is laid out again.
    void SetFont(const FontValues& values);

    // --- state ---
    const TextModel& Model() const { return model_; }
    const RECT& TextRect() const { return model_.TextRect(); }
    TextPosition Caret() const { return caret_; }
    void SetCaret(const TextPosition& caret) { caret_ = caret; }
    float CaretX() const { return caretX_; }
    float CaretY() const { return caretY_; }
    std::int32_t CaretHeight() const { return caretHeight_; }
    std::int32_t InputMode() const { return inputMode_; }
    bool IsMultiLine() const { return model_.MultiLine(); }
    std::int32_t BorderWidth() const { return borderWidth_; }
    std::int32_t ScrollY() const { return model_.ScrollY(); }
    std::int32_t ScrollX() const { return model_.ScrollX(); }
    std::int32_t SpinValue() const { return spinValue_; }
    std::int32_t AttachedControlId() const { return attachedControlId_; }
    VScrollBar& VerticalBar() { return verticalBar_; }
    SpinButton& Spin() { return spinButton_; }
    bool VerticalBarEnabled() const { return verticalBarEnabled_ != 0; }
    // Whether the bar's room is kept at the right of a multi-line box; lays the box out again.
    void SetVerticalBarEnabled(bool enabled);
    void SetOnTextChanged(EditTextChangedHandler handler) { onTextChanged_ = handler; }
    void SetOnScrolled(EditScrolledHandler handler) { onScrolled_ = handler; }
    void SetOnWheel(EditWheelHandler handler) { onWheel_ = handler; }
    void SetOnSpinChanged(EditSpinHandler handler) { onSpinChanged_ = handler; }

    // Empties the box back to a new one: one empty paragraph, every field cleared, the password
    // shadow wiped.
    void Reset();

    // --- the control base's methods ---
    void Paint(std::int32_t code, std::int32_t value2 = 0, std::int32_t value3 = 0) override;
    // Presents as the control base does, counted, so that a scroll knows whether its
    // presentation showed the moved bar.
    void PresentToParent() override;
    // The vertical bar's and the spin button's change reports.
    void OnChildNotify(std::int32_t window, std::int32_t id, std::int32_t value) override;
    // The vertical bar moved to position (0 or less counts as 1, above its maximum as the maximum):
    // the text scrolls to it (visible range, caret and image following) when it moved, and the
    // scrolled handler hears (the box's window, id, position as received, bar maximum, 1 moved
    // down / else 0).
    void OnVerticalBarChanged(std::int32_t window, std::int32_t id, std::int32_t position);
    // The spin button stepped (-1 its upper arrow, +1 its lower one): in spin mode the number
    // counts the other way within its range and becomes the text; the spin handler hears
    // (window, id, step) in any mode.
    void OnSpinChanged(std::int32_t window, std::int32_t id, std::int32_t step);
    // The method table's placeholder: does nothing.
    void EmptyMethod() {}
    // The box's own methods by number, in the method table's order (TextEditBoxMethods.cpp).
    ControlMethods OwnMethods() override;

protected:
    std::optional<std::int32_t> HandleMessage(HWND first, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The real characters of a password box: put in after its first `offset` ones / characters
    // first..last (from 1) taken out. Only the shadow changes: the callers change the mask in
    // the paragraph in the same step, so that the box shows one mask per real character.
    void PasswordInsert(int offset, const std::wstring& chars);
    void PasswordDelete(int first, int last);
    // Puts UTF-16 text (filtered already) in at offset of paragraph p: split at CR LF in a
    // multi-line box, without its CR LF pairs in a single-line one, masked in a password box. With
    // atCaret the caret follows the text. 0 when a single-line box is left nothing to insert;
    // inserted (when given) gets the place right after the text. The caller lays out.
    int InsertUnits(std::wstring& wide, int p, int offset, bool atCaret, TextModel::InsertEnd* inserted);
    // The text with the input mode's filter applied (numeric and letters modes).
    std::wstring ModeFiltered(const std::wstring& text) const;
    std::string ModeFilteredText(const std::string& text) const;
    // The caret as paragraph and offset; false when it names no line.
    bool CaretAsOffset(int& p, int& offset) const;
    // The caret onto offset of paragraph p (both clamped into the text).
    void CaretToOffset(int p, int offset);
    // Clears a selection that reaches paragraph p or lies after it.
    void DropSelectionFrom(int p);
    // After characters were measured again or the spacing changed: paragraph p (0: all) wrapped
    // again, then tops, text area and visible range; the caret keeps its character.
    void Refit(int p);
    // After an edit: the text area and visible range (when relayout), the caret onto its place.
    void FinishPrimitive(int caretParagraph, int caretOffset, bool hadCaret, bool relayout);
    void WipePassword();
    // Sets the text as TextProperty does (with a repaint), leaving no copy of it in freed memory:
    // for a text that may be a password.
    void SetSecretText(std::string&& text);
    void PlaceVerticalBar();
    int CaretOffset() const;
    // Rewraps every paragraph for the present area, keeping the caret after its character.
    void RewrapKeepingCaret();
    // The box's image on g (dc: the DC under it, for the icon; 0 while capturing): everything, or
    // only what falls inside band.
    void DrawImage(Graphics& g, HDC dc, int width, int height, const RECT* band);
    // The background colour and the frame (everywhere, or in band). A plain box (no skin, no draw
    // hook) draws them once per look into backgroundImage_ and copies them from there.
    void DrawBackground(Graphics& g, HDC dc, int width, int height, const RECT* band);
    // The box's background and frame for its present look; 0 when they are drawn each time.
    HDC BackgroundImage(int width, int height);
    void DrawFrame(Graphics& g, int width, int height);
    // Clips h to the text area (combined by mode): a plain rectangle, or inside a rounded skin
    // the area with its corners kept clear of the skin's rounding.
    void ClipToTextArea(GpGraphics* h, const RECT& area, Gdiplus::CombineMode mode) const;
    // The skin that draws the frame; null for a drawn frame or none.
    StateSkin* FrameSkin();
    // Calls visit(paragraph, line) for each visible line, top to bottom.
    template <typename Visit>
    void ForEachVisibleLine(Visit visit);
    // What the image shows now, as the painted view compares it.
    EditViewState ViewState();
    // Paints again, over the last image, only the band of lines that changed since it was
    // painted (nothing when none did). false when the whole box must be painted instead.
    bool RepaintChangedLines();
    // The characters of a line that a paint draws (columns from 1): those whose glyphs or glow
    // can reach the text area; first > last when none.
    void DrawnChars(int p, int l, const FontSpec& font, int& first, int& last) const;
    // One line of text; lineFont is the font in pixel units the paint made for its lines.
    void DrawLineWith(int p, int l, Graphics& graphics, const FontSpec& font, GpFont* lineFont);
    // The resolved font, with an installed face and a size of at least 1.
    FontSpec BoxFont();
    // Takes the line height and, when face, size or style changed, the character widths from the
    // resolved font, and lays the text out again.
    void SyncFont();
    // Stores the span from reference to target as the selection.
    enum SpanResult { kSpanMade, kSpanCleared, kSpanRefused };
    int SpanSelection(const TextPosition& reference, const TextPosition& target, bool fromCaret);
    void ReportSelection();
    // After a caret key: the selection spanned or cleared, the caret scrolled into view and drawn.
    void FinishCaretMove(bool shift);
    // Lowers a column to its line's length.
    void ClampCaretColumn();
    // Whether the user may change the text (enabled and not read-only).
    bool UserMayEdit();
    void NotifyTextChanged();
    // The paragraph offsets a stored start and end position cover: characters after `from` up
    // to `to`. False for positions outside the text.
    bool RangeOffsets(const TextPosition& start, const TextPosition& end, int& from, int& to) const;
    // Removes the text without reporting it; the caret goes to its place.
    bool EraseOffsets(int sp, int from, int ep, int to);
    // The characters the length limit counts: the text model's count (a password box: its real text's).
    std::int32_t LimitedCharCount() const;
    // Whether maxLength leaves no room: a limit is set and reached (a limit below 0 always is).
    bool TextFull() const;
    // Whether the limit refuses a user's characters now: the box is full and no selection is there
    // for them to replace (a limit below 0 refuses them always).
    bool LimitRefusesInput() const;
    // The text cut to the room maxLength leaves (all of it without a limit, none below 0).
    std::string FitToMaxLength(const std::string& text);
    // Inserts a user's text at the caret (filters and maxLength applied), scrolls the caret into
    // view, repaints and draws the caret. Reports the change only when report is true.
    void InsertAtCaret(const std::string& text, bool report);
    void AfterEdit();
    // The position naming character k (1-based) of paragraph p as a selection stores it.
    TextPosition CharPosition(int p, int k) const;
    void BackspaceKey();
    void DeleteKey();

    TextModel model_;
    std::int32_t inputMode_ = 0;
    VScrollBar verticalBar_;
    std::uint32_t presents_ = 0;  // presentations so far (wraps)
    std::int32_t verticalBarEnabled_ = 0;
    std::int32_t verticalBarWidth_ = 12;
    std::int32_t verticalBarPlaced_ = 0;
    std::int32_t borderWidth_ = 0;
    std::int32_t borderColor_ = 0;
    std::int32_t cornerRadius_ = 0;
    TextPosition caret_;
    float caretX_ = 0, caretY_ = 0;
    std::int32_t caretHeight_ = 0;
    TextSelection selection_;
    std::int32_t selectionColor_ = 0xB26600, selectionAlpha_ = 255;
    std::wstring passwordText_;
    std::string passwordChar_;
    std::int32_t spinMode_ = 0;
    std::int32_t spinButtonWidth_ = 0;
    SpinButton spinButton_;
    std::int32_t spinMinimum_ = 0, spinMaximum_ = 100, spinValue_ = 0;
    std::int32_t spinButtonPlaced_ = 0;
    std::int32_t attachedControlId_ = 0;
    std::int32_t attachedControlPlaced_ = 0;
    std::int32_t attachedControlTop_ = 0;
    MemoryDcImage iconImage_;
    EditTextChangedHandler onTextChanged_ = nullptr;
    EditScrolledHandler onScrolled_ = nullptr;
    EditWheelHandler onWheel_ = nullptr;
    EditSpinHandler onSpinChanged_ = nullptr;
    std::int32_t caretColor_ = 0x808080, caretAlpha_ = 254;
    std::int32_t maxLength_ = 0;
    std::int32_t paddingLeft_ = 3, paddingTop_ = 0;
    std::int32_t disabledTextColor_ = 0x808080, disabledTextAlpha_ = 254;
    std::string lastInsertedText_;
    TextPosition anchor_;
    bool caretShown_ = false;
    UINT_PTR caretTimerId_ = 0;
    MemoryDcOwner cleanImage_;  // the last painted image without the caret
    EditPaintedView paintedView_;  // what cleanImage_ shows
    MemoryDcOwner backgroundImage_;  // background and frame, drawn for backgroundKey_
    EditBackgroundKey backgroundKey_;
    EditSelectionHandler onSelectionChanged_ = nullptr;
    std::int32_t selectedTextColor_ = 0xFFFFFF, selectedTextAlpha_ = 254;
    bool shortcutsDisabled_ = false;
    CharFilter onCharFilter_ = nullptr;
    std::string pendingInput_;  // input-method characters waiting for the input timer
    UINT_PTR inputTimerId_ = 0;
    bool mouseSelecting_ = false;
    bool pendingBusy_ = false;  // input-method characters arrived since the input timer's last tick
    char leadByte_ = 0;         // the first byte of a double-byte character typed in two messages
    int muteTextChanged_ = 0;   // >0 while one user action gathers its changes into one report
    bool mouseOver_ = false;
    bool laidOut_ = false;
    FontSpec measuredFont_;  // the font the character widths were measured in  // the text area was computed at least once since the last reset
};

} // namespace ks
