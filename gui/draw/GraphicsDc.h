// The DC a graphics was made from, with what the glyph cache must know of it. GDI+ takes the DC's
// clip and meta region, its mapping (map mode, origins, extents, layout, world transform) and the
// bitmap selected into it when the graphics is made, and keeps what it took; its text output also
// follows the DC's character extra at each call. So the cache serves a graphics made from a DC
// only where the DC was plain both when the graphics was made and at the call. A window's DC
// holds no section, so its text is measured here where its DC maps plainly and drawn by GDI+.
#pragma once
#include <windows.h>

namespace ks {

class GraphicsDc {
public:
    // Nothing known of what the graphics draws on (one made elsewhere and handed over): the
    // cache serves none of its text.
    GraphicsDc() = default;
    // Reads the DC's state; made as the graphics is made from dc (a caller's DC or a window's).
    explicit GraphicsDc(HDC dc);
    // The graphics of an image: no DC, text measures as on a plain DC and is drawn by GDI+.
    static GraphicsDc OfImage();

    HDC Get() const { return dc_; }

    // True for an image's graphics, or where the DC (not a printer's) mapped one to one with no
    // character extra when the graphics was made and still does: text measures there as on a
    // plain DC.
    bool MeasuresPlainly() const;
    // True where the DC also had no clip or meta region and held a 32-bit BI_RGB DIB section when
    // the graphics was made, and still has none and holds the same section: text drawn there
    // lands as on a plain DC.
    bool DrawsPlainly() const;

private:
    struct State {
        bool maps = false;         // as Maps gives it
        bool unclipped = false;    // no clip or meta region
        HGDIOBJ section = nullptr; // the 32-bit BI_RGB DIB section selected, if any
    };
    // Not a printer, one to one (MapsOneToOne), character extra 0.
    static bool Maps(HDC dc);
    static State Read(HDC dc);

    enum class Kind { Unknown, Image, Dc };

    Kind kind_ = Kind::Unknown;
    HDC dc_ = nullptr;
    State made_;
};

} // namespace ks
