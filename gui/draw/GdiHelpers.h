// Shared colour, text, DC and glow helpers of the drawing layer.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gui/draw/Graphics.h"
#include "gui/draw/LayeredHelpers.h"

namespace ks {

// 0x00BBGGRR colour and alpha (255 when not given) to 0xAARRGGBB; the colour's high byte is dropped.
std::uint32_t ColorToArgb(std::uint32_t color, std::uint8_t alpha = 255);
// 0xAARRGGBB to 0x00BBGGRR, the alpha byte into alpha.
std::uint32_t ArgbToColorRef(std::uint32_t argb, std::uint8_t& alpha);

// A GDI+ font of the face (code-page-936 name); 0 when the face is not installed. Caller deletes it.
GpFont* CreateGdipFont(const std::string& face, float size, int style = 0, int unit = 0);

// One unwrapped line: returns floor(width) + 1, height gets floor(height) + 1, box the bounds.
int MeasureText(const std::string& text, const std::string& face, int size, int style = 0,
                GpStringFormat* format = nullptr, int* height = nullptr, RectF* box = nullptr);

struct SizePair {
    std::int32_t width = 0;
    std::int32_t height = 0;
};
// The text laid out in a box (0 = unbounded in that direction), each side truncated.
SizePair MeasureTextInBox(const std::string& text, const std::string& face, int size, int style = 0, int boxWidth = 0,
                          int boxHeight = 0, GpStringFormat* format = nullptr);

// GdiAlphaBlend with per-pixel source alpha times the constant alpha.
int AlphaBlendDc(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int sw, int sh,
                 std::uint8_t alpha = 255);
// GdiAlphaBlend with the constant alpha only.
int BlendDcConstantAlpha(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int sw, int sh,
                         std::uint8_t alpha = 255);
// StretchBlt with the raster operation (0 = SRCCOPY) | CAPTUREBLT; 0 and LastGdiplusStatus 1 on failure.
int StretchCopyDc(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int sw, int sh,
                  DWORD rop = 0);

// A screen-compatible memory DC owning a 32-bit bitmap: width x height, or the image of the bytes.
// Delete it with DeleteMemoryDc (gui/draw/LayeredHelpers.h): the bitmap goes with it. Null when
// the bitmap cannot be made (a size of 0, bytes that are no image).
HDC CreateMemoryDc(int width, int height, const std::optional<std::vector<std::uint8_t>>& imageBytes = {});
// A new 32-bit bitmap with the DC's (0, 0, width, height); deletes the source DC (with its
// bitmap) unless deleteSource is false.
HBITMAP CopyDcToBitmap(HDC source, int width, int height, bool deleteSource = true);

// Rotates the world by angle degrees about the centre; true when the last step succeeded.
bool RotateWorldAboutPoint(GpGraphics* graphics, float angle, PointF centre, int order = 0);
// A closed capsule figure in the box (end diameter: the height when not given).
void AddCapsulePath(GpPath* path, float x, float y, float width, float height, std::optional<float> diameter = {});

// Glow text: a blurred glow (shrunk by glowRadius and enlarged again), a one-pixel halo and the
// text one pixel right of and below the box origin. Colours are 0x00BBGGRR.
struct GlowTextOptions {
    int glowRadius = 4;
    std::string face = "宋体";
    int style = 0;
    float size = 12;
    std::optional<int> horizontalAlignment;
    std::optional<int> verticalAlignment;
    bool wrap = true;
    bool ellipsis = false;
    GpStringFormat* format = nullptr;
    bool clearType = false;
};
void DrawTextGlow(Graphics& canvas, const std::string& text, const RectF& box, std::uint32_t textColor,
                  std::uint32_t glowColor, const GlowTextOptions& options = GlowTextOptions());

} // namespace ks
