// The edit box's image: background, frame, selection fill, the visible lines with their selected
// characters, and the icon. The caret is drawn over a copy of this image (TextEditBoxCaret.cpp).
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "gui/control/ControlPaint.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/PathShapes.h"
#include "gui/draw/TextMeasure.h"
#include "gui/edit/LineRendering.h"
#include "gui/edit/TextEditBox.h"
#include "gui/foundation/FocusFrame.h"

namespace ks {

using namespace Gdiplus::DllExports;

namespace {

// The font in pixel units the lines are drawn with; none for a glowing font, whose lines the
// glow routine draws.
GpFontOwner LineFont(const FontSpec& font)
{
    // For a glowing font the owner is empty; DrawLineWith checks the pointer and takes the glow
    // path instead.
    return GpFontOwner(font.glow == 0 ? CreateGdipFont(font.face, static_cast<float>(font.size), font.style, 2) : nullptr);
}

Gdiplus::ARGB Argb(std::uint32_t colour, std::uint32_t alpha)
{
    // The colour's low byte goes to the red position and its third byte to blue; e.g. colour
    // 0x0000FF with alpha 255 gives 0xFFFF0000.
    return ((alpha & 0xFF) << 24) | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

// The corner radius of the control's configured skin; 0 without one.
std::int32_t SkinCornerRadius(const Component& control)
{
    const std::shared_ptr<StateSkin>& skin = control.GetSkin();
    // A radius is used only when skin mode is on, a skin is set and that skin's own mode is
    // nonzero.
    return control.GetSkinMode() != 0 && skin && skin->GetMode() != 0 ? skin->GetCornerRadius() : 0;
}

} // namespace

void TextEditBox::ClipToTextArea(GpGraphics* h, const RECT& area, Gdiplus::CombineMode mode) const
{
    const int width = area.right - area.left, height = area.bottom - area.top;
    // Inside a rounded skin the text keeps out of the corners: its area is rounded one pixel less
    // than the skin, and cut at the left only while the vertical bar's room at the right is kept.
    const std::int32_t radius = SkinCornerRadius(*this);
    // With a radius below 1, or when no path can be made, the text area is clipped as a plain
    // rectangle.
    const GpPathOwner path = radius >= 1 ? OwnedPath() : GpPathOwner();
    if (!path) {
        GdipSetClipRectI(h, area.left, area.top, width, height, mode);
        return;
    }
    if (verticalBarEnabled_ != 0)
        AddOpenFramePath(path.Get(), area.left, area.top, width, height, radius - 1);
    else
        AddRoundRectPath(path.Get(), static_cast<float>(area.left), static_cast<float>(area.top),
                         static_cast<float>(width), static_cast<float>(height), static_cast<float>(radius - 1));
    // The mode lets a band paint intersect this clip with the band's clip instead of replacing it.
    GdipSetClipPath(h, path.Get(), mode);
}

void TextEditBox::Paint(std::int32_t code, std::int32_t, std::int32_t)
{
    bool captured = false;
    {
        // The block limits the ControlPaint's life, so it has ended before the back buffer is
        // copied below.
        ControlPaint paint(*this, code);
        if (!paint.Ready()) {
            // Forgetting the painted state means RepaintChangedLines has nothing stale to compare
            // against.
            paintedView_.Forget();
            return;
        }
        captured = paint.Capturing();
        // A capturing paint gets no DC, so the cached background bitmap and the icon, which both
        // need one, are skipped.
        DrawImage(paint.Canvas(), captured ? nullptr : paint.Dc(), paint.Width(), paint.Height(), nullptr);
        paint.Finish();
    }
    // A captured image leaves cleanImage_ and paintedView_ as they were.
    if (captured) return;
    const HDC paintDc = GetBackBufferDc(false);
    if (paintDc) {
        // The caret is drawn over a copy of this image at every blink.
        cleanImage_.Reset(CreateControlMemoryDc());
        // The clean copy is rebuilt on each full paint from the back buffer.
        if (cleanImage_) BitBlt(cleanImage_.Get(), 0, 0, ControlWidth(), ControlHeight(), paintDc, 0, 0, SRCCOPY);
    }
    // The state is remembered only when a clean copy exists to match it.
    if (paintDc && cleanImage_)
        paintedView_.Remember(ViewState());
    else
        paintedView_.Forget();
}

// Returns false whenever the caller has to do a whole Paint; returns true once the changed band is
// redrawn, or when nothing needed drawing.
bool TextEditBox::RepaintChangedLines()
{
    // Whatever else draws on the image (a draw hook, a focus frame, a snapshot being taken) is
    // drawn by a whole paint only.
    if (!cleanImage_ || SnapshotBytes() == std::vector<std::uint8_t>{0x01}) return false;
    EditViewState now = ViewState();
    if (now.look.drawHook || now.look.focusFrame) return false;
    // When the comparison yields no band, the change is left to a whole paint.
    const std::optional<RECT> band = paintedView_.ChangedBand(now);
    if (!band) return false;
    // A band with no height draws nothing, but the new state is still remembered and true
    // returned.
    if (band->bottom > band->top) {
        const HDC dc = KeepBackBufferClearing(*band);
        if (!dc) return false;
        Graphics g;
        if (g.CreateFromHdc(dc, nullptr, GetId(), GetHandle()) != 1) return false;
        // Passing the band makes DrawImage clip every step to it.
        DrawImage(g, dc, ControlWidth(), ControlHeight(), &*band);
        g.Release();
        // The redrawn band goes into the clean copy as well, so the next caret blink restores the
        // new pixels.
        BitBlt(cleanImage_.Get(), band->left, band->top, band->right - band->left, band->bottom - band->top, dc,
               band->left, band->top, SRCCOPY);
    }
    // Remembered only after drawing, so the next comparison starts from what is on screen.
    paintedView_.Remember(std::move(now));
    return true;
}

EditViewState TextEditBox::ViewState()
{
    EditViewState state;
    EditLookKey& look = state.look;
    look.width = ControlWidth();
    look.height = ControlHeight();
    const RECT& area = model_.TextRect();
    look.areaLeft = area.left;
    look.areaTop = area.top;
    look.areaRight = area.right;
    look.areaBottom = area.bottom;
    look.scrollX = model_.ScrollX();
    look.scrollY = model_.ScrollY();
    look.backColor = BackColor();
    // GetForeColor serves as the background's alpha here, just as DrawBackground uses it.
    look.backAlpha = GetForeColor();
    look.borderWidth = borderWidth_;
    look.borderColor = borderColor_;
    look.selectionColor = selectionColor_;
    look.selectionAlpha = selectionAlpha_;
    look.selectedTextColor = selectedTextColor_;
    look.selectedTextAlpha = selectedTextAlpha_;
    look.disabledTextColor = disabledTextColor_;
    look.disabledTextAlpha = disabledTextAlpha_;
    look.font = BoxFont();
    look.disabled = ControlDisabled() != 0;
    look.focused = IsFocusedControlSelf() != 0;
    look.mouseOver = mouseOver_;
    look.frameSkin = FrameSkin();
    look.icon = iconImage_.GetDc();
    look.iconWidth = iconImage_.GetWidth();
    look.iconHeight = iconImage_.GetHeight();
    look.drawHook = reinterpret_cast<const void*>(DrawHookProcedure());
    look.focusFrame = HasFocusFrame(GetWindowIndex(), GetId()) != 0;
    ForEachVisibleLine([&](int p, int l) {
        const RECT r = model_.LineRect(p, l);
        const EditParagraph& paragraph = model_.Paragraph(p);
        const EditLine& line = paragraph.Line(l);
        // The defaults are no drawn text (x 0, empty text) and selection fractions of -1.
        EditLineKey key{r.left, r.top, r.right, r.bottom, 0, std::wstring(), -1, -1};
        // 1..0 is an empty range; the key gets text only if DrawnChars widens it.
        int first = 1, last = 0;
        DrawnChars(p, l, look.font, first, last);
        if (first <= last) {
            key.firstX = model_.CharX(p, l, first, false);
            // firstChar is the line's 1-based start in the paragraph and first is 1-based in the
            // line: a line starting at character 11 with first 3 starts at offset 10 + 2 = 12.
            key.text.assign(paragraph.text, static_cast<std::size_t>(line.firstChar - 1 + first - 1),
                            static_cast<std::size_t>(last - first + 1));
        }
        // The fractions are stored so that a selection change on a line changes that line's key.
        key.selectedFrom = model_.SelectionStartFraction(selection_, p, l);
        key.selectedTo = model_.SelectionEndFraction(selection_, p, l);
        state.lines.push_back(std::move(key));
    });
    state.selection = model_.SelectionRects(selection_, borderWidth_ >= 1);
    return state;
}

template <typename Visit>
void TextEditBox::ForEachVisibleLine(Visit visit)
{
    // Nothing is visited without a valid visible range, without paragraphs, or when the first
    // visible paragraph is below 1.
    if (!model_.VisibleRangeValid() || model_.ParagraphCount() < 1 || model_.FirstVisible().paragraph < 1) return;
    for (int p = model_.FirstVisible().paragraph; p <= model_.LastVisible().paragraph; ++p) {
        const int lines = model_.Paragraph(p).LineCount();
        int first = 1, last = lines;
        // Only the first visible paragraph is cut at its start and only the last at its end;
        // paragraphs between are visited whole.
        if (p == model_.FirstVisible().paragraph)
            first = model_.FirstVisible().line;
        else if (p == model_.LastVisible().paragraph)
            last = model_.LastVisible().line;
        // visit receives 1-based paragraph and line numbers.
        for (int l = first; l <= last; ++l) visit(p, l);
    }
}

void TextEditBox::DrawImage(Graphics& g, HDC dc, int width, int height, const RECT* band)
{
    GpGraphics* h = g.GetHandle();
    // The band clip replaces any earlier clip; the text-area clip below then intersects with it.
    if (band)
        GdipSetClipRectI(h, band->left, band->top, band->right - band->left, band->bottom - band->top,
                         Gdiplus::CombineModeReplace);
    GdipSetTextRenderingHint(h, Gdiplus::TextRenderingHintAntiAliasGridFit);
    GdipSetSmoothingMode(h, Gdiplus::SmoothingModeHighQuality);

    // The background and frame are drawn before the text-area clip, so they cover the whole
    // control.
    DrawBackground(g, dc, width, height, band);
    const RECT& area = model_.TextRect();
    ClipToTextArea(h, area, band ? Gdiplus::CombineModeIntersect : Gdiplus::CombineModeReplace);
    Gdiplus::GpRegion* made = nullptr;
    // GetSelectionRegion answers 1 when it made a region; the owner frees the region either way.
    const bool selected = GetSelectionRegion(&made, nullptr) == 1;
    const GpRegionOwner region(made);
    if (selected && region) {
        // High-quality pixel offset applies to the selection fill alone and is reset before the
        // lines are drawn.
        GdipSetPixelOffsetMode(h, Gdiplus::PixelOffsetModeHighQuality);
        Gdiplus::GpSolidFill* solid = nullptr;
        GdipCreateSolidFill(Argb(static_cast<std::uint32_t>(selectionColor_), static_cast<std::uint32_t>(selectionAlpha_)),
                            &solid);
        const GpBrushOwner fill(solid);
        if (fill) g.FillRegion(fill.Get(), region.Get());
        GdipSetPixelOffsetMode(h, Gdiplus::PixelOffsetModeDefault);
    }
    if (model_.VisibleRangeValid() && model_.ParagraphCount() > 0 && model_.FirstVisible().paragraph > 0) {
        const FontSpec font = BoxFont();
        // one font object for every line of this paint
        const GpFontOwner lineFont = LineFont(font);
        ForEachVisibleLine([&](int p, int l) {
            if (band) {
                // a line's glyphs reach up to half its height beyond it: a neighbour of the band
                // is drawn too
                const RECT r = model_.LineRect(p, l);
                const int reach = (r.bottom - r.top + 1) / 2;
                if (r.bottom + reach < band->top || r.top - reach > band->bottom) return;
            }
            DrawLineWith(p, l, g, font, lineFont.Get());
        });
    }
    // Ends the text-area clip; the icon below is drawn through GDI on the DC.
    GdipResetClip(h);
    const std::int32_t iconWidth = iconImage_.GetWidth();
    if (iconWidth > 0 && iconImage_.GetDc() && dc) {
        const int areaHeight = area.bottom - area.top;
        int w = iconWidth, ih = iconImage_.GetHeight();
        // An icon taller than the text area is drawn as a square of the area's height: 48×24 in a
        // 20-pixel area becomes 20×20.
        if (ih > areaHeight) w = ih = areaHeight;
        // Centred vertically: area top 5, height 20, icon 16 gives y = 5 + 2 = 7.
        const int y = area.top + (areaHeight - ih) / 2;
        // The GDI clip to the band is removed again once the icon is drawn.
        if (band) IntersectClipRect(dc, band->left, band->top, band->right, band->bottom);
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        // Placed one pixel inside the border; the whole icon is scaled to w×ih and blended by its
        // per-pixel alpha at full constant alpha.
        AlphaBlend(dc, borderWidth_ + 1, y, w, ih, iconImage_.GetDc(), 0, 0, iconImage_.GetWidth(),
                   iconImage_.GetHeight(), blend);
        if (band) SelectClipRgn(dc, nullptr);
    }
}

void TextEditBox::DrawBackground(Graphics& g, HDC dc, int width, int height, const RECT* band)
{
    // With a DC, the cached background bitmap is copied, and for a band only the band's rectangle.
    if (const HDC image = dc ? BackgroundImage(width, height) : nullptr) {
        const RECT r = band ? *band : RECT{0, 0, width, height};
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, image, r.left, r.top, SRCCOPY);
        return;
    }
    // for a band, the fill covers it with a margin wide enough that every pixel of the band is
    // covered as the whole fill covers it (the clip keeps the rest)
    RECT fill{0, 0, width, height};
    if (band) {
        // A band from (10,20) to (30,40) gets a fill from (8,18) to (32,42), clamped to the
        // control.
        constexpr int kMargin = 2;
        fill = RECT{std::max<int>(0, band->left - kMargin), std::max<int>(0, band->top - kMargin),
                    std::min<int>(width, band->right + kMargin), std::min<int>(height, band->bottom + kMargin)};
    }
    Gdiplus::GpSolidFill* solid = nullptr;
    GdipCreateSolidFill(Argb(static_cast<std::uint32_t>(BackColor()), static_cast<std::uint32_t>(GetForeColor())), &solid);
    const GpBrushOwner brush(solid);
    if (brush)
        g.FillRectangle(brush.Get(), static_cast<float>(fill.left), static_cast<float>(fill.top),
                        static_cast<float>(fill.right - fill.left), static_cast<float>(fill.bottom - fill.top));
    // The frame is drawn after the fill, in band paints too, where the band clip keeps it to the
    // band.
    DrawFrame(g, width, height);
}

HDC TextEditBox::BackgroundImage(int width, int height)
{
    // a draw hook sees every primitive; a skin's images may change under the same skin
    if (DrawHookProcedure() || FrameSkin()) return nullptr;
    const EditBackgroundKey key{width,  height,       BackColor(),        GetForeColor(),
                                borderWidth_, borderColor_, selectedTextColor_, selectedTextAlpha_};
    if (backgroundImage_ && backgroundKey_ == key) return backgroundImage_.Get();
    backgroundImage_.Reset(CreateControlMemoryDc());
    if (!backgroundImage_) return nullptr;
    Graphics g;
    // CreateFromHdc answers 1 on success; on failure the DC is dropped so the caller falls back to
    // drawing directly.
    if (g.CreateFromHdc(backgroundImage_.Get()) != 1) {
        backgroundImage_.Reset();
        return nullptr;
    }
    GdipSetTextRenderingHint(g.GetHandle(), Gdiplus::TextRenderingHintAntiAliasGridFit);
    GdipSetSmoothingMode(g.GetHandle(), Gdiplus::SmoothingModeHighQuality);
    // Drawing with no DC keeps DrawBackground from asking for this cache again; it fills and
    // frames the bitmap itself.
    DrawBackground(g, nullptr, width, height, nullptr);
    g.Release();
    // Pending GDI work is flushed so later copies read finished pixels.
    GdiFlush();
    // The key is stored only after a complete draw, so a failed build is retried next time.
    backgroundKey_ = key;
    return backgroundImage_.Get();
}

StateSkin* TextEditBox::FrameSkin()
{
    // Unlike SkinCornerRadius, the frame skin also requires a border width above 0.
    return borderWidth_ > 0 && GetSkinMode() != 0 && GetSkin() && GetSkin()->GetMode() != 0 ? GetSkin().get() : nullptr;
}

void TextEditBox::DrawFrame(Graphics& g, int width, int height)
{
    GpGraphics* h = g.GetHandle();
    if (StateSkin* frameSkin = FrameSkin()) {
        // the skin's state follows the box: disabled, focused, under the pointer, plain
        frameSkin->SetRect(0, 0, width, height);
        // Disabled wins over focused, focused over pointer-over.
        if (ControlDisabled() != 0)
            frameSkin->DrawState3(g);
        else if (IsFocusedControlSelf())
            frameSkin->DrawState2(g);
        else if (mouseOver_)
            frameSkin->DrawState1(g);
        else
            frameSkin->DrawState0(g);
    } else if (borderWidth_ > 0) {
        Gdiplus::GpPen* made = nullptr;
        // GDI+ outlines cover one pixel more than the given size, hence width - 1 and height - 1;
        // the outer line uses the border colour at alpha 200.
        GdipCreatePen1(Argb(static_cast<std::uint32_t>(borderColor_), 200), 1.0f, Gdiplus::UnitWorld, &made);
        const GpPenOwner pen(made);
        if (pen) {
            GdipDrawRectangleI(h, pen.Get(), 0, 0, width - 1, height - 1);
            // The same pen, recoloured, draws a second line one pixel inside the first.
            GdipSetPenColor(pen.Get(), Argb(static_cast<std::uint32_t>(selectedTextColor_),
                                            static_cast<std::uint32_t>(selectedTextAlpha_)));
            GdipDrawRectangleI(h, pen.Get(), 1, 1, width - 3, height - 3);
        }
    }
}

void TextEditBox::DrawnChars(int p, int l, const FontSpec& font, int& first, int& last) const
{
    // A glyph may reach past its cell, and a glow spreads its blur about four radii further:
    // characters that close to the text area are drawn too, so that its pixels are the same as
    // when the whole line is drawn.
    const RECT& area = model_.TextRect();
    // A negative glow radius counts as 0; radius 3 reaches 4·3 + 2 = 14 pixels, and no glow
    // reaches 0.
    const int reach = font.glow != 0 ? 4 * std::max(font.glowRadius, 0) + 2 : 0;
    // Callers pass the empty range 1..0 and draw only when first <= last afterwards.
    model_.CharsReaching(p, l, area.left - reach, area.right + reach, first, last);
}

void TextEditBox::DrawParagraph(int p, Graphics& graphics, const std::optional<FontSpec>& font)
{
    if (!model_.ValidParagraph(p)) return;
    // the visible range cuts the first and the last visible paragraph; any other is drawn whole
    int first = 1, last = model_.Paragraph(p).LineCount();
    // First is kept at least 1 and last at most the paragraph's line count.
    if (p == model_.FirstVisible().paragraph)
        first = std::max(model_.FirstVisible().line, 1);
    else if (p == model_.LastVisible().paragraph)
        last = std::min(model_.LastVisible().line, last);
    const FontSpec used = font ? *font : BoxFont();
    // One font object serves every line of the paragraph.
    const GpFontOwner lineFont = LineFont(used);
    for (int l = first; l <= last; ++l) DrawLineWith(p, l, graphics, used, lineFont.Get());
}

void TextEditBox::DrawLine(int p, int l, Graphics& graphics, const std::optional<FontSpec>& font)
{
    if (!model_.ValidLine(p, l)) return;
    const FontSpec used = font ? *font : BoxFont();
    // The temporary font owner lives until the end of the full expression, so it stays valid
    // throughout DrawLineWith.
    DrawLineWith(p, l, graphics, used, LineFont(used).Get());
}

void TextEditBox::DrawLineWith(int p, int l, Graphics& g, const FontSpec& font, GpFont* lineFont)
{
    if (!model_.ValidLine(p, l)) return;
    const RECT r = model_.LineRect(p, l);
    const RECT& area = model_.TextRect();
    // A line wholly outside the text area is skipped before any draw context is set.
    if (r.top > area.bottom || r.left > area.right || r.right < area.left || r.bottom < area.top) return;
    // The context names this paragraph and line while it is drawn and is cleared at the end.
    SetDrawContext(p, l, 0, 0, std::string("段索引|行索引"));
    const EditParagraph& paragraph = model_.Paragraph(p);
    const EditLine& line = paragraph.Line(l);
    int first = 1, last = 0;
    DrawnChars(p, l, font, first, last);
    if (first <= last) {
        std::vector<GlyphPoint> points;
        model_.LineCharPositions(p, l, points, first, last);
        std::vector<Gdiplus::PointF> origins;
        origins.reserve(points.size());
        for (const GlyphPoint& point : points) origins.emplace_back(point.x, point.y);
        // The same 1-based arithmetic as in ViewState gives the first drawn character.
        const wchar_t* chars = paragraph.text.data() + line.firstChar - 1 + (first - 1);
        const int count = last - first + 1;
        // Every drawn character is counted, on the glow path and the plain path alike.
        EditWorkDone().glyphsDrawn += static_cast<std::uint64_t>(count);
        ApplyFaceRenderingHints(g, font);
        // Glowing text is drawn by the glow routine, with no selection colouring.
        if (font.glow != 0) {
            DrawGlowDriverString(g, std::wstring_view(chars, static_cast<std::size_t>(count)), ControlWidth(), ControlHeight(),
                                 origins, font.colour, font.glowColour, font.glowRadius, font.face, font.style,
                                 static_cast<float>(font.size));
        } else {
            const float s = model_.SelectionStartFraction(selection_, p, l);
            const float e = model_.SelectionEndFraction(selection_, p, l);
            GpBrushOwner brush;
            // Both fractions at or above zero, with a small tolerance for rounding, mean the line
            // is partly selected.
            if (s >= -1e-7f && e >= -1e-7f) {
                Gdiplus::GpLineGradient* gradient = nullptr;
                // The gradient spans the line horizontally, so s and e are fractions of its width.
                const Gdiplus::PointF from(static_cast<float>(r.left - 1), static_cast<float>(r.top));
                const Gdiplus::PointF to(static_cast<float>(r.right), static_cast<float>(r.top));
                const Gdiplus::ARGB text = Argb(font.colour, 254);
                const Gdiplus::ARGB selected =
                    Argb(static_cast<std::uint32_t>(selectedTextColor_), static_cast<std::uint32_t>(selectedTextAlpha_));
                GdipCreateLineBrush(&from, &to, text, text, Gdiplus::WrapModeTile, &gradient);
                if (gradient) {
                    const Gdiplus::ARGB colours[6] = {text, text, selected, selected, text, text};
                    // Repeated positions make hard steps: s = 0.25, e = 0.5 colours the first
                    // quarter as text, then selected up to half, then text again.
                    const float positions[6] = {0, s, s, e, e, 1};
                    GdipSetLinePresetBlend(gradient, colours, positions, 6);
                }
                brush.Reset(gradient);
            } else {
                // The disabled colour is used only on lines without selected text.
                const bool disabled = ControlDisabled() != 0;
                const Gdiplus::ARGB colour = disabled ? Argb(static_cast<std::uint32_t>(disabledTextColor_),
                                                             static_cast<std::uint32_t>(disabledTextAlpha_))
                                                      : Argb(font.colour, 254);
                Gdiplus::GpSolidFill* solid = nullptr;
                GdipCreateSolidFill(colour, &solid);
                brush.Reset(solid);
            }
            if (lineFont && brush) {
                // count UTF-16 units followed by two zero bytes.
                std::vector<std::uint8_t> wide(static_cast<std::size_t>(count) * 2 + 2, 0);
                std::memcpy(wide.data(), chars, static_cast<std::size_t>(count) * 2);
                // The values are characters, looked up through the font's character map.
                g.DrawDriverStringAlt(wide, lineFont, brush.Get(), origins, Gdiplus::DriverStringOptionsCmapLookup);
            }
        }
    }
    // Clears the draw context set above.
    SetDrawContext(0, 0, 0, 0, std::string());
}

} // namespace ks
