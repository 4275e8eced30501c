// A skinned window's background layer: frame shape, colour, background image in its placement
// or as a nine-grid skin, the transparent outside of a layered frame, the window skin, the image
// layers and the frame lines; and the image layers' list.
#include <algorithm>

#include "gui/control/WindowComposer.h"
#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/ColorConvert.h"
#include "gui/draw/DcBlit.h"
#include "gui/draw/MemoryDc.h"
#include "gui/draw/PathShapes.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/Image.h"
#include "gui/draw/StateSkinDraw.h"
#include "gui/window/SkinWindow.h"

namespace ks {

using namespace Gdiplus::DllExports;

namespace {

// A new empty path (alternate fill).
struct Path {
    // owner must stay declared before p: members initialise in declaration order, so p reads a
    // path that already exists.
    GpPathOwner owner = NewPath();
    Gdiplus::GpPath* p = owner.Get();

    static GpPathOwner NewPath()
    {
        Gdiplus::GpPath* made = nullptr;
        // If creation fails, made stays null and the owner holds null.
        GdipCreatePath(Gdiplus::FillModeAlternate, &made);
        return GpPathOwner(made);
    }
};

// Strokes with a one-unit pen that the owner disposes of when the function returns.
void StrokePath(Graphics& g, Gdiplus::GpPath* path, std::uint32_t argb)
{
    Gdiplus::GpPen* made = nullptr;
    GdipCreatePen1(argb, 1.0f, Gdiplus::UnitWorld, &made);
    const GpPenOwner pen(made);
    g.DrawPath(pen.Get(), path);
}

// One frame line: a rounded rectangle of corner size 8 (or 7) or a plain rectangle.
void FrameLine(Graphics& g, bool rounded, float x, float y, float w, float h, std::int32_t corner,
               std::initializer_list<std::uint32_t> colours)
{
    Path path;
    if (rounded)
        AddRoundRectPathI(path.p, x, y, w, h, corner);
    else
        GdipAddPathRectangle(path.p, x, y, w, h);
    // Each colour strokes the same outline in list order, so the last colour ends up on top.
    for (std::uint32_t c : colours) StrokePath(g, path.p, c);
}

} // namespace

// Paints the background DC in layers. The frame shape is filled with the colour, then the image,
// nine-grid skin or layered blend is drawn, then the image layers (opaque windows only here), and
// the frame lines last, on top.
void SkinWindow::SkinWindowPaintBackgroundLayers(Graphics& g)
{
    HDC bg = backgroundDc_.Get();
    if (!bg) return;
    const SIZE size = PaintSize();
    const int r = size.cx, b = size.cy;
    GpGraphics* handle = g.GetHandle();
    // Both the GDI and the GDI+ clip are cleared so that no clip left from an earlier paint limits
    // this one.
    SelectClipRgn(bg, nullptr);
    GdipResetClip(handle);
    const std::int32_t mode = GetSkin() ? GetSkinMode() : 0;
    const bool isLayered = composition_.Layered();

    // The frame shape; it also clips what follows.
    Path P;
    AddFrameShape(g, P.p, r, b);
    FillBackgroundColour(g, P.p);

    // The image.
    const bool hasImage = !background_.ImageBytes().empty();
    Image image;
    int W = 0, H = 0;
    if (hasImage) {
        // A nine-grid image is not decoded here; its skin is just sized to the whole canvas.
        if (!background_.NineGrid()) {
            // A failed load leaves W and H at 0.
            if (image.LoadFromBytes(background_.ImageBytes()) == Gdiplus::Ok) {
                UINT iw = 0, ih = 0;
                GdipGetImageWidth(image.GetHandle(), &iw);
                GdipGetImageHeight(image.GetHandle(), &ih);
                W = static_cast<int>(iw);
                H = static_cast<int>(ih);
            }
        } else {
            background_.Skin().SetRect(0, 0, r, b);
        }
    }
    // Only a skinned layered window insets the image by the border width.
    const int i = mode != 0 && isLayered ? border_.Width() : 0;

    // A layered window with alpha 0 falls through to the opaque drawing when it has an image.
    // SIZE{-1, -1} tells the blend that there is no image.
    if (isLayered && background_.Alpha() > 0)
        BlendLayeredBackground(g, P.p, SIZE{r, b}, i, hasImage ? SIZE{W, H} : SIZE{-1, -1});
    else if (hasImage)
        DrawOpaqueImage(g, P.p, image, SIZE{r, b}, i);
    // The image layers of an opaque window go onto the background itself.
    image.Dispose();
    GdipResetClip(handle);
    // A layered window already drew its layers inside BlendLayeredBackground.
    if (!isLayered) DrawImageLayers(bg, r, b);

    DrawFrameLines(g, r, b);
}

// Builds the frame outline into path. A skinned window gets a rounded rectangle inset by the skin
// border, or a full rectangle when opaque, and is clipped to it. A bordered layered window gets a
// rectangle pulled in by the border rules. Every other window gets the whole canvas.
void SkinWindow::AddFrameShape(Graphics& g, Gdiplus::GpPath* path, int r, int b)
{
    GpGraphics* handle = g.GetHandle();
    StateSkin* windowSkin = GetSkin().get();
    const std::int32_t mode = windowSkin ? GetSkinMode() : 0;
    const bool isLayered = composition_.Layered();
    if (mode != 0) {
        windowSkin->SetRect(0, 0, r, b);
        const int c = windowSkin->GetCornerRadius(), w = windowSkin->GetBorderWidth();
        // Maximized, the rounded shape starts at -1 and spans r+1, pushing the rounded edge just
        // past the visible area.
        if (isLayered && show_.Maximized())
            AddRoundRectPathI(path, -1, -1, static_cast<float>(r + 1), static_cast<float>(b + 1), c);
        else if (isLayered)
            AddRoundRectPathI(path, static_cast<float>(w - 1), static_cast<float>(w - 1), static_cast<float>(r - 2 * w + 1),
                              static_cast<float>(b - 2 * w + 1), c);
        else
            GdipAddPathRectangle(path, 0, 0, static_cast<float>(r), static_cast<float>(b));
        // Only the skinned case clips later drawing to the frame.
        GdipSetClipPath(handle, path, Gdiplus::CombineModeReplace);
    } else if (!border_.Enabled() || !isLayered) {
        GdipAddPathRectangle(path, 0, 0, static_cast<float>(r), static_cast<float>(b));
    } else {
        // Not flush and not maximized, with r=300: x=1 and w=297. Maximized, the trailing margin
        // shrinks from 2 to 1.
        const int k = show_.Maximized() ? 1 : 2;
        const float x = border_.Flush() ? 0.0f : 1.0f;
        const float w = border_.Flush() ? static_cast<float>(r - 1) : static_cast<float>(r - 1 - k);
        const float h = border_.Flush() ? static_cast<float>(b - 1) : static_cast<float>(b - 1 - k);
        if (border_.Rounded())
            AddRoundRectPath(path, x, x, w, h, 8.0f);
        else
            GdipAddPathRectangle(path, x, x, w, h);
    }
}

void SkinWindow::FillBackgroundColour(Graphics& g, Gdiplus::GpPath* path)
{
    const bool isLayered = composition_.Layered();
    // A negative colour means no fill, leaving the background as it was.
    if (background_.Color() >= 0) {
        Gdiplus::GpSolidFill* made = nullptr;
        // The background alpha is honoured only for layered or hosted windows; other windows fill
        // fully opaque.
        const std::int32_t alpha = isLayered || hosting_.Hosted() ? background_.Alpha() : 255;
        GdipCreateSolidFill(ColorToArgb(static_cast<std::uint32_t>(background_.Color()), static_cast<std::uint8_t>(alpha)),
                            &made);
        const GpBrushOwner brush(made);
        g.FillPath(brush.Get(), path);
    }
}

// For a layered window, blends the image onto the background DC at the background alpha. It then
// makes everything outside the frame fully transparent, draws the window skin and image layers
// onto a copy, and blends that copy back at the same alpha.
void SkinWindow::BlendLayeredBackground(Graphics& g, Gdiplus::GpPath* frame, SIZE canvas, int i, SIZE imageSize)
{
    HDC bg = backgroundDc_.Get();
    GpGraphics* handle = g.GetHandle();
    const int r = canvas.cx, b = canvas.cy;
    int W = imageSize.cx, H = imageSize.cy;
    // A negative width is the no-image marker from the caller.
    const bool hasImage = W >= 0;
    StateSkin* windowSkin = GetSkin().get();
    const std::int32_t mode = windowSkin ? GetSkinMode() : 0;
    // The image, blended with the background alpha.
    if (hasImage) {
        HDC source = backgroundImageDc_.Get();
        MemoryDcOwner made;
        // The nine-grid skin is rendered, clipped to the frame, into a temporary DC, which then
        // stands in as a canvas-sized source.
        if (background_.NineGrid()) {
            made.Reset(CreateMemoryDcForRect(RECT{0, 0, r, b}));
            Graphics sg;
            sg.CreateFromHdc(made.Get());
            GdipSetClipPath(sg.GetHandle(), frame, Gdiplus::CombineModeReplace);
            background_.Skin().DrawState0(sg);
            sg.Release();
            source = made.Get();
            W = r;
            H = b;
            // This writes placement 0 into background_ itself, so it stays 0 after this paint.
            background_.SetPlacement(0);
        }
        const std::uint8_t a = static_cast<std::uint8_t>(background_.Alpha());
        // Placement 3 stretches the image into the inset rectangle, 1 puts it at the top right,
        // and 2 centres it, so r=400 and W=100 give x=150. Any other placement puts it at the
        // inset top-left.
        switch (background_.Placement()) {
        case 3: BlendDcConstantAlpha(bg, i, i, r - 2 * i, b - 2 * i, source, 0, 0, W, H, a); break;
        case 1: BlendDcConstantAlpha(bg, r - W - i, i, W, H, source, 0, 0, W, H, a); break;
        case 2: BlendDcConstantAlpha(bg, (r - W) / 2, (b - H) / 2, W, H, source, 0, 0, W, H, a); break;
        default: BlendDcConstantAlpha(bg, i, i, W, H, source, 0, 0, W, H, a); break;
        }
    }
    // Outside the frame everything is transparent.
    GdipResetClip(handle);
    // Clearing with the frame excluded sets every pixel outside the outline to ARGB 0.
    GdipSetClipPath(handle, frame, Gdiplus::CombineModeExclude);
    GdipGraphicsClear(handle, 0);
    GdipResetClip(handle);
    // The skin and the image layers go onto a copy that is blended back.
    const MemoryDcOwner snapshotOwner(CreateMemoryDcForRect(RECT{0, 0, r, b}));
    HDC snapshot = snapshotOwner.Get();
    BitBlt(snapshot, 0, 0, r, b, bg, 0, 0, SRCCOPY);
    // The window skin is left out while maximized.
    if (mode != 0 && !show_.Maximized()) {
        Graphics sg;
        sg.CreateFromHdc(snapshot);
        windowSkin->DrawState0(sg);
        sg.Release();
    }
    DrawImageLayers(snapshot, r, b);
    // The skin and layers therefore reach the background at the background alpha, not at full
    // strength.
    BlendDcConstantAlpha(bg, 0, 0, r, b, snapshot, 0, 0, r, b, static_cast<std::uint8_t>(background_.Alpha()));
}

// For an opaque window, draws the nine-grid skin clipped to the frame, a tiled texture for
// placement 4, or the stored image DC in its placement.
void SkinWindow::DrawOpaqueImage(Graphics& g, Gdiplus::GpPath* frame, Image& image, SIZE canvas, int i)
{
    HDC bg = backgroundDc_.Get();
    GpGraphics* handle = g.GetHandle();
    const int r = canvas.cx, b = canvas.cy;
    // An opaque window draws its image straight: the nine-grid skin, the tiled image or the image
    // in its placement.
    if (background_.NineGrid()) {
        GdipSetClipPath(handle, frame, Gdiplus::CombineModeReplace);
        background_.Skin().DrawState0(g);
    } else if (background_.Placement() == 4) {
        if (image.GetHandle()) {
            Gdiplus::GpTexture* texture = nullptr;
            GdipCreateTexture(image.GetHandle(), Gdiplus::WrapModeTile, &texture);
            const GpBrushOwner brush(texture);
            // Shifting the texture by i starts the tiling at the inset corner instead of the
            // canvas origin.
            GdipTranslateTextureTransform(texture, static_cast<float>(i), static_cast<float>(i),
                                          Gdiplus::MatrixOrderPrepend);
            g.FillRectangle(brush.Get(), static_cast<float>(i), static_cast<float>(i),
                            static_cast<float>(r - 2 * i), static_cast<float>(b - 2 * i));
        }
    } else if (HDC picture = backgroundImageDc_.Get()) {
        // The stored image size is used here, not the size of the image loaded for this paint.
        const int iw = background_.ImageWidth(), ih = background_.ImageHeight();
        const std::uint8_t a = static_cast<std::uint8_t>(background_.Alpha());
        switch (background_.Placement()) {
        case 3: AlphaBlendDc(bg, i, i, r - 2 * i, b - 2 * i, picture, 0, 0, iw, ih, a); break;
        case 2: AlphaBlendDc(bg, (r - iw) / 2, (b - ih) / 2, iw, ih, picture, 0, 0, iw, ih, a); break;
        case 1: AlphaBlendDc(bg, r - iw - i, i, iw, ih, picture, 0, 0, iw, ih, a); break;
        default: AlphaBlendDc(bg, i, i, iw, ih, picture, 0, 0, iw, ih, a); break;
        }
    }
}

void SkinWindow::DrawFrameLines(Graphics& g, int r, int b)
{
    if (!border_.Enabled()) return;
    GpGraphics* handle = g.GetHandle();
    const bool isLayered = composition_.Layered();
    // ColorToArgb merges the colour and alpha of each line.
    const std::uint32_t border = ColorToArgb(static_cast<std::uint32_t>(border_.Color()), static_cast<std::uint8_t>(border_.Alpha()));
    const std::uint32_t inner =
        ColorToArgb(static_cast<std::uint32_t>(border_.InnerColor()), static_cast<std::uint8_t>(border_.InnerAlpha()));
    const bool rounded = border_.Rounded();
    const auto fr = static_cast<float>(r), fb = static_cast<float>(b);
    // Layered windows draw the outer lines antialiased and the innermost line without smoothing.
    // Not flush, not maximized and r=300: the outer line is 299 wide at 0, the next 297 at 1, and
    // the inner 295 at 2.
    if (isLayered) {
        GdipSetSmoothingMode(handle, Gdiplus::SmoothingModeAntiAlias);
        GdipSetInterpolationMode(handle, Gdiplus::InterpolationModeHighQualityBicubic);
        const float m = show_.Maximized() ? 0.0f : 1.0f, k = show_.Maximized() ? 1.0f : 2.0f, k3 = show_.Maximized() ? 3.0f : 4.0f;
        if (!border_.Flush()) {
            if (rounded) FrameLine(g, true, 0, 0, fr - m, fb - m, 8, {border});
            else FrameLine(g, false, 0, 0, fr - 1, fb - 1, 0, {border});
        }
        if (border_.Flush()) FrameLine(g, rounded, 0, 0, fr - 1, fb - 1, 8, {inner, border});
        else FrameLine(g, rounded, 1, 1, fr - 1 - k, fb - 1 - k, 8, {inner, border});
        GdipSetSmoothingMode(handle, Gdiplus::SmoothingModeDefault);
        GdipSetInterpolationMode(handle, Gdiplus::InterpolationModeDefault);
        if (!border_.Flush()) {
            if (rounded) FrameLine(g, true, 2, 2, fr - 1 - k3, fb - 1 - k3, 8, {inner});
            else FrameLine(g, false, 2, 2, fr - 5, fb - 5, 0, {inner});
        }
    } else {
        // An opaque frame uses corner size 7 for the outer pair and 8 for the inner line.
        FrameLine(g, rounded, 0, 0, fr - 1, fb - 1, 7, {inner, border});
        if (!border_.Flush()) FrameLine(g, rounded, 1, 1, fr - 3, fb - 3, 8, {inner});
    }
}

// Kind 1 layers blend straight from their source DC, with the source size capped at the layer
// size. The other layers render their skin into a shared scratch DC at the layer position, and
// that same rectangle is then blended onto target at the layer's alpha.
void SkinWindow::DrawImageLayers(HDC target, int r, int b)
{
    if (background_.Layers().empty()) return;
    const MemoryDcOwner scratchOwner(CreateMemoryDcForRect(RECT{0, 0, r, b}));
    HDC scratch = scratchOwner.Get();
    Graphics sg;
    sg.CreateFromHdc(scratch);
    for (BackgroundLayerEntry& layer : background_.Layers()) {
        const std::uint8_t a = static_cast<std::uint8_t>(layer.alpha);
        if (layer.kind == 1) {
            AlphaBlendDc(target, layer.x, layer.y, layer.width, layer.height, layer.sourceDc, 0, 0,
                         std::min(layer.width, layer.sourceWidth), std::min(layer.height, layer.sourceHeight), a);
        } else if (layer.skin) {
            layer.skin->SetRect(layer.x, layer.y, layer.width, layer.height);
            layer.skin->DrawState0(sg);
            // The flush makes GDI+ finish the skin before GDI reads the scratch pixels.
            GdipFlush(sg.GetHandle(), Gdiplus::FlushIntentionSync);
            AlphaBlendDc(target, layer.x, layer.y, layer.width, layer.height, scratch, layer.x, layer.y, layer.width,
                         layer.height, a);
        }
    }
    sg.Release();
}

// Adds a nine-grid image layer. Omitted values default to position (0, 0), the window size and
// alpha 255. The return value is the new layer count, which is also the layer's 1-based number for
// ImageLayerBounds.
int SkinWindow::AddImageLayer(const ImageBytes& bytes, std::optional<std::int32_t> x, std::optional<std::int32_t> y,
                              std::optional<std::int32_t> w, std::optional<std::int32_t> h,
                              std::optional<std::int32_t> alpha, std::int32_t repaint)
{
    BackgroundLayerEntry layer;
    layer.kind = 0;
    layer.x = x.value_or(0);
    layer.y = y.value_or(0);
    layer.width = w.value_or(Width());
    layer.height = h.value_or(Height());
    layer.alpha = alpha.value_or(255);
    // With empty bytes, no images are given to the layer's skin.
    if (!bytes.empty()) layer.skin->SetImagesNineGrid(bytes);
    background_.Layers().push_back(std::move(layer));
    if (repaint != 0) SkinWindowOnPaint();
    return static_cast<int>(background_.Layers().size());
}

// Stores the source HDC itself, so that DC must remain valid as long as the layer is painted;
// otherwise this works like AddImageLayer.
int SkinWindow::AddDcLayer(HDC source, std::int32_t sourceWidth, std::int32_t sourceHeight,
                           std::optional<std::int32_t> x, std::optional<std::int32_t> y, std::optional<std::int32_t> w,
                           std::optional<std::int32_t> h, std::optional<std::int32_t> alpha, std::int32_t repaint)
{
    BackgroundLayerEntry layer;
    layer.kind = 1;
    layer.sourceDc = source;
    layer.sourceWidth = sourceWidth;
    layer.sourceHeight = sourceHeight;
    layer.x = x.value_or(0);
    layer.y = y.value_or(0);
    layer.width = w.value_or(Width());
    layer.height = h.value_or(Height());
    layer.alpha = alpha.value_or(255);
    background_.Layers().push_back(std::move(layer));
    if (repaint != 0) SkinWindowOnPaint();
    return static_cast<int>(background_.Layers().size());
}

int SkinWindow::ImageLayerBounds(std::optional<std::int32_t> number, std::optional<std::int32_t> x,
                                 std::optional<std::int32_t> y, std::optional<std::int32_t> w,
                                 std::optional<std::int32_t> h, std::optional<std::int32_t> repaint)
{
    // Layers are numbered from 1, and the number defaults to the first layer. Out-of-range numbers
    // return 0 without changes.
    const int n = number.value_or(1);
    if (n < 1 || n > static_cast<int>(background_.Layers().size())) return 0;
    BackgroundLayerEntry& layer = background_.Layers()[static_cast<std::size_t>(n - 1)];
    if (x) layer.x = *x;
    if (y) layer.y = *y;
    if (w) layer.width = *w;
    if (h) layer.height = *h;
    // Omitted coordinates keep their values; the repaint happens unless it is explicitly 0.
    if (repaint.value_or(1) != 0) SkinWindowOnPaint();
    return 1;
}

} // namespace ks
