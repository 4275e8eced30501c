/*
 * Creates the progress bar, keeps its state and drives the highlight sweep. Create stores the
 * options, makes the control window, then loads the highlight picture and, for styles 1 to 3,
 * starts the pause timer. Paint copies the state and the resolved control font into a
 * ProgressBarFace, hands it to DrawProgressBarFace, then draws the highlight clipped to the filled
 * part. Each pause tick starts a sweep timer when none runs; each sweep tick paints and moves the
 * picture right until it passes the control's width, and the pause timer keeps running throughout.
 * Showing the window restarts the pause timer, hiding stops both timers and WM_DESTROY resets
 * everything.
 */
#include "gui/controls/ProgressBar.h"

#include <gdiplus.h>
#include <cmath>

#include "gui/control/ControlCreation.h"
#include "gui/control/ControlPaint.h"
#include "gui/control/MethodRoutine.h"
#include "gui/draw/Callbacks.h"
#include "gui/foundation/SkinLibrary.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/foundation/HandlerValues.h"

namespace ks {
namespace {

constexpr UINT kPauseInterval = 2000;
constexpr UINT kSweepInterval = 20;
// With a 150 pixel bar and a 40 pixel picture, a sweep starts at -40 and stops once highlightX_
// passes 150 (at 155): 39 ticks of 20 ms, about 780 ms.
constexpr std::int32_t kSweepStep = 5;

// Styles 1 to 3 are the only ones with a picture and a pause timer; 0 and any other value mean no
// highlight.
bool HasHighlightStyle(std::int32_t style) { return style >= 1 && style <= 3; }

} // namespace

int HighlightSkinImage(std::int32_t style)
{
    switch (style) {
    case 1: return 12;
    case 2: return 11;
    case 3: return 13;
    // LoadHighlight only calls this for styles 1 to 3, so the 0 result never reaches SkinImage
    // from there.
    default: return 0;
    }
}

int ProgressBar::Create(HWND owner, const ProgressBarOptions& o)
{
    // A second Create on a registered control returns the existing id and ignores the new options.
    if (GetId() >= 1 && IsRegistered()) return GetId();
    // The owner must have a window record; otherwise nothing is stored and 0 is returned.
    if (!FindWindowRecord(owner)) return 0;
    // These values are stored before the window is created, so a failed creation below still
    // leaves them changed.
    textTemplate_ = o.textTemplate.value_or("$%");
    minimum_ = o.minimum.value_or(0);
    maximum_ = o.maximum.value_or(100);
    barColor_ = o.barColor.value_or(0xDDCA22);
    barAlpha_ = o.barAlpha.value_or(150);
    borderColor_ = o.borderColor.value_or(0);
    showText_ = o.showText.value_or(0);
    position_ = o.position;
    barShape_ = o.shape;

    ControlPlacement p = PlacementFor(5, o.container, o.x, o.y, o.width.value_or(150), o.height.value_or(16), 0);
    p.backColor = o.backColor.value_or(0xFFFFFF);
    // The fore colour slot carries the track alpha; Paint reads it back through GetForeColor into
    // face.trackAlpha.
    p.foreColor = o.trackAlpha.value_or(50);
    const int newId = CreateControlWindow(owner, p);
    if (newId < 1) return 0;

    // The picture is loaded only after the window exists; the pause timer starts here only for a
    // highlight style.
    highlightStyle_ = o.highlightStyle;
    LoadHighlight();
    if (HasHighlightStyle(highlightStyle_)) pauseTimerId_ = StartControlTimer(kPauseInterval);
    return newId;
}

// Disposes the old picture first, so a style without a picture or a failed load leaves width and
// height at 0.
void ProgressBar::LoadHighlight()
{
    highlightImage_.Dispose();
    highlightWidth_ = 0;
    highlightHeight_ = 0;
    if (!HasHighlightStyle(highlightStyle_)) return;
    highlightImage_.LoadFromBytes(SkinImage(HighlightSkinImage(highlightStyle_)));
    UINT w = 0, h = 0;
    if (Gdiplus::GpImage* image = highlightImage_.GetHandle()) {
        Gdiplus::DllExports::GdipGetImageWidth(image, &w);
        Gdiplus::DllExports::GdipGetImageHeight(image, &h);
    }
    highlightWidth_ = static_cast<std::int32_t>(w);
    highlightHeight_ = static_cast<std::int32_t>(h);
    // Starting one full width left of 0 puts the picture entirely outside the bar before the first
    // sweep frame.
    highlightX_ = -highlightWidth_;
}

void ProgressBar::SetColors(const ProgressBarLook& look)
{
    if (look.barColor) barColor_ = *look.barColor;
    if (look.barAlpha) barAlpha_ = *look.barAlpha;
    if (look.borderColor) borderColor_ = *look.borderColor;
    if (look.showText) showText_ = *look.showText;
    if (look.shape) barShape_ = *look.shape;
    if (look.highlightStyle) highlightStyle_ = *look.highlightStyle;
}

// Paint comes before the callback, so the callback sees the new position already drawn. An equal
// value returns at once with no paint and no callback.
std::int32_t ProgressBar::SetPosition(std::optional<std::int32_t> value)
{
    if (!value || *value == position_) return position_;
    position_ = *value;
    Paint(kPaintAndPresent);
    if (changeCallback_)
        CallWithArguments(reinterpret_cast<const void*>(changeCallback_),
                          {PointerValue(GetHandle()), GetId(), position_});
    return position_;
}

std::int32_t ProgressBar::SetMaximum(std::int32_t value)
{
    maximum_ = value;
    // A position of 120 with a new maximum of 100 becomes 100; the new maximum is not checked
    // against the minimum.
    if (position_ > maximum_) position_ = maximum_;
    Paint(kPaintAndPresent);
    return maximum_;
}

// Zeroing the ids makes OnTimer match neither timer and lets the show handler and the pause tick
// start new ones.
void ProgressBar::StopTimers()
{
    if (pauseTimerId_ != 0) StopControlTimer(pauseTimerId_);
    if (sweepTimerId_ != 0) StopControlTimer(sweepTimerId_);
    pauseTimerId_ = 0;
    sweepTimerId_ = 0;
}

void ProgressBar::Reset()
{
    StopTimers();
    maximum_ = minimum_ = 0;
    barColor_ = barAlpha_ = showText_ = barShape_ = position_ = 0;
    changeCallback_ = nullptr;
    borderColor_ = highlightStyle_ = 0;
    highlightX_ = highlightWidth_ = highlightHeight_ = 0;
    // Clearing the guard lets a later Paint run even if Reset came during a paint.
    painting_ = false;
    highlightImage_.Dispose();
}

std::string ProgressBar::SetTextTemplate(std::optional<std::string> text)
{
    if (text) textTemplate_ = *text;
    return textTemplate_;
}

// The fill width is worked out as in ProgressFillWidth: width 150, maximum 100, position 40 gives
// 40 / (100 / 150) = 60, so only the picture's part between x 0 and 60 shows. The picture is
// stretched to the control's height and the clip is reset afterwards.
void ProgressBar::DrawHighlight(Graphics& canvas)
{
    Gdiplus::GpImage* image = highlightImage_.GetHandle();
    GpGraphics* g = canvas.GetHandle();
    if (!image || !g) return;
    const std::int32_t w = ControlWidth(), h = ControlHeight();
    const std::int32_t fill = IsEmptyProgressRange(minimum_, maximum_) || w < 1
                                  ? 0
                                  : static_cast<std::int32_t>(std::lround(
                                        static_cast<double>(position_) / (static_cast<double>(maximum_) / w)));
    Gdiplus::DllExports::GdipSetClipRectI(g, 0, 0, fill, h, Gdiplus::CombineModeReplace);
    canvas.DrawImageScaled(image, static_cast<float>(highlightX_), 0, static_cast<float>(highlightWidth_),
                           static_cast<float>(h));
    Gdiplus::DllExports::GdipResetClip(g);
}

void ProgressBar::Paint(std::int32_t code, std::int32_t, std::int32_t)
{
    // Any other code returns without drawing.
    if (code != kPaintBackBufferOnly && code != kPaintAndPresent) return;
    // The guard makes a Paint call that starts while a paint is running return at once.
    if (painting_) return;
    painting_ = true;
    const FontSpec font = ResolveControlFont();
    {
        // ControlPaint is given the code; its block closes before painting_ is cleared.
        ControlPaint paint(*this, code);
        if (paint.Ready()) {
            Graphics& canvas = paint.Canvas();
            GpGraphics* g = canvas.GetHandle();
            // Only the capsule gets anti-aliasing and high-quality interpolation; other shapes
            // keep the canvas's modes.
            if (barShape_ == kProgressCapsule) {
                Gdiplus::DllExports::GdipSetSmoothingMode(g, Gdiplus::SmoothingModeAntiAlias);
                Gdiplus::DllExports::GdipSetInterpolationMode(g, Gdiplus::InterpolationModeHighQuality);
            }
            Gdiplus::DllExports::GdipSetTextRenderingHint(g, Gdiplus::TextRenderingHintAntiAliasGridFit);
            SetDrawContext();

            ProgressBarFace face;
            face.width = paint.Width();
            face.height = paint.Height();
            face.minimum = minimum_;
            face.maximum = maximum_;
            face.position = position_;
            face.showText = showText_;
            face.backColor = static_cast<std::uint32_t>(BackColor());
            face.trackAlpha = GetForeColor();
            face.barColor = static_cast<std::uint32_t>(barColor_);
            face.barAlpha = barAlpha_;
            face.textColor = font.colour;
            face.shape = barShape_;
            face.borderColor = static_cast<std::uint32_t>(borderColor_);
            face.face = font.face;
            face.fontSize = font.size;
            face.glow = font.glow;
            face.glowColor = font.glowColour;
            face.glowRadius = font.glowRadius;
            face.textTemplate = textTemplate_;
            DrawProgressBarFace(canvas, face);

            // The highlight is drawn under its own named draw context, and the context is cleared
            // again right after.
            SetDrawContext(0, 0, 0, 0, std::string("进度光"));
            DrawHighlight(canvas);
            SetDrawContext();
        }
    }
    painting_ = false;
}

void ProgressBar::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD)
{
    if (timerId == 0) return;
    // A pause tick while a sweep is still running does nothing, so a sweep always ends before the
    // next one begins.
    if (timerId == pauseTimerId_) {
        if (sweepTimerId_ == 0) {
            sweepTimerId_ = StartControlTimer(kSweepInterval);
            highlightX_ = -highlightWidth_;
        }
    } else if (timerId == sweepTimerId_) {
        // The paint comes before the step, so the first sweep frame shows the picture at its
        // starting place.
        Paint(kPaintAndPresent);
        highlightX_ += kSweepStep;
        // The sweep timer is stopped and its id zeroed once the picture's left edge passes the
        // control's width.
        if (highlightX_ > ControlWidth()) {
            StopControlTimer(sweepTimerId_);
            sweepTimerId_ = 0;
        }
    }
}

// Every message gets no result value; the handler only reacts to destroy and show.
std::optional<std::int32_t> ProgressBar::HandleMessage(HWND, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_DESTROY) {
        Reset();
    } else if (message == WM_SHOWWINDOW) {
        // A positive wParam means the window is being shown.
        if (static_cast<std::int32_t>(wParam) > 0) {
            // one pause timer at a time: showing a shown bar keeps the running one
            if (HasHighlightStyle(highlightStyle_) && pauseTimerId_ == 0)
                pauseTimerId_ = StartControlTimer(kPauseInterval);
        } else {
            StopTimers();
            // Hiding also rewinds the picture, so the next sweep starts from the left.
            highlightX_ = -highlightWidth_;
        }
    }
    return std::nullopt;
}

// A method's number is its place in this table, so inserting or reordering entries changes the
// number of every later method.
ControlMethods ProgressBar::OwnMethods()
{
    static constexpr ThunkRoutine kMethods[] = {
        kMethodRoutine<ProgressBar, &ProgressBar::Create>,
        kMethodRoutine<ProgressBar, &ProgressBar::SetColors>,
        kMethodRoutine<ProgressBar, &ProgressBar::DrawHighlight>,
        kMethodRoutine<ProgressBar, &ProgressBar::SetPosition>,
        kMethodRoutine<ProgressBar, &ProgressBar::GetMaximum>,
        kMethodRoutine<ProgressBar, &ProgressBar::GetMinimum>,
        kMethodRoutine<ProgressBar, &ProgressBar::SetMaximum>,
        kMethodRoutine<ProgressBar, &ProgressBar::SetChangeCallback>,
        kMethodRoutine<ProgressBar, &ProgressBar::Reset>,
        kMethodRoutine<ProgressBar, &ProgressBar::SetTextTemplate>,
    };
    return {kMethods, this};
}

} // namespace ks
