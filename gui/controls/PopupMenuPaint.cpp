// Painting of the popup menu: the whole menu into a fresh back buffer when it is shown, single
// items into the kept back buffer when the hot item changes; each followed by the layered push.
#include "gui/controls/PopupMenu.h"

#include <shlwapi.h>

#include <memory>

#include "gui/draw/LastGdiplusStatus.h"
#include "gui/draw/MemoryDc.h"
#include "gui/draw/LayeredWindow.h"
#include "gui/foundation/SkinImages.h"
#include "util/WideText.h"

namespace ks {

namespace {

Gdiplus::Color Argb(COLORREF color, int alpha)
{
    return Gdiplus::Color(static_cast<BYTE>(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha), GetRValue(color),
                          GetGValue(color), GetBValue(color));
}

std::unique_ptr<Gdiplus::Bitmap> DecodePng(const std::uint8_t* data, std::size_t size)
{
    if (!data || size == 0) return nullptr;
    IStream* stream = SHCreateMemStream(data, static_cast<UINT>(size));
    if (!stream) return nullptr;
    std::unique_ptr<Gdiplus::Bitmap> decoded(Gdiplus::Bitmap::FromStream(stream));
    std::unique_ptr<Gdiplus::Bitmap> copy;
    if (decoded && decoded->GetLastStatus() == Gdiplus::Ok)
        copy.reset(decoded->Clone(0, 0, static_cast<INT>(decoded->GetWidth()), static_cast<INT>(decoded->GetHeight()),
                                  PixelFormat32bppARGB));
    decoded.reset();
    stream->Release();
    if (copy && copy->GetLastStatus() != Gdiplus::Ok) copy.reset();
    return copy;
}

std::unique_ptr<Gdiplus::Bitmap> SkinBitmap(int number)
{
    const CarriedImage* image = CarriedSkinImage(number);
    return image ? DecodePng(image->data, image->size) : nullptr;
}

// A GDI+ bitmap over the 32-bit DIB selected into a memory DC (premultiplied alpha as stored).
std::unique_ptr<Gdiplus::Bitmap> BitmapOverDc(HDC dc)
{
    DIBSECTION dib{};
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    if (!bitmap || GetObjectA(bitmap, sizeof(dib), &dib) != sizeof(dib) || !dib.dsBm.bmBits ||
        dib.dsBm.bmBitsPixel != 32)
        return nullptr;
    const int w = dib.dsBm.bmWidth, h = dib.dsBm.bmHeight < 0 ? -dib.dsBm.bmHeight : dib.dsBm.bmHeight;
    const int stride = dib.dsBm.bmWidthBytes;
    auto* bits = static_cast<BYTE*>(dib.dsBm.bmBits);
    const bool bottomUp = dib.dsBmih.biHeight > 0;
    BYTE* scan0 = bottomUp ? bits + static_cast<std::ptrdiff_t>(h - 1) * stride : bits;
    return std::make_unique<Gdiplus::Bitmap>(w, h, bottomUp ? -stride : stride, PixelFormat32bppPARGB, scan0);
}

void AddShapePath(Gdiplus::GraphicsPath& path, float x, float y, float w, float h, int radius)
{
    if (radius <= 0) {
        path.AddRectangle(Gdiplus::RectF(x, y, w, h));
        return;
    }
    float d = static_cast<float>(radius) * 2.0f;
    if (d > w) d = w;
    if (d > h) d = h;
    path.AddArc(x, y, d, d, 180, 90);
    path.AddArc(x + w - d, y, d, d, 270, 90);
    path.AddArc(x + w - d, y + h - d, d, d, 0, 90);
    path.AddArc(x, y + h - d, d, d, 90, 90);
    path.CloseFigure();
}

} // namespace

Gdiplus::RectF PopupMenu::IconBox(int index) const
{
    const PopupMenuItem* item = At(index);
    if (!item) return Gdiplus::RectF();
    const RECT r = item->rect;
    return Gdiplus::RectF(r.left + (iconColumnWidth_ - 17) / 2.0f - 2.0f, r.top + (itemHeight_ - 17) / 2.0f,
                          static_cast<float>(iconWidth_ ? iconWidth_ : 17),
                          static_cast<float>(iconHeight_ ? iconHeight_ : 17));
}

void PopupMenu::Paint()
{
    if (!menuWindow_ || !EnsureGdiplusStarted()) return;
    RECT client{};
    GetClientRect(menuWindow_, &client);
    if (backBufferDc_) DeleteMemoryDc(backBufferDc_);
    backBufferDc_ = CreateMemoryDcForRect(client);
    if (!backBufferDc_) return;
    auto target = BitmapOverDc(backBufferDc_);
    if (!target) return;
    {
        Gdiplus::Graphics g(target.get());
        g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
        const float w = static_cast<float>(client.right), h = static_cast<float>(client.bottom);
        Gdiplus::GraphicsPath shape;
        AddShapePath(shape, static_cast<float>(margin_), static_cast<float>(margin_), w - 2.0f * margin_ - 1.0f,
                     h - 2.0f * margin_ - 1.0f, cornerRadius_);
        g.SetClip(&shape, Gdiplus::CombineModeReplace);
        g.Clear(Argb(backColor_, backgroundAlpha_));
        g.SetInterpolationMode(Gdiplus::InterpolationModeHighQuality);
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        g.ResetClip();
        g.SetClip(&shape, Gdiplus::CombineModeExclude);
        Gdiplus::Pen outer(Argb(0, 50), 2.0f);
        g.DrawPath(&outer, &shape);
        g.ResetClip();
        Gdiplus::Pen dark(Argb(0, 100), 1.0f);
        g.DrawPath(&dark, &shape);
        Gdiplus::Pen border(Argb(borderColor_, 60), 1.0f);
        g.DrawPath(&border, &shape);
        g.SetInterpolationMode(Gdiplus::InterpolationModeDefault);
        g.SetSmoothingMode(Gdiplus::SmoothingModeDefault);
        g.SetClip(&shape, Gdiplus::CombineModeReplace);
        if (iconColumnShown_) {
            Gdiplus::SolidBrush column(colorHighlight_ == 0 ? Argb(0, 30) : Argb(iconColumnColor_, iconColumnAlpha_));
            g.FillRectangle(&column, Gdiplus::RectF(static_cast<float>(margin_ + 2), static_cast<float>(margin_ + 2),
                                                    static_cast<float>(iconColumnWidth_), h - 2.0f * margin_ - 4.0f));
        }
        g.SetInterpolationMode(Gdiplus::InterpolationModeHighQuality);
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        for (int i = 1; i <= ItemCount(); ++i) DrawItem(i, &g, true);
    }
    target.reset();
    UpdateLayeredFromDc(menuWindow_, backBufferDc_, 255);
}

void PopupMenu::RedrawItem(int index)
{
    // Nothing is drawn while the menu is hidden: there is no back buffer then.
    if (!backBufferDc_ || !menuWindow_ || !At(index)) return;
    DrawItem(index, nullptr, false);
}

void PopupMenu::DrawItem(int index, void* graphics, bool full)
{
    const PopupMenuItem* item = At(index);
    if (!item || item->hidden) return;
    drawLog_.push_back(index);
    const RECT r = item->rect;
    std::unique_ptr<Gdiplus::Bitmap> target;
    std::unique_ptr<Gdiplus::Graphics> own;
    auto* g = static_cast<Gdiplus::Graphics*>(graphics);
    RECT client{};
    GetClientRect(menuWindow_, &client);
    if (!full) {
        target = BitmapOverDc(backBufferDc_);
        if (!target) return;
        own = std::make_unique<Gdiplus::Graphics>(target.get());
        g = own.get();
        g->SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
        g->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        g->SetInterpolationMode(Gdiplus::InterpolationModeHighQuality);
        g->SetClip(Gdiplus::Rect(r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1), Gdiplus::CombineModeReplace);
        g->Clear(Argb(backColor_, backgroundAlpha_));
        if (iconColumnShown_) {
            Gdiplus::SolidBrush column(colorHighlight_ == 0 ? Argb(0, 30) : Argb(iconColumnColor_, iconColumnAlpha_));
            g->FillRectangle(&column, Gdiplus::RectF(static_cast<float>(margin_ + 2), static_cast<float>(margin_ + 2),
                                                     static_cast<float>(iconColumnWidth_),
                                                     client.bottom - 2.0f * margin_ - 4.0f));
        }
        g->ResetClip();
    }
    if (!g) return;
    if (item->separator) {
        const float y = static_cast<float>(r.top + (r.bottom - r.top) / 2 - 1);
        const float x1 = static_cast<float>(r.left + iconColumnWidth_ + 1), x2 = static_cast<float>(r.right - 2);
        Gdiplus::Pen dark(Argb(0, 100), 1.0f);
        g->DrawLine(&dark, x1, y, x2, y);
        Gdiplus::Pen light(Argb(highlightColor_, 100), 1.0f);
        g->DrawLine(&light, x1, y, x2, y);
    } else {
        const bool hot = index == hotItem_;
        if (hot) {
            Gdiplus::SolidBrush shade(colorHighlight_ == 0 ? Argb(0, 100) : Argb(highlightColor_, highlightAlpha_));
            g->FillRectangle(&shade, Gdiplus::Rect(r.left, r.top, r.right - r.left, r.bottom - r.top));
        }
        if (item->checked) {
            if (auto mark = SkinBitmap(item->radio ? 4 : 8)) {
                const int w = static_cast<int>(mark->GetWidth()), h = static_cast<int>(mark->GetHeight());
                g->DrawImage(mark.get(), r.left + (iconColumnWidth_ - w) / 2, r.top + (itemHeight_ - h) / 2, w, h);
            }
        } else if (item->imageIndex > 0 && item->imageIndex <= iconFrames_.GetFrameCount()) {
            const auto bytes = iconFrames_.GetFrameBytes(item->imageIndex);
            if (auto icon = DecodePng(bytes.data(), bytes.size())) {
                if (iconWidth_ == 0) iconWidth_ = 17;
                if (iconHeight_ == 0) iconHeight_ = 17;
                g->DrawImage(icon.get(), IconBox(index));
            }
        }
        float arrowRoom = 0;
        if (item->submenu) {
            if (auto arrow = SkinBitmap(1)) {
                arrow->RotateFlip(Gdiplus::Rotate270FlipNone);
                const int w = static_cast<int>(arrow->GetWidth()), h = static_cast<int>(arrow->GetHeight());
                g->DrawImage(arrow.get(), r.right - w - 5, r.top + (itemHeight_ - h) / 2, w, h);
                arrowRoom = static_cast<float>(w + 10);
            }
        }
        const std::wstring text = AnsiToWide(item->text);
        const std::wstring face = AnsiToWide(item->fontFace);
        Gdiplus::FontFamily family(face.c_str());
        Gdiplus::Font font(&family, static_cast<Gdiplus::REAL>(item->fontSize), item->fontStyle, Gdiplus::UnitPixel);
        std::unique_ptr<Gdiplus::StringFormat> format(Gdiplus::StringFormat::GenericDefault()->Clone());
        format->SetHotkeyPrefix(Gdiplus::HotkeyPrefixShow);
        format->SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
        format->SetLineAlignment(Gdiplus::StringAlignmentCenter);
        format->SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
        const Gdiplus::Color colour =
            hot ? Argb(hotTextColor_, 254) : item->disabled ? Argb(0x606060, 240) : Argb(item->fontColor, 254);
        Gdiplus::SolidBrush brush(colour);
        const Gdiplus::RectF box(static_cast<float>(r.left + iconColumnWidth_ + 1), static_cast<float>(r.top + 1),
                                 static_cast<float>(r.right - r.left - iconColumnWidth_) - arrowRoom,
                                 static_cast<float>(r.bottom - r.top));
        g->DrawString(text.c_str(), static_cast<INT>(text.size()), &font, box, format.get(), &brush);
    }
    if (!full) {
        own.reset();
        target.reset();
        UpdateLayeredFromDc(menuWindow_, backBufferDc_, 255);
    }
}

} // namespace ks
