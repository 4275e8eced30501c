// MemoryStream: a stream over a movable global block.
#include "gui/draw/Graphics.h"
#include "gui/draw/MemoryStream.h"
#include "gui/draw/ImageEncoding.h"
#include "util/text/TextConvert.h"

#include <gtest/gtest.h>
#include <cstring>

using namespace ks;
using namespace Gdiplus::DllExports;

// ReadAllBytes must return only the bytes the stream holds, as Stat reports them, not the whole
// global block; GetSize may be larger.
TEST(MemoryStream, ReadAllBytesReturnsExactlyWhatWasSavedNotTheBlock)
{
    ASSERT_TRUE(EnsureGdiplusStarted());
    Gdiplus::GpBitmap* b = nullptr;
    GdipCreateBitmapFromScan0(13, 7, 0, PixelFormat32bppARGB, nullptr, &b);
    MemoryStream stream;
    IStream* s = stream.CreateFromBytes();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(stream.GetSize(), 0u);
    // The PNG encoder's CLSID comes back as text; it is turned into 16 bytes and copied into a
    // CLSID.
    const std::vector<std::uint8_t> clsid = GuidFromText(FindEncoderClsidByMimeType("image/png"));
    CLSID id;
    std::memcpy(&id, clsid.data(), 16);
    ASSERT_EQ(GdipSaveImageToStream(b, s, &id, nullptr), Gdiplus::Ok);
    GdipDisposeImage(b);

    STATSTG stat{};
    ASSERT_EQ(s->Stat(&stat, STATFLAG_NONAME), S_OK);
    const std::vector<std::uint8_t> bytes = stream.ReadAllBytes();
    EXPECT_EQ(bytes.size(), static_cast<std::size_t>(stat.cbSize.QuadPart));
    EXPECT_LE(bytes.size(), stream.GetSize());
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(std::memcmp(bytes.data() + bytes.size() - 8, "IEND\xae\x42\x60\x82", 8), 0);   // ends with IEND
}

TEST(MemoryStream, CreateReleaseAndSizes)
{
    MemoryStream empty;
    EXPECT_TRUE(empty.ReadAllBytes().empty());
    empty.Release(1);   // nothing held: nothing happens
    EXPECT_EQ(empty.GetStream(), nullptr);

    MemoryStream m;
    const std::vector<std::uint8_t> data{1, 2, 3, 4, 5, 6, 7, 8};
    IStream* s = m.CreateFromBytes(data, 5);   // only the first five bytes
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(m.GetStream(), s);
    EXPECT_EQ(m.ReadAllBytes(), std::vector<std::uint8_t>({1, 2, 3, 4, 5}));
    std::uint8_t buffer[8] = {};
    ULONG read = 0;
    s->Read(buffer, 8, &read);
    EXPECT_EQ(read, 5u);   // the stream ends there

    m.Release(0);          // stream released, block kept
    EXPECT_EQ(m.GetStream(), nullptr);
    EXPECT_NE(m.GetHandle(), nullptr);
    m.Release(1);          // now the block goes too
    EXPECT_EQ(m.GetHandle(), nullptr);
}

TEST(MemoryStream, AttachTakesTheBlockBehindAStream)
{
    // CreateStreamOnHGlobal works on a movable block; the block is locked only while "abcd" is
    // written into it.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    void* p = GlobalLock(block);
    std::memcpy(p, "abcd", 4);
    GlobalUnlock(block);
    IStream* s = nullptr;
    // FALSE means the stream does not free the block when it is released, so the block's lifetime
    // rests with whoever takes it over, here MemoryStream.
    ASSERT_EQ(CreateStreamOnHGlobal(block, FALSE, &s), S_OK);
    MemoryStream m;
    // Attach returns 1 and finds the block behind the stream, as GetHandle shows.
    EXPECT_EQ(m.Attach(s), 1);
    EXPECT_EQ(m.GetHandle(), block);
    EXPECT_EQ(m.GetStream(), s);
    EXPECT_EQ(m.ReadAllBytes(), std::vector<std::uint8_t>({'a', 'b', 'c', 'd'}));
    // the destructor releases the stream and frees the block
}
