// The control base's central message handler: Windows messages and every ControlCode.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ControlFixture.h"
#include "gui/draw/MemoryDc.h"
#include "gui/foundation/CommandCodes.h"

using namespace ks;
using fixture::Host;
using fixture::TestControl;

namespace {

// Packs a pointer into the 32-bit parameter or answer that the control procedure works with;
// RectAt, TextAtAddress and the child-id case widen such a value back into a pointer through
// intptr_t.
std::int32_t AsInt(const void* p) { return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(p)); }

// A control that lets the tests see its fade list.
class FadingControl : public TestControl {
public:
    // Hands out the control's fade list, so the table can seed one entry and the stop-fades case
    // can see it emptied.
    std::vector<AnimationEntry>& Fades() { return animations; }
};

// A container at (100, 40) holding the control under test at (5, 6), 50 x 20.
struct Scene {
    Host host;
    // Sits at (100, 40), 200 x 100, in host coordinates, so every record bound of the control
    // below is its local value plus this offset.
    FadingControl container;
    FadingControl control;
    // The control's id, the first argument of every SendToControlProc call that Send makes.
    int id = 0;
    Scene()
    {
        // With only the position and size set, the container is created at the host's top level;
        // the control below names it through p.container.
        ControlPlacement c;
        c.x = 100;
        c.y = 40;
        c.width = 200;
        c.height = 100;
        container.Create(host.hwnd, c);
        ControlPlacement p;
        p.container = container.GetId();
        p.x = 5;
        p.y = 6;
        p.width = 50;
        p.height = 20;
        // The control sits at local (5, 6), 50 x 20, so its record bounds are (105, 46)-(155, 66),
        // which the bounds cases check.
        id = control.Create(host.hwnd, p);
        // Drops what both controls recorded while being created, and the host's seen list is
        // cleared next, so the checks count only what the case's own message caused.
        container.Forget();
        control.Forget();
        host.object.seen.clear();
    }
    std::int32_t Send(std::int32_t code, std::int32_t w = 0, std::int32_t l = 0)
    {
        // The message code is passed unsigned, as the procedure takes it; w and l default to 0 for
        // codes that read neither.
        return SendToControlProc(id, host.hwnd, static_cast<std::uint32_t>(code), w, l);
    }
    // The host's record for this control: the bounds, visibility, user values and font that the
    // checks read.
    ControlRecord* Record() { return host.Control(id); }
    int PaintCount(std::int32_t code) const { return control.PaintCount(code); }
};

std::int32_t __stdcall KeyHandler(std::int32_t, std::int32_t, std::int32_t key, std::int32_t, std::int32_t)
{
    // Answering 0 for 'A' and 77 for any other key lets the key test tell that the handler's own
    // answer, not a default, reaches the sender.
    return key == 'A' ? 0 : 77;
}

// Set as the container's click handler; the event-handler case expects the container to answer
// with this function's address.
std::int32_t __stdcall AnyHandler(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return 0; }

std::int32_t __stdcall NoDraw(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                              std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                              std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    // Does nothing; the draw-hook case only stores its address and reads it back.
    return 0;
}

const char* kText = "新文字";

struct Case {
    const char* name;
    std::int32_t code;
    // A function of the scene rather than a plain number, so that a row can pass an address such
    // as a text or a function as wParam.
    std::function<std::int32_t(Scene&)> w;  // wParam, made in the scene
    std::int32_t l;
    // Gets the scene after the message and the procedure's answer, and holds all of the row's
    // expectations.
    std::function<void(Scene&, std::int32_t result)> check;
};

std::function<std::int32_t(Scene&)> Value(std::int32_t v)
{
    // Wraps a fixed wParam for the many rows that need no address.
    return [v](Scene&) { return v; };
}

std::function<std::int32_t(Scene&)> TextArg(const char* text)
{
    // Passes the text's address as wParam; the pointer is captured, so the text must outlive the
    // table, as literals do.
    return [text](Scene&) { return AsInt(text); };
}

// Many setters answer 1 on success, as does the unknown-code row at the end of the table.
void ExpectOne(std::int32_t result) { EXPECT_EQ(result, 1); }

// Reads the RECT the control answered with; the reference is good only while the control keeps
// that rectangle.
const RECT& RectAt(std::int32_t address) { return *reinterpret_cast<const RECT*>(static_cast<std::intptr_t>(address)); }

std::string TextAtAddress(std::int32_t address)
{
    // An answer of 0 becomes "<null>", so a missing text fails the comparison readably instead of
    // being dereferenced.
    return address ? std::string(reinterpret_cast<const char*>(static_cast<std::intptr_t>(address))) : std::string("<null>");
}

// r is the address of a variable inside the control that holds the control, and the other
// code names the same variable.
void ExpectTheControlsOwnVariable(Scene& s, std::int32_t r, std::int32_t otherCode)
{
    // Goes through uint32 first so a negative 32-bit answer is zero-extended rather than
    // sign-extended before the range check.
    const auto address = static_cast<std::uintptr_t>(static_cast<std::uint32_t>(r));
    const auto object = reinterpret_cast<std::uintptr_t>(&s.control);
    EXPECT_GE(address, object);
    EXPECT_LT(address, object + sizeof(s.control));
    // Stops before the dereference below when the address lies outside the control object, so a
    // wrong answer fails without reading stray memory.
    if (address < object || address >= object + sizeof(s.control)) return;
    // The variable must hold the control itself, seen through its SkinControl base.
    EXPECT_EQ(*reinterpret_cast<SkinControl* const*>(address), &s.control);
    // Both object-variable codes must answer the same address.
    EXPECT_EQ(s.Send(otherCode), r);
}

const std::vector<Case>& Cases()
{
    // Built once on first use; each row runs against its own new Scene in the first test.
    static const std::vector<Case> cases = {
        {"set colours, no repaint", kCtlSetColors, Value(0x00FF00), 0x0000FF,
         [](Scene& s, std::int32_t r) {
             ExpectOne(r);
             // wParam becomes the back colour and lParam the fore colour, and no repaint follows.
             EXPECT_EQ(s.control.BackColor(), 0x00FF00);
             EXPECT_EQ(s.control.GetForeColor(), 0x0000FF);
             EXPECT_TRUE(s.control.paints.empty());
         }},
        {"back colour", kCtlGetBackColor, Value(0), 0, [](Scene& s, std::int32_t r) { EXPECT_EQ(r, -1); }},
        {"fore colour", kCtlGetForeColor, Value(0), 0, [](Scene& s, std::int32_t r) { EXPECT_EQ(r, 0); }},
        {"child created", kCtlChildCreated, Value(9), 0,
         [](Scene& s, std::int32_t r) {
             ExpectOne(r);
             // wParam 9 is appended to the control's child id list.
             EXPECT_EQ(s.control.ChildIdList(), std::vector<std::int32_t>{9});
         }},
        {"window bounds", kCtlGetBounds, Value(0), 0,
         [](Scene& s, std::int32_t r) {
             // Host coordinates: container (100, 40) plus local (5, 6) gives (105, 46), and adding
             // 50 x 20 gives (155, 66).
             const RECT& rect = RectAt(r);
             EXPECT_EQ(rect.left, 105);
             EXPECT_EQ(rect.top, 46);
             EXPECT_EQ(rect.right, 155);
             EXPECT_EQ(rect.bottom, 66);
         }},
        {"is visible", kCtlIsVisible, Value(0), 0, [](Scene& s, std::int32_t r) { EXPECT_EQ(r, 1); }},
        {"child destroyed", kCtlChildDestroyed, Value(9), 0,
         [](Scene& s, std::int32_t r) {
             ExpectOne(r);
             // The test loop added id 9 before this message, so removing it leaves the list empty.
             EXPECT_TRUE(s.control.ChildIdList().empty());
         }},
        {"local bounds", kCtlGetLocalBounds, Value(0), 0,
         [](Scene& s, std::int32_t r) {
             // Local bounds are relative to the container: (5, 6) to (5 + 50, 6 + 20).
             const RECT& rect = RectAt(r);
             EXPECT_EQ(rect.left, 5);
             EXPECT_EQ(rect.top, 6);
             EXPECT_EQ(rect.right, 55);
             EXPECT_EQ(rect.bottom, 26);
         }},
        {"present", kCtlPresent, Value(0), 0, [](Scene& s, std::int32_t r) { EXPECT_EQ(s.control.presents, 1); }},
        {"stop fades", kCtlStopAnimations, Value(0), 0,
         [](Scene& s, std::int32_t r) {
             ExpectOne(r);
             // The loop pushed one fade holding a real DC, and the stop code clears the whole
             // list.
             EXPECT_TRUE(s.control.Fades().empty());
         }},
        {"width", kCtlGetWidth, Value(0), 0, [](Scene& s, std::int32_t r) { EXPECT_EQ(r, 50); }},
        {"height", kCtlGetHeight, Value(0), 0, [](Scene& s, std::int32_t r) { EXPECT_EQ(r, 20); }},
        {"destroy", kCtlDestroy, Value(0), 0,
         [](Scene& s, std::int32_t r) {
             ExpectOne(r);
             // After destroying, the control's id reads 0, the record counts one removal and the
             // container no longer lists the control as a child.
             EXPECT_EQ(s.control.GetId(), 0);
             EXPECT_EQ(s.Record()->removed, 1);
             EXPECT_TRUE(s.container.ChildIdList().empty());
         }},
        {"child ids", kCtlGetChildIds, Value(0), 0,
         [](Scene& s, std::int32_t r) {
             // The answer is the address of the control's child id vector; the loop added 4 for
             // this row only.
             const auto* list = reinterpret_cast<const std::vector<std::int32_t>*>(static_cast<std::intptr_t>(r));
             EXPECT_EQ(*list, std::vector<std::int32_t>{4});
         }},
        {"resize, no repaint", kCtlResize, Value(70), 30,
         [](Scene& s, std::int32_t r) {
             ExpectOne(r);
             // wParam 70 is the new width and lParam 30 the new height, so the record's bottom
             // becomes 46 + 30 = 76, with nothing painted or presented.
             EXPECT_EQ(s.control.ControlWidth(), 70);
             EXPECT_EQ(s.Record()->Bounds().bottom, 76);
             EXPECT_EQ(s.PaintCount(kPaintAndPresent), 0);
             EXPECT_EQ(s.container.presents, 0);
         }},
        {"move and present", kCtlMoveAndPresent, Value(11), 12,
         [](Scene& s, std::int32_t r) {
             // Local (11, 12) lands at record left 100 + 11 = 111, and the container presents
             // once.
             EXPECT_EQ(s.control.ControlLeft(), 11);
             EXPECT_EQ(s.control.ControlTop(), 12);
             EXPECT_EQ(s.Record()->Bounds().left, 111);
             EXPECT_EQ(s.container.presents, 1);
         }},
        {"has handle", kCtlHasHandle, Value(0), 0, [](Scene& s, std::int32_t r) { EXPECT_EQ(r, 1); }},
        {"set text", kCtlSetText, Value(0), AsInt(kText),
         [](Scene& s, std::int32_t r) {
             ExpectOne(r);
             // With lParam set, the text is read from lParam; the control stops its fades once and
             // then repaints with present.
             EXPECT_EQ(s.control.ControlText(), kText);
             EXPECT_EQ(s.control.Count(kCtlStopAnimations), 1);
             EXPECT_EQ(s.PaintCount(kPaintAndPresent), 1);
         }},
        {"set text at wParam when lParam is 0", kCtlSetText, TextArg(kText), 0,
         [](Scene& s, std::int32_t r) {
             // With lParam 0 the text is read from the address in wParam instead.
             ExpectOne(r);
             EXPECT_EQ(s.control.ControlText(), kText);
             EXPECT_EQ(s.PaintCount(kPaintAndPresent), 1);
         }},
        {"set text without an address", kCtlSetText, Value(0), 0,
         [](Scene& s, std::int32_t r) {
             // With neither address the answer is 0 and the "控件" text the loop set stays.
             EXPECT_EQ(r, 0);
             EXPECT_EQ(s.control.ControlText(), "控件");  // kept, nothing repainted
             EXPECT_TRUE(s.control.paints.empty());
         }},
        {"set back colour", kCtlSetBackColor, Value(0x445566), 0,
         [](Scene& s, std::int32_t r) {
             // Setting the back colour alone repaints, unlike the combined colour code above.
             EXPECT_EQ(s.control.BackColor(), 0x445566);
             EXPECT_EQ(s.PaintCount(kPaintAndPresent), 1);
         }},
        {"standard cursor", kCtlSetStandardCursor, Value(12), 0,
         [](Scene& s, std::int32_t r) { EXPECT_EQ(s.control.Cursor(), LoadCursorA(nullptr, IDC_HAND)); }},
        {"text", kCtlGetText, Value(0), 0, [](Scene& s, std::int32_t r) { EXPECT_EQ(TextAtAddress(r), "控件"); }},
        {"hide", kCtlSetVisible, Value(0), 0,
         [](Scene& s, std::int32_t r) {
             // wParam 0 hides: the control's flag, the record's visibility and the record's
             // hidden-by-request mark all change.
             EXPECT_EQ(s.control.ControlVisible(), 0);
             EXPECT_EQ(s.Record()->Visible(), 0);
             EXPECT_EQ(s.Record()->hiddenByRequest, 1);
         }},
        {"name", kCtlGetName, Value(0), 0, [](Scene& s, std::int32_t r) { EXPECT_EQ(TextAtAddress(r), "0"); }},
        {"set name", kCtlSetName, TextArg("按钮一"), 0,
         [](Scene& s, std::int32_t r) { EXPECT_EQ(s.control.Name(), "按钮一"); }},
        {"set user value", kCtlSetUserValue, Value(-42), 0,
         [](Scene& s, std::int32_t r) {
             // The value lands in the record and the matching get code answers it unchanged,
             // negative numbers included.
             EXPECT_EQ(s.Record()->userValue, -42);
             EXPECT_EQ(s.Send(kCtlGetUserValue), -42);
         }},
        {"cursor", kCtlGetCursor, Value(0), 0, [](Scene& s, std::int32_t r) { EXPECT_EQ(r, 0); }},
        {"user texts", kCtlSetUserText1, TextArg("甲"), 0,
         [](Scene& s, std::int32_t r) {
             // Each of the three user-text setters answers 1, and each getter answers the address
             // of its stored copy.
             EXPECT_EQ(s.Send(kCtlSetUserText2, AsInt("乙")), 1);
             EXPECT_EQ(s.Send(kCtlSetUserText3, AsInt("丙")), 1);
             EXPECT_EQ(s.Record()->userText1, "甲");
             EXPECT_EQ(TextAtAddress(s.Send(kCtlGetUserText1)), "甲");
             EXPECT_EQ(TextAtAddress(s.Send(kCtlGetUserText2)), "乙");
             EXPECT_EQ(TextAtAddress(s.Send(kCtlGetUserText3)), "丙");
         }},
        {"set fore colour", kCtlSetForeColor, Value(0x0000FF), 0,
         [](Scene& s, std::int32_t r) {
             EXPECT_EQ(s.control.ForeColor(), 0x0000FF);
             EXPECT_EQ(s.PaintCount(kPaintAndPresent), 1);
         }},
        {"set kind text", kCtlKindText, TextArg("27"), 0,
         [](Scene& s, std::int32_t r) {
             // The kind text is kept on the control while the record's kind stays the label kind
             // the loop set; wParam 0 with lParam 1 reads the text back.
             EXPECT_EQ(s.control.KindText(), "27");
             EXPECT_EQ(s.Record()->kind, kKindLabel);  // the record keeps its kind
             EXPECT_EQ(TextAtAddress(s.Send(kCtlKindText, 0, 1)), "27");
         }},
        {"top and height", kCtlSetTopHeight, Value(3), 33,
         [](Scene& s, std::int32_t r) {
             // wParam is the new top and lParam the new height; the left stays at the placement's
             // 5.
             EXPECT_EQ(s.control.ControlTop(), 3);
             EXPECT_EQ(s.control.ControlHeight(), 33);
             EXPECT_EQ(s.control.ControlLeft(), 5);
         }},
        {"left and width", kCtlSetLeftWidth, Value(8), 44,
         [](Scene& s, std::int32_t r) {
             // wParam is the new left and lParam the new width.
             EXPECT_EQ(s.control.ControlLeft(), 8);
             EXPECT_EQ(s.control.ControlWidth(), 44);
         }},
        {"height", kCtlSetHeight, Value(15), 0, [](Scene& s, std::int32_t r) { EXPECT_EQ(s.control.ControlHeight(), 15); }},
        {"width", kCtlSetWidth, Value(16), 0, [](Scene& s, std::int32_t r) { EXPECT_EQ(s.control.ControlWidth(), 16); }},
        {"repaint", kCtlRepaint, Value(0), 0,
         [](Scene& s, std::int32_t r) { EXPECT_EQ(s.control.paints, std::vector<std::int32_t>{kPaintAndPresent}); }},
        {"left, then repaint", kCtlSetLeft, Value(9), 1,
         [](Scene& s, std::int32_t r) {
             // lParam 1 asks for a repaint after the move; the record's left becomes 100 + 9 =
             // 109.
             EXPECT_EQ(s.control.ControlLeft(), 9);
             EXPECT_EQ(s.Record()->Bounds().left, 109);
             EXPECT_EQ(s.PaintCount(kPaintAndPresent), 1);
         }},
        {"top", kCtlSetTop, Value(2), 0, [](Scene& s, std::int32_t r) { EXPECT_EQ(s.Record()->Bounds().top, 42); }},
        {"visible", kCtlGetVisible, Value(0), 0, [](Scene& s, std::int32_t r) { EXPECT_EQ(r, 1); }},
        {"back colour again", kCtlGetBackColorAlt, Value(0), 0, [](Scene& s, std::int32_t r) { EXPECT_EQ(r, -1); }},
        {"fore colour again", kCtlGetForeColorAlt, Value(0), 0, [](Scene& s, std::int32_t r) { EXPECT_EQ(r, 0); }},
        {"left", kCtlGetLeft, Value(0), 0, [](Scene& s, std::int32_t r) { EXPECT_EQ(r, 5); }},
        {"top", kCtlGetTop, Value(0), 0, [](Scene& s, std::int32_t r) { EXPECT_EQ(r, 6); }},
        {"cursor file that does not exist", kCtlSetCursorFile, TextArg("C:\\no\\such.cur"), 0,
         [](Scene& s, std::int32_t r) { EXPECT_EQ(s.control.Cursor(), nullptr); }},
        {"event handler, asked of the container", kCtlGetEventHandler, Value(kEventClick), 0,
         [](Scene& s, std::int32_t r) { EXPECT_EQ(r, AsInt(reinterpret_cast<const void*>(&AnyHandler))); }},
        {"show directly", kCtlShowDirect, Value(0), 1,
         [](Scene& s, std::int32_t r) {
             // With wParam 0 the record ends hidden and no WM_SHOWWINDOW reaches the control's own
             // cases.
             EXPECT_EQ(s.Record()->Visible(), 0);
             EXPECT_EQ(s.control.Count(WM_SHOWWINDOW), 0);  // no container checks, no private message
         }},
        {"wheel to container", kCtlWheelToContainer, Value(5), 0,
         [](Scene& s, std::int32_t r) { EXPECT_EQ(s.control.WheelToContainer(), 1); }},
        {"pixel test set only by 1", kCtlPixelHitTest, Value(1), 0,
         [](Scene& s, std::int32_t r) {
             // Once wParam 1 has set the flag, the read form (0, 1) answers 1; wParam 5 counts as
             // clear, so the next read answers 0, though the set itself answers 1.
             EXPECT_EQ(s.Send(kCtlPixelHitTest, 0, 1), 1);
             EXPECT_EQ(s.Send(kCtlPixelHitTest, 5, 0), 1);
             EXPECT_EQ(s.Send(kCtlPixelHitTest, 0, 1), 0);
         }},
        {"focus with foreground", kCtlFocus, Value(1), 0,
         [](Scene& s, std::int32_t r) {
             // wParam 1 makes the control ask the host window to focus it together with the
             // foreground, passing its id as wParam.
             ASSERT_EQ(s.host.object.Count(kWindowFocusControlForeground), 1);
             EXPECT_EQ(s.host.object.seen.back().wParam, s.id);
         }},
        {"mouse pass-through", kCtlGetMouseTransparent, Value(0), 0, [](Scene& s, std::int32_t r) { EXPECT_EQ(r, 0); }},
        {"draw hook", kCtlDrawHook, [](Scene&) { return AsInt(reinterpret_cast<const void*>(&NoDraw)); }, 1,
         [](Scene& s, std::int32_t r) {
             // wParam carries the hook and lParam 1 stores it; (0, 0) reads the stored hook back,
             // and (0, 1) stores a null hook and answers 1.
             ExpectOne(r);
             EXPECT_EQ(s.Record()->DrawHook(), &NoDraw);
             EXPECT_EQ(s.Send(kCtlDrawHook, 0, 0), AsInt(reinterpret_cast<const void*>(&NoDraw)));
             EXPECT_EQ(s.Send(kCtlDrawHook, 0, 1), 1);
         }},
        {"object", kCtlGetObject, Value(0), 0,
         [](Scene& s, std::int32_t r) { EXPECT_EQ(r, AsInt(static_cast<Component*>(&s.control))); }},
        // the variable that holds the control: the control's own, so its address stays valid
        {"object variable", kCtlGetObjectVariable, Value(0), 0,
         [](Scene& s, std::int32_t r) { ExpectTheControlsOwnVariable(s, r, kCtlGetObjectVariableAlt); }},
        {"object variable, second code", kCtlGetObjectVariableAlt, Value(0), 0,
         [](Scene& s, std::int32_t r) { ExpectTheControlsOwnVariable(s, r, kCtlGetObjectVariable); }},
        {"object the variable holds", kCtlGetObjectAlt, Value(0), 0,
         [](Scene& s, std::int32_t r) { EXPECT_EQ(r, AsInt(static_cast<Component*>(&s.control))); }},
        {"method thunk of a class without methods", kCtlMethodThunk, Value(1), 2,
         [](Scene& s, std::int32_t r) { EXPECT_EQ(r, 0); }},
        {"method thunk, second code", kCtlMethodThunkAlt, Value(1), 2, [](Scene& s, std::int32_t r) { EXPECT_EQ(r, 0); }},
        {"relayout x", kCtlRelayoutX, Value(20), 0,
         [](Scene& s, std::int32_t r) {
             // wParam 20 puts the record's left at 100 + 20 = 120; without lParam 1 neither the
             // control nor the host window repaints.
             EXPECT_EQ(s.Record()->Bounds().left, 120);
             EXPECT_TRUE(s.control.paints.empty());
             EXPECT_EQ(s.host.object.Count(kWindowRepaint), 0);
         }},
        {"relayout y with repaint", kCtlRelayoutY, Value(21), 1,
         [](Scene& s, std::int32_t r) {
             // 40 + 21 = 61, and lParam 1 asks the host window for one repaint.
             EXPECT_EQ(s.Record()->Bounds().top, 61);
             EXPECT_EQ(s.host.object.Count(kWindowRepaint), 1);
         }},
        {"relayout width", kCtlRelayoutWidth, Value(22), 0,
         [](Scene& s, std::int32_t r) {
             // The right edge becomes 105 + 22 = 127, and WM_SIZE carries the unchanged height 20
             // in its high word and the new width 22 in its low word.
             EXPECT_EQ(s.Record()->Bounds().right, 127);
             ASSERT_EQ(s.control.Count(WM_SIZE), 1);
             EXPECT_EQ(s.control.seen.back().lParam, 20 * 65536 + 22);
         }},
        {"relayout height", kCtlRelayoutHeight, Value(23), 0,
         [](Scene& s, std::int32_t r) { EXPECT_EQ(s.Record()->Bounds().bottom, 69); }},
        {"relayout", kCtlRelayout, Value(1), 1,
         [](Scene& s, std::int32_t r) {
             // With lParam 1 the host window repaints once, and the left stays at 105.
             EXPECT_EQ(s.host.object.Count(kWindowRepaint), 1);
             EXPECT_EQ(s.Record()->Bounds().left, 105);
         }},
        {"memory dc", kCtlCreateMemoryDc, Value(0), 0,
         [](Scene& s, std::int32_t r) {
             // The answer is a new DC holding a 32-bit bitmap of the control's 50 x 20 size; the
             // check deletes it afterwards.
             const HDC dc = reinterpret_cast<HDC>(static_cast<std::intptr_t>(r));
             ASSERT_NE(dc, nullptr);
             BITMAP bm{};
             GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof bm, &bm);
             EXPECT_EQ(bm.bmWidth, 50);
             EXPECT_EQ(bm.bmHeight, 20);
             EXPECT_EQ(bm.bmBitsPixel, 32);
             DeleteDcIfAny(dc);
         }},
        {"reload font", kCtlReloadFont, Value(0), 0,
         [](Scene& s, std::int32_t r) {
             // The record's font, made by the loop, is copied into the control's own font, except
             // its size of 0; the control then sends itself kCtlFontChanged once.
             EXPECT_EQ(s.control.OwnFont().face, "宋体");
             EXPECT_EQ(s.control.OwnFont().size, 0);  // a size of 0 is not copied
             EXPECT_EQ(s.control.OwnFont().colour, 0xABCDEFu);
             EXPECT_EQ(s.control.OwnFont().glowRadius, 3);
             EXPECT_EQ(s.control.Count(kCtlFontChanged), 1);
         }},
        {"present again", kCtlPresentAlt, Value(0), 0, [](Scene& s, std::int32_t r) { EXPECT_EQ(s.control.presents, 1); }},
        {"state value", kCtlStateValue, Value(1), 1,
         [](Scene& s, std::int32_t r) {
             // (1, 1) stores state 1 and repaints; (0, 0) reads it back.
             EXPECT_EQ(s.control.GetStateValue(), 1);
             EXPECT_EQ(s.PaintCount(kPaintAndPresent), 1);
             EXPECT_EQ(s.Send(kCtlStateValue, 0, 0), 1);
         }},
        {"class cursor", kCtlClassCursor, Value(0), 0,
         [](Scene& s, std::int32_t r) {
             // The loop gave this control cursor number 1, and the host window's class cursor must
             // become the system cross.
             EXPECT_EQ(GetClassLongPtrA(s.host.hwnd, GCLP_HCURSOR),
                       static_cast<LONG_PTR>(reinterpret_cast<std::intptr_t>(LoadCursorA(nullptr, IDC_CROSS))));
         }},
        {"unknown code", 12345, Value(0), 0, [](Scene& s, std::int32_t r) { ExpectOne(r); }},
    };
    return cases;
}

} // namespace

TEST(ControlDispatch, EveryControlCodeOnATable)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh scene, so no row sees state another row left behind.
        auto scene = std::make_unique<Scene>();
        Scene& s = *scene;
        // a little state for the cases to read
        s.control.SetText("控件");
        s.Record()->kind = kKindLabel;
        s.container.SetOnClick(&AnyHandler);
        s.control.Fades().push_back(AnimationEntry{});
        s.control.Fades().back().imageDc = CreateCompatibleDC(nullptr);
        s.Record()->font = std::make_shared<FontSpec>(MakeFontSpec("宋体", 0xABCDEF, 0, 0, 1, 0, 3));
        // Child ids are added only for the rows that read them, so the child-created row starts
        // from an empty list.
        if (c.code == kCtlChildDestroyed) s.control.AddChildId(9);
        if (c.code == kCtlGetChildIds) s.control.AddChildId(4);
        if (c.code == kCtlClassCursor) s.control.SetControlCursor({.number = 1});
        // Forgetting after the seeding keeps the setup's own paints and messages out of the
        // counts.
        s.control.Forget();
        s.host.object.seen.clear();
        // wParam is made only now, so a row may build it from the seeded scene.
        const std::int32_t result = s.Send(c.code, c.w(s), c.l);
        c.check(s, result);
    }
}

TEST(ControlDispatch, KeyHandlersAnswerTheSender)
{
    Scene s;
    // Without a key handler the control answers 1.
    EXPECT_EQ(s.Send(WM_KEYDOWN, 'A'), 1);  // no handler
    s.control.SetOnKeyDown(&KeyHandler);
    s.control.SetOnKeyUp(&KeyHandler);
    // The handler's own answer goes back to the sender: 0 for 'A', 77 for other keys.
    EXPECT_EQ(s.Send(WM_KEYDOWN, 'A'), 0);
    EXPECT_EQ(s.Send(WM_KEYDOWN, 'B'), 77);
    // The system-key messages reach the same handlers as the plain ones.
    EXPECT_EQ(s.Send(WM_SYSKEYDOWN, 'B'), 77);
    EXPECT_EQ(s.Send(WM_KEYUP, 'A'), 0);
    EXPECT_EQ(s.Send(WM_SYSKEYUP, 'C'), 77);
}

TEST(ControlDispatch, FocusSwapsTheOwnersProcedureOnlyForARealChildWindowAndPutsTheStoredOneBack)
{
    Host host;
    // Any recognisable value does, since the test only compares it; storing it before Create lets
    // the control pick it up.
    const HANDLE previous = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(0x1234));
    SetPropA(host.hwnd, kPropPreviousProc, previous);
    TestControl control;
    const int id = control.Create(host.hwnd);
    // The control reads the host's previous-procedure property when it is created.
    EXPECT_EQ(control.StoredWindowProc(), 0x1234);
    // no real child window has the focus: the property stays
    SetFocus(nullptr);
    SendToControlProc(id, host.hwnd, WM_SETFOCUS, 0, 0);
    EXPECT_EQ(GetPropA(host.hwnd, kPropPreviousProc), previous);

    // The host must be shown before a child edit can take the focus.
    ShowWindow(host.hwnd, SW_SHOW);
    const HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, host.hwnd, nullptr, nullptr, nullptr);
    SetFocus(edit);
    ASSERT_EQ(GetFocus(), edit);
    SendToControlProc(id, host.hwnd, WM_SETFOCUS, 0, 0);
    // With a real child window focused, the property is replaced by the substitute procedure and
    // the focus moves to the host window.
    EXPECT_EQ(GetPropA(host.hwnd, kPropPreviousProc), reinterpret_cast<HANDLE>(SubstituteWindowProc()));
    EXPECT_EQ(GetFocus(), host.hwnd);
    SendToControlProc(id, host.hwnd, WM_KILLFOCUS, 0, 0);
    // Losing the focus puts back the procedure the control stored at creation.
    EXPECT_EQ(GetPropA(host.hwnd, kPropPreviousProc), previous);
    DestroyWindow(edit);
    // The property is removed so it does not leak into other tests that share the host.
    RemovePropA(host.hwnd, kPropPreviousProc);
}

TEST(ControlDispatch, FocusEventsAndTheRepaintOfKindsThatShowFocus)
{
    struct KindCase {
        std::int32_t kind;
        int paintsOnLoss;
    } cases[] = {{kKindRepaintOnFocusLoss, 1}, {kKindCheckBox, 1}, {kKindLabel, 0}, {kKindPushButton, 0}};
    for (const KindCase& k : cases) {
        SCOPED_TRACE(k.kind);
        Host host;
        TestControl control;
        ControlPlacement p;
        p.kind = k.kind;
        const int id = control.Create(host.hwnd, p);
        control.Forget();
        SendToControlProc(id, host.hwnd, WM_KILLFOCUS, 0, 0);
        // WM_KILLFOCUS repaints only for the kinds that show focus, but every kind resets its
        // frame state to 0.
        EXPECT_EQ(static_cast<int>(control.paints.size()), k.paintsOnLoss);
        EXPECT_EQ(host.Control(id)->frameState, 0);  // lost focus
    }
}

TEST(ControlDispatch, HoverSetsTheClassCursorUnlessTheWindowKeepsItsOwn)
{
    Host host;
    TestControl plain, pointer;
    const int p = plain.Create(host.hwnd);
    const int q = pointer.Create(host.hwnd);
    // Only pointer gets a cursor, number 12; the table expects that number to give the hand
    // cursor.
    pointer.SetControlCursor({.number = 12});
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    auto classCursor = [&] { return reinterpret_cast<HCURSOR>(GetClassLongPtrA(host.hwnd, GCLP_HCURSOR)); };
    // A known class cursor to start from, so any change can be seen.
    SetClassLongPtrA(host.hwnd, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(arrow));

    // A control with no cursor of its own leaves the class cursor alone, yet becomes the hover
    // control with frame state 1.
    SendToControlProc(p, host.hwnd, WM_MOUSEHOVER, 0, 0);
    EXPECT_EQ(classCursor(), arrow);
    EXPECT_EQ(HoverControlId(), p);
    EXPECT_EQ(host.Control(p)->frameState, 1);

    // While the host reports a cursor of its own, hovering must not touch the class cursor.
    host.object.answers[kWindowHasOwnCursor] = 1;
    SendToControlProc(q, host.hwnd, WM_MOUSEHOVER, 0, 0);
    EXPECT_EQ(classCursor(), arrow);
    host.object.answers[kWindowHasOwnCursor] = 0;
    // Without that answer, hovering sets the control's hand cursor and makes q the hover control.
    SendToControlProc(q, host.hwnd, WM_MOUSEHOVER, 0, 0);
    EXPECT_EQ(classCursor(), LoadCursorA(nullptr, IDC_HAND));
    EXPECT_EQ(HoverControlId(), q);

    // leaving gives back the window's own cursor when it has one
    SetPropA(host.hwnd, kPropWindowCursor, LoadCursorA(nullptr, IDC_IBEAM));
    // Leaving restores the cursor stored in the window property and drops the frame state to 0.
    SendToControlProc(q, host.hwnd, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(classCursor(), LoadCursorA(nullptr, IDC_IBEAM));
    EXPECT_EQ(host.Control(q)->frameState, 0);
    // Restores the property and the class cursor, so later tests start from the arrow.
    RemovePropA(host.hwnd, kPropWindowCursor);
    SetClassLongPtrA(host.hwnd, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(arrow));
}

TEST(ControlDispatch, WheelGoesToTheContainerOnlyWhenAsked)
{
    Scene s;
    // A wheel delta of 120 sits in wParam's high word and a position in lParam; without the flag
    // none of it reaches the container.
    s.Send(WM_MOUSEWHEEL, 120 << 16, 0x00100020);
    EXPECT_EQ(s.container.Count(WM_MOUSEWHEEL), 0);
    s.Send(kCtlWheelToContainer, 1);
    // With the flag, the container gets one wheel message with the original lParam, and the
    // control answers 1.
    EXPECT_EQ(s.Send(WM_MOUSEWHEEL, 120 << 16, 0x00100020), 1);
    ASSERT_EQ(s.container.Count(WM_MOUSEWHEEL), 1);
    EXPECT_EQ(s.container.seen.back().lParam, 0x00100020);
    // a control without container drops it
    EXPECT_EQ(SendToControlProc(s.container.GetId(), s.host.hwnd, kCtlWheelToContainer, 1, 0), 1);
    EXPECT_EQ(SendToControlProc(s.container.GetId(), s.host.hwnd, WM_MOUSEWHEEL, 120 << 16, 0), 1);
}

TEST(ControlDispatch, PrivateMoveModesAndShowNotice)
{
    struct MoveCase {
        std::int32_t mode;
        int backBufferPaints;
        int containerPresents;
    } cases[] = {{0, 0, 0}, {4, 0, 0}, {1, 1, 0}, {2, 1, 1}};
    for (const MoveCase& m : cases) {
        SCOPED_TRACE(m.mode);
        Scene s;
        // The rectangle is local, so the record's left is 100 + 7 = 107 and its top 40 + 8 = 48 in
        // every mode.
        s.control.RequestMove(m.mode, RECT{7, 8, 57, 28});
        EXPECT_EQ(s.control.Count(WM_MOVE), 1);  // the class sees the request in its own cases
        EXPECT_EQ(s.Record()->Bounds().left, 107);
        EXPECT_EQ(s.Record()->Bounds().top, 48);
        EXPECT_EQ(s.PaintCount(kPaintBackBufferOnly), m.backBufferPaints);
        EXPECT_EQ(s.container.presents, m.containerPresents);
    }
    Scene s;
    // lParam 1 sends the control one show-changed notice.
    s.Send(WM_SHOWWINDOW, 0, 1);
    ASSERT_EQ(s.control.Count(kCtlShowChanged), 1);
    s.Send(WM_SHOWWINDOW, 0, 1);  // no change, no notice
    EXPECT_EQ(s.control.Count(kCtlShowChanged), 1);
}

TEST(ControlDispatch, AnOrdinaryMoveMessageNeverMovesTheControl)
{
    // WM_MOVE as Windows sends it: lParam holds a position (64, 64), never a rectangle's address
    for (std::int32_t mode : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(mode);
        Scene s;
        const RECT before = s.control.GetBounds();
        const RECT recordBefore = s.Record()->Bounds();
        s.Send(WM_MOVE, mode, 0x00400040);
        const RECT after = s.control.GetBounds();
        // Neither the control's bounds nor the record's may change, whatever wParam says.
        EXPECT_TRUE(EqualRect(&after, &before));
        const RECT recordAfter = s.Record()->Bounds();
        EXPECT_TRUE(EqualRect(&recordAfter, &recordBefore));
        EXPECT_EQ(s.control.GetLocalBounds().left, 5);
        EXPECT_EQ(s.control.GetLocalBounds().top, 6);
    }
}

TEST(ControlDispatch, PreFilterAndHooksComeBeforeTheControlBase)
{
    class Filtering : public TestControl {
    public:
        std::int32_t PreFilterMessage(std::int32_t, UINT message, WPARAM, LPARAM) override
        {
            // Answering 1 for the width code consumes it, so the procedure answers 0 and the class
            // never sees it.
            return message == kCtlGetWidth ? 1 : 0;
        }
    };
    Host host;
    Filtering control;
    const int id = control.Create(host.hwnd);
    EXPECT_EQ(SendToControlProc(id, host.hwnd, kCtlGetWidth, 0, 0), 0);  // consumed
    EXPECT_EQ(control.Count(kCtlGetWidth), 0);
    // The height code is not filtered, so the base answers with the control's height, 60 at this
    // creation.
    EXPECT_EQ(SendToControlProc(id, host.hwnd, kCtlGetHeight, 0, 0), 60);
    // An answer set in the class's own cases comes before the base's.
    control.answers[kCtlGetHeight] = 5;  // the class's own case wins
    EXPECT_EQ(SendToControlProc(id, host.hwnd, kCtlGetHeight, 0, 0), 5);
}

// The text code answers with the control's own copy: one control's answer stays its own while
// another control is asked, and while that other control's text grows.
TEST(ControlDispatch, EachControlKeepsItsOwnTextAnswer)
{
    Host host;
    TestControl a, b;
    const int idA = a.Create(host.hwnd);
    const int idB = b.Create(host.hwnd);
    a.SetText("甲的文字");
    b.SetText("乙");
    // A's answer is kept as an address and checked again after B has been asked and B's text has
    // grown to 300 characters.
    const std::int32_t answerA = SendToControlProc(idA, host.hwnd, kCtlGetText, 0, 0);
    EXPECT_EQ(TextAtAddress(SendToControlProc(idB, host.hwnd, kCtlGetText, 0, 0)), "乙");
    EXPECT_EQ(TextAtAddress(answerA), "甲的文字");
    b.SetText(std::string(300, 'x'));
    EXPECT_EQ(TextAtAddress(SendToControlProc(idB, host.hwnd, kCtlGetText, 0, 0)), std::string(300, 'x'));
    EXPECT_EQ(TextAtAddress(answerA), "甲的文字");
    // the name code likewise
    a.Name("名甲");
    b.Name("名乙");
    const std::int32_t nameA = SendToControlProc(idA, host.hwnd, kCtlGetName, 0, 0);
    EXPECT_EQ(TextAtAddress(SendToControlProc(idB, host.hwnd, kCtlGetName, 0, 0)), "名乙");
    EXPECT_EQ(TextAtAddress(nameA), "名甲");
}

// A repaint the control base starts itself runs the control's own repaint.
TEST(ControlDispatch, RepaintsTheControlBaseStartsRunTheControlsOwnRepaint)
{
    class OwnRepaint : public TestControl {
    public:
        int ownRepaints = 0;
        // Counts the control's own repaint and then runs the base one, which records the paint.
        void RequestRepaint() override
        {
            ++ownRepaints;
            TestControl::RequestRepaint();
        }
    };
    struct Road {
        const char* name;
        std::function<void(OwnRepaint&, Host&, int)> run;
    };
    const Road roads[] = {
        {"repaint code", [](OwnRepaint&, Host& h, int id) { SendToControlProc(id, h.hwnd, kCtlRepaint, 0, 0); }},
        {"back colour", [](OwnRepaint& c, Host&, int) { c.BackColor(0x123456); }},
        {"fore colour", [](OwnRepaint& c, Host&, int) { c.ForeColor(0x654321); }},
        {"state value", [](OwnRepaint&, Host& h, int id) { SendToControlProc(id, h.hwnd, kCtlStateValue, 1, 1); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        Host host;
        OwnRepaint control;
        const int id = control.Create(host.hwnd);
        // Counts restart after Create, so only the road's repaint is counted.
        control.ownRepaints = 0;
        control.paints.clear();
        road.run(control, host, id);
        // Each road must run the override exactly once and paint with present once.
        EXPECT_EQ(control.ownRepaints, 1);
        EXPECT_EQ(control.PaintCount(kPaintAndPresent), 1);
    }
}

namespace {

// A global, because the hook is a plain function with no state of its own.
std::vector<std::int32_t> g_hooked;  // messages the message hook saw

std::int32_t __stdcall RecordingHook(std::int32_t, std::int32_t, std::int32_t message, std::int32_t, std::int32_t)
{
    // Records each message the hook sees, in order.
    g_hooked.push_back(message);
    return 0;
}

} // namespace

// A press on a control with a focus frame repaints it through its own procedure, so that its
// message hook sees the repaint after the press.
TEST(ControlDispatch, TheFocusFrameRepaintAfterAPressReachesTheMessageHook)
{
    Host host;
    TestControl control;
    const int id = control.Create(host.hwnd);
    // Turns on a focus frame; the settings call answers 1.
    ASSERT_EQ(control.FocusFrameSettings(2, 0, 0xFF00FF00u), 1);
    control.SetMessageHook(&RecordingHook, 0);
    g_hooked.clear();
    control.paints.clear();
    SendToControlProc(id, host.hwnd, WM_LBUTTONDOWN, 0, 0);
    // The press is hooked first, then the repaint the control sends through its own procedure.
    const std::vector<std::int32_t> expected = {WM_LBUTTONDOWN, kCtlRepaint};
    EXPECT_EQ(g_hooked, expected);
    EXPECT_EQ(control.PaintCount(kPaintAndPresent), 1);
    // Removes the hook so later tests do not append to the global list.
    control.SetMessageHook(nullptr, 0);
}

// A command's flag counts only when it is exactly 1.
TEST(ControlDispatch, OnlyExactlyOneIsASetFlag)
{
    // 2, -1 and 0x10001 all count as unset; 0x10001 has a low word of 1 and still fails.
    for (const std::int32_t v : {0, 2, -1, 0x10001}) EXPECT_EQ(SkinControl::IsOne(v), 0) << v;
    EXPECT_EQ(SkinControl::IsOne(1), 1);
}
