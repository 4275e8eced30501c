// The edit box's editing: range removal, the selection as a whole, typed and input-method
// characters, Backspace and Delete, the input modes on every road in, and the clipboard.
#include <gtest/gtest.h>

#include <windows.h>
#include <imm.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/draw/MemoryDc.h"
#include "gui/edit/ImeSeam.h"
#include "gui/edit/TextEditBox.h"
#include "tests/gui/control/ControlFixture.h"
#include "tests/gui/edit/BoxSupport.h"
#include "tests/gui/edit/ModelSupport.h"

using namespace ks;
using editfixture::TableMeasurer;
using fixture::Host;

namespace {

// Counts the calls of the text-changed callback. SetUp clears it, and Make clears it again after
// it sets the first text, so each expectation counts only the edits its test makes.
int g_changes = 0;

// The callback handed to SetOnTextChanged. It ignores both arguments, only counts, and returns 0.
std::int32_t __stdcall CountChange(std::int32_t, std::int32_t)
{
    ++g_changes;
    return 0;
}

// The box with its message handling reachable, as the window hands messages to it.
class EditBox : public TextEditBox {
public:
    using TextEditBox::HandleMessage;
};

// Reads CF_TEXT without an owner window. Its two markers keep a clipboard that would not open
// apart from one that holds no text, so a failed expectation shows which it was.
std::string ClipboardText()
{
    if (!OpenClipboard(nullptr)) return "<not opened>";
    std::string text = "<none>";
    if (HANDLE block = GetClipboardData(CF_TEXT)) {
        // The locked block is copied into the string up to its terminator before it is unlocked.
        // After GlobalUnlock the pointer must not be read.
        text = static_cast<const char*>(GlobalLock(block));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
}

// Replaces the clipboard with text as CF_TEXT. The block is one byte longer than the text so that
// the terminator goes with it. Once SetClipboardData takes the block, the system owns it, so it is
// not freed here.
void SetClipboard(const std::string& text)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, text.size() + 1);
    memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

// State shared with the thread that holds the clipboard. The holder sets opened once it has tried
// to open the clipboard, the test sets release when the holder may close it, and ok keeps what
// OpenClipboard answered.
struct ClipboardHolder {
    HANDLE opened, release;
    BOOL ok;
};

// Thread body that keeps the clipboard open until release is set. While one thread has the
// clipboard open, OpenClipboard fails on every other thread, so the box's Cut meets a refusal.
DWORD WINAPI HoldClipboard(void* p)
{
    auto* s = static_cast<ClipboardHolder*>(p);
    s->ok = OpenClipboard(nullptr);
    SetEvent(s->opened);
    WaitForSingleObject(s->release, INFINITE);
    // Closes the clipboard only if this thread opened it.
    if (s->ok) CloseClipboard();
    return 0;
}

// Keys held down for the thread's GetKeyState while it lives.
class HeldKeys {
public:
    // Copies the thread's keyboard state and marks each given key as down with the high bit
    // (0x80). GetKeyState reads this per-thread state, so the box sees the keys held without any
    // real input.
    explicit HeldKeys(std::initializer_list<int> keys)
    {
        GetKeyboardState(saved_);
        BYTE state[256];
        memcpy(state, saved_, sizeof state);
        for (int k : keys) state[k] = 0x80;
        SetKeyboardState(state);
    }
    // Restores the saved state, so keys held in one block do not leak into later steps or tests.
    ~HeldKeys() { SetKeyboardState(saved_); }

private:
    BYTE saved_[256]{};
};

// Compares the three fields one at a time, so a failure names the field that differs, labelled
// with what.
void ExpectCaret(const TextEditBox& box, TextPosition want, const std::string& what)
{
    EXPECT_EQ(box.Caret().paragraph, want.paragraph) << what;
    EXPECT_EQ(box.Caret().line, want.line) << what;
    EXPECT_EQ(box.Caret().column, want.column) << what;
}

class EditBoxEditingTest : public ::testing::Test {
protected:
    void SetUp() override { g_changes = 0; }
    // Builds a box 200 high with a measurer of 10 pixels a character. With a width of 60 this
    // gives three characters a line in the wrap tests. The text is set before the callback is
    // installed and the count is cleared afterwards, so the first text is never reported as a
    // change.
    std::unique_ptr<EditBox> Make(const std::string& text, bool multiLine = true, int width = 300,
                                  TextEditBoxOptions o = {})
    {
        auto box = std::make_unique<EditBox>();
        o.multiLine = multiLine ? 1 : 0;
        o.width = width;
        o.height = 200;
        // EXPECT, not ASSERT, because gtest's fatal assertions can only be used in functions that
        // return void.
        EXPECT_GT(box->Create(host.hwnd, o), 0);
        box->SetCharMeasurer(std::make_unique<TableMeasurer>(10.0f));
        box->TextProperty(text, false);
        box->SetOnTextChanged(&CountChange);
        g_changes = 0;
        return box;
    }
    Host host;
};

} // namespace

// Selection columns are 1-based and inclusive, and caret columns count the characters before the
// caret. So {1,1,3}..{3,1,1} spans from the c to the f, leaving "abgh" with the caret after "ab",
// at column 2.
TEST_F(EditBoxEditingTest, DeletingARangeJoinsItsEndsAndLeavesTheCaretWhereTheTextWas)
{
    struct Case {
        TextSelection range;
        std::string text;
        TextPosition caret;
    } cases[] = {
        {{{1, 1, 3}, {3, 1, 1}}, "abgh", {1, 1, 2}},             // from the c to the f
        {{{1, 1, 0}, {1, 1, 2}}, "c\r\nde\r\nfgh", {1, 1, 0}},    // a and b
        {{{2, 1, 1}, {2, 1, 2}}, "abc\r\n\r\nfgh", {2, 1, 0}},    // a whole paragraph's text
        {{{1, 1, 0}, {3, 1, 3}}, "", {1, 1, 0}},                  // everything
    };
    for (const Case& c : cases) {
        auto box = Make("abc\r\nde\r\nfgh");
        box->SetSelection(c.range);
        // DeleteSelection answers 1 when it removed something and leaves no selection behind
        // (start paragraph 0). The second call then answers 0.
        EXPECT_EQ(box->DeleteSelection(true), 1);
        EXPECT_EQ(box->Text(), c.text) << c.text;
        ExpectCaret(*box, c.caret, c.text);
        EXPECT_EQ(g_changes, 1) << c.text;
        EXPECT_EQ(box->Selection().start.paragraph, 0);
        EXPECT_EQ(box->DeleteSelection(true), 0);  // nothing selected any more
    }
}

TEST_F(EditBoxEditingTest, TheSelectionReadsAsTextAndIsClampedIntoTheText)
{
    // The two Chinese characters count as one column each, so "中文ab" ends at column 4 and the last
    // paragraph "cde" ends at column 3.
    auto box = Make("中文ab\r\ncde");
    box->SelectAll();
    EXPECT_EQ(box->Selection().end.paragraph, 2);
    EXPECT_EQ(box->Selection().end.column, 3);
    EXPECT_EQ(box->SelectedText(), "中文ab\r\ncde");
    // offsets as the selection counts them: characters 1.. of the first paragraph, 0..3 of the last
    EXPECT_FALSE(box->IsInSelection(1, 0));
    // The selection's offsets start at 1 in the first paragraph, so offset 0 lies before it. In
    // the last paragraph they run to 3, so offset 4 lies after it.
    EXPECT_TRUE(box->IsInSelection(1, 1));
    EXPECT_TRUE(box->IsInSelection(2, 3));
    EXPECT_FALSE(box->IsInSelection(2, 4));
    // From the second character of paragraph 1 through the first character of paragraph 2, both
    // ends included, so the line break between them is part of the range.
    EXPECT_EQ(box->TextRange({1, 1, 2}, {2, 1, 1}), "文ab\r\nc");
    EXPECT_EQ(box->TextRange({2, 1, 1}, {1, 1, 1}), "");  // start after end

    // positions outside the text are pulled in, so the reads stay within it
    box->SetSelection({{1, 9, 40}, {7, 3, 99}});
    EXPECT_EQ(box->Selection().start.line, 1);
    EXPECT_EQ(box->Selection().end.paragraph, 2);
    EXPECT_EQ(box->SelectedText(), "b\r\ncde");
    box->SetSelection({{2, 1, 2}, {1, 1, 1}});  // end before start: none
    EXPECT_EQ(box->SelectedText(), "");

    // An empty box has nothing to select, so SelectAll leaves no selection.
    auto empty = Make("");
    empty->SelectAll();
    EXPECT_EQ(empty->Selection().start.paragraph, 0);
}

// Each case starts a fresh box from the text and caret given. It then checks the text, the caret
// and the number of change reports after one key.
TEST_F(EditBoxEditingTest, BackspaceAndDeleteAtLineAndParagraphBoundaries)
{
    struct Case {
        std::string text;
        int width;
        TextPosition caret;
        UINT key;
        std::string after;
        TextPosition caretAfter;
        int changes;
    } cases[] = {
        {"abc\r\ndef", 300, {2, 1, 0}, VK_BACK, "abcdef", {1, 1, 3}, 1},  // caret at the join
        {"abc\r\ndef", 300, {1, 1, 0}, VK_BACK, "abc\r\ndef", {1, 1, 0}, 0},
        {"abc", 300, {1, 1, 2}, VK_BACK, "ac", {1, 1, 1}, 1},
        {"abcdefghij", 60, {1, 2, 0}, VK_BACK, "abdefghij", {1, 1, 2}, 1},  // wrapped: joins nothing
        {"abc\r\ndef", 300, {1, 1, 3}, VK_DELETE, "abcdef", {1, 1, 3}, 1},
        {"abc", 300, {1, 1, 1}, VK_DELETE, "ac", {1, 1, 1}, 1},
        {"abc", 300, {1, 1, 3}, VK_DELETE, "abc", {1, 1, 3}, 0},
        {"", 300, {1, 1, 0}, VK_DELETE, "", {1, 1, 0}, 0},
    };
    // Case four wraps "abcdefghij" at three a line, so the caret at {1,2,0} stands before the d.
    // Backspace removes the c, because a wrapped line is not a paragraph break, and the caret
    // becomes {1,1,2}.
    for (const Case& c : cases) {
        auto box = Make(c.text, true, c.width);
        box->SetCaret(c.caret);
        box->HandleKey(c.key, 0);
        const std::string what = c.text + (c.key == VK_BACK ? " backspace" : " delete");
        EXPECT_EQ(box->Text(), c.after) << what;
        ExpectCaret(*box, c.caretAfter, what);
        EXPECT_EQ(g_changes, c.changes) << what;
    }
}

// The plain Shift press comes first, so the selection is anchored where the caret stood, at column
// 1. Three Shift+Right presses then select b, c and d.
TEST_F(EditBoxEditingTest, ShiftArrowsSpanFromWhereTheCaretStoodAndKeysEditTheSelection)
{
    auto box = Make("abcdef");
    box->SetCaret({1, 1, 1});
    box->HandleKey(VK_SHIFT, TextEditBox::kKeyShift);
    for (int i = 0; i < 3; ++i) box->HandleKey(VK_RIGHT, TextEditBox::kKeyShift);
    EXPECT_EQ(box->SelectedText(), "bcd");
    // With a selection, Backspace removes only the selected text, not the character before it as
    // well. The caret goes back to column 1 and one change is reported.
    box->HandleKey(VK_BACK, 0);  // removes the selection only
    EXPECT_EQ(box->Text(), "aef");
    ExpectCaret(*box, {1, 1, 1}, "after the selection went");
    EXPECT_EQ(g_changes, 1);

    box->SetShortcutsDisabled(true);
    // With shortcuts disabled, Ctrl+A selects nothing. Once they are enabled again, Ctrl+A still
    // selects all with Shift held as well.
    box->HandleKey('A', TextEditBox::kKeyCtrl);
    EXPECT_EQ(box->SelectedText(), "");
    box->SetShortcutsDisabled(false);
    box->HandleKey('A', TextEditBox::kKeyCtrl | TextEditBox::kKeyShift);
    EXPECT_EQ(box->SelectedText(), "aef");
    box->HandleKey(VK_DELETE, 0);
    EXPECT_EQ(box->Text(), "");

    // The lambda is called in place to build options that differ only in the read-only mode.
    auto readOnly = Make("abc", true, 300, [] { TextEditBoxOptions o; o.inputMode = kEditReadOnly; return o; }());
    readOnly->SetCaret({1, 1, 2});
    readOnly->HandleKey(VK_BACK, 0);
    readOnly->HandleKey(VK_DELETE, 0);
    EXPECT_EQ(readOnly->Text(), "abc");
}

// The answer of OnChar tells whether the character was taken, not whether the text changed. A
// read-only box takes 'x' (answer 1) but inserts nothing, so it reports no change.
TEST_F(EditBoxEditingTest, TypedCharactersFollowTheInputModeAndTheirAnswerSaysWhetherTheyWereTaken)
{
    struct Case {
        std::int32_t mode;
        UINT ch;
        std::int32_t result;
        std::string text;
    } cases[] = {
        {kEditNumeric, 'a', 0, ""},    {kEditNumeric, '-', 1, "-"},   {kEditNumeric, '.', 1, "."},
        {kEditNumeric, '7', 1, "7"},   {kEditLetters, '1', 0, ""},    {kEditLetters, 'Q', 1, "Q"},
        {kEditFreeText, '\t', 0, ""},  {kEditFreeText, 27, 0, ""},    {kEditFreeText, 'x', 1, "x"},
        {kEditReadOnly, 'x', 1, ""},   {kEditPassword, 'x', 1, "x"},
    };
    for (const Case& c : cases) {
        TextEditBoxOptions o;
        o.inputMode = c.mode;
        auto box = Make("", false, 300, o);
        EXPECT_EQ(box->OnChar(c.ch, 0x1E0001), c.result) << c.mode << " " << c.ch;
        EXPECT_EQ(box->Text(), c.text) << c.mode << " " << c.ch;
        // Exactly one report for each character that went in, and none when nothing did.
        EXPECT_EQ(g_changes, c.text.empty() ? 0 : 1) << c.mode << " " << c.ch;
    }
}

TEST_F(EditBoxEditingTest, EnterBreaksTheParagraphAndADoubleByteCharacterArrivesInTwoMessages)
{
    auto box = Make("ab");
    box->SetCaret({1, 1, 1});
    // Enter inserts a CR LF pair, so "ab" with the caret after the a becomes two paragraphs, with
    // the caret at the start of the second.
    EXPECT_EQ(box->OnChar('\r', 0x1C0001), 1);
    EXPECT_EQ(box->Text(), "a\r\nb");
    ExpectCaret(*box, {2, 1, 0}, "after Enter");
    {
        // Ctrl is held for GetKeyState only within this block. Inside it, character 10 breaks the
        // paragraph as Enter does, and character 1 is refused with answer 0.
        HeldKeys ctrl{VK_CONTROL};
        EXPECT_EQ(box->OnChar(10, 0x1C0001), 1);  // Ctrl+Enter
        EXPECT_EQ(box->OnChar(1, 0x1E0001), 0);   // Ctrl+A as a character
    }
    EXPECT_EQ(box->Text(), "a\r\n\r\nb");
    const std::string zhong = "中";
    // The first byte of a double-byte character is taken but held. Only when the second byte
    // arrives does the whole character go in, before the b.
    EXPECT_EQ(box->OnChar(static_cast<unsigned char>(zhong[0]), 0x1E0001), 1);
    EXPECT_EQ(box->Text(), "a\r\n\r\nb");  // waits for its second byte
    EXPECT_EQ(box->OnChar(static_cast<unsigned char>(zhong[1]), 0x1E0001), 1);
    EXPECT_EQ(box->Text(), "a\r\n\r\n中b");
}

// A box that counts its presentations to the window.
class PresentCountingBox : public EditBox {
public:
    int presents = 0;
    void PresentToParent() override
    {
        ++presents;
        EditBox::PresentToParent();
    }
};

// Makes box a multi-line box of w x h on the host, measuring 10 pixels a character.
void MakeMultiLine(TextEditBox& box, HWND host, int w, int h)
{
    TextEditBoxOptions o;
    o.multiLine = 1;
    o.width = w;
    o.height = h;
    ASSERT_GT(box.Create(host, o), 0);
    box.SetCharMeasurer(std::make_unique<TableMeasurer>(10.0f));
}

TEST_F(EditBoxEditingTest, ATypedCharacterReachesTheScreenWithItsCaretInOnePresentation)
{
    PresentCountingBox box;
    MakeMultiLine(box, host.hwnd, 300, 200);
    box.TextProperty("abc\r\ndef", false);
    box.SetCaret({1, 1, 3});
    box.presents = 0;
    // One typed character must cost exactly one presentation, holding both the new text and the
    // caret.
    EXPECT_EQ(box.OnChar('x', 0x1E0001), 1);
    EXPECT_EQ(box.Text(), "abcx\r\ndef");
    EXPECT_EQ(box.presents, 1);
    // the presented image holds the caret after the x
    const HDC image = box.GetBackBufferDc(false);
    ASSERT_NE(image, nullptr);
    // Samples the presented image three pixels below the caret's top. The checks accept only a
    // gray (red equal to green) that is neither near white nor near black, showing that the caret
    // was drawn into the one presented image.
    const COLORREF caret = GetPixel(image, static_cast<int>(box.CaretX()), static_cast<int>(box.CaretY()) + 3);
    EXPECT_EQ(GetRValue(caret), GetGValue(caret));
    EXPECT_LT(GetRValue(caret), 0xC0);
    EXPECT_GT(GetRValue(caret), 0x40);

    // a hidden box keeps no image: its state is still presented
    box.ControlVisible(0);
    box.presents = 0;
    EXPECT_EQ(box.OnChar('y', 0x1E0001), 1);
    EXPECT_EQ(box.Text(), "abcxy\r\ndef");
    EXPECT_GE(box.presents, 1);
}

using editfixture::BackBufferPixels;

// A box that counts its presentations and keeps the bar's image each one showed.
class BarWatchingBox : public PresentCountingBox {
public:
    // The bar's back buffer as it stood at the last presentation. It is taken before the
    // presentation goes on, so it shows what that presentation showed.
    std::vector<std::uint32_t> barShown;
    void PresentToParent() override
    {
        barShown = BackBufferPixels(VerticalBar());
        PresentCountingBox::PresentToParent();
    }
};

// A wheel notch moves text and thumb in one presentation of the box, which already shows the bar
// as it now looks (the bar, told so, presents nothing of its own: see the scroll bar's tests).
TEST_F(EditBoxEditingTest, AWheelNotchPresentsTheBoxOnceWithTheMovedBar)
{
    BarWatchingBox box;
    MakeMultiLine(box, host.hwnd, 200, 100);
    std::string text;
    // Twelve lines in a box 100 high overflow it, so the bar gets a maximum above 1 and each notch
    // moves the thumb.
    for (int i = 0; i < 12; ++i) text += "line\r\n";  // a few notches long: each moves the thumb
    box.TextProperty(text, false);
    box.Paint(kPaintAndPresent);
    ASSERT_GT(box.VerticalBar().GetMaximum(), 1);
    // Two notches down (a negative wheel delta) and one back up. Each notch must change the scroll
    // position.
    for (WPARAM delta : {MAKEWPARAM(0, -WHEEL_DELTA), MAKEWPARAM(0, -WHEEL_DELTA), MAKEWPARAM(0, WHEEL_DELTA)}) {
        SCOPED_TRACE(static_cast<short>(HIWORD(delta)));
        const std::int32_t scrolled = box.ScrollY();
        const std::vector<std::uint32_t> barBefore = BackBufferPixels(box.VerticalBar());
        box.presents = 0;
        box.HandleMessage(host.hwnd, WM_MOUSEWHEEL, delta, MAKELPARAM(50, 50));
        ASSERT_NE(box.ScrollY(), scrolled);
        EXPECT_EQ(box.presents, 1);
        // what the presentation showed of the bar is its new look
        box.VerticalBar().Paint(kPaintBackBufferOnly);
        const std::vector<std::uint32_t> barNow = BackBufferPixels(box.VerticalBar());
        ASSERT_FALSE(barNow.empty());
        EXPECT_NE(barNow, barBefore);
        EXPECT_EQ(box.barShown, barNow);
    }
}

TEST_F(EditBoxEditingTest, MaxLengthRefusesCharactersUnlessTheyReplaceASelection)
{
    TextEditBoxOptions o;
    o.maxLength = 3;
    auto box = Make("abc", false, 300, o);
    // The box is full at three characters, so 'd' is taken (answer 1) but not inserted, and no
    // change is reported.
    box->SetCaret({1, 1, 3});
    EXPECT_EQ(box->OnChar('d', 0x1E0001), 1);
    EXPECT_EQ(box->Text(), "abc");
    EXPECT_EQ(g_changes, 0);
    // A 1-based inclusive selection from column 2 to 2 is the b alone. Replacing it keeps the
    // length at three, so 'x' goes in.
    box->SetSelection({{1, 1, 2}, {1, 1, 2}});  // the b
    EXPECT_EQ(box->OnChar('x', 0x1E0001), 1);
    EXPECT_EQ(box->Text(), "axc");
    EXPECT_EQ(g_changes, 1);  // one typed character, one report
}

// Each mode filters the same input twice, once as a paste and once as text set by the program. For
// example, numeric keeps the digits, '-' and '.', so "AB12!-3.5" becomes "12-3.5".
TEST_F(EditBoxEditingTest, EveryRoadInIsFilteredByTheInputMode)
{
    struct Case {
        std::int32_t mode;
        std::string in, out;
    } cases[] = {
        {kEditNumeric, "12ab", "12"},
        {kEditNumeric, "AB12!-3.5", "12-3.5"},
        {kEditLetters, "ab中12!", "ab!"},
    };
    for (const Case& c : cases) {
        TextEditBoxOptions o;
        o.inputMode = c.mode;
        auto pasted = Make("", false, 300, o);
        SetClipboard(c.in);
        pasted->Paste();
        EXPECT_EQ(pasted->Text(), c.out) << "paste " << c.in;
        auto set = Make("", false, 300, o);
        set->TextProperty(c.in, false);
        EXPECT_EQ(set->Text(), c.out) << "set " << c.in;
    }
}

TEST_F(EditBoxEditingTest, ClipboardRoundTripsChineseAndAsciiAsAnsiText)
{
    // The mixed text goes to the clipboard as CF_TEXT and must read back byte for byte.
    auto box = Make("前面 mixed 中文 text\r\n第二行");
    box->SelectAll();
    box->Copy();
    EXPECT_EQ(ClipboardText(), "前面 mixed 中文 text\r\n第二行");
    // The owner is the host window, the window the box is created on.
    EXPECT_EQ(GetClipboardOwner(), host.hwnd);  // opened with the box's window

    auto target = Make("[]");
    target->SetCaret({1, 1, 1});
    target->Paste();
    EXPECT_EQ(target->Text(), "[前面 mixed 中文 text\r\n第二行]");
    EXPECT_EQ(g_changes, 1);
    // Pasting two paragraphs at column 1 leaves the caret after "第二行", three characters into the
    // second paragraph, before the ']'.
    ExpectCaret(*target, {2, 1, 3}, "after the paste");

    // A single-line box drops the pasted line break and joins both parts into one line.
    auto single = Make("", false);
    single->Paste();
    EXPECT_EQ(single->Text(), "前面 mixed 中文 text第二行");

    // copy with nothing selected leaves the clipboard alone
    auto other = Make("zzz");
    other->Copy();
    EXPECT_EQ(ClipboardText(), "前面 mixed 中文 text\r\n第二行");
}

TEST_F(EditBoxEditingTest, CutMovesTheSelectionAndPasteReplacesItWithOneReport)
{
    auto box = Make("abcd");
    // Columns 2 to 3 are "bc". The cut puts them on the clipboard, removes them and leaves the
    // caret after the a.
    box->SetSelection({{1, 1, 2}, {1, 1, 3}});
    box->Cut();
    EXPECT_EQ(ClipboardText(), "bc");
    EXPECT_EQ(box->Text(), "ad");
    ExpectCaret(*box, {1, 1, 1}, "after the cut");
    EXPECT_EQ(g_changes, 1);

    g_changes = 0;
    SetClipboard("XYZ");
    // Selects the a alone, so the paste replaces it in one change report.
    box->SetSelection({{1, 1, 1}, {1, 1, 1}});
    box->Paste();
    EXPECT_EQ(box->Text(), "XYZd");
    EXPECT_EQ(g_changes, 1);

    // a clipboard with no text pastes nothing but still counts as the one change
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    g_changes = 0;
    box->Paste();
    EXPECT_EQ(box->Text(), "XYZd");
    EXPECT_EQ(g_changes, 1);
}

TEST_F(EditBoxEditingTest, ACutWhoseTextTheClipboardRefusedDeletesNothing)
{
    auto box = Make("abcd");
    box->SetSelection({{1, 1, 2}, {1, 1, 3}});
    // another thread holds the clipboard open
    HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ClipboardHolder shared{opened, release, FALSE};
    HANDLE thread = CreateThread(nullptr, 0, &HoldClipboard, &shared, 0, nullptr);
    // The 30-second timeout keeps the test from hanging if the thread never starts.
    ASSERT_EQ(WaitForSingleObject(opened, 30000), WAIT_OBJECT_0);
    ASSERT_TRUE(shared.ok);
    // The clipboard is held by the other thread, so the box cannot put the text on it. The
    // selection must then stay in the text and no change is reported.
    box->Cut();
    SetEvent(release);
    // Waits for the thread to close the clipboard and end before its handles are closed, so later
    // tests find the clipboard free.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(opened);
    CloseHandle(release);
    EXPECT_EQ(box->Text(), "abcd");
    EXPECT_EQ(box->SelectedText(), "bc");
    EXPECT_EQ(g_changes, 0);
}

TEST_F(EditBoxEditingTest, PasteStopsAtMaxLengthAndNoRoadChangesAReadOnlyBox)
{
    TextEditBoxOptions o;
    o.maxLength = 5;
    auto box = Make("abc", false, 300, o);
    box->SetCaret({1, 1, 3});
    SetClipboard("12345");
    // Only two of the five pasted characters fit under the limit of 5, so "abc" becomes "abc12".
    box->Paste();
    EXPECT_EQ(box->Text(), "abc12");
    box->Paste();  // full: nothing more
    EXPECT_EQ(box->Text(), "abc12");
    box->SetSelection({{1, 1, 2}, {1, 1, 3}});  // bc
    SetClipboard("中文字");
    // Replacing the selected "bc" frees two places: 5 - 5 + 2 = 2. So only "中文" of "中文字" goes in,
    // each Chinese character counting as one.
    box->Paste();
    EXPECT_EQ(box->Text(), "a中文12");

    TextEditBoxOptions r;
    r.inputMode = kEditReadOnly;
    auto readOnly = Make("abc", false, 300, r);
    readOnly->SetSelection({{1, 1, 1}, {1, 1, 3}});
    // In read-only mode Paste, Ctrl+X and Cut change nothing, and the clipboard keeps its earlier
    // text, so Cut did not copy either.
    readOnly->Paste();
    readOnly->HandleKey('X', TextEditBox::kKeyCtrl);
    readOnly->Cut();
    EXPECT_EQ(readOnly->Text(), "abc");
    EXPECT_EQ(ClipboardText(), "中文字");
    readOnly->HandleKey('C', TextEditBox::kKeyCtrl);  // copying is still allowed
    EXPECT_EQ(ClipboardText(), "abc");
}

TEST_F(EditBoxEditingTest, APasswordBoxPutsOnlyItsMaskOnTheClipboard)
{
    TextEditBoxOptions o;
    o.inputMode = kEditPassword;
    auto box = Make("secret", false, 300, o);
    box->SelectAll();
    box->Copy();
    // One '*' for each of the six real characters. Cut removes the real text as well.
    EXPECT_EQ(ClipboardText(), "******");
    box->Cut();
    EXPECT_EQ(ClipboardText(), "******");
    EXPECT_EQ(box->Text(), "");  // the real characters went with the mask
}

namespace {

// The result string FakeResult hands back, set by FakeIme.
std::wstring g_composition;

// Stands in for reading a composition string. It gives a result only when the message's flags
// include GCS_RESULTSTR, so a message with GCS_COMPSTR alone yields none.
std::optional<std::wstring> FakeResult(HWND, LPARAM flags)
{
    if ((flags & GCS_RESULTSTR) == 0) return std::nullopt;
    return g_composition;
}

// Placement of the input-method window is ignored in these tests.
void NoPlacement(HWND, POINT) {}

// Installs the fake seam for as long as it lives. Its destructor puts back a default ImeSeam, so
// the fake does not reach later tests.
class FakeIme {
public:
    explicit FakeIme(const std::wstring& result)
    {
        g_composition = result;
        SetImeSeam(ImeSeam{&FakeResult, &NoPlacement});
    }
    ~FakeIme() { SetImeSeam(ImeSeam{}); }
};

} // namespace

TEST_F(EditBoxEditingTest, AnInputMethodResultGoesInThroughTheSameChecksAsTyping)
{
    FakeIme ime(L"\x4E2D\x6587 ok\x3000");
    auto box = Make("[]", false);
    box->SetCaret({1, 1, 1});
    // The result goes in at the caret between the brackets with its spaces dropped, in one change
    // report.
    box->HandleMessage(host.hwnd, WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
    EXPECT_EQ(box->Text(), "[中文ok]");  // spaces dropped
    EXPECT_EQ(g_changes, 1);
    box->HandleMessage(host.hwnd, WM_IME_COMPOSITION, 0, GCS_COMPSTR);  // no result yet
    EXPECT_EQ(box->Text(), "[中文ok]");

    struct Case {
        std::int32_t mode, maxLength;
        std::string out;
    } cases[] = {
        {kEditReadOnly, 0, "12"},
        {kEditNumeric, 0, "12"},  // nothing of the result is a digit
        {kEditFreeText, 3, "12中"},
    };
    // Each case puts "12" in a box with its own mode and limit, and then delivers the same result.
    // Read-only takes none of it, numeric finds no digit in it, and a limit of 3 leaves room for
    // only one character, the 中.
    for (const Case& c : cases) {
        TextEditBoxOptions o;
        o.inputMode = c.mode;
        o.maxLength = c.maxLength;
        auto other = Make("", false, 300, o);
        other->TextProperty("12", false);
        other->HandleMessage(host.hwnd, WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
        EXPECT_EQ(other->Text(), c.out) << c.mode << " " << c.maxLength;
    }
}

TEST_F(EditBoxEditingTest, InputMethodCharactersGoInTogetherOnceTheInputTimerFindsNoNewOnes)
{
    TextEditBoxOptions o;
    o.inputMode = kEditLetters;
    auto box = Make("", false, 300, o);
    const std::string zhong = "中";
    // The double-byte form of 中 as WM_IME_CHAR carries it, with the first byte high and the second
    // low.
    const UINT wide = (static_cast<unsigned char>(zhong[0]) << 8) | static_cast<unsigned char>(zhong[1]);
    // Each character is taken at once (answer 1) but only collected. Those the letters mode
    // refuses are dropped, and nothing reaches the text before the timer.
    EXPECT_EQ(box->HandleMessage(host.hwnd, WM_IME_CHAR, 'A', 1), 1);
    EXPECT_EQ(box->HandleMessage(host.hwnd, WM_IME_CHAR, '1', 1), 1);  // dropped in letters mode
    EXPECT_EQ(box->HandleMessage(host.hwnd, WM_IME_CHAR, wide, 1), 1);  // dropped as well
    EXPECT_EQ(box->HandleMessage(host.hwnd, WM_IME_CHAR, 'b', 1), 1);
    EXPECT_EQ(box->HandleMessage(host.hwnd, WM_IME_CHAR, 'C', 1), 1);
    EXPECT_EQ(box->Text(), "");
    const UINT_PTR timer = box->InputTimerId();
    ASSERT_NE(timer, 0u);
    // The first tick sees that characters arrived since the last one and waits. The second tick
    // finds none new and inserts "AbC" as one insertion, after which the timer is gone (id 0).
    box->OnTimer(host.hwnd, WM_TIMER, timer, 0);  // input arrived since the last tick: wait
    EXPECT_EQ(box->Text(), "");
    box->OnTimer(host.hwnd, WM_TIMER, timer, 0);
    EXPECT_EQ(box->Text(), "AbC");
    EXPECT_EQ(g_changes, 1);  // one insertion
    EXPECT_EQ(box->InputTimerId(), 0u);

    auto plain = Make("", false);
    plain->HandleMessage(host.hwnd, WM_IME_CHAR, wide, 1);
    // FlushPendingInput inserts the collected characters at once, without waiting for the timer.
    plain->FlushPendingInput();
    EXPECT_EQ(plain->Text(), "中");
}

TEST_F(EditBoxEditingTest, ParagraphAndLineQueriesAnswerBadIndexesWithTheirMarks)
{
    auto box = Make("ab\r\ncd\r\nef");
    EXPECT_EQ(box->ParagraphCount(), 3);
    // With true, the first two paragraphs. Without it, from paragraph 2 to the end.
    EXPECT_EQ(box->ParagraphsText(2, true), "ab\r\ncd");
    EXPECT_EQ(box->ParagraphsText(2), "cd\r\nef");
    EXPECT_EQ(box->ParagraphText(2), "cd");
    // Paragraphs are numbered from 1, and an index outside the text answers the text "-1". Line
    // queries answer the number -1.
    EXPECT_EQ(box->ParagraphText(0), "-1");
    EXPECT_EQ(box->ParagraphText(4), "-1");
    EXPECT_EQ(box->LineCount(4), -1);
    EXPECT_EQ(box->LineCharCount(1, 2), -1);
    // The count leaves the line breaks out: 2 + 2 + 2 = 6. GetCharCount(3) counts paragraph 3
    // only, and a paragraph that does not exist counts 0.
    EXPECT_EQ(box->GetCharCount(), 6);
    EXPECT_EQ(box->GetCharCount(3), 2);
    EXPECT_EQ(box->GetCharCount(9), 0);

    auto wrapped = Make("abc中文f", true, 60);  // three characters a line
    EXPECT_EQ(wrapped->LineCount(1), 2);
    EXPECT_EQ(wrapped->LineText(1, 2), "中文f");
    EXPECT_EQ(wrapped->LineText(1, 3), "");
    EXPECT_EQ(wrapped->LineText(1, 0), "abc中文f");
    EXPECT_EQ(wrapped->LineCharCount(1, 1), 3);

    // Paragraphs that hold nothing but line breaks are no text.
    EXPECT_FALSE(Make("\r\n\r\n\r\n")->HasText());
    EXPECT_TRUE(Make("\r\nabc")->HasText());      // text only in the second paragraph
    EXPECT_TRUE(Make("\r\n\r\nx\r\n\r\n\r\n\r\n")->HasText());
}

TEST_F(EditBoxEditingTest, SettingAParagraphsTextWrapsItAgainAndTheCaretMovesByOffset)
{
    auto box = Make("ab\r\ncd", true, 60);
    // At three characters a line, the seven new characters wrap into three lines, the last holding
    // "g".
    box->SetParagraphText(1, "abcdefg");
    EXPECT_EQ(box->Text(), "abcdefg\r\ncd");
    EXPECT_EQ(box->LineCount(1), 3);          // wrapped at three a line
    EXPECT_EQ(box->LineText(1, 3), "g");
    // The second paragraph moves down to start right where the rewrapped first one ends.
    EXPECT_EQ(box->Model().Paragraph(2).top, box->Model().Paragraph(1).top + box->Model().Paragraph(1).height);

    // Offset 99 is lowered to 7, the end of "abcdefg". A paragraph that does not exist answers 0
    // and leaves the caret.
    EXPECT_EQ(box->SetCaretOffset(1, 99), 1);  // lowered to the end
    int p = 0, o = 0;
    ASSERT_TRUE(box->GetCaretOffset(p, o));
    EXPECT_EQ(p, 1);
    EXPECT_EQ(o, 7);
    EXPECT_EQ(box->SetCaretOffset(5, 0), 0);
    EXPECT_EQ(box->SetCaretAtLine(1, 2, 3), 1);  // the end of line 1 shown at the start of line 2
    ExpectCaret(*box, {1, 2, 0}, "at line 2");
}

TEST_F(EditBoxEditingTest, SearchSelectsTheMatchForwardsIgnoringCaseAndAcrossParagraphs)
{
    struct Case {
        std::string text, search;
        bool ignoreCase;
        int result;
        TextSelection selection;
        std::string selected;
    } cases[] = {
        {"ab\r\nxcdy", "cd", false, 1, {{2, 1, 2}, {2, 1, 3}}, "cd"},
        {"ab\r\nxcdy", "CD", true, 1, {{2, 1, 2}, {2, 1, 3}}, "cd"},
        {"ab\r\nxcdy", "CD", false, 0, {}, ""},
        {"ab\r\nxcdy", "zz", false, 0, {}, ""},
        {"ab\r\nxy", "b\r\nx", false, 1, {{1, 1, 2}, {2, 1, 1}}, "b\r\nx"},  // starts in paragraph 1
        {"中文abc\r\n第二\r\n三", "c\r\n第二\r\n三", false, 1, {{1, 1, 5}, {3, 1, 1}}, "c\r\n第二\r\n三"},
        {"ab\r\ncd", "\r\ncd", false, 1, {{2, 1, 1}, {2, 1, 2}}, "cd"},
    };
    // Each case searches a fresh box. A match is selected with the same 1-based inclusive columns,
    // and a miss leaves no selection.
    for (const Case& c : cases) {
        auto box = Make(c.text);
        EXPECT_EQ(box->FindText(c.search, c.ignoreCase), c.result) << c.search;
        EXPECT_EQ(box->Selection().start.paragraph, c.selection.start.paragraph) << c.search;
        EXPECT_EQ(box->Selection().start.column, c.selection.start.column) << c.search;
        EXPECT_EQ(box->Selection().end.paragraph, c.selection.end.paragraph) << c.search;
        EXPECT_EQ(box->Selection().end.column, c.selection.end.column) << c.search;
        EXPECT_EQ(box->SelectedText(), c.selected) << c.search;
    }
    // a match on a wrapped line names its own line
    auto wrapped = Make("abcdefgh", true, 60);
    ASSERT_EQ(wrapped->FindText("ef"), 1);
    EXPECT_EQ(wrapped->Selection().start.line, 2);
    EXPECT_EQ(wrapped->Selection().start.column, 2);
    EXPECT_EQ(wrapped->SelectedText(), "ef");

    TextEditBoxOptions o;
    o.inputMode = kEditPassword;
    // A password box answers no search, so the hidden text cannot be probed through matches.
    EXPECT_EQ(Make("secret", false, 300, o)->FindText("cr"), 0);  // no oracle for the hidden text
}

TEST_F(EditBoxEditingTest, APressPutsTheCaretFieldsAndTheDrawnCaretAtTheSamePlace)
{
    auto box = Make("abc\r\ndef");
    const RECT area = box->TextRect();
    const RECT line2 = box->Model().LineRect(2, 1);
    const int y2 = (line2.top + line2.bottom) / 2;
    box->SelectAll();
    box->OnMousePress(area.left + 1, y2);  // before the d
    EXPECT_EQ(box->Selection().start.paragraph, 0);
    ExpectCaret(*box, {2, 1, 0}, "press in line 2");
    // The stored caret coordinates must equal those the model computes for the same position.
    EXPECT_FLOAT_EQ(box->CaretX(), box->Model().PlaceCaret(2, 1, 0).x);
    EXPECT_FLOAT_EQ(box->CaretY(), box->Model().PlaceCaret(2, 1, 0).y);
    // dragging to the end of the line through the window's messages selects def
    const LPARAM end = MAKELPARAM(area.left + 200, y2);
    box->HandleMessage(host.hwnd, WM_MOUSEMOVE, 0, end);
    box->HandleMessage(host.hwnd, WM_LBUTTONUP, 0, end);
    EXPECT_FALSE(box->MouseSelecting());
    EXPECT_EQ(box->SelectedText(), "def");
    ExpectCaret(*box, {2, 1, 3}, "after the drag");
    EXPECT_FLOAT_EQ(box->CaretX(), box->Model().PlaceCaret(2, 1, 3).x);

    // A press below and to the right of the text area puts the caret at the very start of the
    // text.
    box->OnMousePress(area.right + 50, area.bottom + 50);  // outside the text area
    ExpectCaret(*box, {1, 1, 0}, "press outside");
    EXPECT_FLOAT_EQ(box->CaretX(), box->Model().PlaceCaret(1, 1, 0).x);
    EXPECT_FLOAT_EQ(box->CaretY(), box->Model().PlaceCaret(1, 1, 0).y);
    EXPECT_FALSE(box->MouseSelecting());

    // the box's own commands call the same methods
    box->HandleMessage(host.hwnd, kEditCommandSelectAll, 0, 0);
    EXPECT_EQ(box->SelectedText(), "abc\r\ndef");
    box->HandleMessage(host.hwnd, kEditCommandCut, 0, 0);
    EXPECT_EQ(ClipboardText(), "abc\r\ndef");
    EXPECT_EQ(box->Text(), "");
    box->HandleMessage(host.hwnd, kEditCommandPaste, 0, 0);
    EXPECT_EQ(box->Text(), "abc\r\ndef");
}

TEST_F(EditBoxEditingTest, ALimitBelowZeroTakesNothingOnAnyRoad)
{
    FakeIme ime(L"\x4E2D");
    SetClipboard("xy");
    // Each road is one way the user's input can enter. Each is run once with the limit set at
    // creation and once with it set afterwards by MaxLength.
    struct Road {
        const char* name;
        std::function<void(EditBox&)> run;
    } roads[] = {
        {"typed", [](EditBox& b) { b.HandleMessage(nullptr, WM_CHAR, 'x', 0x1E0001); }},
        {"typed over a selection",
         [](EditBox& b) {
             b.SetSelection({{1, 1, 1}, {1, 1, 1}});
             b.HandleMessage(nullptr, WM_CHAR, 'x', 0x1E0001);
         }},
        {"input-method characters",
         [](EditBox& b) {
             b.HandleMessage(nullptr, WM_IME_CHAR, 'x', 1);
             b.FlushPendingInput();
         }},
        {"composition result", [](EditBox& b) { b.HandleMessage(b.GetHandle(), WM_IME_COMPOSITION, 0, GCS_RESULTSTR); }},
        {"composition result over a selection",
         [](EditBox& b) {
             b.SetSelection({{1, 1, 1}, {1, 1, 1}});
             b.HandleMessage(b.GetHandle(), WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
         }},
        {"paste", [](EditBox& b) { b.Paste(); }},
        {"paste command", [](EditBox& b) { b.HandleMessage(nullptr, kEditCommandPaste, 0, 0); }},
    };
    // The caret stands at the end of "ab", so any character that went in would show.
    for (const Road& road : roads) {
        for (const bool atCreation : {true, false}) {
            TextEditBoxOptions o;
            if (atCreation) o.maxLength = -1;
            auto box = Make("ab", false, 300, o);
            if (!atCreation) {
                // The call must answer the limit just set, -1.
                EXPECT_EQ(box->MaxLength(-1), -1);
            }
            box->SetCaret({1, 1, 2});
            road.run(*box);
            EXPECT_EQ(box->Text(), "ab") << road.name << (atCreation ? " (limit at creation)" : "");
        }
    }
    // the text set by the program is not the user's input: it goes in whole
    TextEditBoxOptions o;
    o.maxLength = -1;
    auto box = Make("", false, 300, o);
    // Text set by the program ignores the limit below zero.
    box->TextProperty("abc", false);
    EXPECT_EQ(box->Text(), "abc");
    // and a limit of 0 is none
    o.maxLength = 0;
    auto open = Make("ab", false, 300, o);
    open->SetCaret({1, 1, 2});
    open->HandleMessage(nullptr, WM_CHAR, 'x', 0x1E0001);
    EXPECT_EQ(open->Text(), "abx");
}

namespace {

// Collects the text of each paragraph, numbered from 1.
std::vector<std::string> ParagraphTexts(const TextEditBox& box)
{
    std::vector<std::string> texts;
    for (int p = 1; p <= box.ParagraphCount(); ++p) texts.push_back(box.ParagraphText(p));
    return texts;
}

} // namespace

// A CR and an LF that an edit brings together become a line break and split the paragraph. An LF
// followed by a CR never forms one.
TEST_F(EditBoxEditingTest, AnEditThatJoinsACarriageReturnToALineFeedMakesTheLineBreakItReadsAs)
{
    using Texts = std::vector<std::string>;
    struct Case {
        const char* what;
        bool multiLine;
        std::string text;
        TextPosition caret;
        std::function<void(EditBox&)> edit;
        Texts paragraphs;
        TextPosition caretAfter;
    } cases[] = {
        {"backspace joins a CR to an LF", true, "a\r\r\n\nb", {2, 1, 0},
         [](EditBox& b) { b.HandleKey(VK_BACK, 0); }, Texts{"a", "b"}, {2, 1, 0}},
        {"delete joins them", true, "a\r\r\n\nb", {1, 1, 2},
         [](EditBox& b) { b.HandleKey(VK_DELETE, 0); }, Texts{"a", "b"}, {2, 1, 0}},
        {"among other paragraphs", true, "x\r\nab\r\r\n\ncd\r\ny", {3, 1, 0},
         [](EditBox& b) { b.HandleKey(VK_BACK, 0); }, Texts{"x", "ab", "cd", "y"}, {3, 1, 0}},
        {"a CR before an LF joins nothing", true, "a\n\r\nb", {2, 1, 0},
         [](EditBox& b) { b.HandleKey(VK_BACK, 0); }, Texts{"a\nb"}, {1, 1, 2}},
        {"a plain join", true, "a\r\r\nb", {2, 1, 0},
         [](EditBox& b) { b.HandleKey(VK_BACK, 0); }, Texts{"a\rb"}, {1, 1, 2}},
        {"removing what stood between them", true, "a\rX\nb", {1, 1, 0},
         [](EditBox& b) {
             // Column 3 of "a\rX\nb" is the X. Removing it makes "a\r\nb", two paragraphs "a" and
             // "b" with the caret at the start of the second.
             b.SetSelection({{1, 1, 3}, {1, 1, 3}});
             b.DeleteSelection(true);
         },
         Texts{"a", "b"}, {2, 1, 0}},
        {"a removed range across paragraphs", true, "a\rX\r\nY\nb", {1, 1, 0},
         [](EditBox& b) {
             b.SetSelection({{1, 1, 3}, {2, 1, 1}});
             b.DeleteSelection(true);
         },
         Texts{"a", "b"}, {2, 1, 0}},
        {"an LF typed after a CR", true, "a\r", {1, 1, 2},
         [](EditBox& b) { b.InsertText("\nb"); }, Texts{"a", "b"}, {2, 1, 1}},
        {"a CR put in before an LF", true, "\nb", {1, 1, 0},
         [](EditBox& b) { b.InsertText("a\r"); }, Texts{"a", "b"}, {2, 1, 0}},
        {"a text of paragraphs whose first meets a CR", true, "a\r\r\nb", {1, 1, 2},
         [](EditBox& b) { b.InsertText("\nx\r\ny\r"); }, Texts{"a", "x", "y\r", "b"}, {3, 1, 2}},
        {"a text of paragraphs whose last meets an LF", true, "c\nd", {1, 1, 1},
         [](EditBox& b) { b.InsertText("1\r\nx\r"); }, Texts{"c1", "x", "d"}, {3, 1, 0}},
        {"single line: the pair goes", false, "a\rX\nb", {1, 1, 0},
         [](EditBox& b) {
             // A single-line box cannot split a paragraph, so the CR and LF that meet are removed
             // and the caret lands after the a.
             b.SetSelection({{1, 1, 3}, {1, 1, 3}});
             b.DeleteSelection(true);
         },
         Texts{"ab"}, {1, 1, 1}},
        {"single line: and the pair its removal makes", false, "a\r\rX\n\nb", {1, 1, 0},
         [](EditBox& b) {
             // Removing the X of "a\r\rX\n\nb" brings one CR and LF together. Removing that pair
             // brings the other two together, which go as well, leaving "ab".
             b.SetSelection({{1, 1, 4}, {1, 1, 4}});
             b.DeleteSelection(true);
         },
         Texts{"ab"}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        auto box = Make(c.text, c.multiLine);
        box->SetCaret(c.caret);
        c.edit(*box);
        EXPECT_EQ(ParagraphTexts(*box), c.paragraphs) << c.what;
        ExpectCaret(*box, c.caretAfter, c.what);
        // the paragraphs are those that setting the box's own text makes
        auto again = Make(box->Text(), c.multiLine);
        EXPECT_EQ(ParagraphTexts(*again), ParagraphTexts(*box)) << c.what;
        EXPECT_EQ(box->Model().TextCharCount(), TextEditBox::CharCount(box->Text())) << c.what;
    }
}

TEST_F(EditBoxEditingTest, TheLimitCountsNoMoreOfALongTextThanOfAShortOne)
{
    // the count the limit uses follows every kind of edit
    TextEditBoxOptions o;
    // A limit far above the text keeps the limit in force, so each edit has to count characters,
    // while nothing is ever refused.
    o.maxLength = 1000000;
    auto box = Make("ab中\r\n\tc", true, 300, o);
    auto expectCount = [&](const char* what) {
        EXPECT_EQ(box->Model().TextCharCount(), TextEditBox::CharCount(box->Text())) << what;
    };
    expectCount("set");
    box->SetCaret({1, 1, 1});
    box->HandleMessage(nullptr, WM_CHAR, 'x', 0x1E0001);
    expectCount("typed");
    box->HandleMessage(nullptr, WM_CHAR, '\r', 0x1C0001);
    expectCount("a line break");
    box->InsertText("1\r\n2\r\n\x01");
    expectCount("inserted paragraphs");
    // The Backspace follows the insertion, so its edit is checked together with the range removal
    // below.
    box->HandleKey(VK_BACK, 0);
    box->SetSelection({{1, 1, 1}, {3, 1, 1}});
    box->DeleteSelection(true);
    expectCount("removed");
    box->SetParagraphText(1, "hello 世界");
    expectCount("a paragraph replaced");
    box->ClearText();
    expectCount("cleared");

    // a keystroke examines as many characters in a long text as in a short one
    auto charsForKeystroke = [&](int length) {
        // Builds length / 100 paragraphs of 98 'a's each, plus the remainder. For 50 that is one
        // paragraph of 50, and for 50000 it is 500 full paragraphs.
        std::string text;
        for (int k = 0; k < length / 100; ++k) text += std::string(98, 'a') + "\r\n";
        text += std::string(static_cast<std::size_t>(length % 100), 'a');
        auto b = Make(text, true, 300, o);
        b->SetCaret({1, 1, 1});
        // The work counter is read before and after one typed and one input-method character. The
        // difference is what those two keystrokes examined.
        const std::uint64_t before = EditWorkDone().charsCounted;
        b->HandleMessage(nullptr, WM_CHAR, 'x', 0x1E0001);
        b->HandleMessage(nullptr, WM_IME_CHAR, 'y', 1);
        b->FlushPendingInput();
        return EditWorkDone().charsCounted - before;
    };
    const std::uint64_t small = charsForKeystroke(50);
    const std::uint64_t large = charsForKeystroke(50000);
    // Equal work for texts a thousand times apart in size, and no more than 8 characters, shows
    // that the limit uses the kept count and does not recount the text.
    EXPECT_EQ(small, large);
    EXPECT_LE(large, 8u);
}

// A mask of more than one character shows one of its first character per real character, so
// that every edit of the shown text meets the real characters it stands for.
TEST_F(EditBoxEditingTest, ALongerPasswordMaskShowsItsFirstCharacterOncePerRealCharacter)
{
    struct Mask {
        const char* mask;
        wchar_t shown;
    };
    // The expected shown character is the mask's first character, as a wide character.
    for (const Mask& m : {Mask{"##", L'#'}, Mask{"●○", L'\x25CF'}}) {
        SCOPED_TRACE(m.mask);
        TextEditBoxOptions o;
        o.inputMode = kEditPassword;
        o.passwordChar = m.mask;
        auto box = Make("", false, 300, o);
        const auto expectInStep = [&](const char* step, const std::string& real) {
            SCOPED_TRACE(step);
            EXPECT_EQ(box->Text(), real);
            // The model holds one shown character per real character, so each edit's positions in
            // the shown text match the real text one to one.
            EXPECT_EQ(box->Model().Paragraph(1).text, std::wstring(real.size(), m.shown));
        };
        box->Text("abcd");
        expectInStep("set", "abcd");
        // Removes characters 3 to 4 of paragraph 1, the "cd" of "abcd".
        box->DeleteChars(1, 3, 4);
        expectInStep("two deleted", "ab");
        box->InsertText("XY");
        expectInStep("two inserted", "abXY");
        // Columns 2 to 3 of "abXY" are "bX", leaving "aY".
        box->SetSelection({{1, 1, 2}, {1, 1, 3}});
        box->DeleteSelection(false);
        expectInStep("a selection deleted", "aY");
        // Offset 1 puts the caret after the a, so Delete removes the Y.
        box->SetCaretOffset(1, 1);
        box->HandleKey(VK_DELETE, 0);
        expectInStep("Delete", "a");
        box->OnChar('z', 0x1E0001);
        expectInStep("typed", "az");
        box->HandleKey(VK_BACK, 0);
        expectInStep("Backspace", "a");
        SetClipboard("PQR");
        // Selects the a alone, so the pasted "PQR" replaces the whole real text.
        box->SetSelection({{1, 1, 1}, {1, 1, 1}});
        box->Paste();
        expectInStep("pasted over the selection", "PQR");
    }
}
