/*
 * Records whether a DC maps plainly, has no clip or meta region and holds a 32-bit DIB section at
 * the moment a graphics is made. It then compares that record with the DC's state at each text
 * call.
 */
#include "gui/draw/GraphicsDc.h"

#include "gui/draw/MemoryDc.h"

namespace ks {

GraphicsDc::GraphicsDc(HDC dc) : kind_(Kind::Dc), dc_(dc), made_(Read(dc)) {}

GraphicsDc GraphicsDc::OfImage()
{
    GraphicsDc image;
    image.kind_ = Kind::Image;
    return image;
}

bool GraphicsDc::Maps(HDC dc)
{
    return GetDeviceCaps(dc, TECHNOLOGY) != DT_RASPRINTER && MapsOneToOne(dc) && GetTextCharacterExtra(dc) == 0;
}

GraphicsDc::State GraphicsDc::Read(HDC dc)
{
    State state;
    if (!dc) return state;
    state.maps = Maps(dc);
    // the clip and meta regions together: after SetMetaRgn the clip is in the meta region
    if (HRGN probe = CreateRectRgn(0, 0, 0, 0)) {
        // GetRandomRgn returns 0 only when there is no such region, so only then is the DC
        // unclipped; an error also counts as clipped.
        state.unclipped = GetRandomRgn(dc, probe, 3) == 0;
        DeleteObject(probe);
    }
    // Only a memory DC is checked for a selected DIB section. Other DCs keep section null and so
    // never draw plainly.
    if (GetObjectType(dc) == OBJ_MEMDC) {
        HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
        DIBSECTION dib{};
        if (bitmap && GetObjectW(bitmap, sizeof dib, &dib) == sizeof dib && dib.dsBmih.biBitCount == 32 &&
            dib.dsBmih.biCompression == BI_RGB)
            state.section = bitmap;
    }
    return state;
}

bool GraphicsDc::MeasuresPlainly() const
{
    // A DC whose kind is unknown never measures plainly; an image's graphics always does.
    if (kind_ != Kind::Dc) return kind_ == Kind::Image;
    return made_.maps && Maps(dc_);
}

bool GraphicsDc::DrawsPlainly() const
{
    if (kind_ != Kind::Dc || !made_.maps || !made_.unclipped || !made_.section) return false;
    const State now = Read(dc_);
    return now.maps && now.unclipped && now.section == made_.section;
}

} // namespace ks
