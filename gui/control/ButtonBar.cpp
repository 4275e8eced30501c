/*
 * Runs a row or column of image buttons that are drawn from an ImageFrameList and addressed by
 * 1-based index. buttons_ holds each button's frames, caption, tip, size and flags. Layout derives
 * buttonRects_ from it in the same order, and every redraw indexes both vectors. DrawButton paints
 * one button into a memory DC, then blits it to the back buffer or hands it to an animation. Paint
 * draws every button onto the control's canvas. HandleMessage routes mouse messages to handlers
 * that track hotIndex_, lastHotIndex_ and pressedIndex_. In toggle mode, a button's checked flag
 * decides whether it looks pressed. A single tooltip tool, keyed by the control id, takes the text
 * and rectangle of the hovered button.
 */
#include "gui/control/ButtonBar.h"

#include <gdiplus.h>

#include "gui/control/ButtonFace.h"
#include "gui/control/ControlPaint.h"
#include "gui/control/ControlCreation.h"
#include "gui/control/ControlText.h"
#include "gui/control/MethodRoutine.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/MemoryDc.h"
#include "gui/foundation/MessageParams.h"
#include "gui/foundation/HandlerValues.h"

namespace ks {

namespace {

// The kind number PlacementFor receives for this control.
constexpr std::int32_t kKindButtonBar = 19;
// The name given to SetDrawContext while a button face is drawn; the context is reset to zeros
// afterwards.
constexpr const char* kButtonIndexName = "按钮索引";

} // namespace

ButtonBar::~ButtonBar() { tooltip_.DestroyWindow(); }

std::intptr_t ButtonBar::Create(HWND owner, const ImageFrameList& frames, const ButtonBarOptions& o)
{
    // A second Create call makes nothing and returns the existing window handle as an integer.
    if (GetHandle()) return reinterpret_cast<std::intptr_t>(GetHandle());
    if (CreationAnswer(GetId(), owner) == 0) return 0;
    frames_ = frames;
    // With no width or height given, the bar takes the size of frame 1 of the list.
    ControlPlacement p = PlacementFor(kKindButtonBar, o.container, o.x, o.y, o.width.value_or(frames_.GetFrameWidth(1)),
                                      o.height.value_or(frames_.GetFrameHeight(1)), 1);
    StateSkin unconfigured;
    p.skin = &unconfigured;
    const int id = CreateControlWindow(owner, p);
    // A failed window creation passes its id (0 or negative) back without setting the font,
    // options or tooltip.
    if (id <= 0) return id;
    FontValues font;
    font.face = "宋体";
    font.colour = 0;
    font.size = 12;
    font.glowColour = 0xFFFFFF;
    SetControlFont(font);
    spacing_ = o.spacing;
    toggleMode_ = o.toggleMode;
    vertical_ = o.vertical;
    // The parent's size is kept so OnMouseLeave can tell whether the parent was resized while the
    // pointer was over a button.
    hoverParentSize_ = ParentWindowSize();
    tooltip_.Create(GetHandle());
    // A single tool is registered, with an empty rectangle, empty text and the control id.
    // OnMouseMove later gives it the hovered button's text and rectangle.
    tooltip_.AddTool(RECT{0, 0, 0, 0}, "", static_cast<UINT_PTR>(id));
    return id;
}

SIZE ButtonBar::ParentWindowSize() const
{
    RECT r{0, 0, 0, 0};
    // With no parent, or if GetWindowRect fails, r stays empty and the size is 0 x 0.
    if (HWND parent = GetParent(GetHandle())) GetWindowRect(parent, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

std::int32_t ButtonBar::AddButton(const ButtonBarButton& b)
{
    std::int32_t position = b.position;
    // With 3 buttons, position -1 and position 9 both become 4, which appends. Position 0 returns
    // 0 and adds nothing.
    if (position == -1) position = GetButtonCount() + 1;
    if (position < 1) return 0;
    if (position > GetButtonCount()) position = GetButtonCount() + 1;
    ButtonBarItem item;
    item.normalFrame = b.normalFrame;
    // Any state frame that is not given falls back to the normal frame, and width and height
    // default to the normal frame's size.
    item.hotFrame = b.hotFrame.value_or(b.normalFrame);
    item.pressedFrame = b.pressedFrame.value_or(b.normalFrame);
    item.disabledFrame = b.disabledFrame.value_or(b.normalFrame);
    item.caption = b.caption;
    item.tipText = b.tipText;
    item.width = b.width.value_or(frames_.GetFrameWidth(b.normalFrame));
    item.height = b.height.value_or(frames_.GetFrameHeight(b.normalFrame));
    // checked is stored only in toggle mode, so adding a button outside it never leaves one
    // checked.
    item.checked = toggleMode_ != 0 ? b.checked : 0;
    item.disabled = 0;
    item.userValue = b.userValue;
    // The insert shifts the later buttons up one index, and Layout then rebuilds every rectangle
    // to match.
    buttons_.insert(buttons_.begin() + (position - 1), std::move(item));
    Layout();
    Paint(kPaintAndPresent);
    return position;
}

int ButtonBar::SetButton(std::int32_t index, std::optional<std::int32_t> normalFrame,
                         std::optional<std::int32_t> hotFrame, std::optional<std::int32_t> pressedFrame,
                         std::optional<std::int32_t> disabledFrame, std::optional<std::string> caption,
                         std::optional<std::string> tipText, std::optional<std::int32_t> repaint)
{
    if (!InRange(index)) return 0;
    ButtonBarItem& item = At(index);
    if (normalFrame) item.normalFrame = *normalFrame;
    if (hotFrame) item.hotFrame = *hotFrame;
    if (pressedFrame) item.pressedFrame = *pressedFrame;
    if (disabledFrame) item.disabledFrame = *disabledFrame;
    if (caption) item.caption = *caption;
    if (tipText) item.tipText = *tipText;
    Layout();
    tooltip_.UpdateToolText(static_cast<UINT_PTR>(GetId()), item.tipText);
    // Only an explicit repaint of 0 skips the repaint; leaving the argument out repaints.
    if (!repaint || *repaint != 0) Paint(kPaintAndPresent);
    return 1;
}

int ButtonBar::SetButtonDisabled(std::int32_t index, std::int32_t value)
{
    if (!InRange(index)) return 0;
    // Layout is not needed because the size does not change. HitTest skips disabled buttons, so
    // the button stops reacting to the mouse.
    At(index).disabled = value;
    Paint(kPaintAndPresent);
    return 1;
}

int ButtonBar::RemoveButton(std::int32_t index)
{
    if (!InRange(index)) return 0;
    buttons_.erase(buttons_.begin() + (index - 1));
    // indices above the removed button moved down: forget the pointer's and the press's
    hotIndex_ = lastHotIndex_ = pressedIndex_ = 0;
    Layout();
    Paint(kPaintAndPresent);
    return 1;
}

void ButtonBar::Layout()
{
    // With no buttons the old rectangles are left as they are.
    if (buttons_.empty()) return;
    buttonRects_.clear();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const ButtonBarItem& b = buttons_[i];
        RECT r{};
        if (vertical_ == 0) {
            // Each button is centred across the bar's thickness, with an odd remainder truncated.
            // A 31-high bar and a 20-high button give top 5.
            r.top = static_cast<LONG>(static_cast<double>(GetHeight() - b.height) / 2);
            // Each button starts spacing_ past the previous one's far edge. Widths 40 and 40 with
            // spacing 4 give lefts 0 and 44.
            r.left = i == 0 ? 0 : buttonRects_.back().right + spacing_;
        } else {
            r.left = static_cast<LONG>(static_cast<double>(GetWidth() - b.width) / 2);
            r.top = i == 0 ? 0 : buttonRects_.back().bottom + spacing_;
        }
        r.right = r.left + b.width;
        r.bottom = r.top + b.height;
        buttonRects_.push_back(r);
    }
}

std::int32_t ButtonBar::HitTest(std::int32_t x, std::int32_t y) const
{
    const RECT bounds = GetBounds();
    // Moving the point by the control's bounds origin puts it in the same space as buttonRects_,
    // which start at 0.
    x -= bounds.left;
    y -= bounds.top;
    for (std::size_t i = 0; i < buttons_.size() && i < buttonRects_.size(); ++i) {
        const RECT& r = buttonRects_[i];
        // The edges count as inside, so when spacing_ is 0 a point on a shared edge hits the
        // earlier button. A disabled button is passed over, and the loop goes on to the next.
        if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom && buttons_[i].disabled == 0)
            return static_cast<std::int32_t>(i + 1);
    }
    return 0;
}

void ButtonBar::DrawFace(Graphics& canvas, std::int32_t index, std::int32_t x, std::int32_t y, bool hover,
                         bool pressed)
{
    const ButtonBarItem& item = At(index);
    SetDrawContext(index, 0, 0, 0, std::string(kButtonIndexName));
    const Bytes normal = frames_.GetFrameBytes(item.normalFrame);
    const Bytes hot = frames_.GetFrameBytes(item.hotFrame);
    const Bytes down = frames_.GetFrameBytes(item.pressedFrame);
    const Bytes off = frames_.GetFrameBytes(item.disabledFrame);
    // buttonSkin_ is loaded with this button's four frames only for this draw, and is cleared at
    // the end so the next button starts empty.
    buttonSkin_.SetImagesNineGrid(normal, hot, down, off);
    const FontSpec font = ResolveControlFont();
    ButtonFace f;
    f.x = x;
    f.y = y;
    f.width = item.width;
    f.height = item.height;
    f.caption = item.caption;
    f.textColor = font.colour;
    // A disabled caption is drawn in a fixed grey; other captions use the resolved font colour.
    f.disabledTextColor = 0x808080;
    f.faceMode = kFaceImages;
    f.normalImage = normal;
    f.hotImage = hot;
    f.pressedImage = down;
    f.disabledImage = off;
    f.hot = hover;
    f.pressed = pressed;
    f.disabled = item.disabled != 0;
    f.skinMode = 1;
    f.skin = &buttonSkin_;
    ApplyFontToFace(f, font);
    f.captionInImageMode = 1;
    DrawSkinButtonFace(canvas, f);
    SetDrawContext(0, 0, 0, 0);
    buttonSkin_.Clear();
}

void ButtonBar::DrawButton(std::int32_t index, bool present, bool animate, bool hover, bool pressed)
{
    if (!InRange(index) || static_cast<std::size_t>(index) > buttonRects_.size()) return;
    const ButtonBarItem& item = At(index);
    // In toggle mode the checked flag overrides the caller's pressed value, so a checked button is
    // always drawn pressed.
    if (toggleMode_ != 0) pressed = item.checked != 0;
    // The face is drawn at 0,0 in a DC the size of the button, and is then placed at the button's
    // rectangle.
    HDC dc = CreateMemoryDcForRect(RECT{0, 0, item.width, item.height});
    if (!dc) return;
    {
        Graphics canvas;
        canvas.CreateFromHdc(dc, nullptr, GetId(), GetHandle());
        DrawFace(canvas, index, 0, 0, hover, pressed);
        canvas.Release();
    }
    const RECT& r = buttonRects_[static_cast<std::size_t>(index - 1)];
    // The button is animated only when the window has no pending update region. Otherwise the face
    // is copied straight into the back buffer.
    if (animate && !HasUpdateRegion()) {
        AnimateBounds(dc, 0, 25, index, r.left, r.top, item.width, item.height, 45);
        return;
    }
    if (HDC back = GetBackBufferDc(false)) BitBlt(back, r.left, r.top, item.width, item.height, dc, 0, 0, SRCCOPY);
    DeleteMemoryDc(dc);
    // Presenting to the parent happens only when present or animate was asked for. Other calls
    // leave the copy in the back buffer.
    if (animate || present) PresentToParent();
}

void ButtonBar::Paint(std::int32_t code, std::int32_t, std::int32_t)
{
    ControlPaint paint(*this, code);
    // Nothing is drawn when ControlPaint is not ready.
    if (!paint.Ready()) return;
    // every button goes onto the one canvas, so a snapshot shows the whole bar
    for (std::int32_t i = 1; i <= GetButtonCount() && static_cast<std::size_t>(i) <= buttonRects_.size(); ++i) {
        const RECT& r = buttonRects_[static_cast<std::size_t>(i - 1)];
        // Buttons are drawn without hover, and they look pressed only when toggle mode is on and
        // the button is checked.
        const bool pressed = toggleMode_ != 0 && At(i).checked != 0;
        DrawFace(paint.Canvas(), i, r.left, r.top, false, pressed);
    }
}

void ButtonBar::Reset()
{
    // Reset runs on WM_DESTROY. It puts the bar back to its state before Create, with no frames,
    // no buttons, no callback and all indices zero.
    tooltip_.DestroyWindow();
    StopAnimations();
    frames_.Clear();
    buttonSkin_.Clear();
    buttons_.clear();
    buttonRects_.clear();
    hotIndex_ = lastHotIndex_ = pressedIndex_ = 0;
    clickCallback_ = nullptr;
    spacing_ = toggleMode_ = vertical_ = 0;
    hoverParentSize_ = SIZE{0, 0};
}

int ButtonBar::SetChecked(std::int32_t index, std::int32_t value, std::optional<std::int32_t> exclusive)
{
    // Outside toggle mode, or for an index out of range, nothing changes and 0 is returned.
    if (toggleMode_ == 0 || !InRange(index)) return 0;
    const std::int32_t old = At(index).checked;
    At(index).checked = value;
    if (exclusive && *exclusive == 1) {
        for (std::int32_t i = 1; i <= GetButtonCount(); ++i) {
            if (i == index) continue;
            // The other buttons take the inverse low bit of value: value 1 unchecks them and value
            // 0 checks them. Each is redrawn without being presented.
            At(i).checked = ~value & 1;
            DrawButton(i, false, false, false, At(i).checked != 0);
        }
    }
    // The target button is redrawn and presented only when its flag actually changed.
    if (value != old) DrawButton(index, true, false, false, value != 0);
    return 1;
}

std::int32_t ButtonBar::IsChecked(std::int32_t index) const
{
    if (toggleMode_ == 0 || !InRange(index)) return 0;
    return At(index).checked;
}

int ButtonBar::ClearChecked(std::optional<std::int32_t> index)
{
    if (toggleMode_ == 0) return 0;
    // Given an index, only that button is cleared. Without one, every checked button is cleared
    // and redrawn; unchecked ones are left alone.
    if (index && !InRange(*index)) return 0;
    for (std::int32_t i = 1; i <= GetButtonCount(); ++i) {
        if (index && i != *index) continue;
        if (At(i).checked == 0) continue;
        At(i).checked = 0;
        DrawButton(i, true, false, false, false);
    }
    return 1;
}

// An index out of range yields an empty string, and GetButtonValue yields 0.
std::string ButtonBar::GetTipText(std::int32_t index) const { return InRange(index) ? At(index).tipText : std::string(); }

int ButtonBar::SetButtonValue(std::int32_t index, std::int32_t value)
{
    if (!InRange(index)) return 0;
    At(index).userValue = value;
    return 1;
}

std::int32_t ButtonBar::GetButtonValue(std::int32_t index) const { return InRange(index) ? At(index).userValue : 0; }

RECT ButtonBar::GetButtonRect(std::int32_t index) const
{
    // A zero rectangle comes back for an index out of range or for a button that has no laid-out
    // rectangle.
    if (!InRange(index) || static_cast<std::size_t>(index) > buttonRects_.size()) return RECT{0, 0, 0, 0};
    return buttonRects_[static_cast<std::size_t>(index - 1)];
}

ImageFrameList ButtonBar::FrameList(const std::optional<ImageFrameList>& frames)
{
    // Passing a list replaces the frames, lays out and repaints. Either way, the current list is
    // returned.
    if (frames) {
        frames_.Clear();
        frames_ = *frames;
        Layout();
        Paint(kPaintAndPresent);
    }
    return frames_;
}

void ButtonBar::OnMouseMove(std::int32_t x, std::int32_t y)
{
    hotIndex_ = HitTest(x, y);
    // Nothing is redrawn while the pointer stays over the same button or the same gap.
    if (hotIndex_ == lastHotIndex_) return;
    if (InRange(lastHotIndex_)) {
        // The button the pointer left animates back to normal. A checked button is drawn pressed
        // without animation.
        if (IsChecked(lastHotIndex_) == 0) DrawButton(lastHotIndex_, true, true, false, false);
        else DrawButton(lastHotIndex_, true, false, false, true);
    }
    if (InRange(hotIndex_)) {
        const auto toolId = static_cast<UINT_PTR>(GetId());
        tooltip_.UpdateToolText(toolId, At(hotIndex_).tipText);
        DrawButton(hotIndex_, true, true, true, false);
        RECT r = GetButtonRect(hotIndex_);
        const RECT bounds = GetBounds();
        // The tool rectangle is shifted by the bounds origin, the reverse of the shift HitTest
        // applies.
        OffsetRect(&r, bounds.left, bounds.top);
        tooltip_.SetToolRect(toolId, r);
    }
    lastHotIndex_ = hotIndex_;
}

void ButtonBar::OnMouseLeave()
{
    if (InRange(lastHotIndex_)) {
        const SIZE now = ParentWindowSize();
        // When the parent was resized since the last hover, the button is redrawn without
        // animation.
        const bool resized = now.cx != hoverParentSize_.cx || now.cy != hoverParentSize_.cy;
        DrawButton(lastHotIndex_, true, !resized, false, IsChecked(lastHotIndex_) != 0);
    }
    lastHotIndex_ = hotIndex_ = pressedIndex_ = 0;
}

void ButtonBar::OnButtonDown(std::int32_t x, std::int32_t y)
{
    pressedIndex_ = HitTest(x, y);
    if (!InRange(pressedIndex_)) return;
    StopAnimations(pressedIndex_);
    // With toggleMode_ 1 a press checks the button and unchecks all others. With any other value
    // the button is drawn pressed, though with a nonzero mode DrawButton shows its checked state
    // instead.
    if (toggleMode_ == 1) SetChecked(pressedIndex_, 1, 1);
    else DrawButton(pressedIndex_, true, false, false, true);
}

void ButtonBar::OnButtonUp(std::int32_t x, std::int32_t y)
{
    const std::int32_t pressedOn = pressedIndex_;
    const std::int32_t releasedOn = HitTest(x, y);
    pressedIndex_ = 0;
    // a click is a press and a release on the same button; a release over a gap or over
    // another button than the pressed one clicks nothing
    if (!InRange(releasedOn) || releasedOn != pressedOn) {
        if (InRange(pressedOn) && toggleMode_ != 1) DrawButton(pressedOn, true, false, false, false);
        return;
    }
    StopAnimations(releasedOn);
    if (toggleMode_ == 1) SetChecked(releasedOn, 1, 1);
    else DrawButton(releasedOn, true, false, true, false);
    if (clickCallback_)
        clickCallback_(PointerValue(GetHandle()), GetId(), releasedOn);
}

std::optional<std::int32_t> ButtonBar::HandleMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    const std::int32_t x = LParamX(lParam), y = LParamY(lParam);
    switch (message) {
    case WM_DESTROY:
        Reset();
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(x, y);
        break;
    case WM_MOUSEHOVER:
        // A hover renews the parent size that OnMouseLeave compares against.
        hoverParentSize_ = ParentWindowSize();
        break;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        break;
    case WM_LBUTTONDOWN:
        OnButtonDown(x, y);
        break;
    case WM_LBUTTONUP:
        OnButtonUp(x, y);
        break;
    case WM_MOVE:
        // Moving the window stops running animations.
        StopAnimations();
        break;
    case WM_SHOWWINDOW:
        // For any wParam other than 1, the tool rectangle is set to empty.
        if (wParam != 1) tooltip_.SetToolRect(static_cast<UINT_PTR>(GetId()), RECT{0, 0, 0, 0});
        break;
    default:
        break;
    }
    // std::nullopt is returned for every message, including the ones handled above.
    return std::nullopt;
}

ControlMethods ButtonBar::OwnMethods()
{
    // Each entry wraps one member function as a ThunkRoutine. The order of the entries is the
    // order in the table returned with this object.
    static constexpr ThunkRoutine kMethods[] = {
        kMethodRoutine<ButtonBar, &ButtonBar::Create>,
        kMethodRoutine<ButtonBar, &ButtonBar::AddButton>,
        kMethodRoutine<ButtonBar, &ButtonBar::SetButtonDisabled>,
        kMethodRoutine<ButtonBar, &ButtonBar::SetButton>,
        kMethodRoutine<ButtonBar, &ButtonBar::RemoveButton>,
        kMethodRoutine<ButtonBar, &ButtonBar::Layout>,
        kMethodRoutine<ButtonBar, &ButtonBar::DrawButton>,
        kMethodRoutine<ButtonBar, &ButtonBar::HitTest>,
        kMethodRoutine<ButtonBar, &ButtonBar::Reset>,
        kMethodRoutine<ButtonBar, &ButtonBar::SetClickCallback>,
        kMethodRoutine<ButtonBar, &ButtonBar::SetChecked>,
        kMethodRoutine<ButtonBar, &ButtonBar::IsChecked>,
        kMethodRoutine<ButtonBar, &ButtonBar::ClearChecked>,
        kMethodRoutine<ButtonBar, &ButtonBar::GetTipText>,
        kMethodRoutine<ButtonBar, &ButtonBar::SetButtonValue>,
        kMethodRoutine<ButtonBar, &ButtonBar::GetButtonValue>,
        kMethodRoutine<ButtonBar, &ButtonBar::GetButtonCount>,
        kMethodRoutine<ButtonBar, &ButtonBar::GetButtonRect>,
        kMethodRoutine<ButtonBar, &ButtonBar::FrameList>,
    };
    return {kMethods, this};
}

} // namespace ks
