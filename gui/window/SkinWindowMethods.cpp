// The window's own methods by number, as callers outside C++ reach them: number 1 is
// OnCaptionButtonClick, then every further method of the window in its table order. Each entry is
// a method routine (gui/control/MethodRoutine.h: texts, optional values, byte sets, records,
// variables and answers cross as it says there) run with the window object as context; the
// options of creating, attaching and binding come as their fields' (value, given) pairs.
#include <memory>
#include <optional>
#include <string>

#include "gui/control/MethodRoutine.h"
#include "gui/draw/Graphics.h"
#include "gui/window/SkinWindow.h"

namespace ks {

namespace {

// F can be a member of SkinWindow or a free function whose first parameter is SkinWindow&.
// kOwnMethods below uses both forms, so each wrapper in this file only has to fit its parameters
// to the member it calls.
template <auto F> constexpr ThunkRoutine kWindowRoutine = kMethodRoutine<SkinWindow, F>;
using Ignored = MethodUnread;

// --- the options of creating, attaching and binding, one (value, given) pair each, in their
// order; a position that is not used is nullptr ---
using Options = SkinWindowOptions;

// The Fields pack holds only member pointers. They name which field of the single
// SkinWindowOptions object each positional (value, given) pair fills. A nullptr entry keeps a
// position open without naming a field, so later pairs stay at their positions.
template <auto... Fields> struct OptionList {
    // This is the one object the create, attach and bind members receive. Read writes into it only
    // the fields that Fields names.
    Options options;
};

} // namespace

// This tells the routine machinery how to read an OptionList argument. Read hands the whole pack
// and the one Options object to ReadFieldPairs, so the order of Fields is the order in which the
// caller's pairs reach the fields.
template <auto... Fields> struct MethodFields<OptionList<Fields...>> {
    static void Read(OptionList<Fields...>& list, MethodArgs& a) { ReadFieldPairs<Fields...>(list.options, a); }
};

namespace {

using CreateOptions = OptionList<
    &Options::owner, &Options::x, &Options::y, &Options::width, &Options::height, &Options::show, &Options::title,
    &Options::backgroundImage, &Options::imagePlacement, &Options::backgroundColor, &Options::backgroundAlpha,
    &Options::draggable, &Options::resizable, &Options::clickThrough, &Options::moveWithOwner, &Options::layered,
    &Options::modal, &Options::onCreated, &Options::skin, &Options::frame, &Options::borderColor,
    &Options::roundedFrame, &Options::openEffect, &Options::closeEffect, &Options::titleVisible,
    &Options::iconImage, &Options::topmost, &Options::taskbarButton, &Options::captionButtons,
    &Options::captionButtonStyle, &Options::flushFrame, &Options::doubleClickHeight, nullptr, &Options::acceptFiles,
    &Options::borderAlpha, &Options::innerBorderColor, &Options::innerBorderAlpha, &Options::frameCornerSize,
    &Options::iconResourceName, &Options::iconSize, &Options::iconImageType, &Options::iconRect,
    &Options::frameDragMargin, &Options::className, &Options::windowStyle>;
using AttachOptions = OptionList<
    &Options::owner, &Options::backgroundImage, &Options::imagePlacement, &Options::backgroundColor,
    &Options::backgroundAlpha, &Options::draggable, &Options::resizable, &Options::clickThrough,
    &Options::moveWithOwner, &Options::layered, &Options::skin, &Options::frame, &Options::borderColor,
    &Options::roundedFrame, &Options::openEffect, &Options::closeEffect, &Options::titleVisible, &Options::iconImage,
    &Options::captionButtons, &Options::captionButtonStyle, &Options::flushFrame, &Options::doubleClickHeight,
    nullptr, nullptr, &Options::acceptFiles, &Options::borderAlpha, &Options::innerBorderColor,
    &Options::innerBorderAlpha, &Options::frameCornerSize, &Options::iconRect, nullptr, &Options::frameDragMargin>;
using BindOptions = OptionList<
    &Options::owner, &Options::backgroundImage, &Options::imagePlacement, &Options::backgroundColor,
    &Options::backgroundAlpha, &Options::draggable, &Options::resizable, &Options::skin, &Options::frame,
    &Options::borderColor, &Options::captionButtons, &Options::captionButtonStyle, &Options::flushFrame,
    &Options::roundedFrame, &Options::doubleClickHeight, nullptr, nullptr, &Options::acceptFiles, &Options::borderAlpha,
    &Options::innerBorderColor, &Options::innerBorderAlpha, &Options::frameCornerSize, &Options::frameDragMargin,
    nullptr>;
// The pointer parameter exists only so the pack can be deduced from a type. The calls below pass a
// cast nullptr that is never dereferenced. Being constexpr, the count can feed the static_assert.
template <auto... Fields> constexpr std::size_t kOptionCount(OptionList<Fields...>*) { return sizeof...(Fields); }
// This pins the positions at 45 for create, 32 for attach and 24 for bind. Adding, dropping or
// moving a field or a nullptr placeholder in any list changes the positions that outside callers
// fill. The build then fails here until the counts are changed on purpose.
static_assert(kOptionCount(static_cast<CreateOptions*>(nullptr)) == 45 &&
              kOptionCount(static_cast<AttachOptions*>(nullptr)) == 32 &&
              kOptionCount(static_cast<BindOptions*>(nullptr)) == 24);

// --- the operations whose arguments differ in shape from the member that does the work ---
HWND Create(SkinWindow& w, const CreateOptions& o) { return w.CreateSkinWindow(o.options); }
// The separate window handle is passed through unchanged. The wrapper only unpacks the option list
// into the member's Options parameter.
HWND AttachForm(SkinWindow& w, HWND window, const AttachOptions& o) { return w.SkinWindowAttachForm(window, o.options); }
// This works like AttachForm, but with the 24-position bind list. The result is whatever
// BindForeignWindow returns for the given handle.
HWND Bind(SkinWindow& w, HWND window, const BindOptions& o) { return w.BindForeignWindow(window, o.options); }
// An omitted repaint becomes 1, so a caller that passes nothing gets FirstPaintAfterShow(1). An
// explicit 0 is passed through as 0.
void FirstPaintAfterShow(SkinWindow& w, std::optional<std::int32_t> repaint) { w.FirstPaintAfterShow(repaint.value_or(1)); }
// Entry 39 reaches SetOnResized through this free function. The handler is passed through
// unchanged, and the member's returned handler becomes the answer.
EventHandler SetOnResizedAlias(SkinWindow& w, EventHandler h) { return w.SetOnResized(h); }
// Entry 40 reaches SetOnMoved the same way entry 39 reaches SetOnResized. The handler goes in
// unchanged and the member's result comes back.
EventHandler SetOnMovedAlias(SkinWindow& w, EventHandler h) { return w.SetOnMoved(h); }
// The caller passes a third value, which is read and dropped. mode stays optional, so an omitted
// mode reaches the member as std::nullopt rather than as a number.
std::int32_t SetCaptionOption(SkinWindow& w, std::optional<std::int32_t> mode, std::int32_t repaint, Ignored)
{
    return w.SetCaptionOption(mode, repaint);
}
// The trailing argument is read and not used. Only on decides what LayeredMode receives.
std::int32_t LayeredMode(SkinWindow& w, std::int32_t on, Ignored) { return w.LayeredMode(on); }
// The window argument is dropped. PaintWithFade is called on this object, so it works on the
// object's own window, whatever handle the caller passed.
void PaintWithFade(SkinWindow& w, Ignored /*window*/) { w.PaintWithFade(); }
// The window, paint DC and flag arguments are all dropped. PaintFirstFrame gets none of them and
// runs on this object alone.
void PaintFirstFrame(SkinWindow& w, Ignored /*window*/, Ignored /*paint DC*/, Ignored /*flag*/) { w.PaintFirstFrame(); }
// Only repaint is defaulted here, to 0, so an omitted repaint means no repaint. x, y, width,
// height and alpha reach the member as optionals, leaving their defaults to AddImageLayer.
int AddImageLayer(SkinWindow& w, const ImageBytes& image, std::optional<std::int32_t> x, std::optional<std::int32_t> y,
                  std::optional<std::int32_t> width, std::optional<std::int32_t> height,
                  std::optional<std::int32_t> alpha, std::optional<std::int32_t> repaint)
{
    return w.AddImageLayer(image, x, y, width, height, alpha, repaint.value_or(0));
}
// sourceWidth and sourceHeight are required here, while placement and alpha stay optional. As with
// image layers, an omitted repaint becomes 0.
int AddDcLayer(SkinWindow& w, HDC source, std::int32_t sourceWidth, std::int32_t sourceHeight,
               std::optional<std::int32_t> x, std::optional<std::int32_t> y, std::optional<std::int32_t> width,
               std::optional<std::int32_t> height, std::optional<std::int32_t> alpha,
               std::optional<std::int32_t> repaint)
{
    return w.AddDcLayer(source, sourceWidth, sourceHeight, x, y, width, height, alpha, repaint.value_or(0));
}
// The second argument is dropped. file stays optional, so an omitted name reaches CursorFromFile
// as std::nullopt together with the cursor number.
std::int32_t CursorFromFile(SkinWindow& w, std::int32_t number, Ignored, const std::optional<std::string>& file)
{
    return w.CursorFromFile(number, file);
}
// The first argument is dropped. Only the button set is passed to the member.
void LayoutCaptionButtons(SkinWindow& w, Ignored, std::int32_t buttonSet) { w.LayoutCaptionButtons(buttonSet); }
// The format id is read; the id used is not written back into the caller's text.
ImageBytes SnapshotBmpBytes(SkinWindow& w, std::optional<std::string> formatId, std::optional<std::int32_t> width,
                            std::optional<std::int32_t> height)
{
    // The pointer refers to this wrapper's own copy of the format id. That copy lives as a
    // by-value parameter until the call returns, and an omitted id becomes nullptr.
    return w.SnapshotBmpBytes(formatId ? &*formatId : nullptr, width, height);
}
// The rectangle argument is read and dropped. UpdateLayered is called without any rectangle.
void UpdateLayered(SkinWindow& w, Ignored /*rectangle*/) { w.UpdateLayered(); }
// The trailing argument is dropped. The member's return value is passed straight back to the
// caller.
std::int32_t CaptionDoubleClickHeight(SkinWindow& w, std::int32_t value, Ignored)
{
    return w.CaptionDoubleClickHeight(value);
}
// The third and fifth arguments are dropped. The window handle, the value and the optional repaint
// pass through in that order.
std::int32_t SolidBrushMode(SkinWindow& w, HWND window, Ignored, std::int32_t value, Ignored,
                            std::optional<std::int32_t> repaint)
{
    return w.SolidBrushMode(window, value, repaint);
}

using W = SkinWindow;

// In the order of the window's method table after the component's slots.
constexpr ThunkRoutine kOwnMethods[] = {
    kWindowRoutine<&W::OnCaptionButtonClick>,                // 1
    kWindowRoutine<&W::AfterFirstShow>,
    kWindowRoutine<&Create>,
    kWindowRoutine<&W::RunModalLoop>,
    kWindowRoutine<&W::AttachHandle>,                        // 5
    kWindowRoutine<&AttachForm>,
    kWindowRoutine<&Bind>,
    kWindowRoutine<&W::SkinWindowHitTest>,
    kWindowRoutine<&W::RepaintControl>,
    kWindowRoutine<&W::SkinWindowOnPaint>,                   // 10
    kWindowRoutine<&W::SkinWindowPaintBackgroundLayers>,
    kWindowRoutine<&W::MeasureCaption>,
    kWindowRoutine<&W::DrawTitleText>,
    kWindowRoutine<&W::DrawWindowIcon>,
    kWindowRoutine<&W::BlitComposedImage>,                   // 15
    kWindowRoutine<&W::PlayOpenAnimation>,
    kWindowRoutine<&FirstPaintAfterShow>,
    kWindowRoutine<&W::HitTestFrame>,
    kWindowRoutine<&W::StartResize>,
    kWindowRoutine<&W::OnFrameMouseDown>,                    // 20
    kWindowRoutine<&W::OnFrameMouseMove>,
    kWindowRoutine<&W::DestroySkinWindow>,
    kWindowRoutine<&W::ForwardMouseToControls>,
    kWindowRoutine<&W::ForwardWheel>,
    kWindowRoutine<&W::SkinWindowOnLeftButtonDown>,          // 25
    kWindowRoutine<&W::SkinWindowOnLeftButtonUp>,
    kWindowRoutine<&W::ApplyPendingFocus>,
    kWindowRoutine<&W::GetControlEventHandler>,
    kWindowRoutine<&W::GetControlBounds>,
    kWindowRoutine<&W::SkinWindowOnDoubleClick>,             // 30
    kWindowRoutine<&W::SkinWindowOnRightButtonDown>,
    kWindowRoutine<&W::SkinWindowOnRightButtonUp>,
    kWindowRoutine<&W::SkinWindowOnRightDoubleClick>,
    kWindowRoutine<&W::SkinWindowOnResized>,
    kWindowRoutine<&W::SkinWindowOnMoved>,                   // 35
    kWindowRoutine<&W::SetOnSizeChanging>,
    kWindowRoutine<&W::SetOnPositionChanging>,
    kWindowRoutine<&W::SetCaptionHandlers>,
    kWindowRoutine<&SetOnResizedAlias>,
    kWindowRoutine<&SetOnMovedAlias>,                        // 40
    kWindowRoutine<&W::SetOnClosing>,
    kWindowRoutine<&W::ApplyBounds>,
    kWindowRoutine<&W::TitleFont>,
    kWindowRoutine<&SetCaptionOption>,
    kWindowRoutine<&W::FindComponentObject>,                 // 45
    kWindowRoutine<&W::StoreObject>,
    kWindowRoutine<&LayeredMode>,
    kWindowRoutine<&W::StopDragAccept>,
    kWindowRoutine<&W::SkinWindowOnMouseEnter>,
    kWindowRoutine<&W::SkinWindowOnMouseLeave>,              // 50
    kWindowRoutine<&W::CloseSkinWindow>,
    kWindowRoutine<&W::PostClose>,
    kWindowRoutine<&W::MaximizeWindow>,
    kWindowRoutine<&W::MinimizeWindow>,
    kWindowRoutine<&W::RestoreWindow>,                       // 55
    kWindowRoutine<&W::IsMaximized>,
    kWindowRoutine<&W::IsMinimized>,
    kWindowRoutine<&W::ExcludeControlsFromClip>,
    kWindowRoutine<&W::ClipToControl>,
    kWindowRoutine<&W::GetBackgroundDc>,                     // 60
    kWindowRoutine<&W::ChangeBackgroundImage>,
    kWindowRoutine<&W::FocusControl>,
    kWindowRoutine<&W::GetFocusedControl>,
    kWindowRoutine<&W::IsFocusedControl>,
    kWindowRoutine<&W::FocusNextControl>,                    // 65
    kWindowRoutine<&W::StartFadeIn>,
    kWindowRoutine<&W::FadeStep>,
    kWindowRoutine<&PaintWithFade>,
    kWindowRoutine<&PaintFirstFrame>,
    kWindowRoutine<&W::FindAttachedWindow>,                  // 70
    kWindowRoutine<&W::HitTestPixel>,
    kWindowRoutine<&AddImageLayer>,
    kWindowRoutine<&AddDcLayer>,
    kWindowRoutine<&W::ImageLayerBounds>,
    kWindowRoutine<&W::ApplyRoundRegion>,                    // 75
    kWindowRoutine<&W::GetClientInsetRect>,
    kWindowRoutine<&CursorFromFile>,
    kWindowRoutine<&W::Topmost>,
    kWindowRoutine<&LayoutCaptionButtons>,
    kWindowRoutine<&W::GetWindowMethodThunk>,                // 80
    kWindowRoutine<&W::ForwardRegisteredMessage>,
    kWindowRoutine<&W::SetMaximizedBounds>,
    kWindowRoutine<&W::GetCaptionBarBounds>,
    kWindowRoutine<&W::GetWindowObject>,
    kWindowRoutine<&W::StoreObject>,                         // 85: the twin of 46
    kWindowRoutine<&W::CountModalWindows>,
    kWindowRoutine<&W::GetSkinPixel>,
    kWindowRoutine<&W::MouseX>,
    kWindowRoutine<&W::MouseY>,
    kWindowRoutine<&W::SetBackgroundImageBytes>,             // 90
    kWindowRoutine<&W::SetBackgroundImageOffset>,
    kWindowRoutine<&W::AddWindowRoundRectPath>,
    kWindowRoutine<&SnapshotBmpBytes>,
    kWindowRoutine<&W::RedrawWindowNow>,
    kWindowRoutine<&UpdateLayered>,                          // 95
    kWindowRoutine<&W::ChangeStyleBits>,
    kWindowRoutine<&W::Draggable>,
    kWindowRoutine<&CaptionDoubleClickHeight>,
    kWindowRoutine<&W::SetOnFilesDropped>,
    kWindowRoutine<&W::SetCaptionFlag>,                      // 100
    kWindowRoutine<&W::FindControlRecordScan>,
    kWindowRoutine<&W::SetSizable>,
    kWindowRoutine<&W::GetWindowBackColor>,
    kWindowRoutine<&W::GetWindowBackAlpha>,
    kWindowRoutine<&W::GetCaptionOption>,                    // 105
    kWindowRoutine<&W::GetCaptionButtonSet>,
    kWindowRoutine<&W::GetCaptionButtonFlags>,
    kWindowRoutine<&W::IsSizable>,
    kWindowRoutine<&W::GetFocusedControlId>,
    kWindowRoutine<&W::GetHotControlId>,                     // 110
    kWindowRoutine<&W::BeginMouseCapture>,
    kWindowRoutine<&W::ReleaseMouseCapture>,
    kWindowRoutine<&W::SetWindowCursor>,
    kWindowRoutine<&W::CaptionButtonFlags>,
    kWindowRoutine<&W::IsCapturing>,                         // 115
    kWindowRoutine<&W::GetBackgroundBytes>,
    kWindowRoutine<&SolidBrushMode>,
    kWindowRoutine<&W::RefreshCaptionBar>,
    kWindowRoutine<&W::SetMouseRestHandler>,
    kWindowRoutine<&W::BringToFront>,                        // 120
};

} // namespace

// k is the method's number in kOwnMethods, where number 1 is OnCaptionButtonClick, and
// argumentCount is passed along unchanged. The thunks come from this window's own methodThunks_
// with this as their object, so a thunk obtained from one window runs against that window. This
// method is itself entry 80 of the table it reads.
void* SkinWindow::GetWindowMethodThunk(std::int32_t k, std::int32_t argumentCount)
{
    return methodThunks_.FromTable(k, kOwnMethods, this, argumentCount);
}

} // namespace ks
