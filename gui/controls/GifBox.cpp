#include "gui/controls/GifBox.h"

#include <cmath>

#include "gui/control/ControlPaint.h"
#include "gui/control/MethodRoutine.h"
#include "gui/controls/GifFrames.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/ColorConvert.h"
#include "gui/draw/WorldRotation.h"
#include "gui/draw/Image.h"
#include "gui/foundation/ControlRecord.h"
#include "util/FlagScope.h"

namespace ks {

GifBox::~GifBox() { KillFrameTimer(); }

int GifBox::Create(HWND parent, ControlPlacement placement)
{
    if (GetId() >= 1) return GetId();
    if (!placement.width) placement.width = 100;
    if (!placement.height) placement.height = 60;
    if (!placement.backColor) placement.backColor = -1;
    if (!placement.visible) placement.visible = 1;
    return CreateControlWindow(parent, placement);
}

int GifBox::CreateFromBytes(HWND parent, const ControlPlacement& placement, const std::vector<std::uint8_t>& bytes,
                            std::int32_t mode)
{
    ControlPlacement p = placement;
    p.text.clear();
    p.kind = kKind;
    const int id = Create(parent, p);
    if (id == 0) return 0;
    displayMode = mode;
    imageBytes = bytes;
    Load();
    return id;
}

std::int32_t GifBox::Load()
{
    frames.clear();
    currentFrame = 1;
    frameCount = DecodeGifFrames(imageBytes, frames, frameDelays);
    if (frameCount == 0) frames.clear();
    return frameCount;
}

std::int32_t GifBox::SetImageBytes(const std::vector<std::uint8_t>& bytes)
{
    imageBytes = bytes;
    return Load();
}

UINT_PTR GifBox::StartFrameTimer(UINT milliseconds)
{
    KillFrameTimer();
    timerId = StartControlTimer(milliseconds);
    timerInterval = milliseconds;
    return timerId;
}

bool GifBox::KillFrameTimer()
{
    const bool killed = timerId != 0 && StopControlTimer(timerId) != FALSE;
    ++timerGeneration;
    timerId = 0;
    timerInterval = 0;
    return killed;
}

UINT_PTR GifBox::Play(std::optional<std::int32_t> keepCurrentFrame)
{
    if (!keepCurrentFrame) currentFrame = 1;
    playing = 1;
    // one frame timer per box: a second play replaces the first timer
    StartFrameTimer(kFirstTickMs);
    return timerId;
}

void GifBox::Stop()
{
    playing = 0;
    KillFrameTimer();
}

float GifBox::Rotation(std::optional<float> angle)
{
    if (angle) {
        Stop();
        rotation = static_cast<std::int32_t>(std::trunc(*angle));
        Paint(kPaintAndPresent);
        if (frameCount > 0) Play();
    }
    return static_cast<float>(rotation);
}

std::int32_t GifBox::DisplayMode(std::optional<std::int32_t> mode)
{
    if (mode) displayMode = *mode;
    return displayMode;
}

void GifBox::OnTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    // a tick that comes while this box's own tick repaints (a draw hook pumping messages) waits
    // for the next one
    if (id != timerId || timerId == 0 || ticking) return;
    ++currentFrame;
    if (currentFrame > frameCount || currentFrame < 1) currentFrame = 1;
    // the timer stays armed while the frame paints, so a draw hook can stop the box, kill the
    // timer or start another one; the loop goes on only when none of that happened
    const std::uint32_t generation = timerGeneration;
    {
        // a repaint that throws (a derived Paint, a draw hook's registry) leaves the timer armed,
        // and its next tick shows the next frame
        const FlagScope inTick(ticking);
        Paint(kPaintAndPresent);
    }
    if (timerGeneration != generation) return;
    // the repaint may also have ended the timer past KillFrameTimer, by the control's timer stop
    // or the system's KillTimer with its id: the kill then finds none running and the loop ends
    if (!KillFrameTimer()) return;
    // the frames loop for ever, played or started alone, until the timer is killed or the box
    // stopped; a box without frames has nothing to show
    if (frameCount == 0) return;
    std::int32_t delay = kDefaultGifFrameDelay;
    if (currentFrame >= 1 && static_cast<std::size_t>(currentFrame) <= frameDelays.size() &&
        frameDelays[currentFrame - 1] > 0)
        delay = frameDelays[currentFrame - 1];
    StartFrameTimer(static_cast<UINT>(delay) * 10);
}

void GifBox::Paint(std::int32_t code, std::int32_t, std::int32_t)
{
    ControlPaint paint(*this, code);
    if (!paint.Ready()) return;
    SetDrawContext(currentFrame, frameCount, 0, 0, std::string("播放索引|图片总数"));
    Graphics& g = paint.Canvas();
    const std::int32_t w = paint.Width(), h = paint.Height();
    {
        // the back colour at the alpha held as fore colour (no back colour: white, alpha 0 by default)
        const std::int32_t back = BackColor();
        const GpBrushOwner brush =
            OwnedSolidFill(ColorToArgb(static_cast<std::uint32_t>(back), static_cast<std::uint8_t>(GetForeColor())));
        if (brush) g.FillRectangleI(brush.Get(), 0, 0, w, h);
    }
    if (currentFrame >= 1 && currentFrame <= frameCount && static_cast<std::size_t>(currentFrame) <= frames.size()) {
        Image frame;
        if (frame.LoadFromBytes(frames[currentFrame - 1]) == 0 && frame.GetHandle()) {
            UINT fw = 0, fh = 0;
            Gdiplus::DllExports::GdipGetImageWidth(frame.GetHandle(), &fw);
            Gdiplus::DllExports::GdipGetImageHeight(frame.GetHandle(), &fh);
            const float angle = static_cast<float>(rotation);
            if (displayMode == kGifStretched) {
                if (rotation != 0) RotateWorldAboutPoint(g.GetHandle(), angle, {w / 2.0f, h / 2.0f});
                g.DrawImageScaledI(frame.GetHandle(), 0, 0, w, h);
            } else if (displayMode == kGifCentred) {
                if (rotation != 0) RotateWorldAboutPoint(g.GetHandle(), angle, {w / 2.0f, h / 2.0f});
                g.DrawImageScaledI(frame.GetHandle(), (w - static_cast<int>(fw)) / 2, (h - static_cast<int>(fh)) / 2,
                                   static_cast<int>(fw), static_cast<int>(fh));
            } else {
                if (rotation != 0) RotateWorldAboutPoint(g.GetHandle(), angle, {fw / 2.0f, fh / 2.0f});
                g.DrawImageScaledI(frame.GetHandle(), 0, 0, static_cast<int>(fw), static_cast<int>(fh));
            }
            Gdiplus::DllExports::GdipResetWorldTransform(g.GetHandle());
        }
    }
    SetDrawContext(0, 0, 0, 0, std::string());
}

void* GifBox::GetMethodThunk(std::int32_t methodNumber, std::int32_t argumentCount)
{
    const ControlRecord* record = OwnControlRecord();
    return record && record->removed == 0 ? GetControlMethodThunk(methodNumber, argumentCount) : nullptr;
}

ControlMethods GifBox::OwnMethods()
{
    static constexpr ThunkRoutine kMethods[] = {
        kMethodRoutine<GifBox, &GifBox::Create>,
        kMethodRoutine<GifBox, &SkinControl::PresentToParent>,
        kMethodRoutine<GifBox, &SkinControl::DispatchControlMessage>,
        kMethodRoutine<GifBox, &GifBox::StartFrameTimer>,
        kMethodRoutine<GifBox, &GifBox::KillFrameTimer>,
        kMethodRoutine<GifBox, &GifBox::GetMethodThunk>,
        kMethodRoutine<GifBox, &GifBox::CreateFromBytes>,
        kMethodRoutine<GifBox, &GifBox::Rotation>,
        kMethodRoutine<GifBox, &GifBox::Load>,
        kMethodRoutine<GifBox, &GifBox::SetImageBytes>,
        kMethodRoutine<GifBox, &GifBox::GetImageBytes>,
        kMethodRoutine<GifBox, &GifBox::Play>,
        kMethodRoutine<GifBox, &GifBox::FrameCount>,
        kMethodRoutine<GifBox, &GifBox::IsStopped>,
        kMethodRoutine<GifBox, &GifBox::Stop>,
    };
    return {kMethods, this};
}

} // namespace ks
