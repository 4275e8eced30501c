// Encoding GDI+ images into file bytes and finding the installed image encoders.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ks {

// One installed GDI+ image encoder, its codec information with texts in the ANSI code page.
struct ImageEncoderInfo {
    std::string clsid;          // "{557CF406-1A04-11D3-9A73-0000F81EF32E}"
    std::string formatId;       // "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}" for PNG
    std::string codecName;
    std::string dllName;
    std::string formatDescription;
    std::string filenameExtension;
    std::string mimeType;       // "image/png"
    std::int32_t flags = 0;
    std::int32_t version = 0;
    std::int32_t signatureCount = 0;
    std::int32_t signatureSize = 0;
    std::vector<std::uint8_t> signaturePattern;
    std::vector<std::uint8_t> signatureMask;
};

// One encoder parameter: its GUID text, the number of values, the value type and the value bytes.
struct EncoderParameterRecord {
    std::string guid;
    std::int32_t numberOfValues = 0;
    std::int32_t type = 0;
    std::vector<std::uint8_t> values;
};

// GDI+'s PNG image format id.
extern const char* const PngFormatId;

// The image encoded in the format (PNG when formatId is empty); empty when no encoder matches or
// the save fails (its status is in LastGdiplusStatus).
std::vector<std::uint8_t> EncodeImageToBytes(Gdiplus::GpImage* image, const std::string& formatId = std::string(),
                                             const std::optional<std::vector<EncoderParameterRecord>>& parameters = {});
// CLSID text of the first encoder whose format id equals the text exactly; empty when none.
std::string FindEncoderClsid(const std::string& formatId);
// CLSID text of the first encoder with that MIME type ("image/png"); empty when none.
std::string FindEncoderClsidByMimeType(const std::string& mimeType);
// Fills out with the installed encoders; returns their number (0 on failure).
int ListImageEncoders(std::vector<ImageEncoderInfo>& out);

} // namespace ks
