/*
 * Lists the installed GDI+ image encoders as text records, looks up an encoder's CLSID by format
 * id or MIME type, and saves a GDI+ image into a byte vector through a memory stream. Each lookup
 * lists the encoders again from scratch. Encoding first resolves its CLSID through that lookup,
 * then builds the optional parameter block, then saves. The status of each GDI+ call made here is
 * stored in LastGdiplusStatus.
 */
#include "gui/draw/ImageEncoding.h"

#include <cstring>

#include "gui/draw/LastGdiplusStatus.h"
#include "gui/draw/MemoryStream.h"
#include "util/text/TextConvert.h"

namespace ks {

using namespace Gdiplus::DllExports;

const char* const PngFormatId = "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}";

namespace {

// Copies the GUID's 16 bytes as they lie in memory, which is the form GuidToText is given
// throughout this file.
std::vector<std::uint8_t> GuidBytes(const GUID& guid)
{
    std::vector<std::uint8_t> bytes(16);
    std::memcpy(bytes.data(), &guid, 16);
    return bytes;
}

} // namespace

int ListImageEncoders(std::vector<ImageEncoderInfo>& out)
{
    UINT count = 0, size = 0;
    LastGdiplusStatus = GdipGetImageEncodersSize(&count, &size);
    if (LastGdiplusStatus != 0) return 0;
    out.assign(count, ImageEncoderInfo{});
    if (count == 0 || size == 0) return static_cast<int>(count);
    // The second query fills one block of size bytes. The codec array comes first, and the strings
    // and signature bytes it points to lie inside the same block, so everything is copied out in
    // the loop before the buffer goes out of scope.
    std::vector<std::uint8_t> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    LastGdiplusStatus = GdipGetImageEncoders(count, size, codecs);
    if (LastGdiplusStatus != 0) return static_cast<int>(count);
    for (UINT i = 0; i < count; ++i) {
        const Gdiplus::ImageCodecInfo& c = codecs[i];
        ImageEncoderInfo& e = out[i];
        e.clsid = GuidToText(GuidBytes(c.Clsid));
        e.formatId = GuidToText(GuidBytes(c.FormatID));
        e.codecName = WideToMultiByteText(c.CodecName);
        e.dllName = WideToMultiByteText(c.DllName);
        e.formatDescription = WideToMultiByteText(c.FormatDescription);
        e.filenameExtension = WideToMultiByteText(c.FilenameExtension);
        e.mimeType = WideToMultiByteText(c.MimeType);
        e.flags = static_cast<std::int32_t>(c.Flags);
        e.version = static_cast<std::int32_t>(c.Version);
        e.signatureCount = static_cast<std::int32_t>(c.SigCount);
        e.signatureSize = static_cast<std::int32_t>(c.SigSize);
        // Pattern and mask each hold SigCount signatures of SigSize bytes; for example, 2
        // signatures of 8 bytes copy 16 bytes each.
        const std::size_t n = static_cast<std::size_t>(c.SigCount) * c.SigSize;
        if (c.SigPattern) e.signaturePattern.assign(c.SigPattern, c.SigPattern + n);
        if (c.SigMask) e.signatureMask.assign(c.SigMask, c.SigMask + n);
    }
    return static_cast<int>(count);
}

std::string FindEncoderClsid(const std::string& formatId)
{
    std::vector<ImageEncoderInfo> list;
    ListImageEncoders(list);
    // The comparison is exact text, so case and braces must match the form GuidToText produces.
    for (const auto& e : list)
        if (e.formatId == formatId) return e.clsid;
    return std::string();
}

std::string FindEncoderClsidByMimeType(const std::string& mimeType)
{
    std::vector<ImageEncoderInfo> list;
    ListImageEncoders(list);
    for (const auto& e : list)
        if (e.mimeType == mimeType) return e.clsid;
    return std::string();
}

std::vector<std::uint8_t> EncodeImageToBytes(Gdiplus::GpImage* image, const std::string& formatId,
                                             const std::optional<std::vector<EncoderParameterRecord>>& parameters)
{
    // An empty formatId selects PngFormatId, which is how imaging::EncodePng gets PNG output
    // without naming a format.
    const std::string format = formatId.empty() ? std::string(PngFormatId) : formatId;
    const std::vector<std::uint8_t> clsidBytes = GuidFromText(FindEncoderClsid(format));
    CLSID clsid{};
    std::memcpy(&clsid, clsidBytes.data(), 16);

    MemoryStream stream;
    stream.CreateFromBytes();

    // EncoderParameters: the count, then per parameter its GUID, count, type and value pointer
    std::vector<std::uint8_t> block;
    if (parameters) {
        const auto& list = *parameters;
        // The block is sized for the count followed by one EncoderParameter per record, and
        // zero-filled so every field starts at 0.
        block.assign(sizeof(UINT) + list.size() * sizeof(Gdiplus::EncoderParameter), 0);
        auto* params = reinterpret_cast<Gdiplus::EncoderParameters*>(block.data());
        params->Count = static_cast<UINT>(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            Gdiplus::EncoderParameter& p = params->Parameter[i];
            const std::vector<std::uint8_t> guid = GuidFromText(list[i].guid);
            std::memcpy(&p.Guid, guid.data(), 16);
            p.NumberOfValues = static_cast<ULONG>(list[i].numberOfValues);
            p.Type = static_cast<ULONG>(list[i].type);
            // The value pointer aims into the caller's record, which the const reference keeps
            // valid until the save returns.
            p.Value = const_cast<std::uint8_t*>(list[i].values.data());
        }
    }
    // Without parameters, null is passed instead of the block.
    LastGdiplusStatus = GdipSaveImageToStream(
        image, stream.GetStream(), &clsid,
        parameters ? reinterpret_cast<const Gdiplus::EncoderParameters*>(block.data()) : nullptr);
    // The stream is read after the save whatever its status was.
    std::vector<std::uint8_t> bytes = stream.ReadAllBytes();
    stream.Release(0);
    return bytes;
}

} // namespace ks
