/*
 * Turns a module's icon resources into PNG bytes through GDI+. The module is loaded only for this
 * call, and each icon and its bitmap are freed before the next id.
 */
#include "gui/window/IconPng.h"

#include <windows.h>
#include <gdiplus.h>

#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/ImageEncoding.h"
#include "gui/draw/LastGdiplusStatus.h"

namespace ks {

using namespace Gdiplus::DllExports;

void LoadIconAsPng(const std::string& moduleFile, const std::vector<std::int32_t>& iconIds, std::vector<ImageBytes>& out)
{
    HMODULE module = LoadLibraryA(moduleFile.c_str());
    if (!module) return;
    EnsureGdiplusStarted();
    out.clear();
    for (std::int32_t id : iconIds) {
        ImageBytes png;
        if (HICON icon = LoadIconA(module, MAKEINTRESOURCEA(id))) {
            Gdiplus::GpBitmap* bitmap = nullptr;
            if (GdipCreateBitmapFromHICON(icon, &bitmap) == Gdiplus::Ok && bitmap) {
                const GpBitmapOwner owned(bitmap);
                png = EncodeImageToBytes(bitmap, PngFormatId);
            }
            DestroyIcon(icon);
        }
        // Pushed even when empty, so entry i of out always belongs to iconIds[i].
        out.push_back(std::move(png));
    }
    FreeLibrary(module);
}

} // namespace ks
