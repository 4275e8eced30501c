// The 5 x 5 colour matrix of GDI+ image attributes, its usual effects, and tinted images.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <array>
#include <cstdint>
#include <vector>

namespace ks {

// Starts as the identity; each setter writes only the elements it names, so effects stack.
// values are m[row][column] stored row by row; GDI+ multiplies (r, g, b, a, 1) by the matrix.
class ColorMatrix {
public:
    // Grey weights of red, green and blue, shared by SetGrayscale and SetSaturation. Red weighs
    // 0.229, not the 0.299 of the usual luma: the three sum to 0.93, so a grey comes out at 93 %
    // of its brightness (white becomes 237).
    static constexpr float kRedWeight = 0.229f;
    static constexpr float kGreenWeight = 0.587f;
    static constexpr float kBlueWeight = 0.114f;

    ColorMatrix() { Reset(); }

    void Reset();
    void GetValues(std::vector<float>& out) const;
    std::vector<float> GetValues() const;
    std::int32_t SetValues(const std::vector<float>& values);
    void SetAlphaToRed(float value) { At(3, 0) = value; }
    void SetAlphaToGreen(float value) { At(3, 1) = value; }
    void SetAlphaToBlue(float value) { At(3, 2) = value; }
    void SetAlphaScale(float value) { At(3, 3) = value; }
    void SetOffset(float value);
    void SetGrayscale();
    void SetInvert();
    void SetScale(float value);
    void SetSaturation(float s);
    void SetHueShift(std::int32_t degrees);

    float At(int row, int column) const { return values_[static_cast<std::size_t>(row * 5 + column)]; }
    float& At(int row, int column) { return values_[static_cast<std::size_t>(row * 5 + column)]; }
    const float* Data() const { return values_.data(); }

private:
    std::array<float, 25> values_{};
};

// Puts the matrix (and a grey matrix when given) into the attributes; 1 when GDI+ said Ok.
std::int32_t ApplyColorMatrix(Gdiplus::GpImageAttributes* attributes, const ColorMatrix& matrix,
                              const ColorMatrix* grey = nullptr, std::int32_t flags = 0,
                              std::int32_t adjustType = 0);

// The image redrawn at width x height with its dark parts tinted towards the colour
// (0x00BBGGRR) and its alpha scaled by the factor; PNG bytes. Bytes that do not decode
// give a fully transparent image.
std::vector<std::uint8_t> MakeTintedImage(std::int32_t width, std::int32_t height,
                                          const std::vector<std::uint8_t>& image, COLORREF tint,
                                          std::int32_t alphaFactor);

} // namespace ks
