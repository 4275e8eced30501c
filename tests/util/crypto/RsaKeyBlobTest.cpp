#include "util/crypto/RsaKeyBlob.h"

#include "tests/util/crypto/RsaFixtures.h"

#include <gtest/gtest.h>

#include <string>

using ks::Bytes;
using ks::RsaKeyParts;
using namespace rsafixtures;

namespace {

std::uint32_t Little32(const Bytes& blob, std::size_t offset)
{
    return blob[offset] | blob[offset + 1] << 8 | blob[offset + 2] << 16 | static_cast<std::uint32_t>(blob[offset + 3]) << 24;
}

void SetLittle32(Bytes& blob, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) blob[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace

TEST(RsaKeyBlob, TextsGiveOpensslsBlobs)
{
    const Bytes privateBlob = FromHex(kPrivateBlobHex);
    const Bytes publicBlob = FromHex(kPublicBlobHex);
    ASSERT_EQ(privateBlob.size(), 1172u);
    ASSERT_EQ(publicBlob.size(), 276u);

    EXPECT_EQ(ks::RsaPrivateTextToBlob(kPkcs1PrivatePem), privateBlob);
    EXPECT_EQ(ks::RsaPrivateTextToBlob(kPkcs8PrivatePem), privateBlob);
    EXPECT_EQ(ks::RsaPrivateTextToPublicBlob(kPkcs1PrivatePem), publicBlob);
    EXPECT_EQ(ks::RsaPrivateTextToPublicBlob(kPkcs8PrivatePem), publicBlob);
    EXPECT_EQ(ks::RsaPublicTextToBlob(kSpkiPublicPem), publicBlob);
    EXPECT_EQ(ks::RsaPublicTextToBlob(kPkcs1PublicPem), publicBlob);
}

TEST(RsaKeyBlob, BlobsGiveOpensslsTexts)
{
    const Bytes privateBlob = FromHex(kPrivateBlobHex);
    const Bytes publicBlob = FromHex(kPublicBlobHex);
    EXPECT_EQ(ks::RsaPrivateBlobToText(privateBlob, false), kPkcs1PrivatePem);
    EXPECT_EQ(ks::RsaPrivateBlobToText(privateBlob, true), kPkcs8PrivatePem);
    EXPECT_EQ(ks::RsaPrivateBlobToPublicText(privateBlob, true), kPkcs1PublicPem);
    EXPECT_EQ(ks::RsaPrivateBlobToPublicText(privateBlob, false), kSpkiPublicPem);
    EXPECT_EQ(ks::RsaPublicBlobToText(publicBlob, true), kPkcs1PublicPem);
    EXPECT_EQ(ks::RsaPublicBlobToText(publicBlob, false), kSpkiPublicPem);
}

TEST(RsaKeyBlob, ConversionsOfUnreadableInputsAreEmpty)
{
    const Bytes publicBlob = FromHex(kPublicBlobHex);
    const Bytes privateBlob = FromHex(kPrivateBlobHex);
    EXPECT_TRUE(ks::RsaPrivateTextToBlob(kSpkiPublicPem).empty());
    EXPECT_TRUE(ks::RsaPrivateTextToPublicBlob("").empty());
    EXPECT_TRUE(ks::RsaPublicTextToBlob(kPkcs1PrivatePem).empty());
    EXPECT_EQ(ks::RsaPrivateBlobToText(publicBlob, true), "");
    EXPECT_EQ(ks::RsaPrivateBlobToPublicText(publicBlob, true), "");
    EXPECT_EQ(ks::RsaPublicBlobToText(privateBlob, false), "");
    EXPECT_EQ(ks::RsaPublicBlobToText({}, false), "");
}

TEST(RsaKeyBlob, PublicBlobLayout)
{
    RsaKeyParts key;
    key.e = 65537;
    for (int i = 0; i < 256; ++i) key.n.push_back(static_cast<std::uint8_t>(i == 0 ? 0xC0 : i));
    const Bytes blob = ks::RsaBuildPublicBlob(key);
    ASSERT_EQ(blob.size(), 276u);
    EXPECT_EQ(Bytes(blob.begin(), blob.begin() + 12),
              Bytes({0x06, 0x02, 0x00, 0x00, 0x00, 0xA4, 0x00, 0x00, 'R', 'S', 'A', '1'}));
    EXPECT_EQ(Little32(blob, 12), 2048u);
    EXPECT_EQ(Little32(blob, 16), 65537u);
    EXPECT_EQ(blob[20], 255) << "modulus little-endian";
    EXPECT_EQ(blob[275], 0xC0);

    RsaKeyParts back;
    ASSERT_TRUE(ks::RsaParsePublicBlob(blob, back));
    EXPECT_EQ(back.e, 65537u);
    EXPECT_EQ(back.n, key.n);
    EXPECT_TRUE(ks::RsaBuildPublicBlob(RsaKeyParts()).empty());
}

TEST(RsaKeyBlob, PrivateBlobLayoutPadsShortComponents)
{
    RsaKeyParts key;
    ASSERT_TRUE(ks::RsaParsePrivateBlob(FromHex(kPrivateBlobHex), key));
    EXPECT_EQ(key.e, 65537u);
    ASSERT_EQ(key.n.size(), 256u);
    ASSERT_EQ(key.d.size(), 256u);
    for (const Bytes* part : {&key.p, &key.q, &key.dP, &key.dQ, &key.qInv}) EXPECT_EQ(part->size(), 128u);

    // Shorter components go to the high-order end of their fields as zeros.
    RsaKeyParts shortened = key;
    shortened.d.erase(shortened.d.begin());
    shortened.qInv.assign({0x01, 0x02});
    const Bytes blob = ks::RsaBuildPrivateBlob(shortened);
    ASSERT_EQ(blob.size(), 1172u);
    const std::size_t qInvAt = 20 + 256 + 4 * 128;
    EXPECT_EQ(blob[qInvAt], 0x02);
    EXPECT_EQ(blob[qInvAt + 1], 0x01);
    EXPECT_EQ(blob[qInvAt + 2], 0x00);
    EXPECT_EQ(blob[qInvAt + 127], 0x00);
    RsaKeyParts back;
    ASSERT_TRUE(ks::RsaParsePrivateBlob(blob, back));
    EXPECT_EQ(back.d, key.d);

    // Leading zeros beyond the field are dropped; a number larger than its field is refused.
    RsaKeyParts extraZero = key;
    extraZero.p.insert(extraZero.p.begin(), 0);
    EXPECT_EQ(ks::RsaBuildPrivateBlob(extraZero), FromHex(kPrivateBlobHex));
    RsaKeyParts tooLarge = key;
    tooLarge.p.insert(tooLarge.p.begin(), 1);
    EXPECT_TRUE(ks::RsaBuildPrivateBlob(tooLarge).empty());
    RsaKeyParts missing = key;
    missing.dQ.clear();
    EXPECT_TRUE(ks::RsaBuildPrivateBlob(missing).empty());
}

TEST(RsaKeyBlob, RefusesMalformedBlobs)
{
    const Bytes publicBlob = FromHex(kPublicBlobHex);
    const Bytes privateBlob = FromHex(kPrivateBlobHex);
    struct Case {
        const char* name;
        Bytes blob;
        bool isPrivate;
    };
    std::vector<Case> cases;
    auto add = [&](const char* name, const Bytes& base, bool isPrivate, auto change) {
        Bytes blob = base;
        change(blob);
        cases.push_back({name, blob, isPrivate});
    };
    add("public one byte longer", publicBlob, false, [](Bytes& b) { b.push_back(0); });
    add("public one byte shorter", publicBlob, false, [](Bytes& b) { b.pop_back(); });
    add("public header only", publicBlob, false, [](Bytes& b) { b.resize(20); });
    add("public wrong type", publicBlob, false, [](Bytes& b) { b[0] = 7; });
    add("public wrong magic", publicBlob, false, [](Bytes& b) { b[11] = '2'; });
    add("private read as public", privateBlob, false, [](Bytes&) {});
    add("private one byte longer", privateBlob, true, [](Bytes& b) { b.push_back(0); });
    add("private one byte shorter", privateBlob, true, [](Bytes& b) { b.pop_back(); });
    add("private wrong magic", privateBlob, true, [](Bytes& b) { b[11] = '1'; });
    add("public read as private", publicBlob, true, [](Bytes&) {});
    // A bit length of 2056 gives 257-byte n and d fields and 129-byte halves: 1179 bytes, not 9 x 128 + 20.
    add("odd modulus size", privateBlob, true, [](Bytes& b) { SetLittle32(b, 12, 2056); });
    add("empty", {}, true, [](Bytes&) {});

    for (const Case& c : cases) {
        RsaKeyParts key;
        key.e = 3;
        key.n = {1};
        key.d = {1};
        const bool read = c.isPrivate ? ks::RsaParsePrivateBlob(c.blob, key) : ks::RsaParsePublicBlob(c.blob, key);
        EXPECT_FALSE(read) << c.name;
        EXPECT_EQ(key.e, 0u) << c.name;
        EXPECT_TRUE(key.n.empty() && key.d.empty()) << c.name;
    }

    // The odd modulus size read with its full length; the halves round up, as the provider lays
    // them out (a 257-byte modulus has a prime of more than 128 bytes).
    Bytes odd = privateBlob;
    SetLittle32(odd, 12, 2056);
    odd.resize(20 + 2 * 257 + 5 * 129, 0);
    RsaKeyParts key;
    ASSERT_TRUE(ks::RsaParsePrivateBlob(odd, key));
    EXPECT_EQ(key.n.size(), 257u);
    EXPECT_EQ(key.d.size(), 257u);
    EXPECT_EQ(key.qInv.size(), 129u);
    EXPECT_EQ(key.p.size(), 129u);
    odd.resize(20 + 2 * 257 + 5 * 128);
    EXPECT_FALSE(ks::RsaParsePrivateBlob(odd, key)) << "halves rounded down";
}
