// Owners of the flat GDI+ objects a drawing routine makes for itself: each deletes its object
// when it goes. Move-only. A derived object (a solid fill, a texture) goes to the brush owner.
// Release hands the object to a caller that deletes it itself.
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <memory>

namespace ks {

namespace gdiplus_owner_detail {

template <class T, auto Delete>
struct Deleter {
    void operator()(T* object) const { Delete(object); }
};

} // namespace gdiplus_owner_detail

template <class T, auto Delete>
class GdiplusOwner {
public:
    GdiplusOwner() = default;
    explicit GdiplusOwner(T* object) : object_(object) {}

    T* Get() const { return object_.get(); }
    explicit operator bool() const { return object_ != nullptr; }
    // Deletes the object held and holds object.
    void Reset(T* object = nullptr) { object_.reset(object); }
    // Stops owning the object and returns it; the caller deletes it.
    T* Release() { return object_.release(); }

private:
    std::unique_ptr<T, gdiplus_owner_detail::Deleter<T, Delete>> object_;
};

using GpPathOwner = GdiplusOwner<Gdiplus::GpPath, &Gdiplus::DllExports::GdipDeletePath>;
using GpPenOwner = GdiplusOwner<Gdiplus::GpPen, &Gdiplus::DllExports::GdipDeletePen>;
using GpBrushOwner = GdiplusOwner<Gdiplus::GpBrush, &Gdiplus::DllExports::GdipDeleteBrush>;
using GpFontOwner = GdiplusOwner<Gdiplus::GpFont, &Gdiplus::DllExports::GdipDeleteFont>;
using GpStringFormatOwner = GdiplusOwner<Gdiplus::GpStringFormat, &Gdiplus::DllExports::GdipDeleteStringFormat>;
using GpGraphicsOwner = GdiplusOwner<Gdiplus::GpGraphics, &Gdiplus::DllExports::GdipDeleteGraphics>;
using GpImageOwner = GdiplusOwner<Gdiplus::GpImage, &Gdiplus::DllExports::GdipDisposeImage>;
using GpBitmapOwner = GdiplusOwner<Gdiplus::GpBitmap, &Gdiplus::DllExports::GdipDisposeImage>;
using GpRegionOwner = GdiplusOwner<Gdiplus::GpRegion, &Gdiplus::DllExports::GdipDeleteRegion>;
using GpImageAttributesOwner =
    GdiplusOwner<Gdiplus::GpImageAttributes, &Gdiplus::DllExports::GdipDisposeImageAttributes>;
using GpFontFamilyOwner = GdiplusOwner<Gdiplus::GpFontFamily, &Gdiplus::DllExports::GdipDeleteFontFamily>;
using GpMatrixOwner = GdiplusOwner<Gdiplus::GpMatrix, &Gdiplus::DllExports::GdipDeleteMatrix>;

// An empty path (alternate fill), owned (empty when GDI+ refuses it).
inline GpPathOwner OwnedPath()
{
    Gdiplus::GpPath* made = nullptr;
    Gdiplus::DllExports::GdipCreatePath(Gdiplus::FillModeAlternate, &made);
    return GpPathOwner(made);
}

// A string format with the flags (neutral language), owned (empty when GDI+ refuses it).
inline GpStringFormatOwner OwnedStringFormat(INT flags)
{
    Gdiplus::GpStringFormat* made = nullptr;
    Gdiplus::DllExports::GdipCreateStringFormat(flags, LANG_NEUTRAL, &made);
    return GpStringFormatOwner(made);
}

// A copy of the generic typographic string format, owned (empty when GDI+ refuses it).
inline GpStringFormatOwner OwnedTypographicFormat()
{
    Gdiplus::GpStringFormat* generic = nullptr;
    Gdiplus::GpStringFormat* made = nullptr;
    Gdiplus::DllExports::GdipStringFormatGetGenericTypographic(&generic);
    if (generic) Gdiplus::DllExports::GdipCloneStringFormat(generic, &made);
    return GpStringFormatOwner(made);
}

// A solid fill of colour, owned (empty when GDI+ refuses it).
inline GpBrushOwner OwnedSolidFill(Gdiplus::ARGB colour)
{
    Gdiplus::GpSolidFill* made = nullptr;
    Gdiplus::DllExports::GdipCreateSolidFill(colour, &made);
    return GpBrushOwner(made);
}

// A pen of colour and width in unit, owned (empty when GDI+ refuses it).
inline GpPenOwner OwnedPen(Gdiplus::ARGB colour, float width, Gdiplus::Unit unit = Gdiplus::UnitWorld)
{
    Gdiplus::GpPen* made = nullptr;
    Gdiplus::DllExports::GdipCreatePen1(colour, width, unit, &made);
    return GpPenOwner(made);
}

} // namespace ks
