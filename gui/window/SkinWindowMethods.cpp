// The window's own methods by number, as callers outside C++ reach them: number 1 is
// OnCaptionButtonClick, then every further method of the window in its table order. Each entry is
// a thunk routine run with the window object as context and the caller's 32-bit stdcall
// arguments.
//
// How a method's arguments arrive, one 32-bit value each unless said otherwise:
// - integers, handles, routines and addresses as they are; a flag is non-zero for true; a float
//   as its 32-bit pattern;
// - a text as the address of its code-page-936 characters (0 = empty);
// - a byte set, a skin, a record of four floats or an array by reference: the address of the
//   caller's object (0 = empty for a byte set, none for the others), which is read or, for the
//   variables an operation fills, written;
// - an optional argument as two values: the argument, then a flag that is non-zero when it is
//   given;
// - a value the operation does not read still takes its place.
// A call with fewer arguments than the method takes, or a null variable where one is written,
// answers 0 and runs nothing.
// Answers: integers, handles and addresses as they are, a flag as 0 or 1, nothing as 0, and a
// rectangle or byte set as the address of a copy kept here until the next answer of that kind
// (from any window).
#include <bit>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "gui/foundation/MethodThunk.h"
#include "gui/window/SkinWindow.h"

namespace ks {

namespace {

// A 32-bit argument the operation takes and does not read.
struct Ignored {};

// The caller's arguments, read in order.
class Arguments {
public:
    explicit Arguments(const std::int32_t* values) : values_(values) {}
    std::int32_t Next() { return values_[at_++]; }

private:
    const std::int32_t* values_;
    int at_ = 0;
};

template <class T> const T* AddressedObject(std::int32_t value)
{
    return thunk_detail::FromArgument<const T*>(value);
}

// How a parameter of type T is read: its count of 32-bit arguments and the reading.
template <class T> struct Slot {
    static constexpr int kCount = 1;
    static T Read(Arguments& a) { return thunk_detail::FromArgument<T>(a.Next()); }
};
template <> struct Slot<bool> {
    static constexpr int kCount = 1;
    static bool Read(Arguments& a) { return a.Next() != 0; }
};
template <> struct Slot<float> {
    static constexpr int kCount = 1;
    static float Read(Arguments& a) { return std::bit_cast<float>(a.Next()); }
};
template <> struct Slot<Ignored> {
    static constexpr int kCount = 1;
    static Ignored Read(Arguments& a) { a.Next(); return {}; }
};
template <> struct Slot<std::string> {
    static constexpr int kCount = 1;
    static std::string Read(Arguments& a)
    {
        const char* text = AddressedObject<char>(a.Next());
        return text ? std::string(text) : std::string();
    }
};
// Objects passed by reference are copied; a byte set at address 0 is empty, the others a
// default object.
template <class T> struct ReferencedSlot {
    static constexpr int kCount = 1;
    static T Read(Arguments& a)
    {
        const T* object = AddressedObject<T>(a.Next());
        return object ? *object : T{};
    }
};
template <> struct Slot<ImageBytes> : ReferencedSlot<ImageBytes> {};
template <> struct Slot<RectF32> : ReferencedSlot<RectF32> {};
template <class T> struct Slot<std::optional<T>> {
    static constexpr int kCount = Slot<T>::kCount + 1;
    static std::optional<T> Read(Arguments& a)
    {
        T value = Slot<T>::Read(a);
        if (a.Next() == 0) return std::nullopt;
        return value;
    }
};

// A variable the operation writes (a non-const reference) comes as its address; everything else
// is held as a value.
template <class P> constexpr bool kIsVariable =
    std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;
template <class P> using Held =
    std::conditional_t<kIsVariable<P>, std::remove_reference_t<P>*, std::remove_cvref_t<P>>;

template <class P> bool Present(const Held<P>& held)
{
    if constexpr (kIsVariable<P>)
        return held != nullptr;
    else
        return true;
}
template <class P> decltype(auto) Pass(Held<P>& held)
{
    if constexpr (kIsVariable<P>)
        return *held;
    else
        return (held);
}

// The answer as one 32-bit value.
template <class R> std::int32_t Answer(R value)
{
    if constexpr (std::is_same_v<R, RECT>) {
        static auto* kept = new RECT{};  // outlives every static object
        *kept = value;
        return thunk_detail::ToResult(kept);
    } else if constexpr (std::is_same_v<R, ImageBytes>) {
        static auto* kept = new ImageBytes();
        *kept = std::move(value);
        return thunk_detail::ToResult(kept);
    } else if constexpr (std::is_same_v<R, bool>) {
        return value ? 1 : 0;
    } else {
        return thunk_detail::ToResult(value);
    }
}

// Reads the parameters P from the arguments and runs call with them.
template <class R, class... P, class Call> std::int32_t Apply(const std::int32_t* args, int count, Call call)
{
    if (count < (0 + ... + Slot<Held<P>>::kCount)) return 0;
    Arguments a(args);
    std::tuple<Held<P>...> held{Slot<Held<P>>::Read(a)...};  // read left to right
    return std::apply(
        [&call](Held<P>&... values) -> std::int32_t {
            if (!(Present<P>(values) && ...)) return 0;
            if constexpr (std::is_void_v<R>) {
                call(Pass<P>(values)...);
                return 0;
            } else {
                return Answer<R>(call(Pass<P>(values)...));
            }
        },
        held);
}

SkinWindow& WindowOf(void* context) { return *static_cast<SkinWindow*>(context); }

template <class... P> struct TypeList {};
template <class... P> constexpr bool kTakesWindow = false;
template <class First, class... Rest> constexpr bool kTakesWindow<First, Rest...> = std::is_same_v<First, SkinWindow&>;

// The routine of an operation: a member of the window (const or not), a function whose first
// parameter is the window, or a function of its arguments alone.
template <auto F> struct Routine;
template <class C, class R, class... P, R (C::*F)(P...)> struct Routine<F> {
    static std::int32_t Invoke(void* context, const std::int32_t* args, int count)
    {
        SkinWindow& window = WindowOf(context);
        return Apply<R, P...>(args, count, [&window](auto&... a) -> decltype(auto) { return (window.*F)(a...); });
    }
};
template <class C, class R, class... P, R (C::*F)(P...) const> struct Routine<F> {
    static std::int32_t Invoke(void* context, const std::int32_t* args, int count)
    {
        const SkinWindow& window = WindowOf(context);
        return Apply<R, P...>(args, count, [&window](auto&... a) -> decltype(auto) { return (window.*F)(a...); });
    }
};
template <class R, class... P, R (*F)(P...)> struct Routine<F> {
    template <class... Rest> static std::int32_t WithWindow(void* context, const std::int32_t* args, int count,
                                                            TypeList<SkinWindow&, Rest...>)
    {
        SkinWindow& window = WindowOf(context);
        return Apply<R, Rest...>(args, count, [&window](auto&... a) -> decltype(auto) { return F(window, a...); });
    }
    static std::int32_t Invoke(void* context, const std::int32_t* args, int count)
    {
        if constexpr (kTakesWindow<P...>)
            return WithWindow(context, args, count, TypeList<P...>{});
        else
            return Apply<R, P...>(args, count, [](auto&... a) -> decltype(auto) { return F(a...); });
    }
};

// Every other operation's routine: its arguments read as the file's head says.
template <auto F> constexpr ThunkRoutine kWindowRoutine = &Routine<F>::Invoke;

// --- the options of creating, attaching and binding, one (value, given) pair each, in their
// order; a position that is not used is nullptr ---
using Options = SkinWindowOptions;

template <class M> void ReadOption(Arguments& a, M& field)
{
    if constexpr (std::is_same_v<M, std::shared_ptr<StateSkin>>) {
        const std::optional<const StateSkin*> skin = Slot<std::optional<const StateSkin*>>::Read(a);
        if (skin && *skin) field = std::make_shared<StateSkin>(**skin);
    } else if constexpr (std::is_pointer_v<M>) {
        if (const std::optional<M> routine = Slot<std::optional<M>>::Read(a)) field = *routine;
    } else {
        field = Slot<M>::Read(a);  // an optional member
    }
}

template <auto... Fields> struct OptionList {
    Options options;
};
template <auto... Fields> struct Slot<OptionList<Fields...>> {
    static constexpr int kCount = 2 * static_cast<int>(sizeof...(Fields));
    static OptionList<Fields...> Read(Arguments& a)
    {
        OptionList<Fields...> list;
        (ReadField<Fields>(a, list.options), ...);
        return list;
    }
    template <auto Field> static void ReadField(Arguments& a, Options& options)
    {
        if constexpr (std::is_null_pointer_v<decltype(Field)>) {
            a.Next();
            a.Next();
        } else {
            ReadOption(a, options.*Field);
        }
    }
};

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
static_assert(Slot<CreateOptions>::kCount == 2 * 45 && Slot<AttachOptions>::kCount == 2 * 32 &&
              Slot<BindOptions>::kCount == 2 * 24);

// --- the operations whose arguments differ in shape from the member that does the work ---
HWND Create(SkinWindow& w, const CreateOptions& o) { return w.CreateSkinWindow(o.options); }
HWND AttachForm(SkinWindow& w, HWND window, const AttachOptions& o) { return w.SkinWindowAttachForm(window, o.options); }
HWND Bind(SkinWindow& w, HWND window, const BindOptions& o) { return w.BindForeignWindow(window, o.options); }
void FirstPaintAfterShow(SkinWindow& w, std::optional<std::int32_t> repaint) { w.FirstPaintAfterShow(repaint.value_or(1)); }
EventHandler SetOnResizedAlias(SkinWindow& w, EventHandler h) { return w.SetOnResized(h); }
EventHandler SetOnMovedAlias(SkinWindow& w, EventHandler h) { return w.SetOnMoved(h); }
std::int32_t SetCaptionOption(SkinWindow& w, std::optional<std::int32_t> mode, std::int32_t repaint, Ignored)
{
    return w.SetCaptionOption(mode, repaint);
}
std::int32_t LayeredMode(SkinWindow& w, std::int32_t on, Ignored) { return w.LayeredMode(on); }
void PaintWithFade(SkinWindow& w, Ignored /*window*/) { w.PaintWithFade(); }
void PaintFirstFrame(SkinWindow& w, Ignored /*window*/, Ignored /*paint DC*/, Ignored /*flag*/) { w.PaintFirstFrame(); }
int AddImageLayer(SkinWindow& w, const ImageBytes& image, std::optional<std::int32_t> x, std::optional<std::int32_t> y,
                  std::optional<std::int32_t> width, std::optional<std::int32_t> height,
                  std::optional<std::int32_t> alpha, std::optional<std::int32_t> repaint)
{
    return w.AddImageLayer(image, x, y, width, height, alpha, repaint.value_or(0));
}
int AddDcLayer(SkinWindow& w, HDC source, std::int32_t sourceWidth, std::int32_t sourceHeight,
               std::optional<std::int32_t> x, std::optional<std::int32_t> y, std::optional<std::int32_t> width,
               std::optional<std::int32_t> height, std::optional<std::int32_t> alpha,
               std::optional<std::int32_t> repaint)
{
    return w.AddDcLayer(source, sourceWidth, sourceHeight, x, y, width, height, alpha, repaint.value_or(0));
}
std::int32_t CursorFromFile(SkinWindow& w, std::int32_t number, Ignored, const std::optional<std::string>& file)
{
    return w.CursorFromFile(number, file);
}
void LayoutCaptionButtons(SkinWindow& w, Ignored, std::int32_t buttonSet) { w.LayoutCaptionButtons(buttonSet); }
// The format id is read; the id used is not written back into the caller's text.
ImageBytes SnapshotBmpBytes(SkinWindow& w, std::optional<std::string> formatId, std::optional<std::int32_t> width,
                            std::optional<std::int32_t> height)
{
    return w.SnapshotBmpBytes(formatId ? &*formatId : nullptr, width, height);
}
void UpdateLayered(SkinWindow& w, Ignored /*rectangle*/) { w.UpdateLayered(); }
std::int32_t CaptionDoubleClickHeight(SkinWindow& w, std::int32_t value, Ignored)
{
    return w.CaptionDoubleClickHeight(value);
}
std::int32_t SolidBrushMode(SkinWindow& w, HWND window, Ignored, std::int32_t value, Ignored,
                            std::optional<std::int32_t> repaint)
{
    return w.SolidBrushMode(window, value, repaint);
}

using W = SkinWindow;

// In the order of the window's method table after the component's slots.
constexpr ThunkRoutine kOwnMethods[] = {
    kMemberRoutine<&W::OnCaptionButtonClick>,                // 1
    kMemberRoutine<&W::AfterFirstShow>,
    kWindowRoutine<&Create>,
    kMemberRoutine<&W::RunModalLoop>,
    kMemberRoutine<&W::AttachHandle>,                        // 5
    kWindowRoutine<&AttachForm>,
    kWindowRoutine<&Bind>,
    kMemberRoutine<&W::SkinWindowHitTest>,
    kMemberRoutine<&W::RepaintControl>,
    kWindowRoutine<&W::SkinWindowOnPaint>,                   // 10
    kWindowRoutine<&W::SkinWindowPaintBackgroundLayers>,
    kMemberRoutine<&W::MeasureCaption>,
    kWindowRoutine<&W::DrawTitleText>,
    kWindowRoutine<&W::DrawWindowIcon>,
    kMemberRoutine<&W::BlitComposedImage>,                   // 15
    kWindowRoutine<&W::PlayOpenAnimation>,
    kWindowRoutine<&FirstPaintAfterShow>,
    kMemberRoutine<&W::HitTestFrame>,
    kWindowRoutine<&W::StartResize>,
    kMemberRoutine<&W::OnFrameMouseDown>,                    // 20
    kMemberRoutine<&W::OnFrameMouseMove>,
    kMemberRoutine<&W::DestroySkinWindow>,
    kMemberRoutine<&W::ForwardMouseToControls>,
    kMemberRoutine<&W::ForwardWheel>,
    kMemberRoutine<&W::SkinWindowOnLeftButtonDown>,          // 25
    kMemberRoutine<&W::SkinWindowOnLeftButtonUp>,
    kMemberRoutine<&W::ApplyPendingFocus>,
    kMemberRoutine<&W::GetControlEventHandler>,
    kWindowRoutine<&W::GetControlBounds>,
    kMemberRoutine<&W::SkinWindowOnDoubleClick>,             // 30
    kMemberRoutine<&W::SkinWindowOnRightButtonDown>,
    kMemberRoutine<&W::SkinWindowOnRightButtonUp>,
    kMemberRoutine<&W::SkinWindowOnRightDoubleClick>,
    kMemberRoutine<&W::SkinWindowOnResized>,
    kMemberRoutine<&W::SkinWindowOnMoved>,                   // 35
    kMemberRoutine<&W::SetOnSizeChanging>,
    kMemberRoutine<&W::SetOnPositionChanging>,
    kMemberRoutine<&W::SetCaptionHandlers>,
    kWindowRoutine<&SetOnResizedAlias>,
    kWindowRoutine<&SetOnMovedAlias>,                        // 40
    kMemberRoutine<&W::SetOnClosing>,
    kWindowRoutine<&W::ApplyBounds>,
    kWindowRoutine<&W::TitleFont>,
    kWindowRoutine<&SetCaptionOption>,
    kWindowRoutine<&W::FindComponentObject>,                 // 45
    kWindowRoutine<&W::StoreObject>,
    kWindowRoutine<&LayeredMode>,
    kMemberRoutine<&W::StopDragAccept>,
    kMemberRoutine<&W::SkinWindowOnMouseEnter>,
    kMemberRoutine<&W::SkinWindowOnMouseLeave>,              // 50
    kMemberRoutine<&W::CloseSkinWindow>,
    kMemberRoutine<&W::PostClose>,
    kMemberRoutine<&W::MaximizeWindow>,
    kMemberRoutine<&W::MinimizeWindow>,
    kMemberRoutine<&W::RestoreWindow>,                       // 55
    kWindowRoutine<&W::IsMaximized>,
    kWindowRoutine<&W::IsMinimized>,
    kMemberRoutine<&W::ExcludeControlsFromClip>,
    kMemberRoutine<&W::ClipToControl>,
    kWindowRoutine<&W::GetBackgroundDc>,                     // 60
    kWindowRoutine<&W::ChangeBackgroundImage>,
    kMemberRoutine<&W::FocusControl>,
    kMemberRoutine<&W::GetFocusedControl>,
    kWindowRoutine<&W::IsFocusedControl>,
    kMemberRoutine<&W::FocusNextControl>,                    // 65
    kMemberRoutine<&W::StartFadeIn>,
    kMemberRoutine<&W::FadeStep>,
    kWindowRoutine<&PaintWithFade>,
    kWindowRoutine<&PaintFirstFrame>,
    kWindowRoutine<&W::FindAttachedWindow>,                  // 70
    kMemberRoutine<&W::HitTestPixel>,
    kWindowRoutine<&AddImageLayer>,
    kWindowRoutine<&AddDcLayer>,
    kWindowRoutine<&W::ImageLayerBounds>,
    kMemberRoutine<&W::ApplyRoundRegion>,                    // 75
    kWindowRoutine<&W::GetClientInsetRect>,
    kWindowRoutine<&CursorFromFile>,
    kWindowRoutine<&W::Topmost>,
    kWindowRoutine<&LayoutCaptionButtons>,
    kMemberRoutine<&W::GetWindowMethodThunk>,                // 80
    kMemberRoutine<&W::ForwardRegisteredMessage>,
    kWindowRoutine<&W::SetMaximizedBounds>,
    kWindowRoutine<&W::GetCaptionBarBounds>,
    kWindowRoutine<&W::GetWindowObject>,
    kWindowRoutine<&W::StoreObject>,                         // 85: the twin of 46
    kWindowRoutine<&W::CountModalWindows>,
    kMemberRoutine<&W::GetSkinPixel>,
    kWindowRoutine<&W::MouseX>,
    kWindowRoutine<&W::MouseY>,
    kWindowRoutine<&W::SetBackgroundImageBytes>,             // 90
    kMemberRoutine<&W::SetBackgroundImageOffset>,
    kWindowRoutine<&W::AddWindowRoundRectPath>,
    kWindowRoutine<&SnapshotBmpBytes>,
    kWindowRoutine<&W::RedrawWindowNow>,
    kWindowRoutine<&UpdateLayered>,                          // 95
    kWindowRoutine<&W::ChangeStyleBits>,
    kWindowRoutine<&W::Draggable>,
    kWindowRoutine<&CaptionDoubleClickHeight>,
    kMemberRoutine<&W::SetOnFilesDropped>,
    kMemberRoutine<&W::SetCaptionFlag>,                      // 100
    kWindowRoutine<&W::FindControlRecordScan>,
    kMemberRoutine<&W::SetSizable>,
    kWindowRoutine<&W::GetWindowBackColor>,
    kWindowRoutine<&W::GetWindowBackAlpha>,
    kWindowRoutine<&W::GetCaptionOption>,                    // 105
    kWindowRoutine<&W::GetCaptionButtonSet>,
    kWindowRoutine<&W::GetCaptionButtonFlags>,
    kWindowRoutine<&W::IsSizable>,
    kWindowRoutine<&W::GetFocusedControlId>,
    kWindowRoutine<&W::GetHotControlId>,                     // 110
    kMemberRoutine<&W::BeginMouseCapture>,
    kMemberRoutine<&W::ReleaseMouseCapture>,
    kWindowRoutine<&W::SetWindowCursor>,
    kWindowRoutine<&W::CaptionButtonFlags>,
    kWindowRoutine<&W::IsCapturing>,                         // 115
    kWindowRoutine<&W::GetBackgroundBytes>,
    kWindowRoutine<&SolidBrushMode>,
    kWindowRoutine<&W::RefreshCaptionBar>,
    kMemberRoutine<&W::SetMouseRestHandler>,
    kMemberRoutine<&W::BringToFront>,                        // 120
};

} // namespace

void* SkinWindow::GetWindowMethodThunk(std::int32_t k, std::int32_t argumentCount)
{
    if (void* kept = methodThunks_.Find(k)) return kept;
    const std::span<const ThunkRoutine> methods = kOwnMethods;
    if (k < 1 || static_cast<std::size_t>(k) > methods.size()) return nullptr;
    return methodThunks_.Get(k, methods[static_cast<std::size_t>(k - 1)], this, argumentCount);
}

} // namespace ks
