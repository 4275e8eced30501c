/*
 * Tests the cursor helpers against the Win32 cursor functions. Standard cursor numbers are
 * compared with system cursor handles. Raw .cur bytes, damaged BITMAPINFOHEADER and PNG headers,
 * and RIFF "ACON" animated cursors are all built here from testsupport::CursorFileBytes with
 * little-endian writers. Animated cursors and plain files go to LoadCursorFromFileChecked through
 * a temporary file. Each cursor that is made is destroyed again, either directly or through
 * IsCursor.
 */
#include "gui/foundation/Cursors.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "tests/common/TestSupport.h"

using namespace ks;

TEST(Cursors, StandardCursorsByNumber)
{
    const struct {
        int number;
        LPCSTR id;
    } cases[] = {{0, IDC_ARROW}, {13, IDC_ARROW}, {-1, IDC_ARROW}, {1, IDC_CROSS}, {3, IDC_IBEAM},
                 {9, IDC_SIZEWE}, {11, IDC_WAIT}, {12, IDC_HAND}};
    // LoadCursorA with a null instance returns the shared system cursor, so the handles can be
    // compared directly. Out-of-range numbers such as -1 and 13 are expected to give the same
    // arrow as 0.
    for (const auto& c : cases) EXPECT_EQ(LoadStandardCursor(c.number), LoadCursorA(nullptr, c.id)) << c.number;
}

TEST(Cursors, CursorFromCurBytes)
{
    const std::vector<std::uint8_t> good = testsupport::CursorFileBytes();
    HCURSOR cursor = CreateCursorFromCurBytes(good);
    ASSERT_NE(cursor, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 5u);
    EXPECT_EQ(info.yHotspot, 7u);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DestroyCursor(cursor);

    EXPECT_EQ(CreateCursorFromCurBytes(testsupport::CursorFileBytes(1)), nullptr);  // an icon file
    // The first 22 bytes hold only the 6-byte header and one 16-byte directory entry, so no image
    // data is left.
    EXPECT_EQ(CreateCursorFromCurBytes(std::vector<std::uint8_t>(good.begin(), good.begin() + 22)), nullptr);
    EXPECT_EQ(CreateCursorFromCurBytes({}), nullptr);
    std::vector<std::uint8_t> truncated(good.begin(), good.end() - 1);  // image runs past the end
    EXPECT_EQ(CreateCursorFromCurBytes(truncated), nullptr);
    std::vector<std::uint8_t> farOffset = good;
    // Byte 21 is the top byte of the directory entry's 32-bit image offset, which starts at byte
    // 18.
    farOffset[21] = 0x7F;  // offset far beyond the bytes
    EXPECT_EQ(CreateCursorFromCurBytes(farOffset), nullptr);
    std::vector<std::uint8_t> noImages = good;
    // Byte 4 is the low byte of the header's image count.
    noImages[4] = 0;
    EXPECT_EQ(CreateCursorFromCurBytes(noImages), nullptr);
}

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the value little-endian. Put32 with 0x12345678 stores 78 56 34 12.
void Put16(Bytes& bytes, std::size_t at, std::uint32_t v)
{
    bytes[at] = static_cast<std::uint8_t>(v);
    bytes[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(Bytes& bytes, std::size_t at, std::uint32_t v)
{
    Put16(bytes, at, v & 0xFFFF);
    Put16(bytes, at + 2, v >> 16);
}

// The image header of testsupport::CursorFileBytes starts at byte 22.
constexpr std::size_t kImage = 22;

bool IsCursor(HCURSOR cursor)
{
    // A null handle counts as no cursor, so a failed create or load can be passed straight in.
    if (!cursor) return false;
    const bool live = testsupport::IsLiveCursor(cursor);
    // The handle is destroyed after the check, so each call consumes the cursor it is given.
    DestroyCursor(cursor);
    return live;
}

} // namespace

TEST(Cursors, DamagedImageHeadersGiveNoCursor)
{
    const Bytes good = testsupport::CursorFileBytes();
    ASSERT_TRUE(IsCursor(CreateCursorFromCurBytes(good)));
    struct Case {
        const char* name;
        std::size_t at;  // from the image header's start
        int width;       // 2 or 4 bytes
        std::uint32_t value;
    } cases[] = {
        {"width 0", 4, 4, 0},
        {"negative width", 4, 4, 0xFFFFFFE0u},
        {"height 0", 8, 4, 0},
        {"height 1", 8, 4, 1},
        {"odd height", 8, 4, 63},
        {"negative height", 8, 4, 0xFFFFFFC0u},
        {"header of 12 bytes", 0, 4, 12},
        {"header of 39 bytes", 0, 4, 39},
        {"header larger than the image", 0, 4, 4000},
        {"0 bits per pixel", 14, 2, 0},
        {"7 bits per pixel", 14, 2, 7},
        {"run-length compression", 16, 4, BI_RLE8},
        {"bit fields at 1 bit per pixel", 16, 4, BI_BITFIELDS},
        {"colour table past the end", 32, 4, 200},
        {"width past the end", 4, 4, 0x7FFFFFFF},
        {"height past the end", 8, 4, 0x7FFFFFFE},
        {"rows past the end", 8, 4, 66},
    };
    // Each case damages a fresh copy of the good file at one BITMAPINFOHEADER field: size at 0,
    // width at 4, height at 8, bit count at 14, compression at 16, colours used at 32.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bad = good;
        if (c.width == 2) Put16(bad, kImage + c.at, c.value);
        else Put32(bad, kImage + c.at, c.value);
        // The image check, the create call and the whole-file check must all reject the same
        // damage.
        EXPECT_FALSE(IsSoundCursorImage(bad.data() + kImage, bad.size() - kImage));
        EXPECT_EQ(CreateCursorFromCurBytes(bad), nullptr);
        EXPECT_FALSE(IsSoundCursorFile(bad.data(), bad.size()));
    }
}

TEST(Cursors, PngImagesNeedTheirHeaderAndAPositiveSize)
{
    // signature, IHDR of 13 bytes: width 16, height 16, depth 8, colour type 6
    Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                 0, 0, 0, 16, 0, 0, 0, 16, 8, 6, 0, 0, 0, 0, 0, 0, 0};
    // The PNG length field at byte 8 says 13, 'IHDR' sits at 12, and width and height are
    // big-endian at 16 and 20.
    EXPECT_TRUE(IsSoundCursorImage(png.data(), png.size()));
    EXPECT_FALSE(IsSoundCursorImage(png.data(), 20));  // cut inside the header
    for (std::size_t at : {16u, 20u}) {
        Bytes zero = png;
        // Put32 writes little-endian, but every zero byte is the same in either order, so this
        // clears the width (16) or the height (20).
        Put32(zero, at, 0);
        EXPECT_FALSE(IsSoundCursorImage(zero.data(), zero.size())) << at;
    }
    Bytes otherChunk = png;
    // Changes the first chunk's name away from IHDR.
    otherChunk[12] = 'X';
    EXPECT_FALSE(IsSoundCursorImage(otherChunk.data(), otherChunk.size()));
    EXPECT_FALSE(IsSoundCursorImage(nullptr, 40));
}

namespace {

// The chunk id, its size and data, padded to an even length.
Bytes Chunk(const char* id, const Bytes& data)
{
    // The length rounds odd data up by one padding byte. Three data bytes give 8 + 3 + 1 = 12
    // bytes, while the size field still says 3.
    Bytes out(8 + data.size() + data.size() % 2, 0);
    std::memcpy(out.data(), id, 4);
    Put32(out, 4, static_cast<std::uint32_t>(data.size()));
    std::copy(data.begin(), data.end(), out.begin() + 8);
    return out;
}

Bytes List(const char* type, const std::vector<Bytes>& chunks)
{
    // The four-letter list type comes before the chunks and is counted in the LIST size.
    Bytes data(type, type + 4);
    for (const Bytes& c : chunks) data.insert(data.end(), c.begin(), c.end());
    return Chunk("LIST", data);
}

Bytes Dwords(const std::vector<std::uint32_t>& values)
{
    Bytes out(values.size() * 4);
    for (std::size_t i = 0; i < values.size(); ++i) Put32(out, 4 * i, values[i]);
    return out;
}

Bytes AniHeader(std::uint32_t frames, std::uint32_t steps, std::uint32_t flags = 1)
{
    // Nine dwords, so the leading 36 equals the chunk's own data length. The frame count and step
    // count are the second and third values, and the flags are the last.
    return Chunk("anih", Dwords({36, frames, steps, 0, 0, 0, 0, 10, flags}));
}

// A RIFF "ACON" form of the chunks.
Bytes Ani(const std::vector<Bytes>& chunks)
{
    Bytes form = {'A', 'C', 'O', 'N'};
    for (const Bytes& c : chunks) form.insert(form.end(), c.begin(), c.end());
    return Chunk("RIFF", form);
}

Bytes TwoFrames(const Bytes& frame = testsupport::CursorFileBytes())
{
    // Only the first frame can be swapped out. The second is always the good cursor file.
    return List("fram", {Chunk("icon", frame), Chunk("icon", testsupport::CursorFileBytes())});
}

// A file of the bytes in the temporary folder, removed when it goes.
class TempFile {
public:
    explicit TempFile(const Bytes& bytes)
    {
        char folder[MAX_PATH] = {};
        // GetTempFileNameA with 0 as the unique number creates an empty file, which WriteFileBytes
        // then fills.
        GetTempPathA(MAX_PATH, folder);
        char name[MAX_PATH] = {};
        GetTempFileNameA(folder, "cur", 0, name);
        path = name;
        testsupport::WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
    }
    // The file is deleted even if writing or loading failed.
    ~TempFile() { DeleteFileA(path.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    std::string path;
};

HCURSOR LoadFromBytes(const Bytes& bytes)
{
    TempFile file(bytes);
    // The file is removed when this returns, so the returned cursor must not depend on it.
    return LoadCursorFromFileChecked(file.path);
}

} // namespace

TEST(Cursors, SoundFilesLoad)
{
    EXPECT_TRUE(IsCursor(LoadFromBytes(testsupport::CursorFileBytes())));
    // Two frames and two steps need neither a sequence nor rates.
    EXPECT_TRUE(IsCursor(LoadFromBytes(Ani({AniHeader(2, 2), TwoFrames()}))));
    // a sequence and rates for three steps over two frames, an odd-sized information list
    const Bytes info = List("INFO", {Chunk("INAM", {'a', 'b', 'c'})});
    // Three steps over two frames are accepted here because the seq chunk maps each step to frame
    // 0 or 1. The INFO list comes first with an odd 3-byte name to exercise padding.
    EXPECT_TRUE(IsCursor(LoadFromBytes(
        Ani({info, AniHeader(2, 3), Chunk("rate", Dwords({5, 6, 7})), Chunk("seq ", Dwords({0, 1, 0})), TwoFrames()}))));
    EXPECT_EQ(LoadCursorFromFileChecked("C:\\no\\such\\folder\\x.ani"), nullptr);
    // An empty file gives no cursor.
    EXPECT_EQ(LoadFromBytes({}), nullptr);
}

TEST(Cursors, DamagedCursorFilesAreRefusedBeforeTheSystemReadsThem)
{
    const Bytes frames = TwoFrames();
    const Bytes good = Ani({AniHeader(2, 2), frames});
    ASSERT_TRUE(IsSoundAnimatedCursor(good.data(), good.size()));

    // every truncation of a sound file
    for (std::size_t length = 0; length < good.size(); ++length)
        ASSERT_FALSE(IsSoundAnimatedCursor(good.data(), length)) << length;

    Bytes hugeChunk = good;
    Put32(hugeChunk, 16, 0xFFFFFFF0u);  // the size of the first chunk inside the form
    Bytes hugeForm = good;
    // Offset 4 is the RIFF form's own size field.
    Put32(hugeForm, 4, 0xFFFFFFF0u);
    Bytes oddFrameHeader = Ani({AniHeader(2, 2), TwoFrames([] {
                                    Bytes frame = testsupport::CursorFileBytes();
                                    Put32(frame, kImage + 8, 1);  // height 1
                                    return frame;
                                }())});
    Bytes nested = Chunk("icon", testsupport::CursorFileBytes());
    // Wraps the icon chunk in 2000 levels of LIST "fram". Each level adds 12 bytes of id, size and
    // type.
    for (int depth = 0; depth < 2000; ++depth) nested = List("fram", {nested});
    Bytes oddCur = testsupport::CursorFileBytes();
    Put32(oddCur, kImage + 4, 0);  // width 0

    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"a truncation", Bytes(good.begin(), good.end() - 7)},
        {"the form cut in half", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"more frames counted than present", Ani({AniHeader(3, 3), frames})},
        {"no frame counted", Ani({AniHeader(0, 2), frames})},
        {"no step", Ani({AniHeader(2, 0), frames})},
        {"more steps than frames without a sequence", Ani({AniHeader(2, 3), frames})},
        {"a sequence naming a missing frame", Ani({AniHeader(2, 2), Chunk("seq ", Dwords({0, 2})), frames})},
        {"a short sequence", Ani({AniHeader(2, 3), Chunk("seq ", Dwords({0, 1})), frames})},
        {"short rates", Ani({AniHeader(2, 2), Chunk("rate", Dwords({5})), frames})},
        {"a chunk size of 0xFFFFFFF0", hugeChunk},
        {"a form size of 0xFFFFFFF0", hugeForm},
        {"deeply nested lists", Ani({AniHeader(1, 1), nested})},
        {"a list inside the frames", Ani({AniHeader(2, 2), List("fram", {List("fram", {}), frames})})},
        {"no header", Ani({frames})},
        {"a short header", Ani({Chunk("anih", Dwords({36, 2, 2})), frames})},
        {"two headers", Ani({AniHeader(2, 2), AniHeader(2, 2), frames})},
        {"no frame list", Ani({AniHeader(2, 2)})},
        {"a frame of height 1", oddFrameHeader},
        {"a frame that is no cursor file", Ani({AniHeader(2, 2), TwoFrames({1, 2, 3, 4, 5, 6, 7, 8})})},
        {"an empty frame", Ani({AniHeader(2, 2), TwoFrames({})})},
        {"a cursor file with width 0", oddCur},
        {"a cursor file cut short", Bytes(oddCur.begin(), oddCur.begin() + 30)},
    };
    // Each case goes through a temporary file and the checked loader, and must yield no cursor.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadFromBytes(c.bytes), nullptr);
    }
}
