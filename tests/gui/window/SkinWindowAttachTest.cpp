// Attaching an existing form, moving with a host, and binding foreign windows into a skinned host.
#include "gui/window/SkinWindow.h"

#include <algorithm>

#include "SkinWindowProbe.h"
#include "SkinWindowTestSupport.h"
#include "gui/control/SkinControl.h"
#include "gui/draw/StateSkin.h"

#include "gui/foundation/MethodThunk.h"

using namespace ks;
using namespace windowtest;

namespace {
// The registry record kept at the object's window index.
WindowRecord* RecordOf(const SkinWindow& w) { return GetWindowRegistry().At(w.WindowIndex()); }
// A captioned, sizable frame with child clipping, so the tests can see which style bits attaching
// strips or keeps.
constexpr DWORD kFramedForm = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
} // namespace

TEST_F(SkinWindowTest, AttachFormRegistersSubclassesAndStripsTheFrame)
{
    PlainForm form(kFramedForm, 50, 60, 600, 400, "主窗口");
    ASSERT_NE(form.hwnd, nullptr);
    // The form's own procedure before attaching, compared below with what the library keeps and
    // later restores.
    const WNDPROC original = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(form.hwnd, GWLP_WNDPROC));
    // Thunk count before attaching; the end of the test checks that only one more is still live.
    const int thunks = LiveThunkCount();

    SkinWindow w;
    // A layered attach with a custom background, open effect 2, a hidden title and drag margin 7;
    // each value is read back through the probe below.
    ASSERT_EQ(w.SkinWindowAttachForm(form.hwnd, {.backgroundColor = 0x3B2A29, .backgroundAlpha = 255, .layered = 1,
                                                 .openEffect = 2, .titleVisible = 0, .captionButtonStyle = 1,
                                                 .flushFrame = 1, .frameDragMargin = 7}),
              form.hwnd);
    WindowRecord* record = RecordOf(w);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->windowHandle, form.hwnd);
    EXPECT_EQ(record->windowObject, &w);
    // Attaching writes the object's index under Fc_lbID, sets CK_Fcck and FC_Jytm to 1 and stores
    // a hand cursor handle under Ck_YGbzz.
    EXPECT_EQ(Prop(form.hwnd, "Fc_lbID"), w.WindowIndex());
    EXPECT_EQ(Prop(form.hwnd, "CK_Fcck"), 1);
    EXPECT_EQ(Prop(form.hwnd, "FC_Jytm"), 1);
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetPropA(form.hwnd, "Ck_YGbzz")), LoadCursorA(nullptr, IDC_HAND));
    // The form's original procedure is kept both in the Fc_hProc property and in the object, while
    // the window itself now runs through the object's system-procedure thunk.
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetPropA(form.hwnd, "Fc_hProc")), original);
    EXPECT_EQ(Probe(w).PreviousWindowProc(), original);
    EXPECT_EQ(reinterpret_cast<void*>(GetWindowLongPtrA(form.hwnd, GWLP_WNDPROC)), w.SystemProcThunk());
    // An attached form keeps no class name of its own in the object.
    EXPECT_TRUE(Probe(w).ClassName().empty());

    // Layering strips the caption, thick frame, maximize box and child clipping, yet adds
    // WS_SYSMENU and the WS_EX_LAYERED extended style.
    const LONG style = StyleOf(form.hwnd);
    EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CLIPCHILDREN), 0);
    EXPECT_NE(style & WS_SYSMENU, 0);
    EXPECT_NE(ExStyleOf(form.hwnd) & WS_EX_LAYERED, 0);

    EXPECT_EQ(w.GetText(), "主窗口");
    // The canvas matches the form's 600 by 400 size, while the layout below reports one pixel more
    // each way.
    EXPECT_EQ(Probe(w).Composition().CanvasWidth(), 600);
    EXPECT_EQ(Probe(w).Composition().CanvasHeight(), 400);
    EXPECT_EQ(w.GetWidth(), 601);  // the layout is one pixel larger than the window
    EXPECT_EQ(w.GetHeight(), 401);
    EXPECT_EQ(w.GetLeft(), 50);
    EXPECT_EQ(Probe(w).Background().Color(), 0x3B2A29);
    EXPECT_EQ(Probe(w).Effects().OpenEffect(), 2);
    EXPECT_EQ(Probe(w).FrameDrag().DragMargin(), 7);
    EXPECT_FALSE(Probe(w).Caption().TitleVisible());
    EXPECT_EQ(Probe(w).Border().Alpha(), 0);  // stays 0 here
    EXPECT_EQ(Probe(w).Caption().DoubleClickHeight(), -1);
    EXPECT_TRUE(Probe(w).FrameDrag().Draggable());

    // what the library does not handle still reaches the form's own procedure
    PlainForm::appMessages = 0;
    // The form's procedure answers WM_APP + 1 with 42 and counts it, so this return proves
    // unhandled messages pass through the kept procedure.
    EXPECT_EQ(SendMessageA(form.hwnd, WM_APP + 1, 0, 0), 42);
    EXPECT_EQ(PlainForm::appMessages, 1);

    // registered once only: by this object, another object, or as a bound window
    SkinWindow other;
    // A registered window cannot be attached or bound again, and a refused call leaves the other
    // object with no handle.
    EXPECT_EQ(w.SkinWindowAttachForm(form.hwnd), nullptr);
    EXPECT_EQ(other.SkinWindowAttachForm(form.hwnd), nullptr);
    EXPECT_EQ(other.BindForeignWindow(form.hwnd), nullptr);
    EXPECT_EQ(other.GetHandle(), nullptr);

    const int destroyedBefore = PlainForm::destroyedSeen;
    const int index = w.WindowIndex();
    // Destroying the form runs its own procedure to the end, frees the registry slot for reuse and
    // clears the object's handle; no per-window thunk outlives it.
    DestroyWindow(form.hwnd);
    EXPECT_EQ(PlainForm::destroyedSeen, destroyedBefore + 1);  // the form's procedure saw its end
    EXPECT_EQ(GetWindowRegistry().At(index)->freeForReuse, 1);
    EXPECT_EQ(w.GetHandle(), nullptr);
    EXPECT_EQ(LiveThunkCount(), thunks + 1);  // only the object's own window-procedure thunk
}

TEST_F(SkinWindowTest, AttachFormIsRefusedForForeignRegistrationsAndLiveObjects)
{
    PlainForm marked(WS_POPUP, 0, 0, 100, 100);
    // A window carrying an Hw_lbID property is refused by attach and bind alike, and no Fc_lbID is
    // written onto it.
    SetPropA(marked.hwnd, "Hw_lbID", reinterpret_cast<HANDLE>(3));
    SkinWindow w;
    EXPECT_EQ(w.SkinWindowAttachForm(marked.hwnd), nullptr);
    EXPECT_EQ(w.BindForeignWindow(marked.hwnd), nullptr);
    EXPECT_EQ(Prop(marked.hwnd, "Fc_lbID"), 0);

    PlainForm first(WS_POPUP, 0, 0, 100, 100), second(WS_POPUP, 0, 0, 100, 100);
    ASSERT_EQ(w.SkinWindowAttachForm(first.hwnd), first.hwnd);
    // One object holds one live window, so attaching a second form fails and leaves it unmarked.
    EXPECT_EQ(w.SkinWindowAttachForm(second.hwnd), nullptr);  // the object owns a live window
    EXPECT_EQ(Prop(second.hwnd, "Fc_lbID"), 0);
    // A null window handle is refused as well.
    EXPECT_EQ(w.SkinWindowAttachForm(nullptr), nullptr);
}

TEST_F(SkinWindowTest, AttachedFormThatIsNotLayeredKeepsItsFrame)
{
    PlainForm form(kFramedForm, 0, 0, 300, 200);
    const LONG before = StyleOf(form.hwnd);
    SkinWindow w;
    ASSERT_EQ(w.SkinWindowAttachForm(form.hwnd, {.layered = 0, .frame = 1}), form.hwnd);
    // Without layering only WS_SYSMENU is added and WS_CLIPCHILDREN removed; the caption and
    // sizing frame stay, and no layered style is set.
    EXPECT_EQ(StyleOf(form.hwnd), (before | WS_SYSMENU) & ~WS_CLIPCHILDREN);
    EXPECT_EQ(ExStyleOf(form.hwnd) & WS_EX_LAYERED, 0);
    EXPECT_EQ(Prop(form.hwnd, "FC_Jytm"), 0);
    // The kept frame shows as a border width of 2 and a CK_bkdkd value of 1.
    EXPECT_EQ(Probe(w).Border().Width(), 2);
    EXPECT_EQ(Prop(form.hwnd, "CK_bkdkd"), 1);
    EXPECT_TRUE(Probe(w).Show().AwaitingFirstSize());
}

TEST_F(SkinWindowTest, FocusedChildStandInKeepsMessagesFromTheFormsProcedure)
{
    PlainForm form(WS_POPUP, 0, 0, 100, 100);
    SkinWindow w;
    ASSERT_EQ(w.SkinWindowAttachForm(form.hwnd), form.hwnd);
    PlainForm::appMessages = 0;
    // With the library's substitute procedure in Fc_hProc the message gets 0 and never reaches the
    // form, so dispatch honours the property when it holds that value.
    SetPropA(form.hwnd, "Fc_hProc", reinterpret_cast<HANDLE>(SubstituteWindowProc()));
    EXPECT_EQ(SendMessageA(form.hwnd, WM_APP + 1, 0, 0), 0);
    EXPECT_EQ(PlainForm::appMessages, 0);
    // a foreign value in the property is never called: the kept procedure is
    SetPropA(form.hwnd, "Fc_hProc", reinterpret_cast<HANDLE>(0x1234));
    EXPECT_EQ(SendMessageA(form.hwnd, WM_APP + 1, 0, 0), 42);
    EXPECT_EQ(PlainForm::appMessages, 1);
    // releasing the window puts back the kept procedure, not the property's value
    const WNDPROC original = Probe(w).PreviousWindowProc();
    ASSERT_NE(original, nullptr);
    w.DestroySkinWindow();
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(form.hwnd, GWLP_WNDPROC)), original);
    EXPECT_EQ(Prop(form.hwnd, "Fc_lbID"), 0);
    EXPECT_EQ(SendMessageA(form.hwnd, WM_APP + 1, 0, 0), 42);
}

TEST_F(SkinWindowTest, AttachedWindowMovesWithItsHostAndKeepsItsOffsets)
{
    SkinWindow host;
    const HWND h = host.CreateSkinWindow({.x = 100, .y = 100, .width = 500, .height = 400, .layered = 0});
    ASSERT_NE(h, nullptr);
    WindowRecord* hostRecord = RecordOf(host);
    ASSERT_NE(hostRecord, nullptr);

    // Held in a unique_ptr so it can be destroyed mid-test, which marks its host entry detached.
    auto form = std::make_unique<PlainForm>(WS_POPUP, 10, 20, 50, 40);
    SkinWindow attached;
    // With moveWithOwner, the form's own position (10, 20) becomes its offset from the host at
    // (100, 100), so it lands at (110, 120).
    ASSERT_EQ(attached.SkinWindowAttachForm(form->hwnd, {.owner = h, .moveWithOwner = 1, .layered = 0}), form->hwnd);
    RECT r = WindowRectOf(form->hwnd);
    EXPECT_EQ(r.left, 110);
    EXPECT_EQ(r.top, 120);
    ASSERT_EQ(hostRecord->attachedWindows.size(), 1u);
    EXPECT_EQ(hostRecord->attachedWindows[0].window, form->hwnd);
    EXPECT_EQ(hostRecord->attachedWindows[0].detached, 0);
    EXPECT_EQ(hostRecord->attachedWindows[0].offsetX, 10);
    EXPECT_EQ(hostRecord->attachedWindows[0].offsetY, 20);
    // The entry stored at position 0 of the host's list gives an AttachIndex of 1.
    EXPECT_EQ(Probe(attached).Hosting().AttachIndex(), 1);

    // ApplyBounds takes new offsets into the host record and places the window from the host
    EXPECT_NE(attached.ApplyBounds(30, 40), 0);
    r = WindowRectOf(form->hwnd);
    // New offsets (30, 40) from the host at (100, 100) place the window at (130, 140).
    EXPECT_EQ(r.left, 130);
    EXPECT_EQ(r.top, 140);
    EXPECT_EQ(hostRecord->attachedWindows[0].offsetX, 30);
    EXPECT_EQ(hostRecord->attachedWindows[0].offsetY, 40);

    // FindAttachedWindow gives 0 while every entry is in use and, once the form is gone, 1 for the
    // detached entry, the same numbering as AttachIndex.
    EXPECT_EQ(SkinWindow::FindAttachedWindow(h), 0);
    form.reset();  // destroyed: its entry is marked detached and reused next
    EXPECT_EQ(hostRecord->attachedWindows[0].detached, 1);
    EXPECT_EQ(SkinWindow::FindAttachedWindow(h), 1);
    PlainForm next(WS_POPUP, 5, 6, 20, 20);
    // Reattaching reuses the detached entry instead of growing the list, taking the new form's own
    // position (5, 6) as its offsets.
    ASSERT_EQ(attached.SkinWindowAttachForm(next.hwnd, {.owner = h, .moveWithOwner = 1, .layered = 0}), next.hwnd);
    ASSERT_EQ(hostRecord->attachedWindows.size(), 1u);
    EXPECT_EQ(hostRecord->attachedWindows[0].window, next.hwnd);
    EXPECT_EQ(hostRecord->attachedWindows[0].offsetX, 5);

    // a host that is no managed window: the window stays where it is
    PlainForm plainHost(WS_POPUP, 300, 300, 100, 100), loose(WS_POPUP, 7, 8, 20, 20);
    SkinWindow looseWindow;
    // The plain host has no registry record, so the attached window joins no host list and its
    // left edge stays at 7.
    ASSERT_EQ(looseWindow.SkinWindowAttachForm(loose.hwnd, {.owner = plainHost.hwnd, .moveWithOwner = 1, .layered = 0}),
              loose.hwnd);
    EXPECT_FALSE(Probe(looseWindow).Hosting().AttachedToHost());
    EXPECT_EQ(WindowRectOf(loose.hwnd).left, 7);
}

TEST_F(SkinWindowTest, BindForeignChildIntoItsRootOwner)
{
    SkinWindow host;
    const HWND h = host.CreateSkinWindow({.width = 400, .height = 300, .layered = 0});
    ASSERT_NE(h, nullptr);
    // A visible child of the skinned host at (5, 6), with child clipping, so binding can be seen
    // to drop WS_CLIPCHILDREN.
    PlainForm child(WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 5, 6, 100, 50, "子窗口", h);
    ASSERT_NE(child.hwnd, nullptr);

    SkinWindow bound;
    // Binding a child finds the skinned host as its root owner and draws the child into it.
    ASSERT_EQ(bound.BindForeignWindow(child.hwnd), child.hwnd);
    EXPECT_TRUE(Probe(bound).Hosting().Hosted());
    EXPECT_EQ(Probe(bound).Hosting().Host(), h);
    EXPECT_FALSE(Probe(bound).Hosting().BoundAsPopup());
    // The child is marked with Fc_Cjwzj, keeps the host handle under Fc_Fjb and the object's index
    // under Fc_lbID, and enters the host record's bound list.
    EXPECT_EQ(Prop(child.hwnd, "Fc_Cjwzj"), 1);
    EXPECT_EQ(reinterpret_cast<HWND>(GetPropA(child.hwnd, "Fc_Fjb")), h);
    EXPECT_EQ(Prop(child.hwnd, "Fc_lbID"), bound.WindowIndex());
    const std::vector<HWND>& boundList = RecordOf(host)->boundWindows;
    EXPECT_NE(std::find(boundList.begin(), boundList.end(), child.hwnd), boundList.end());
    // A bound child takes fixed settings: no child clipping, no layering, background alpha 0,
    // border alpha 255, no title and no dragging.
    EXPECT_EQ(StyleOf(child.hwnd) & WS_CLIPCHILDREN, 0);
    EXPECT_FALSE(Probe(bound).Composition().Layered());
    EXPECT_EQ(Probe(bound).Background().Alpha(), 0);
    EXPECT_EQ(Probe(bound).Border().Alpha(), 255);
    EXPECT_FALSE(Probe(bound).Caption().TitleVisible());
    EXPECT_FALSE(Probe(bound).FrameDrag().Draggable());
    EXPECT_EQ(Probe(bound).Composition().CanvasWidth(), 100);
    // The same one-pixel rule as for attaching: a 100-pixel canvas and a layout width of 101.
    EXPECT_EQ(bound.GetWidth(), 101);
    EXPECT_EQ(bound.GetText(), "子窗口");
    // As with attaching, messages now go through the object's system-procedure thunk.
    EXPECT_EQ(reinterpret_cast<void*>(GetWindowLongPtrA(child.hwnd, GWLP_WNDPROC)), bound.SystemProcThunk());
    EXPECT_EQ(bound.Topmost(1), 0);  // a hosted window has no z-order of its own here

    // The boundList reference points into the host record, so after the destroy it shows the child
    // removed and the object left with no handle.
    DestroyWindow(child.hwnd);
    EXPECT_EQ(std::find(boundList.begin(), boundList.end(), child.hwnd), boundList.end());
    EXPECT_EQ(bound.GetHandle(), nullptr);
}

TEST_F(SkinWindowTest, BindPopupNeedsAParentAndATopWindowNeedsAnOwner)
{
    SkinWindow host;
    const HWND h = host.CreateSkinWindow({.width = 300, .height = 200, .layered = 0});
    PlainForm popup(WS_POPUP | WS_CLIPCHILDREN, 0, 0, 60, 40);
    SkinWindow bound;
    // Without an owner option a WS_POPUP window has no parent to be bound into, so it is refused
    // and left unmarked.
    EXPECT_EQ(bound.BindForeignWindow(popup.hwnd), nullptr);  // a popup without a parent
    EXPECT_EQ(Prop(popup.hwnd, "Fc_lbID"), 0);

    // The options that only created and attached windows read are left alone for a bound one.
    ASSERT_EQ(bound.BindForeignWindow(popup.hwnd, {.owner = h, .layered = 1, .openEffect = 4}), popup.hwnd);
    EXPECT_FALSE(Probe(bound).Composition().Layered());
    EXPECT_EQ(Probe(bound).Effects().OpenEffect(), 0);
    // Binding with owner h reparents the popup under h and swaps its WS_POPUP style for WS_CHILD.
    EXPECT_EQ(GetParent(popup.hwnd), h);
    EXPECT_NE(StyleOf(popup.hwnd) & WS_CHILD, 0);
    EXPECT_EQ(StyleOf(popup.hwnd) & WS_POPUP, 0);
    EXPECT_TRUE(Probe(bound).Hosting().BoundAsPopup());
    EXPECT_EQ(Probe(bound).Hosting().Host(), h);

    PlainForm lonely(WS_OVERLAPPED, 0, 0, 60, 40);  // its own root: nothing to be drawn into
    SkinWindow other;
    // Refused, and no Fc_lbID is written onto the window.
    EXPECT_EQ(other.BindForeignWindow(lonely.hwnd), nullptr);
    EXPECT_EQ(Prop(lonely.hwnd, "Fc_lbID"), 0);
}

TEST_F(SkinWindowTest, SkinnedWindowsThatAreNotLayeredGetAShadowAndTheSkinsBorder)
{
    auto skin = std::make_shared<StateSkin>();
    // The last two values, 6 and 12, reappear below as an edge of 5 (6 less one) on the layered
    // window and a corner of 12.
    skin->SetColors(0xFF3366CC, 0, 0, 0, 0, 6, 12);
    ASSERT_EQ(skin->GetMode(), 1);

    SkinWindow created;
    const HWND c = created.CreateSkinWindow({.width = 200, .height = 120, .layered = 0, .skin = skin});
    ASSERT_NE(c, nullptr);
    // Once the window exists, a layout change brings the border up to date: a window that is not
    // layered leaves its edge to the shadow window and keeps no border of its own.
    EXPECT_EQ(Probe(created).Border().Width(), 0);
    EXPECT_EQ(Prop(c, "CK_bkdkd"), 0);
    EXPECT_EQ(Prop(c, "Ck_tmyjd"), 12);  // the skin's corner
    // The non-null Yyck_yyWxck property goes with the shadow window a skinned window gets when it
    // is not layered.
    EXPECT_NE(GetPropA(c, "Yyck_yyWxck"), nullptr);

    PlainForm form(WS_POPUP, 0, 0, 200, 120);
    SkinWindow attached;
    // Attaching a form follows the same rule as creating: no layering means border width 0 and a
    // shadow window.
    ASSERT_EQ(attached.SkinWindowAttachForm(form.hwnd, {.layered = 0, .skin = skin}), form.hwnd);
    EXPECT_EQ(Probe(attached).Border().Width(), 0);  // a skin's border, less one, is dropped without layering
    EXPECT_NE(GetPropA(form.hwnd, "Yyck_yyWxck"), nullptr);

    SkinWindow layered;  // layered windows draw their own edge: no shadow window
    // The same skin on a layered window gives no Yyck_yyWxck property and keeps a border.
    const HWND l = layered.CreateSkinWindow({.width = 100, .height = 80, .skin = skin});
    EXPECT_EQ(GetPropA(l, "Yyck_yyWxck"), nullptr);
    EXPECT_EQ(Probe(layered).Border().Width(), 5);  // the skin's edge less one, after the layout change
    EXPECT_EQ(Prop(l, "CK_bkdkd"), 5);
}

TEST_F(SkinWindowTest, AttachedFormOutlivesItsObjectWithItsOwnProcedureBack)
{
    PlainForm form(kFramedForm, 0, 0, 200, 100);
    const WNDPROC original = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(form.hwnd, GWLP_WNDPROC));
    int index = 0;
    {
        SkinWindow w;
        ASSERT_EQ(w.SkinWindowAttachForm(form.hwnd, {.layered = 0}), form.hwnd);
        index = w.WindowIndex();
    }
    ASSERT_TRUE(IsWindow(form.hwnd));
    // When the object goes, the form gets its original procedure back, loses Fc_lbID and CK_Fcck,
    // and the registry slot is freed for reuse.
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(form.hwnd, GWLP_WNDPROC)), original);
    EXPECT_EQ(Prop(form.hwnd, "Fc_lbID"), 0);
    EXPECT_EQ(Prop(form.hwnd, "CK_Fcck"), 0);
    EXPECT_EQ(GetWindowRegistry().At(index)->freeForReuse, 1);
    PlainForm::appMessages = 0;
    // The form still answers 42 through its own procedure, so no message depends on the vanished
    // object.
    EXPECT_EQ(SendMessageA(form.hwnd, WM_APP + 1, 0, 0), 42);
    EXPECT_EQ(PlainForm::appMessages, 1);
    SkinWindow again;  // and can be attached again
    // With nothing registered on it any more, a new object can attach the same form.
    EXPECT_EQ(again.SkinWindowAttachForm(form.hwnd, {.layered = 0}), form.hwnd);
}
