/*
 * Checks cursor and icon bytes before the system parses them, and makes or loads cursors only
 * after the bytes pass. Little-endian readers decode the .cur/.ico directory, bitmap headers and
 * RIFF chunks. IsSoundCursorFile checks each directory entry through IsSoundCursorImage, which
 * sends PNG data to IsSoundPng and anything else to IsSoundBitmap. IsSoundAnimatedCursor splits
 * the RIFF form with SplitChunks and checks every frame with the file test or the image test,
 * chosen by a header flag. LoadCursorFromFileChecked reads the whole file with ReadCursorFile,
 * picks the animated or plain test by the RIFF id, and only then lets the system load the path.
 */
#include "gui/foundation/Cursors.h"

#include <algorithm>
#include <cstring>

namespace ks {

namespace {

// Little-endian reads, the byte order of .cur, .ico, bitmap headers and RIFF chunks; the caller
// must make sure that 2 or 4 bytes lie at p.
std::uint32_t U16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) { return U16(p) | (U16(p + 2) << 16); }
// PNG stores its chunk lengths and IHDR fields big-endian, most significant byte first.
std::uint32_t U32BigEndian(const std::uint8_t* p)
{
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}
bool IdIs(const std::uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::size_t kDirectoryHeader = 6, kDirectoryEntry = 16;
// 16 MiB; ReadCursorFile refuses larger files, which also keeps the size within the DWORD that
// ReadFile takes.
constexpr std::size_t kLargestCursorFile = 16u << 20;

bool IsSoundPng(const std::uint8_t* data, std::size_t size)
{
    // signature, then the IHDR chunk: length 13, type, width, height
    if (size < 8 + 8 + 13 || U32BigEndian(data + 8) != 13 || !IdIs(data + 12, "IHDR")) return false;
    // IHDR data begins at 16 (8 signature, 4 length, 4 type), and the 29-byte minimum covers all
    // 13 of its bytes; width and height must lie in 1 to 2^31-1, the range PNG allows.
    const std::uint32_t width = U32BigEndian(data + 16), height = U32BigEndian(data + 20);
    return width >= 1 && width <= 0x7FFFFFFF && height >= 1 && height <= 0x7FFFFFFF;
}

bool IsSoundBitmap(const std::uint8_t* data, std::size_t size)
{
    if (size < 40) return false;
    const std::uint32_t headerSize = U32(data);
    const auto width = static_cast<std::int32_t>(U32(data + 4));
    const auto height = static_cast<std::int32_t>(U32(data + 8));
    const std::uint32_t bitCount = U16(data + 14), compression = U32(data + 16), coloursUsed = U32(data + 32);
    if (headerSize < 40 || headerSize > size) return false;
    // The stored height counts the colour rows and the mask rows together, so it must be even;
    // width and height are read signed, so a negative (top-down) height is refused too.
    if (width <= 0 || height <= 0 || height % 2 != 0) return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return false;
    // Bit fields are accepted only at 16 or 32 bits; any other compression, or bit fields at 1 to
    // 8 or 24 bits, refuses the image.
    const bool bitFields = compression == BI_BITFIELDS && (bitCount == 16 || bitCount == 32);
    if (compression != BI_RGB && !bitFields) return false;
    // what the system reads: header (with the three masks of bit fields), colour table, the
    // colour rows and the mask rows, each row padded to 32 bits
    std::uint64_t colours = std::min<std::uint32_t>(coloursUsed, 256);
    // Colours-used is capped at 256; when it is 0, images of 8 bits or fewer get a full table of
    // 2^bitCount entries and deeper ones get none.
    if (colours == 0 && bitCount <= 8) colours = 1u << bitCount;
    // The three bit-field masks are counted as 12 bytes past a 40-byte header; a header of 52
    // bytes or more already covers them.
    const std::uint64_t header = std::max<std::uint64_t>(headerSize, 40 + (bitFields ? 12 : 0));
    const std::uint64_t rows = static_cast<std::uint64_t>(height) / 2;
    // Rows round up to whole 32-bit words. For a 32 x 32 cursor at 32 bits (stored height 64):
    // rows 32, colourRow (1024+31)/32*4 = 128, maskRow (32+31)/32*4 = 4, no table, so 40 +
    // (128+4)*32 = 4264 bytes must be present; 64-bit arithmetic keeps widths up to 2^31-1 from
    // overflowing.
    const std::uint64_t colourRow = (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4;
    const std::uint64_t maskRow = (static_cast<std::uint64_t>(width) + 31) / 32 * 4;
    return header + colours * 4 + (colourRow + maskRow) * rows <= size;
}

} // namespace

bool IsSoundCursorImage(const std::uint8_t* data, std::size_t size)
{
    if (!data) return false;
    // A PNG is recognised by its 8-byte signature; anything else, including data shorter than 8
    // bytes, must pass as a bitmap.
    if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0) return IsSoundPng(data, size);
    return IsSoundBitmap(data, size);
}

bool IsSoundCursorFile(const std::uint8_t* data, std::size_t size)
{
    if (!data || size < kDirectoryHeader) return false;
    const std::uint32_t type = U16(data + 2), count = U16(data + 4);
    // The reserved word must be 0, the type 1 (icon) or 2 (cursor), and there must be at least one
    // image.
    if (U16(data) != 0 || (type != 1 && type != 2) || count == 0) return false;
    // The count is at most 65535, so 6 + 16 * count cannot overflow; every entry must lie inside
    // the bytes before any is read.
    if (kDirectoryHeader + kDirectoryEntry * count > size) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = data + kDirectoryHeader + kDirectoryEntry * i;
        const std::uint32_t imageSize = U32(entry + 8), imageOffset = U32(entry + 12);
        // The offset is checked first so that size - imageOffset cannot wrap; an image may lie
        // anywhere in the file, and a size of 0 fails the image test below.
        if (imageOffset > size || imageSize > size - imageOffset) return false;
        if (!IsSoundCursorImage(data + imageOffset, imageSize)) return false;
    }
    return true;
}

namespace {

// One chunk of a RIFF form: its id and its data.
struct RiffChunk {
    const std::uint8_t* id;
    const std::uint8_t* data;
    std::size_t size;
};

// The chunks of a region one after another; false when one does not lie inside it. The pad
// byte after a chunk of odd size may be missing only after the last chunk.
bool SplitChunks(const std::uint8_t* data, std::size_t size, std::vector<RiffChunk>& chunks)
{
    std::size_t at = 0;
    while (at < size) {
        // Each chunk needs an 8-byte header of id and little-endian length.
        if (size - at < 8) return false;
        const std::size_t length = U32(data + at + 4);
        // size - at is at least 8 here, so this subtraction cannot wrap.
        if (length > size - at - 8) return false;
        chunks.push_back({data + at, data + at + 8, length});
        at += 8 + length;
        // Odd lengths are followed by a pad byte. Example: a 13-byte region with one chunk of
        // length 5 ends exactly at 13, so the missing pad is accepted; in a 14-byte region the pad
        // is skipped and at reaches 14.
        if (length % 2 != 0 && at < size) ++at;
    }
    return true;
}

// Bit 0 of the anih flags word: when set, each frame is a whole .cur/.ico file, otherwise a bare
// image.
constexpr std::uint32_t kAniIconFrames = 1;  // the frames are cursor or icon files

} // namespace

bool IsSoundAnimatedCursor(const std::uint8_t* data, std::size_t size)
{
    if (!data || size < 12 || !IdIs(data, "RIFF") || !IdIs(data + 8, "ACON")) return false;
    // The form size counts the "ACON" id and the chunks after it, so the chunks lie in formSize -
    // 4 bytes from offset 12; bytes past the form are ignored, and size - 8 cannot wrap since size
    // is at least 12.
    const std::size_t formSize = U32(data + 4);
    if (formSize < 4 || formSize > size - 8) return false;
    std::vector<RiffChunk> top;
    if (!SplitChunks(data + 12, formSize - 4, top)) return false;

    // These point into top, which is not changed after the split, so they stay valid.
    const RiffChunk* header = nullptr;
    const RiffChunk* rate = nullptr;
    const RiffChunk* sequence = nullptr;
    std::vector<RiffChunk> frames;
    bool frameList = false;
    for (const RiffChunk& chunk : top) {
        if (IdIs(chunk.id, "anih")) {
            // A second anih, rate or seq chunk refuses the file.
            if (header) return false;
            header = &chunk;
        } else if (IdIs(chunk.id, "rate")) {
            if (rate) return false;
            rate = &chunk;
        } else if (IdIs(chunk.id, "seq ")) {
            if (sequence) return false;
            sequence = &chunk;
        } else if (IdIs(chunk.id, "LIST")) {
            if (chunk.size < 4) return false;
            std::vector<RiffChunk> inner;
            // The first 4 bytes of a list are its type and the rest are its chunks; every list is
            // checked for nested lists, not only the frame list.
            if (!SplitChunks(chunk.data + 4, chunk.size - 4, inner)) return false;
            for (const RiffChunk& c : inner)
                if (IdIs(c.id, "LIST") || IdIs(c.id, "RIFF")) return false;  // lists hold no lists
            if (IdIs(chunk.data, "fram")) {
                if (frameList) return false;
                frameList = true;
                // Only "icon" chunks of the single "fram" list count as frames; other chunks in it
                // are skipped.
                for (const RiffChunk& c : inner)
                    if (IdIs(c.id, "icon")) frames.push_back(c);
            }
        } else if (IdIs(chunk.id, "RIFF")) {
            // A nested RIFF form at the top level is refused.
            return false;
        }
    }
    if (!header || header->size < 36 || !frameList) return false;
    // The anih fields are the frame count at 4, the step count at 8 and the flags at 32; 36 bytes
    // cover all three.
    const std::uint32_t frameCount = U32(header->data + 4), stepCount = U32(header->data + 8);
    const std::uint32_t flags = U32(header->data + 32);
    // More frames than the header counts are allowed, and all of them are still checked below.
    if (frameCount == 0 || stepCount == 0 || frames.size() < frameCount) return false;
    // rate and seq hold one 4-byte entry per step; extra entries are allowed.
    if (rate && rate->size / 4 < stepCount) return false;
    // With a sequence, each step names a frame index below frameCount; without one, the steps may
    // not outnumber the frames.
    if (sequence) {
        if (sequence->size / 4 < stepCount) return false;
        for (std::uint32_t i = 0; i < stepCount; ++i)
            if (U32(sequence->data + 4 * i) >= frameCount) return false;
    } else if (stepCount > frameCount) {
        return false;
    }
    for (const RiffChunk& frame : frames) {
        const bool sound = (flags & kAniIconFrames) != 0 ? IsSoundCursorFile(frame.data, frame.size)
                                                         : IsSoundCursorImage(frame.data, frame.size);
        if (!sound) return false;
    }
    return true;
}

HCURSOR LoadStandardCursor(int number)
{
    static const LPCSTR kCursors[] = {IDC_CROSS,    IDC_HELP,     IDC_IBEAM,  IDC_NO,      IDC_SIZEALL, IDC_SIZENESW,
                                      IDC_SIZENS,   IDC_SIZENWSE, IDC_SIZEWE, IDC_UPARROW, IDC_WAIT,    IDC_HAND};
    // Numbers 1 to 12 index the table at number - 1; any other number, kArrowCursor included,
    // gives the arrow.
    const LPCSTR name = number >= 1 && number <= 12 ? kCursors[number - 1] : IDC_ARROW;
    return LoadCursorA(nullptr, name);
}

HCURSOR CreateCursorFromCurBytes(const std::vector<std::uint8_t>& bytes)
{
    const std::size_t length = bytes.size();
    // More than 22 bytes means the 6-byte header, the first 16-byte directory entry and at least
    // one image byte.
    if (length <= 22) return nullptr;
    const std::uint8_t* data = bytes.data();
    // Only cursor files (type 2) are taken, and only the first entry is used.
    if (U16(data) != 0 || U16(data + 2) != 2 || U16(data + 4) == 0) return nullptr;
    const std::uint32_t imageSize = U32(data + 14), imageOffset = U32(data + 18);
    // Each subtraction is done only after its operand is known not to exceed length, so none can
    // wrap.
    if (imageSize > length - 22 || imageOffset > length || imageSize > length - imageOffset) return nullptr;
    if (!IsSoundCursorImage(data + imageOffset, imageSize)) return nullptr;
    // The resource layout CreateIconFromResourceEx reads for a cursor is the hotspot as two 16-bit
    // words, x then y, followed by the image.
    std::vector<std::uint8_t> resource(imageSize + 4);
    // Hotspot x lies at 10 and y at 12, inside the first directory entry.
    const std::uint32_t hotspot = U16(data + 10) | (U16(data + 12) << 16);
    std::memcpy(resource.data(), &hotspot, 4);
    std::memcpy(resource.data() + 4, data + imageOffset, imageSize);
    // 0x30000 is the resource format version the call takes; bytes 6 and 7 are the entry's width
    // and height, passed as the desired size.
    return reinterpret_cast<HCURSOR>(CreateIconFromResourceEx(resource.data(), static_cast<DWORD>(resource.size()), FALSE,
                                                              0x30000, bytes[6], bytes[7], 0));
}

namespace {

// The whole file; false when it cannot be read or is larger than any cursor file.
bool ReadCursorFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    // The size must be known, non-negative and at most kLargestCursorFile before anything is
    // allocated.
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart >= 0 &&
              static_cast<std::uint64_t>(size.QuadPart) <= kLargestCursorFile;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        DWORD read = 0;
        // An empty file gives no bytes without calling ReadFile; a short read fails.
        ok = bytes.empty() || (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
                               read == bytes.size());
    }
    // The handle is closed on every path once it has been opened.
    CloseHandle(file);
    return ok;
}

} // namespace

HCURSOR LoadCursorFromFileChecked(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadCursorFile(path, bytes)) return nullptr;
    // A RIFF id selects the animated-cursor test; every other file is tested as a .cur or .ico
    // file.
    const bool animated = bytes.size() >= 4 && IdIs(bytes.data(), "RIFF");
    const bool sound = animated ? IsSoundAnimatedCursor(bytes.data(), bytes.size())
                                : IsSoundCursorFile(bytes.data(), bytes.size());
    // The system opens the path again itself; the checked bytes are not handed to it.
    return sound ? LoadCursorFromFileA(path.c_str()) : nullptr;
}

} // namespace ks
