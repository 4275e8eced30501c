/*
 * Implements the picture box. Create stores the picture and mode, decodes the picture once into
 * prepared_ through Prepare, and creates the control window. Paint draws the box through
 * DrawImageInBox into the back buffer. The slide show uses two control timers. The frame timer
 * advances frameIndex_ and restarts the fade timer. Each fade tick raises fadeAlpha_ and calls
 * DrawTransitionStep, which blends the current frame over transitionSnapshot_. That snapshot is
 * the static look, copied after each paint while the show is on, and PauseSlideShow copies it
 * back. painting_ keeps Paint and DrawTransitionStep from running inside each other.
 */
#include "gui/controls/PictureBox.h"

#include <gdiplus.h>

#include "gui/control/ControlPaint.h"
#include "gui/control/ControlPaintFinish.h"
#include "gui/control/MethodRoutine.h"
#include "gui/draw/Callbacks.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/DcBlit.h"
#include "gui/draw/MemoryDc.h"
#include "gui/draw/Image.h"
#include "gui/draw/MemoryDcImage.h"
#include "gui/draw/StateSkin.h"
#include "gui/draw/StateSkinDraw.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/foundation/HandlerValues.h"

namespace ks {

// The snapshot is a bare HDC held by no owner object, so it is freed here.
PictureBox::~PictureBox() { DeleteTransitionSnapshot(); }

int PictureBox::Create(HWND owner, const PictureBoxOptions& o)
{
    // A second Create on a registered control returns the same id and leaves the picture
    // unchanged.
    if (GetId() >= 1 && IsRegistered()) return GetId();
    // An owner unknown to the window registry gives 0 before any state changes.
    if (!FindWindowRecord(owner)) return 0;
    SetHandle(owner);
    drawMode_ = o.drawMode;
    picture_ = o.picture;
    Prepare(0);
    // An overlay colour that is not given becomes -1, so DrawImageInBox draws no overlay.
    return CreateControlWindow(owner, BoxControlPlacement(o.container, o.x, o.y, o.width, o.height,
                                                          o.overlayColor.value_or(-1), o.overlayAlpha, o.skin, 8));
}

void PictureBox::Prepare(float angle)
{
    // The old DC is released first, so empty bytes leave no stale picture behind.
    prepared_.Release();
    if (!picture_.empty()) prepared_.LoadFromBytes(picture_, angle);
}

int PictureBox::AddFrame(const Bytes& frame)
{
    // The frame is stored as a copy. A running show reaches it at a later frame tick.
    frames_.push_back(frame);
    return FrameCount();
}

void PictureBox::ClearFrames()
{
    // StopSlideShow also puts the static look back, presents it and ends the show before the
    // frames go.
    StopSlideShow();
    frames_.clear();
    frameIndex_ = 0;
    fadeAlpha_ = 0;
    fadeStep_ = 0;
}

void PictureBox::StartSlideShow(std::optional<std::int32_t> interval, std::int32_t stretch)
{
    frameInterval_ = interval.value_or(kDefaultInterval);
    // A given 500 becomes 1000; with no interval given, 3000 is used.
    if (frameInterval_ < kMinimumInterval) frameInterval_ = kMinimumInterval;
    stretchFrames_ = stretch;
    slideShowOn_ = true;
    // slideShowOn_ stays true even when ResumeSlideShow starts no timers on an unregistered
    // control.
    ResumeSlideShow();
}

void PictureBox::StopTimer(UINT_PTR& timerId)
{
    // a killed id is forgotten at once: the system may hand the same number out again
    if (timerId != 0) StopControlTimer(timerId);
    timerId = 0;
}

void PictureBox::ResumeSlideShow()
{
    const std::int32_t count = FrameCount();
    // An index past the end is pulled back to the last frame: with 5 frames, 7 becomes 5. With no
    // frames, the method returns here without touching the timers.
    if (frameIndex_ > 0 && frameIndex_ > count) {
        frameIndex_ = count;
        if (count == 0) return;
    }
    // An index of 0 or less starts at frame 1. With no frames and index 0, the timers still start,
    // but DrawTransitionStep returns on the empty list.
    if (frameIndex_ <= 0) frameIndex_ = 1;
    // The current back buffer becomes the base that the fade blends over.
    TakeTransitionSnapshot();
    StopTimer(frameTimerId_);
    StopTimer(fadeTimerId_);
    if (!IsRegistered()) return;
    fadeStep_ = 0;
    fadeAlpha_ = 0;
    // Both timers start together, so the current frame fades in at once and the frame timer moves
    // on after the interval.
    frameTimerId_ = StartControlTimer(static_cast<UINT>(frameInterval_));
    fadeTimerId_ = StartControlTimer(kFadeInterval);
}

void PictureBox::PauseSlideShow(std::int32_t clear)
{
    // With clear 0, slideShowOn_ stays set, so a later WM_SHOWWINDOW with a visible flag resumes
    // the show.
    if (clear != 0) slideShowOn_ = false;
    StopTimer(frameTimerId_);
    StopTimer(fadeTimerId_);
    if (transitionSnapshot_) {
        // The back buffer may hold a half-blended frame; copying the snapshot back restores the
        // static look.
        if (HDC back = GetBackBufferDc(false))
            BitBlt(back, 0, 0, ControlWidth(), ControlHeight(), transitionSnapshot_, 0, 0, SRCCOPY);
    }
    DeleteTransitionSnapshot();
    PresentToParent();
}

void PictureBox::TakeTransitionSnapshot()
{
    // Without a back buffer, no snapshot remains.
    DeleteTransitionSnapshot();
    HDC back = GetBackBufferDc(false);
    if (!back) return;
    transitionSnapshot_ = CreateControlMemoryDc();
    if (transitionSnapshot_)
        BitBlt(transitionSnapshot_, 0, 0, ControlWidth(), ControlHeight(), back, 0, 0, SRCCOPY);
}

void PictureBox::DeleteTransitionSnapshot()
{
    DeleteMemoryDc(transitionSnapshot_);
    transitionSnapshot_ = nullptr;
}

void PictureBox::DrawTransitionStep()
{
    // Nothing is drawn while the control is hidden, while a paint is already running, or when
    // there are no frames.
    if (ControlVisible() != 1 || painting_ || frames_.empty()) return;
    HDC back = GetBackBufferDc(false);
    if (!back) return;
    painting_ = true;
    const std::int32_t w = ControlWidth(), h = ControlHeight();
    HDC temporary = CreateControlMemoryDc();
    // The frame is drawn over a copy of the static look, and that composite is blended into the
    // back buffer. Only the back buffer changes; the snapshot is left untouched.
    if (transitionSnapshot_) BitBlt(temporary, 0, 0, w, h, transitionSnapshot_, 0, 0, SRCCOPY);
    // An index outside 1 to the frame count draws and presents nothing, but the temporary DC is
    // still freed below.
    if (frameIndex_ >= 1 && frameIndex_ <= FrameCount()) {
        Graphics canvas;
        canvas.CreateFromHdc(temporary, nullptr, GetId(), GetHandle());
        std::int32_t border = 0;
        if (GetSkin() && GetSkin()->GetMode() != 0) {
            border = GetSkin()->GetBorderWidth();
            // The skin's rectangle is set to the full control size here.
            GetSkin()->SetRect(0, 0, w, h);
            // The clip path is inset by the border, so the frame is drawn only inside the skin's
            // rounded inner shape.
            const GpPathOwner owned = OwnedPath();
            GpPath* const path = owned.Get();
            AddRoundRectPathI(path, static_cast<float>(border), static_cast<float>(border),
                              static_cast<float>(w - 2 * border), static_cast<float>(h - 2 * border),
                              GetSkin()->GetCornerRadius());
            Gdiplus::DllExports::GdipSetClipPath(canvas.GetHandle(), path, Gdiplus::CombineModeReplace);
        }
        Image frame;
        frame.LoadFromBytes(frames_[static_cast<std::size_t>(frameIndex_ - 1)]);
        if (frame.GetHandle()) {
            SetRenderQuality(canvas);
            const float at = static_cast<float>(border);
            // Stretching fills the inside plus one pixel: with w 200 and a border of 2, the frame
            // is 197 wide.
            if (stretchFrames_ != 0)
                canvas.DrawImageScaled(frame.GetHandle(), at, at, static_cast<float>(w - 2 * border + 1),
                                       static_cast<float>(h - 2 * border + 1));
            else
                canvas.DrawImageScaled(frame.GetHandle(), at, at);
        }
        frame.Dispose();
        // The flush makes GDI+ finish drawing into the DC before the GDI blend reads it.
        Gdiplus::DllExports::GdipFlush(canvas.GetHandle(), Gdiplus::FlushIntentionSync);
        // The blend covers only the area inside the border, so the skin's frame in the back buffer
        // stays as painted.
        BlendDcConstantAlpha(back, border, border, w - border, h - border, temporary, border, border, w - border,
                             h - border, static_cast<std::uint8_t>(fadeAlpha_));
        FinishControlPaint(GetHandle(), DrawHookProcedure(), DrawHookModeValue(), GetId(), canvas.GetHandle(), GetBackBufferDc(false));
        canvas.Release();
        PresentToParent();
    }
    DeleteMemoryDc(temporary);
    painting_ = false;
}

void PictureBox::SetImage(const std::optional<Bytes>& picture, std::optional<std::int32_t> drawMode,
                          std::int32_t present)
{
    if (picture) picture_ = *picture;
    if (drawMode) drawMode_ = *drawMode;
    // Prepare(0) decodes the picture unrotated.
    Prepare(0);
    Paint(present != 0 ? kPaintAndPresent : kPaintBackBufferOnly);
}

float PictureBox::Rotation(std::optional<float> angle)
{
    // With no angle given, the stored rotation is only read.
    if (!angle) return rotation_;
    rotation_ = *angle;
    Prepare(rotation_);
    Paint(kPaintAndPresent);
    return rotation_;
}

void PictureBox::Reset()
{
    // Reset stops the timers directly instead of through PauseSlideShow, so nothing is copied back
    // or presented.
    DeleteTransitionSnapshot();
    prepared_.Release();
    StopTimer(fadeTimerId_);
    StopTimer(frameTimerId_);
    drawMode_ = 0;
    frameIndex_ = frameInterval_ = fadeAlpha_ = fadeStep_ = stretchFrames_ = 0;
    slideShowOn_ = false;
    painting_ = false;
    picture_.clear();
    frames_.clear();
}

std::int32_t PictureBox::FrameIndex(std::optional<std::int32_t> index)
{
    // An index out of range is ignored: with 3 frames, 4 leaves the current index as it was.
    if (index && *index >= 1 && *index <= FrameCount()) frameIndex_ = *index;
    return frameIndex_;
}

void PictureBox::Paint(std::int32_t code, std::int32_t, std::int32_t)
{
    // Paint returns at once if a paint is already running.
    if (painting_) return;
    painting_ = true;
    // DrawImageInBox sets the skin's rectangle, so it gets a copy and the control's own skin stays
    // unchanged.
    StateSkin skinCopy = GetSkin() ? *GetSkin() : StateSkin();
    {
        ControlPaint paint(*this, code);
        if (!paint.Ready()) {
            // When the paint cannot proceed, the old snapshot no longer matches the look and is
            // dropped.
            DeleteTransitionSnapshot();
        } else {
            Graphics& canvas = paint.Canvas();
            SetDrawContext();
            SetRenderQuality(canvas);
            BoxContent box;
            box.width = paint.Width();
            box.height = paint.Height();
            box.overlayColor = BackColor();
            box.overlayAlpha = GetForeColor();
            box.picture = &picture_;
            box.drawMode = drawMode_;
            box.skin = &skinCopy;
            // Prepared() returns by value; the local copy keeps box.prepared valid while
            // DrawImageInBox uses it.
            const PreparedPicture prepared = Prepared();
            box.prepared = &prepared;
            DrawImageInBox(canvas, box);
            // Capturing is read before Finish. A capture paint takes no snapshot.
            const bool capturing = paint.Capturing();
            paint.Finish();
            // The snapshot is taken after Finish, so it holds the finished static look that the
            // fades start from.
            if (!capturing && slideShowOn_) TakeTransitionSnapshot();
        }
    }
    painting_ = false;
}

void PictureBox::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD)
{
    // 0 never names a live timer, because StopTimer always sets a stopped id to 0.
    if (timerId == 0) return;
    if (timerId == frameTimerId_) {
        ++frameIndex_;
        // The index wraps: with 3 frames, after frame 3 comes frame 1.
        if (frameIndex_ > FrameCount() || frameIndex_ < 1) frameIndex_ = 1;
        StopTimer(fadeTimerId_);
        fadeStep_ = 0;
        fadeAlpha_ = 0;
        // Each frame change restarts the fade from alpha 0.
        fadeTimerId_ = StartControlTimer(kFadeInterval);
    } else if (timerId == fadeTimerId_) {
        ++fadeStep_;
        if (fadeStep_ <= kFadeSteps) {
            // The alpha goes 21, 42, and so on, reaching 252 at the 12th step. It is raised to 255
            // there so the last step covers fully. The 13th tick stops the fade timer.
            fadeAlpha_ += 21;
            if (fadeAlpha_ == 252) fadeAlpha_ = 255;
            DrawTransitionStep();
        } else {
            StopTimer(fadeTimerId_);
            fadeStep_ = 0;
            fadeAlpha_ = 0;
        }
    }
}

std::optional<std::int32_t> PictureBox::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        StopSlideShow();
        Reset();
        break;
    case WM_SHOWWINDOW:
        if (slideShowOn_) {
            // A hide pauses the show but keeps it on, so the next show resumes it.
            if (static_cast<std::int32_t>(wParam) < 1)
                PauseSlideShow(0);
            else
                ResumeSlideShow();
        }
        break;
    case WM_MOUSEMOVE:
        if (mouseMoveHandler_) {
            // x comes from the low word without a sign, and y from the high word with a sign. For
            // example, 0xFFFE0010 gives x 16 and y -2.
            const std::uint32_t value = static_cast<std::uint32_t>(lParam);
            CallWithArguments(reinterpret_cast<const void*>(mouseMoveHandler_),
                              {PointerValue(window), GetId(),
                               static_cast<std::int32_t>(value & 0xFFFF), static_cast<std::int16_t>(value >> 16)});
        }
        break;
    default: break;
    }
    return std::nullopt;
}

ControlMethods PictureBox::OwnMethods()
{
    // A method's number is its position in this table, so inserting an entry renumbers every entry
    // after it.
    static constexpr ThunkRoutine kMethods[] = {
        kMethodRoutine<PictureBox, &PictureBox::Create>,
        kMethodRoutine<PictureBox, &PictureBox::AddFrame>,
        kMethodRoutine<PictureBox, &PictureBox::ClearFrames>,
        kMethodRoutine<PictureBox, &PictureBox::StartSlideShow>,
        kMethodRoutine<PictureBox, &PictureBox::ResumeSlideShow>,
        kMethodRoutine<PictureBox, &PictureBox::StopSlideShow>,
        kMethodRoutine<PictureBox, &PictureBox::PauseSlideShow>,
        kMethodRoutine<PictureBox, &PictureBox::DrawTransitionStep>,
        kMethodRoutine<PictureBox, &PictureBox::SetImage>,
        kMethodRoutine<PictureBox, &PictureBox::Rotation>,
        kMethodRoutine<PictureBox, &PictureBox::GetImage>,
        kMethodRoutine<PictureBox, &PictureBox::IsSlideShowOn>,
        kMethodRoutine<PictureBox, &PictureBox::Reset>,
        kMethodRoutine<PictureBox, &PictureBox::SetOnMouseMove>,
        kMethodRoutine<PictureBox, &PictureBox::FrameIndex>,
    };
    return {kMethods, this};
}

} // namespace ks
