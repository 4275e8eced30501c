// The edit box's window procedure as the library reaches it: the generic text codes, the end of
// its window, the double click and the font notice; and what a selection offset and the line
// spacing mean.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/controls/SkinLabel.h"
#include "gui/draw/Callbacks.h"
#include "gui/draw/MemoryDc.h"
#include "gui/edit/TextEditBox.h"
#include "gui/foundation/CommandCodes.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/window/SkinWindow.h"
#include "tests/gui/control/ControlFixture.h"
#include "tests/gui/edit/BoxSupport.h"
#include "tests/gui/edit/ModelSupport.h"

using namespace ks;
using editfixture::TableMeasurer;
using fixture::Host;

namespace {

// A box that counts its presentations to the window.
class CountingBox : public TextEditBox {
public:
    int presents = 0;
    void PresentToParent() override
    {
        ++presents;
        TextEditBox::PresentToParent();
    }
};

std::int32_t Address(const void* p) { return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(p)); }

// Calls the box's own method number through its thunk, with as many values as given.
std::int32_t CallMethod(TextEditBox& box, int number, const std::vector<std::int32_t>& values)
{
    void* thunk = box.GetControlMethodThunk(number, static_cast<std::int32_t>(values.size()));
    EXPECT_NE(thunk, nullptr) << "method " << number;
    return thunk ? CallWithArgumentArray(thunk, values.data(), static_cast<int>(values.size())) : 0;
}

std::string TextAtAddress(std::int32_t address)
{
    const char* text = reinterpret_cast<const char*>(static_cast<std::intptr_t>(address));
    return text ? std::string(text) : std::string("<null>");
}

using editfixture::BackBufferPixels;

// The password of the wiping test, each byte XOR kPasswordKey: the test's own memory never holds
// it plainly except while handing it to a box.
constexpr unsigned char kPasswordKey = 0x5A;

std::string MaskedPassword()
{
    std::string masked;
    for (int i = 0; i < 40; ++i) masked += static_cast<char>(('a' + (i * 7) % 26) ^ kPasswordKey);
    return masked;
}

std::string Unmasked(const std::string& masked)
{
    std::string text(masked);
    for (char& c : text) c = static_cast<char>(c ^ kPasswordKey);
    return text;
}

void Wipe(std::string& text)
{
    SecureZeroMemory(text.data(), text.capacity());
    std::string().swap(text);
}

// Whether the bytes at data, unmasked, are the password (in its single-byte or UTF-16 form).
bool PasswordAt(const unsigned char* data, std::size_t size, const std::string& masked, std::size_t unit)
{
    if (size < masked.size() * unit) return false;
    for (std::size_t i = 0; i < masked.size(); ++i) {
        if ((data[i * unit] ^ kPasswordKey) != static_cast<unsigned char>(masked[i])) return false;
        for (std::size_t k = 1; k < unit; ++k)
            if (data[i * unit + k] != 0) return false;
    }
    return true;
}

// The length of a part of the password that counts as found: any 16 of its characters in a row.
constexpr std::size_t kPasswordRun = 16;

// Whether the character at data[at], a byte or a UTF-16 unit (unit 1 or 2), is the masked one.
bool CharAt(const unsigned char* data, std::size_t size, std::size_t at, char masked, std::size_t unit)
{
    if (at + unit > size || (data[at] ^ kPasswordKey) != static_cast<unsigned char>(masked)) return false;
    for (std::size_t k = 1; k < unit; ++k)
        if (data[at + k] != 0) return false;
    return true;
}

// Whether a run of kPasswordRun or more of the password's characters passes through data[at],
// where its character number anchor stands.
bool RunThrough(const unsigned char* data, std::size_t size, std::size_t at, const std::string& masked,
                std::size_t anchor, std::size_t unit)
{
    if (!CharAt(data, size, at, masked[anchor], unit)) return false;
    std::size_t run = 1;
    for (std::size_t i = 1; i <= anchor && at >= i * unit && CharAt(data, size, at - i * unit, masked[anchor - i], unit); ++i)
        ++run;
    for (std::size_t i = 1; anchor + i < masked.size() && CharAt(data, size, at + i * unit, masked[anchor + i], unit); ++i)
        ++run;
    return run >= kPasswordRun;
}

// The places in data where a run of kPasswordRun or more of the password's characters lies, as
// CP936 bytes or as UTF-16. Every such run holds exactly one of the password's characters
// kPasswordRun - 1, 2 * kPasswordRun - 1, ...: each is looked for, and the run around it measured.
int PasswordRuns(const unsigned char* data, std::size_t size, const std::string& masked)
{
    int found = 0;
    for (std::size_t anchor = kPasswordRun - 1; anchor < masked.size(); anchor += kPasswordRun) {
        const unsigned char plain = static_cast<unsigned char>(masked[anchor] ^ kPasswordKey);
        for (const unsigned char* p = data; p < data + size;) {
            const void* hit = std::memchr(p, plain, static_cast<std::size_t>(data + size - p));
            if (!hit) break;
            p = static_cast<const unsigned char*>(hit);
            const std::size_t at = static_cast<std::size_t>(p - data);
            if (RunThrough(data, size, at, masked, anchor, 1)) ++found;
            if (RunThrough(data, size, at, masked, anchor, 2)) ++found;
            ++p;
        }
    }
    return found;
}

// While armed with a password, every block the program gives back through operator delete is
// looked at before it goes: a block still holding any run of kPasswordRun of its characters
// counts. (The run-time library reuses or clears freed blocks soon, so a later scan of memory
// would miss most of them.)
const std::string* g_freeWatch = nullptr;
int g_freedWithPassword = 0;

void WatchFreed(void* block)
{
    if (!block || !g_freeWatch) return;
    if (PasswordRuns(static_cast<const unsigned char*>(block), _msize(block), *g_freeWatch) > 0) ++g_freedWithPassword;
}

// Arms the watch for its lifetime.
class FreeWatch {
public:
    explicit FreeWatch(const std::string& masked)
    {
        g_freedWithPassword = 0;
        g_freeWatch = &masked;
    }
    ~FreeWatch() { g_freeWatch = nullptr; }
    FreeWatch(const FreeWatch&) = delete;
    FreeWatch& operator=(const FreeWatch&) = delete;
    int Freed() const { return g_freedWithPassword; }
};

// How many places of the process's writable private memory (its heaps with their freed blocks,
// and its stacks) hold a run of kPasswordRun or more of the password's characters, as CP936
// bytes or as UTF-16.
int MemoryCopies(const std::string& masked)
{
    int found = 0;
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    auto* at = static_cast<const unsigned char*>(system.lpMinimumApplicationAddress);
    const auto* end = static_cast<const unsigned char*>(system.lpMaximumApplicationAddress);
    MEMORY_BASIC_INFORMATION region{};
    while (at < end && VirtualQuery(at, &region, sizeof(region)) == sizeof(region)) {
        const auto* base = static_cast<const unsigned char*>(region.BaseAddress);
        const auto* next = base + region.RegionSize;
        const DWORD writable = PAGE_READWRITE | PAGE_EXECUTE_READWRITE;
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE && (region.Protect & writable) != 0 &&
            (region.Protect & (PAGE_GUARD | PAGE_NOACCESS)) == 0)
            found += PasswordRuns(base, region.RegionSize, masked);
        if (next <= at) break;
        at = next;
    }
    return found;
}

// The messages the after phase of the message hook saw.
std::vector<std::int32_t> g_afterPhase;

std::int32_t __stdcall NoteAfterPhase(std::int32_t, std::int32_t, std::int32_t message, std::int32_t, std::int32_t)
{
    g_afterPhase.push_back(message);
    return 0;
}

class EditBoxProcedureTest : public ::testing::Test {
public:
    // Creates box on the host (10 pixels a character) and returns its id.
    int Place(TextEditBox& box, TextEditBoxOptions o = {}, int width = 300, int height = 100)
    {
        o.width = width;
        o.height = height;
        const int id = box.Create(host.hwnd, o);
        EXPECT_GT(id, 0);
        box.SetCharMeasurer(std::make_unique<TableMeasurer>(10.0f));
        return id;
    }
    // A password box holding the password, made without copies of it outside the box.
    int PlacePassword(TextEditBox& box, const std::string& masked)
    {
        TextEditBoxOptions o;
        o.inputMode = kEditPassword;
        o.width = 300;
        o.height = 30;
        o.text = Unmasked(masked);
        const int id = box.Create(host.hwnd, o);
        Wipe(o.text);
        EXPECT_GT(id, 0);
        return id;
    }
    std::int32_t Send(int id, UINT message, std::int32_t wParam = 0, std::int32_t lParam = 0)
    {
        return SendToControlProc(id, host.hwnd, message, wParam, lParam);
    }
    Host host;
};

} // namespace

// The codes with which the library sets and reads any control's text reach the paragraphs.
TEST_F(EditBoxProcedureTest, TheGenericTextCodesSetAndReadTheParagraphs)
{
    CountingBox box;
    TextEditBoxOptions o;
    o.multiLine = 1;
    o.text = "abc";
    const int id = Place(box, o);
    box.Text("xyz");
    EXPECT_EQ(TextAtAddress(Send(id, kCtlGetText)), "xyz");

    box.presents = 0;
    const std::string given = "第一\r\nsecond";
    EXPECT_EQ(Send(id, kCtlSetText, 0, Address(given.c_str())), 1);
    EXPECT_EQ(box.Text(), given);
    EXPECT_EQ(box.ParagraphCount(), 2);
    EXPECT_EQ(box.Model().Paragraph(1).text, L"\x7B2C\x4E00");
    EXPECT_GE(box.presents, 1);  // set with a repaint
    EXPECT_EQ(TextAtAddress(Send(id, kCtlGetText)), given);

    // a password box takes the text into its shadow and shows masks
    TextEditBox password;
    TextEditBoxOptions p;
    p.inputMode = kEditPassword;
    const int pid = Place(password, p);
    EXPECT_EQ(Send(pid, kCtlSetText, 0, Address("pw中")), 1);
    EXPECT_EQ(password.Model().Paragraph(1).text, L"***");
    EXPECT_EQ(password.Text(), "pw中");
    EXPECT_EQ(TextAtAddress(Send(pid, kCtlGetText)), "pw中");
}

// The set-text code takes its text at lParam, or at wParam when lParam is 0; with neither it
// changes nothing and answers 0. Every control reaches it the same way: an edit box and a label.
TEST_F(EditBoxProcedureTest, TheSetTextCodeTakesItsTextAtLParamElseAtWParam)
{
    struct Form {
        const char* name;
        const char* atW;
        const char* atL;
        std::int32_t answer;
        const char* after;
    };
    const Form forms[] = {
        {"at lParam", nullptr, "at l", 1, "at l"},
        {"at wParam", "at w", nullptr, 1, "at w"},
        {"at both: lParam wins", "at w", "at l", 1, "at l"},
        {"at neither", nullptr, nullptr, 0, "keep me"},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.name);
        TextEditBox box;
        TextEditBoxOptions o;
        o.text = "keep me";
        const int id = Place(box, o);
        SkinLabel label;
        const int labelId = label.Create(host.hwnd, {.x = 0, .y = 110, .caption = "keep me"});
        ASSERT_GT(labelId, 0);
        EXPECT_EQ(Send(id, kCtlSetText, Address(f.atW), Address(f.atL)), f.answer);
        EXPECT_EQ(box.Text(), f.after);
        EXPECT_EQ(Send(labelId, kCtlSetText, Address(f.atW), Address(f.atL)), f.answer);
        EXPECT_EQ(label.Text(), f.after);
    }
}

// No road of a password leaves any part of it in memory given back: from the box's creation to
// its deletion, no block freed holds 16 of its characters in a row, and after the deletion the
// process's memory holds such a run nowhere; the address a text answer gave no longer reads it
// once the box is reset. The roads include the box's own methods by number, whose arguments the
// method engine copies. The password is long, so that every string on a road keeps it in a heap
// block of its own.
TEST_F(EditBoxProcedureTest, TheResetWipesThePasswordItLastHandedOut)
{
    const std::string masked = MaskedPassword();
    ASSERT_GT(masked.size(), 15u);
    struct Road {
        const char* name;
        void (*travel)(EditBoxProcedureTest& test, TextEditBox& box, const std::string& masked);
    };
    const Road roads[] = {
        {"created with it, never asked", [](EditBoxProcedureTest& t, TextEditBox& box, const std::string& m) {
             t.PlacePassword(box, m);
             EXPECT_GE(MemoryCopies(m), 1);  // the scan finds the box's own shadow
         }},
        {"asked once by the text code", [](EditBoxProcedureTest& t, TextEditBox& box, const std::string& m) {
             const int id = t.PlacePassword(box, m);
             const char* text = reinterpret_cast<const char*>(static_cast<std::intptr_t>(t.Send(id, kCtlGetText)));
             ASSERT_TRUE(text && std::strlen(text) == m.size() &&
                         PasswordAt(reinterpret_cast<const unsigned char*>(text), m.size(), m, 1));
             box.Reset();
             EXPECT_FALSE(PasswordAt(reinterpret_cast<const unsigned char*>(text), m.size(), m, 1));
         }},
        {"set by the set-text code", [](EditBoxProcedureTest& t, TextEditBox& box, const std::string& m) {
             t.PlacePassword(box, MaskedPassword().substr(0, 1));
             std::string given = Unmasked(m);
             EXPECT_EQ(t.Send(box.GetId(), kCtlSetText, 0, Address(given.c_str())), 1);
             Wipe(given);
             EXPECT_EQ(box.Model().Paragraph(1).text, std::wstring(m.size(), L'*'));
         }},
        {"set as the paragraph's text", [](EditBoxProcedureTest& t, TextEditBox& box, const std::string& m) {
             t.PlacePassword(box, MaskedPassword().substr(0, 1));
             std::string given = Unmasked(m);
             box.SetParagraphText(1, given);
             Wipe(given);
             EXPECT_EQ(box.Model().Paragraph(1).text, std::wstring(m.size(), L'*'));
         }},
        {"set as the paragraph's text by number", [](EditBoxProcedureTest& t, TextEditBox& box, const std::string& m) {
             t.PlacePassword(box, MaskedPassword().substr(0, 1));
             std::string given = Unmasked(m);
             CallMethod(box, 97, {1, Address(given.c_str())});
             Wipe(given);
             EXPECT_EQ(box.Model().Paragraph(1).text, std::wstring(m.size(), L'*'));
         }},
        {"inserted by number", [](EditBoxProcedureTest& t, TextEditBox& box, const std::string& m) {
             t.PlacePassword(box, MaskedPassword().substr(0, 1));
             std::string given = Unmasked(m);
             EXPECT_EQ(CallMethod(box, 17, {Address(given.c_str()), 0, 0, 0, 0}), 1);
             Wipe(given);
             EXPECT_EQ(box.Model().Paragraph(1).text, std::wstring(m.size() + 1, L'*'));
         }},
        {"set as the text by number", [](EditBoxProcedureTest& t, TextEditBox& box, const std::string& m) {
             t.PlacePassword(box, MaskedPassword().substr(0, 1));
             std::string given = Unmasked(m);
             EXPECT_NE(CallMethod(box, 54, {Address(given.c_str()), 1, 0, 0}), 0);
             Wipe(given);
             EXPECT_EQ(box.Model().Paragraph(1).text, std::wstring(m.size(), L'*'));
         }},
        {"created with it by number", [](EditBoxProcedureTest& t, TextEditBox& box, const std::string& m) {
             std::string given = Unmasked(m);
             std::vector<std::int32_t> values(1 + 2 * 30, 0);  // the owner, then (value, given) pairs
             values[0] = Address(t.host.hwnd);
             const auto pair = [&values](int position, std::int32_t value) {
                 values[2 * position - 1] = value;
                 values[2 * position] = 1;
             };
             pair(4, 300);                       // width
             pair(5, 30);                        // height
             pair(6, Address(given.c_str()));    // text
             pair(12, kEditPassword);            // input mode
             EXPECT_GT(CallMethod(box, 4, values), 0);
             Wipe(given);
             EXPECT_EQ(box.Model().Paragraph(1).text, std::wstring(m.size(), L'*'));
         }},
        {"partly deleted", [](EditBoxProcedureTest& t, TextEditBox& box, const std::string& m) {
             t.PlacePassword(box, m);
             box.DeleteChars(1, 20, 20);
             EXPECT_EQ(box.Model().Paragraph(1).text, std::wstring(m.size() - 1, L'*'));
         }},
        {"typed into against a length limit", [](EditBoxProcedureTest& t, TextEditBox& box, const std::string& m) {
             const int id = t.PlacePassword(box, m);
             box.MaxLength(100);
             t.Send(id, WM_CHAR, 'x', 0x1E0001);
             EXPECT_EQ(box.Model().Paragraph(1).text, std::wstring(m.size() + 1, L'*'));
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        {
            const FreeWatch watch(masked);
            {
                TextEditBox box;
                road.travel(*this, box, masked);
            }
            EXPECT_EQ(watch.Freed(), 0);
        }
        EXPECT_EQ(MemoryCopies(masked), 0);
    }
}

// The end of the box's window side (its window destroyed, or the destroy code) resets the box:
// no text, no shadow, no timer.
TEST_F(EditBoxProcedureTest, TheEndOfItsWindowResetsTheBox)
{
    {
        SCOPED_TRACE("the window destroyed");
        SkinWindow window;
        const HWND hwnd = window.CreateSkinWindow({.width = 300, .height = 200, .layered = 0});
        ASSERT_NE(hwnd, nullptr);
        TextEditBox box;
        TextEditBoxOptions o;
        o.inputMode = kEditPassword;
        o.text = "secret";
        o.width = 200;
        o.height = 30;
        ASSERT_GT(box.Create(hwnd, o), 0);
        ASSERT_EQ(box.Text(), "secret");
        box.SetFocusedControlSelf(0);
        ASSERT_NE(box.CaretTimerId(), 0u);
        ASSERT_TRUE(DestroyWindow(hwnd));
        EXPECT_EQ(box.Text(), "");
        EXPECT_EQ(box.ParagraphCount(), 1);
        EXPECT_EQ(box.Model().Paragraph(1).text, L"");
        EXPECT_EQ(box.CaretTimerId(), 0u);
        EXPECT_EQ(box.InputMode(), kEditFreeText);
    }
    {
        SCOPED_TRACE("the destroy code");
        TextEditBox box;
        TextEditBoxOptions o;
        o.multiLine = 1;
        o.text = "line 1\r\nline 2";
        const int id = Place(box, o);
        host.object.answers[kWindowQueryFocus] = id;
        Send(id, WM_SETFOCUS);
        ASSERT_NE(box.CaretTimerId(), 0u);
        Send(id, kCtlDestroy);
        EXPECT_EQ(box.Text(), "");
        EXPECT_EQ(box.CaretTimerId(), 0u);
    }
}

TEST_F(EditBoxProcedureTest, ADoubleClickEndsTheDragAndStopsTheCaret)
{
    TextEditBox box;
    TextEditBoxOptions o;
    o.multiLine = 1;
    o.text = "abc\r\ndef";
    o.x = 20;
    o.y = 10;
    const int id = Place(box, o);
    host.object.answers[kWindowQueryFocus] = id;
    const RECT line = box.Model().LineRect(2, 1);
    const LPARAM at = MAKELPARAM(20 + line.left + 15, 10 + (line.top + line.bottom) / 2);  // on the e
    Send(id, WM_LBUTTONDOWN, 0, static_cast<std::int32_t>(at));
    ASSERT_TRUE(box.MouseSelecting());
    ASSERT_EQ(host.Record()->captureControlId, id);
    ASSERT_NE(box.CaretTimerId(), 0u);
    ASSERT_EQ(box.Caret().paragraph, 2);

    Send(id, WM_LBUTTONDBLCLK, 0, static_cast<std::int32_t>(at));
    EXPECT_FALSE(box.MouseSelecting());
    EXPECT_EQ(host.Record()->captureControlId, 0);
    EXPECT_EQ(box.CaretTimerId(), 0u);
    EXPECT_FALSE(box.CaretShown());
    EXPECT_EQ(box.Caret().paragraph, 2);  // the caret stays where the press put it
}

// A new font lays the text out again, and the bar shows the range that came out of it.
// The box lets go of the mouse only when its own drag holds it: a leave or a release that ends
// no drag of the box leaves another control's hold and the window's capture alone.
TEST_F(EditBoxProcedureTest, LeaveAndReleaseEndOnlyTheBoxsOwnDrag)
{
    TextEditBox box;
    TextEditBoxOptions o;
    o.multiLine = 1;
    o.text = "abc";
    const int id = Place(box, o);
    const int other = id + 1000;
    for (const UINT message : {static_cast<UINT>(WM_MOUSELEAVE), static_cast<UINT>(WM_LBUTTONUP)}) {
        SetCaptureControl(host.hwnd, other);
        SetCapture(host.hwnd);
        Send(id, message, 0, MAKELPARAM(5, 5));
        EXPECT_EQ(host.Record()->captureControlId, other) << message;
        EXPECT_EQ(GetCapture(), host.hwnd) << message;
        ReleaseCapture();
        ClearCaptureControl(host.hwnd);
    }
    // its own drag ends with either
    const RECT line = box.Model().LineRect(1, 1);
    const std::int32_t at = MAKELPARAM(line.left + 15, (line.top + line.bottom) / 2);
    for (const UINT message : {static_cast<UINT>(WM_MOUSELEAVE), static_cast<UINT>(WM_LBUTTONUP)}) {
        Send(id, WM_LBUTTONDOWN, 0, at);
        ASSERT_EQ(host.Record()->captureControlId, id) << message;
        Send(id, message, 0, at);
        EXPECT_EQ(host.Record()->captureControlId, 0) << message;
        EXPECT_FALSE(box.MouseSelecting()) << message;
    }
}

TEST_F(EditBoxProcedureTest, AFontChangeShowsTheBarWithItsNewRange)
{
    TextEditBox box;
    TextEditBoxOptions o;
    o.multiLine = 1;
    Place(box, o, 200, 100);
    std::string text;
    for (int i = 0; i < 12; ++i) text += "line\r\n";
    box.TextProperty(text, false);
    box.Paint(kPaintAndPresent);
    box.VerticalBar().RequestRepaint();
    const std::int32_t maximum = box.VerticalBar().GetMaximum();
    ASSERT_GT(maximum, 1);
    const std::vector<std::uint32_t> before = BackBufferPixels(box.VerticalBar());
    ASSERT_FALSE(before.empty());

    FontValues font;
    font.size = 24;
    box.SetFont(font);
    ASSERT_GT(box.VerticalBar().GetMaximum(), maximum);
    const std::vector<std::uint32_t> shown = BackBufferPixels(box.VerticalBar());
    box.VerticalBar().Paint(kPaintBackBufferOnly);
    const std::vector<std::uint32_t> fresh = BackBufferPixels(box.VerticalBar());
    ASSERT_FALSE(fresh.empty());
    EXPECT_NE(fresh, before);  // a longer range: a shorter thumb
    EXPECT_EQ(shown, fresh);
}

// An offset counts as a selection stores its positions: the first selected character's number
// (the character before it for a start at column 0) up to the last one's.
TEST_F(EditBoxProcedureTest, AnOffsetIsInTheSelectionByTheCharacterNumbers)
{
    TextEditBox box;
    TextEditBoxOptions o;
    o.multiLine = 1;
    Place(box, o);
    box.TextProperty("abcdef\r\nghij\r\nklmn", false);
    struct Case {
        TextSelection selection;
        int paragraph;
        std::vector<int> in, out;  // offsets
    } cases[] = {
        // c to e of paragraph 1: s = 3, e = 5
        {{{1, 1, 3}, {1, 1, 5}}, 1, {3, 4, 5}, {0, 1, 2, 6}},
        // from the line's start to b: s = 0, e = 2
        {{{1, 1, 0}, {1, 1, 2}}, 1, {0, 1, 2}, {3, 6}},
        // from e of paragraph 1 to i of paragraph 2, and on into paragraph 3
        {{{1, 1, 5}, {2, 1, 3}}, 1, {5, 6}, {0, 4, 7}},
        {{{1, 1, 5}, {2, 1, 3}}, 2, {0, 1, 3}, {4, -1}},
        {{{1, 1, 5}, {3, 1, 2}}, 2, {0, 2, 4}, {}},
        {{{1, 1, 5}, {3, 1, 2}}, 3, {0, 2}, {3}},
        // outside the selected paragraphs
        {{{2, 1, 1}, {2, 1, 2}}, 1, {}, {0, 1}},
        {{{2, 1, 1}, {2, 1, 2}}, 3, {}, {0, 1}},
    };
    for (const Case& c : cases) {
        box.SetSelection(c.selection);
        ASSERT_EQ(box.Selection().start.paragraph, c.selection.start.paragraph);
        for (int offset : c.in)
            EXPECT_TRUE(box.IsInSelection(c.paragraph, offset))
                << "paragraph " << c.paragraph << " offset " << offset << " from " << c.selection.start.paragraph << ","
                << c.selection.start.column;
        for (int offset : c.out)
            EXPECT_FALSE(box.IsInSelection(c.paragraph, offset))
                << "paragraph " << c.paragraph << " offset " << offset << " from " << c.selection.start.paragraph << ","
                << c.selection.start.column;
    }
    box.SetSelection({});
    EXPECT_FALSE(box.IsInSelection(1, 1));
}

// The line spacing is a byte: what the setter keeps is its low 8 bits, and the lines follow it.
// A character that the length limit refuses is passed on: the message hook's after phase sees
// it. A character the box takes (in place of a selection) ends with the box.
TEST_F(EditBoxProcedureTest, ACharacterBeyondTheLengthLimitGoesOnToTheAfterPhase)
{
    TextEditBox box;
    TextEditBoxOptions o;
    o.maxLength = 3;
    o.text = "abc";
    const int id = Place(box, o);
    box.SetMessageHook(&NoteAfterPhase, 1);
    g_afterPhase.clear();
    for (const UINT message : {static_cast<UINT>(WM_CHAR), static_cast<UINT>(WM_IME_CHAR)}) {
        Send(id, message, 'd', 0x1E0001);
        EXPECT_EQ(box.Text(), "abc") << message;
    }
    EXPECT_EQ(g_afterPhase, (std::vector<std::int32_t>{WM_CHAR, WM_IME_CHAR}));

    g_afterPhase.clear();
    box.SetSelection({{1, 1, 2}, {1, 1, 2}});  // the b
    EXPECT_EQ(Send(id, WM_CHAR, 'x', 0x1E0001), 1);
    EXPECT_EQ(box.Text(), "axc");
    EXPECT_TRUE(g_afterPhase.empty());
    box.SetMessageHook(nullptr, 0);
}

TEST_F(EditBoxProcedureTest, TheLineSpacingKeepsItsLowEightBits)
{
    TextEditBox box;
    TextEditBoxOptions o;
    o.multiLine = 1;
    Place(box, o, 100, 300);
    box.TextProperty("abcdefghijklmno", false);  // wraps into lines
    ASSERT_GE(box.LineCount(1), 2);
    for (auto [given, kept] : {std::pair{300, 44}, std::pair{44, 44}, std::pair{255, 255}, std::pair{257, 1}}) {
        EXPECT_EQ(box.Spacing(given, 3), 3);
        EXPECT_EQ(box.Model().LineSpacing(), kept) << given;
        box.Relayout();
        const EditParagraph& paragraph = box.Model().Paragraph(1);
        EXPECT_EQ(paragraph.lines[1].top - paragraph.lines[0].top, paragraph.lines[0].height + kept) << given;
    }
}

// The program's operator delete, watched (see FreeWatch); blocks come from malloc, as the
// library's operator new takes them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept
{
    WatchFreed(block);
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    WatchFreed(block);
    std::free(block);
}
#pragma GCC diagnostic pop
