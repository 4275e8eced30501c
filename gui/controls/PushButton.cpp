/*
 * Implements the skinned push button's three looks: the ButtonStyle face, the flat coloured face
 * with an icon, and the one-picture-per-state face. Each create method stores its options in
 * members and then asks for a control window. From then on MakeFace turns those members into a
 * ButtonFace, and DrawSkinButtonFace draws it. Paint keys a look cache with LookKeyOf, so a face
 * drawn once for the same inputs is copied back rather than redrawn. imagesVersion_ must be
 * stepped whenever the icon or a picture changes, because the key holds that version and not the
 * bytes. Hover, leave and release fade through RenderFace and AnimateBounds, while a press paints
 * the pressed face at once.
 */
#include "gui/controls/PushButton.h"

#include <gdiplus.h>

#include "gui/control/ControlPaint.h"
#include "gui/control/ControlPaintFinish.h"
#include "gui/control/ControlCreation.h"
#include "gui/control/ControlText.h"
#include "gui/control/MethodRoutine.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/Image.h"
#include "gui/draw/StateSkin.h"
#include "gui/foundation/HandlerValues.h"

namespace ks {

using namespace Gdiplus::DllExports;

namespace {

// Placement kinds handed to CreateControlWindow, one for each look.
constexpr std::int32_t kKindStyled = 16, kKindImage = 17, kKindColored = 18;
// Paint codes: Paint draws the hover face for 1 and the pressed face for 3; every other code gives
// the normal face.
constexpr std::int32_t kPaintHover = 1, kPaintPressed = 3;

// A style counts as empty only when its normal fill colour, fill alpha and overlay colour are all
// 0; CreateStyled then takes the library default instead.
bool IsEmptyStyle(const ButtonStyle& style)
{
    return style.normal.fillColor == 0 && style.normal.fillAlpha == 0 && style.normal.overlayColor == 0;
}

// Missing sizes fall back to the given defaults; for example, CreateStyled with no width gives a
// 60-pixel-wide button.
ControlPlacement PlacementOf(const PushButtonOptions& o, std::int32_t defaultWidth, std::int32_t defaultHeight)
{
    ControlPlacement p =
        PlacementFor(0, o.container, o.x, o.y, o.width.value_or(defaultWidth), o.height.value_or(defaultHeight), 1);
    p.text = o.caption;
    p.skin = o.skin;
    return p;
}

} // namespace

// The tooltip is a window of its own, so it is destroyed with the button.
PushButton::~PushButton() { tooltip_.DestroyWindow(); }

// A negative answer means creation goes on; any other answer (the existing id, or 0 for an unknown
// owner) is returned unchanged by the create methods.
int PushButton::BeginCreate(HWND owner) const { return CreationAnswer(GetId(), owner); }

// The tool starts with an empty rectangle, so it covers nothing; PlaceTip gives it the button's
// bounds on hover or show. hasTool_ lets SetTooltipText update the text instead of adding a second
// tool.
void PushButton::CreateTip(HWND owner)
{
    if (tooltipText_.empty()) return;
    tooltip_.Create(owner);
    tooltip_.AddTool(RECT{0, 0, 0, 0}, tooltipText_, static_cast<UINT_PTR>(GetId()));
    hasTool_ = true;
}

int PushButton::CreateStyled(HWND owner, const PushButtonOptions& options, std::optional<ButtonStyle> style,
                             std::int32_t cornerRadius)
{
    if (const int answer = BeginCreate(owner); answer >= 0) return answer;
    faceMode_ = kFaceStyle;
    normalFaceOption_ = 1;
    tooltipText_ = options.tooltipText;
    // With no style or an empty style, the default is used and a non-zero cornerRadius replaces
    // its corner. A given style keeps its own corner unless that is 0; it then takes cornerRadius,
    // or 3 when cornerRadius is also 0.
    if (!style || IsEmptyStyle(*style)) {
        style_ = MakeDefaultButtonStyle();
        if (cornerRadius != 0) style_.cornerSize = cornerRadius;
    } else {
        style_ = *style;
        if (style_.cornerSize == 0) style_.cornerSize = cornerRadius != 0 ? cornerRadius : 3;
    }
    ControlPlacement p = PlacementOf(options, 60, 25);
    p.backColor = 0xFFFFFF;
    p.foreColor = 0xECECEC;
    p.kind = kKindStyled;
    const int id = CreateControlWindow(owner, p);
    // The tip is only made once the window exists, which is when the id is positive.
    if (id > 0) CreateTip(owner);
    return id;
}

int PushButton::CreateColored(HWND owner, const ColoredButtonOptions& options)
{
    if (const int answer = BeginCreate(owner); answer >= 0) return answer;
    // Unlike CreateStyled, the coloured and picture looks set the owner handle before the window
    // is created.
    SetHandle(owner);
    faceMode_ = kFaceBuiltIn;
    icon_ = options.icon;
    // The icon changed, so any cached look keyed with the old version no longer matches.
    ++imagesVersion_;
    faceColor_ = options.faceColor.value_or(0xFFFFFF);
    iconLayout_ = options.iconLayout.value_or(0);
    hotFaceOption_ = options.hotFaceOption.value_or(1);
    tooltipText_ = options.tooltipText;
    normalFaceOption_ = options.normalFaceOption.value_or(0);
    // This overrides even a given hot option; for example, a normal option of 2 with a hot option
    // of 0 ends with a hot option of 1.
    if (normalFaceOption_ != 0) hotFaceOption_ = 1;
    ControlPlacement p = PlacementOf(options, 60, 25);
    p.backColor = faceColor_;
    p.kind = kKindColored;
    const int id = CreateControlWindow(owner, p);
    if (id > 0) CreateTip(owner);
    return id;
}

int PushButton::CreateFromImage(HWND owner, const ImageButtonOptions& options)
{
    if (const int answer = BeginCreate(owner); answer >= 0) return answer;
    SetHandle(owner);
    normalImage_ = options.normal;
    ++imagesVersion_;
    ControlPlacement p = PlacementOf(options, 0, 0);
    // The default size is 0 by 0, so a missing dimension takes the normal picture's size. If the
    // picture fails to decode, w and h stay 0 and that dimension becomes 0.
    if (!normalImage_.empty() && (!options.width || !options.height)) {
        Image picture;
        UINT w = 0, h = 0;
        if (picture.LoadFromBytes(normalImage_) == Gdiplus::Ok) {
            GdipGetImageWidth(picture.GetHandle(), &w);
            GdipGetImageHeight(picture.GetHandle(), &h);
        }
        if (!options.width) p.width = static_cast<std::int32_t>(w);
        if (!options.height) p.height = static_cast<std::int32_t>(h);
    }
    tooltipText_ = options.tooltipText;
    // Any caption at all turns on caption drawing over the pictures.
    captionOverImage_ = options.caption.empty() ? 0 : 1;
    // A missing state picture repeats the normal one.
    hotImage_ = options.hot.value_or(normalImage_);
    pressedImage_ = options.pressed.value_or(normalImage_);
    disabledImage_ = options.disabled.value_or(normalImage_);
    faceMode_ = kFaceImages;
    StateSkin unconfigured;
    // Without a given skin, the placement points at a default-constructed StateSkin.
    if (!p.skin) p.skin = &unconfigured;
    p.kind = kKindImage;
    const int id = CreateControlWindow(owner, p);
    if (id > 0) CreateTip(owner);
    return id;
}

// Only the options that are given overwrite the stored ones. Only a repaint value of exactly 1
// asks for a repaint.
void PushButton::SetIcon(const ByteSet& icon, std::optional<std::int32_t> iconLayout,
                         std::optional<std::int32_t> hotFaceOption, std::optional<std::int32_t> normalFaceOption,
                         std::int32_t repaint)
{
    icon_ = icon;
    ++imagesVersion_;
    if (iconLayout) iconLayout_ = *iconLayout;
    if (hotFaceOption) hotFaceOption_ = *hotFaceOption;
    if (normalFaceOption) normalFaceOption_ = *normalFaceOption;
    if (repaint == 1) RequestRepaint();
}

int PushButton::SetStateImages(const std::optional<ByteSet>& normal, const std::optional<ByteSet>& hot,
                               const std::optional<ByteSet>& pressed, const std::optional<ByteSet>& disabled,
                               std::int32_t repaint)
{
    // Outside the picture look, nothing changes and 0 is returned.
    if (faceMode_ != kFaceImages) return 0;
    if (normal) normalImage_ = *normal;
    if (hot) hotImage_ = *hot;
    if (pressed) pressedImage_ = *pressed;
    if (disabled) disabledImage_ = *disabled;
    ++imagesVersion_;
    if (repaint == 1) {
        // After painting at once, the button sends itself WM_MOUSELEAVE, which clears hovered_ and
        // fades to the normal face.
        Paint(kPaintAndPresent);
        SendToSelf(WM_MOUSELEAVE, 0, 0);
    }
    return 1;
}

void PushButton::GetStateImages(ByteSet& normal, ByteSet& hot, ByteSet& pressed, ByteSet& disabled) const
{
    normal = normalImage_;
    hot = hotImage_;
    pressed = pressedImage_;
    disabled = disabledImage_;
}

void PushButton::SetFaceColors(std::int32_t faceColor, std::optional<std::int32_t> lineColor)
{
    faceColor_ = faceColor;
    // Without a line colour, the tint follows the face colour.
    lineColor_ = lineColor.value_or(faceColor);
    RequestRepaint();
}

// Sets the style when one is given and always returns the current style; there is no repaint.
ButtonStyle PushButton::Style(std::optional<ButtonStyle> style)
{
    if (style) style_ = *style;
    return style_;
}

void PushButton::SetTooltipText(const std::string& text)
{
    tooltipText_ = text;
    const auto toolId = static_cast<UINT_PTR>(GetId());
    // Empty text removes the tool but keeps the tooltip window.
    if (text.empty()) {
        // no tip at all: the tool goes, so the old text can no longer show
        if (hasTool_) tooltip_.DeleteTool(toolId);
        hasTool_ = false;
        return;
    }
    // The tooltip window is made on demand, for example after a create without text or after
    // Reset. A new window has no tools, so the flag is cleared.
    if (!tooltip_.GetWindow()) {
        tooltip_.Create(GetHandle());
        hasTool_ = false;
    }
    if (!hasTool_) {
        tooltip_.AddTool(RECT{0, 0, 0, 0}, text, toolId);
        hasTool_ = true;
    } else {
        tooltip_.UpdateToolText(toolId, text);
    }
}

void PushButton::Reset()
{
    StopAnimations();
    // Clears every look setting, so the face mode becomes 0. style_ and captionOverImage_ are left
    // as they are.
    faceMode_ = normalFaceOption_ = faceColor_ = lineColor_ = iconLayout_ = hotFaceOption_ = 0;
    hovered_ = 0;
    icon_.clear();
    normalImage_.clear();
    hotImage_.clear();
    pressedImage_.clear();
    disabledImage_.clear();
    // The look cache is emptied as well, and the step keeps keys from before the reset from
    // matching again.
    ++imagesVersion_;
    looks_.Clear();
    tooltip_.DestroyWindow();
    hasTool_ = false;
    tooltipText_.clear();
}

// The font is resolved on every call. hot and pressed are left at their defaults for Paint and
// RenderFace to set. The disabled icon is the same bytes as the normal icon.
ButtonFace PushButton::MakeFace(std::int32_t width, std::int32_t height)
{
    const FontSpec font = ResolveControlFont();
    ButtonFace f;
    f.x = 0;
    f.y = 0;
    f.width = width;
    f.height = height;
    f.caption = GetText();
    f.icon = icon_;
    f.disabledIcon = icon_;
    f.accentColor = static_cast<std::uint32_t>(faceColor_);
    f.textColor = font.colour;
    f.disabledTextColor = 0x808080;
    f.defaultLookAlignment = 0;
    f.defaultLookHover = hotFaceOption_;
    f.faceMode = faceMode_;
    f.normalImage = normalImage_;
    f.hotImage = hotImage_;
    f.pressedImage = pressedImage_;
    f.disabledImage = disabledImage_;
    f.disabled = GetDisabledFlag() != 0;
    f.iconAbove = iconLayout_;
    f.skinMode = GetSkinMode();
    f.skin = GetSkin().get();
    ApplyFontToFace(f, font);
    f.glowRadius = font.glowRadius;
    f.captionInImageMode = captionOverImage_;
    f.defaultLookNormal = normalFaceOption_;
    f.tintColor = static_cast<std::uint32_t>(lineColor_);
    f.buttonStyle = style_;
    return f;
}

LookKey PushButton::LookKeyOf(const ButtonFace& f) const
{
    LookKey key;
    // The key takes every field DrawSkinButtonFace reads from the face, so any change makes a new
    // key.
    key.Add(f.x).Add(f.y).Add(f.width).Add(f.height).Add(f.caption).Add(f.accentColor).Add(f.textColor);
    key.Add(f.disabledTextColor).Add(f.defaultLookAlignment).Add(f.defaultLookHover).Add(f.faceMode);
    key.Add(f.hot).Add(f.pressed).Add(f.disabled).Add(f.iconAbove).Add(f.skinMode).Add(f.face).Add(f.size);
    key.Add(f.style).Add(f.glow).Add(f.glowColor).Add(f.captionInImageMode).Add(f.glowRadius);
    key.Add(f.captionAlignment).Add(f.defaultLookNormal).Add(f.selected).Add(f.selectedLooksPressed);
    // Both presence and value go in, so an unset tint and a tint of 0 give different keys.
    key.Add(f.tintColor.has_value()).Add(f.tintColor.value_or(0)).Add(f.noClip).Add(f.clip.has_value());
    // The clip corners are added only when a clip is set, after its presence flag, so the key
    // stays unambiguous.
    if (f.clip) key.Add(f.clip->left).Add(f.clip->top).Add(f.clip->right).Add(f.clip->bottom);
    key.Add(f.buttonStyle.has_value());
    if (f.buttonStyle) {
        // The three state styles go in a fixed order: normal, pressed, hot.
        for (const ButtonStateStyle* s : {&f.buttonStyle->normal, &f.buttonStyle->pressed, &f.buttonStyle->hot}) {
            key.Add(s->fillColor).Add(s->fillAlpha).Add(s->overlayColor).Add(s->overlayAlpha);
            key.Add(s->gradientTopColor).Add(s->gradientTopAlpha).Add(s->gradientBottomColor);
            key.Add(s->gradientBottomAlpha).Add(s->borderColor).Add(s->borderAlpha).Add(s->borderWidth);
            key.Add(s->innerColor).Add(s->innerAlpha).Add(s->innerWidth);
        }
        key.Add(f.buttonStyle->cornerSize);
    }
    // the icon and the pictures by their version; the brushes by the window's fill mode
    key.Add(imagesVersion_).Add(LookFillMode(GetHandle()));
    return key;
}

void PushButton::Paint(std::int32_t code, std::int32_t, std::int32_t)
{
    if (!IsWindow(GetHandle())) return;
    ControlPaint paint(*this, code);
    if (!paint.Ready()) return;
    SetDrawContext(0, 0, 0, 0);
    ButtonFace f = MakeFace(paint.Width(), paint.Height());
    f.hot = code == kPaintHover;
    f.pressed = code == kPaintPressed;
    // In the hover and pressed states, the normal face option is turned off.
    if (code == kPaintHover || code == kPaintPressed) f.defaultLookNormal = 0;
    // The pressed face is drawn without the line tint.
    if (code == kPaintPressed) f.tintColor.reset();
    // A skin draws from images of its own, and a draw hook must see every primitive: both draw
    // anew each time. Any other face is drawn once per set of inputs.
    const bool cached = !paint.Capturing() && f.skinMode == 0 && LookCacheAllowed(GetHandle(), GetId());
    LookKey key;
    if (cached) {
        key = LookKeyOf(f);
        // On a cache hit, the kept bitmap is copied into the DC and no drawing happens.
        if (looks_.CopyTo(key, paint.Dc(), paint.Width(), paint.Height())) return;
    }
    GdipSetTextRenderingHint(paint.Canvas().GetHandle(), Gdiplus::TextRenderingHintAntiAliasGridFit);
    DrawSkinButtonFace(paint.Canvas(), f);
    if (cached) {
        // The drawing is flushed synchronously first, so the DC holds the finished face when it is
        // kept.
        GdipFlush(paint.Canvas().GetHandle(), Gdiplus::FlushIntentionSync);
        looks_.Keep(key, paint.Dc(), paint.Width(), paint.Height());
    }
}

// The caller owns the returned DC. The glow radius is fixed at 4, whatever the font says.
// FinishControlPaint runs the draw hook on the fade face as the paint path does. The canvas is
// released before the DC is returned.
HDC PushButton::RenderFace(bool hover)
{
    if (GetDisabledFlag() != 0) return nullptr;
    HDC dc = CreateControlMemoryDc();
    if (!dc) return nullptr;
    Graphics canvas;
    canvas.CreateFromHdc(dc, nullptr, GetId(), GetHandle());
    // the fade face is the button's own face: its own colour, as the paint draws it
    ButtonFace f = MakeFace(GetWidth(), GetHeight());
    f.hot = hover;
    f.glowRadius = 4;
    DrawSkinButtonFace(canvas, f);
    FinishControlPaint(GetHandle(), DrawHookProcedure(), DrawHookModeValue(), GetId(), canvas.GetHandle(), dc);
    canvas.Release();
    return dc;
}

void PushButton::FadeTo(bool hover)
{
    HDC face = RenderFace(hover);
    if (!face) return;
    // The style look passes 5 to AnimateBounds; the other looks pass 0.
    AnimateBounds(face, faceMode_ == kFaceStyle ? 5 : 0);
}

void PushButton::PlaceTip(bool shown)
{
    if (!hasTool_) return;
    // An empty rectangle takes the tool off the screen while the button is hidden.
    tooltip_.SetToolRect(static_cast<UINT_PTR>(GetId()), shown ? GetBounds() : RECT{0, 0, 0, 0});
}

std::int32_t PushButton::WindowProc(HWND first, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base handles every message first, and its result is returned unchanged.
    const std::int32_t result = SkinControl::WindowProc(first, message, wParam, lParam);
    // the base moves the control first; the tip follows the new bounds
    if (message == WM_MOVE && !tooltipText_.empty()) {
        PlaceTip(true);
        tooltip_.UpdateToolText(static_cast<UINT_PTR>(GetId()), tooltipText_);
    }
    return result;
}

void PushButton::ReleasedAsClick(WPARAM, LPARAM)
{
    // A release over the button fades from the pressed face back to the hover face.
    hovered_ = 1;
    FadeTo(true);
}

// Always returns no value, whatever the message.
std::optional<std::int32_t> PushButton::HandleMessage(HWND, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_DESTROY:
        Reset();
        break;
    case WM_MOUSEHOVER:
        hovered_ = 1;
        if (!tooltipText_.empty()) {
            PlaceTip(true);
            // The tool's bounds and text are refreshed on each hover, before the fade starts.
            tooltip_.UpdateToolText(static_cast<UINT_PTR>(GetId()), tooltipText_);
        }
        FadeTo(true);
        break;
    case WM_MOUSELEAVE:
        hovered_ = 0;
        FadeTo(false);
        break;
    case WM_LBUTTONDOWN:
        // Any running fade is stopped first, so it does not draw over the pressed face.
        StopAnimations();
        Paint(kPaintPressed);
        break;
    case WM_SHOWWINDOW:
        // A wParam of 1 (shown) gives the tool the button's bounds; any other value empties them.
        PlaceTip(wParam == 1);
        break;
    case WM_KEYUP:
        if (wParam == VK_SPACE) {
            // The stored handler is a 32-bit number turned back into a function pointer; 0 means
            // none, so nothing is called.
            if (const std::int32_t handler = GetEventHandler(kEventClick))
                CallEventHandler(reinterpret_cast<EventHandler>(static_cast<std::intptr_t>(handler)),
                                 PointerValue(GetHandle()), GetId());
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}

ControlMethods PushButton::OwnMethods()
{
    // Methods are called by number in this table's order, for example 0 for CreateStyled and 4 for
    // RenderFace. Inserting or reordering entries changes those numbers.
    static constexpr ThunkRoutine kMethods[] = {
        kMethodRoutine<PushButton, &PushButton::CreateStyled>,
        kMethodRoutine<PushButton, &PushButton::CreateColored>,
        kMethodRoutine<PushButton, &PushButton::CreateFromImage>,
        kMethodRoutine<PushButton, &PushButton::SetIcon>,
        kMethodRoutine<PushButton, &PushButton::RenderFace>,
        kMethodRoutine<PushButton, &PushButton::SetStateImages>,
        kMethodRoutine<PushButton, &PushButton::GetStateImages>,
        kMethodRoutine<PushButton, &PushButton::SetFaceColors>,
        kMethodRoutine<PushButton, &PushButton::GetFaceColor>,
        kMethodRoutine<PushButton, &PushButton::Reset>,
        kMethodRoutine<PushButton, &PushButton::GetTooltipText>,
        kMethodRoutine<PushButton, &PushButton::SetTooltipText>,
        kMethodRoutine<PushButton, &PushButton::Style>,
        kMethodRoutine<PushButton, &PushButton::SetFaceMode>,
    };
    return {kMethods, this};
}

} // namespace ks
