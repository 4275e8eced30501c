/*
 * Builds GDI+ colour matrices from setters that each overwrite only their own entries, loads them
 * into image attributes, and re-renders an encoded image through one of them. ColorMatrix stores
 * its 25 floats row by row, the layout of Gdiplus::ColorMatrix, so ApplyColorMatrix hands the data
 * over by a cast. MakeTintedImage fills such a matrix, applies it, draws through it and returns
 * PNG bytes.
 */
#include "gui/draw/ColorMatrix.h"

#include "gui/draw/ImageFrameList.h"
#include "gui/draw/LastGdiplusStatus.h"

#include <cmath>

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace ks {

void ColorMatrix::Reset()
{
    values_.fill(0.0f);
    for (int i = 0; i < 5; ++i) At(i, i) = 1.0f;
}

void ColorMatrix::GetValues(std::vector<float>& out) const
{
    out.assign(values_.begin(), values_.end());
}

std::vector<float> ColorMatrix::GetValues() const
{
    return std::vector<float>(values_.begin(), values_.end());
}

std::int32_t ColorMatrix::SetValues(const std::vector<float>& values)
{
    // Any length other than 25 is refused with 0, and the matrix is left as it was.
    if (values.size() != values_.size()) return 0;
    std::copy(values.begin(), values.end(), values_.begin());
    return 1;
}

void ColorMatrix::SetOffset(float value)
{
    // Row 4 is the constant term, so value is added to red, green and blue; alpha is untouched.
    At(4, 0) = At(4, 1) = At(4, 2) = value;
}

void ColorMatrix::SetGrayscale()
{
    for (int column = 0; column < 3; ++column) {
        At(0, column) = kRedWeight;
        At(1, column) = kGreenWeight;
        At(2, column) = kBlueWeight;
    }
}

void ColorMatrix::SetInvert()
{
    At(0, 0) = At(1, 1) = At(2, 2) = -1.0f;
    // Each channel becomes 0.999 times alpha minus itself, so opaque white comes out at -0.001 per
    // channel, which is black.
    At(3, 0) = At(3, 1) = At(3, 2) = 0.999f;
}

void ColorMatrix::SetScale(float value)
{
    At(0, 0) = At(1, 1) = At(2, 2) = value;
    // With value 0.5, an opaque full channel gives 0.5 + 0.001 = 0.501.
    At(3, 0) = At(3, 1) = At(3, 2) = 0.001f;
}

void ColorMatrix::SetSaturation(float s)
{
    const double e = 1.0 - static_cast<double>(s);
    for (int column = 0; column < 3; ++column) {
        At(0, column) = static_cast<float>(e * kRedWeight);
        At(1, column) = static_cast<float>(e * kGreenWeight);
        At(2, column) = static_cast<float>(e * kBlueWeight);
    }
    // Each channel becomes (1 - s) times the weighted grey plus s times itself. s = 1 gives back
    // the input, and s = 0 gives the SetGrayscale grey.
    for (int i = 0; i < 3; ++i) At(i, i) = static_cast<float>(static_cast<double>(s) + At(i, i));
}

void ColorMatrix::SetHueShift(std::int32_t degrees)
{
    const float r = static_cast<float>(degrees / 180.0 * 3.1415926535);
    const float c = static_cast<float>(std::cos(static_cast<double>(r)));
    const bool cNegative = c < -0.0000001f;
    const bool rNegative = r < -0.0000001f;
    // At 90 degrees c is about 0 and not below the threshold, so the diagonal is about 0, forward
    // is 1 and backward is 0: red moves to green, green to blue and blue to red. At 180 degrees c
    // = -1, which gives forward 0 and backward 1, so red moves to blue.
    At(0, 0) = At(1, 1) = At(2, 2) = cNegative ? 0.0f : c;
    const float p = cNegative ? 1.0f + c : 1.0f - c;
    const float q = cNegative ? -c : 0.0f;
    const float forward = rNegative ? q : p;
    const float backward = rNegative ? p : q;
    At(0, 1) = At(1, 2) = At(2, 0) = forward;
    At(0, 2) = At(1, 0) = At(2, 1) = backward;
}

std::int32_t ApplyColorMatrix(GpImageAttributes* attributes, const ColorMatrix& matrix, const ColorMatrix* grey,
                              std::int32_t flags, std::int32_t adjustType)
{
    const auto* colour = reinterpret_cast<const Gdiplus::ColorMatrix*>(matrix.Data());
    const auto* greyValues = grey ? reinterpret_cast<const Gdiplus::ColorMatrix*>(grey->Data()) : nullptr;
    // Flags and adjustType of 0 are the default matrix flags and the default adjust type.
    GpStatus status = GdipSetImageAttributesColorMatrix(attributes, static_cast<ColorAdjustType>(adjustType), TRUE,
                                                        colour, greyValues, static_cast<ColorMatrixFlags>(flags));
    LastGdiplusStatus = status;
    return status == Ok ? 1 : 0;
}

std::vector<std::uint8_t> MakeTintedImage(std::int32_t width, std::int32_t height,
                                          const std::vector<std::uint8_t>& image, COLORREF tint,
                                          std::int32_t alphaFactor)
{
    ColorMatrix matrix;
    GpBitmap* bitmap = nullptr;
    if (GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap) != Ok) return {};
    GpGraphics* graphics = nullptr;
    GdipGetImageGraphicsContext(bitmap, &graphics);
    GdipSetSmoothingMode(graphics, SmoothingModeAntiAlias);
    GpImage* source = imaging::DecodeImage(image);
    REAL sourceWidth = 0, sourceHeight = 0;
    if (source) GdipGetImageDimension(source, &sourceWidth, &sourceHeight);
    GpImageAttributes* attributes = nullptr;
    GdipCreateImageAttributes(&attributes);
    // Row 3 is multiplied by alpha, so each channel gains alpha times the tint's share; opaque
    // black under a pure red tint gets red 1.
    matrix.SetAlphaToRed(static_cast<float>((tint & 0xFF) / 255.0));
    matrix.SetAlphaToGreen(static_cast<float>(((tint >> 8) & 0xFF) / 255.0));
    matrix.SetAlphaToBlue(static_cast<float>(((tint >> 16) & 0xFF) / 255.0));
    matrix.SetAlphaScale(static_cast<float>(alphaFactor));
    ApplyColorMatrix(attributes, matrix);
    if (source && graphics) {
        GdipDrawImageRectRect(graphics, source, 0, 0, static_cast<REAL>(width), static_cast<REAL>(height), 0, 0,
                              sourceWidth, sourceHeight, UnitPixel, attributes, nullptr, nullptr);
    }
    // The Graphics is deleted before the bitmap is encoded.
    if (graphics) GdipDeleteGraphics(graphics);
    std::vector<std::uint8_t> result = imaging::EncodePng(bitmap);
    GdipDisposeImage(bitmap);
    GdipDisposeImageAttributes(attributes);
    imaging::DisposeImage(source);
    return result;
}

} // namespace ks
