#include "util/crypto/RsaSigner.h"

#include "tests/common/TestSupport.h"
#include "tests/util/crypto/RsaFixtures.h"

#include <gtest/gtest.h>

#include <string>

using ks::Bytes;
using ks::RsaKeyPair;
using ks::RsaKeyParts;
using ks::RsaSigner;
using namespace rsafixtures;

namespace {

Bytes Message()
{
    return ToBytes(kMessage);
}

// The lines between the armour of a PEM text, with CR LF line ends.
std::string LinesOfBody(const std::string& pem)
{
    const std::size_t start = pem.find('\n') + 1;
    std::string lines = pem.substr(start, pem.find("-----END") - start);
    std::string out;
    for (char c : lines) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// Checks a big-endian SHA-256 signature of data with a public key blob, through CryptoAPI.
bool Verifies(const Bytes& publicBlob, const Bytes& data, const Bytes& signature)
{
    const HCRYPTPROV provider = RsaKeyPair::AcquireProvider();
    HCRYPTKEY key = 0;
    if (!provider || !CryptImportKey(provider, publicBlob.data(), static_cast<DWORD>(publicBlob.size()), 0, 0, &key))
        return false;
    const RsaKeyPair pair(provider, key);
    HCRYPTHASH hash = 0;
    if (!CryptCreateHash(provider, CALG_SHA_256, 0, 0, &hash)) return false;
    const Bytes reversed(signature.rbegin(), signature.rend());
    const bool ok = CryptHashData(hash, data.data(), static_cast<DWORD>(data.size()), 0) &&
                    CryptVerifySignatureA(hash, reversed.data(), static_cast<DWORD>(reversed.size()), key, nullptr, 0);
    CryptDestroyHash(hash);
    return ok;
}

// The public blob of the key exchange key stored in the user's default key container, if any.
Bytes StoredExchangeKey()
{
    HCRYPTPROV provider = 0;
    if (!CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_AES, 0)) return Bytes();
    HCRYPTKEY key = 0;
    if (!CryptGetUserKey(provider, AT_KEYEXCHANGE, &key)) {
        CryptReleaseContext(provider, 0);
        return Bytes();
    }
    const RsaKeyPair pair(provider, key);
    return RsaSigner::RsaExportKey(pair, RsaSigner::kPublicBlob);
}

// A 1024-bit key pair, made once (key generation is slow under emulation).
const RsaKeyPair& GeneratedPair()
{
    static const RsaKeyPair pair = RsaSigner::RsaGenerateKeyPair(1024);
    return pair;
}

} // namespace

TEST(RsaSigner, SignaturesEqualOpensslsForEveryImportForm)
{
    const Bytes expected = FromHex(kSignatureHex);
    ASSERT_EQ(expected.size(), 256u);
    struct Case {
        const char* name;
        Bytes data;
        int form;
    };
    const Case cases[] = {
        {"private blob", FromHex(kPrivateBlobHex), RsaSigner::kImportBlob},
        {"PKCS#1 body", ToBytes(PemBody(kPkcs1PrivatePem)), RsaSigner::kImportBase64},
        {"PKCS#8 body", ToBytes(PemBody(kPkcs8PrivatePem)), RsaSigner::kImportBase64},
        {"PKCS#8 body in CR LF lines", ToBytes(LinesOfBody(kPkcs8PrivatePem)), RsaSigner::kImportBase64},
        {"whole PEM text", ToBytes(kPkcs1PrivatePem), RsaSigner::kImportBase64},
    };
    for (const Case& c : cases) {
        RsaSigner signer;
        ASSERT_TRUE(signer.RsaImportPrivateKey(c.data, c.form)) << c.name;
        EXPECT_TRUE(signer.HasKey());
        EXPECT_EQ(signer.RsaSignSha256(Message()), expected) << c.name;
    }
}

TEST(RsaSigner, WithoutAKeyNothingIsSigned)
{
    RsaSigner signer;
    EXPECT_FALSE(signer.HasKey());
    EXPECT_TRUE(signer.RsaSignSha256(Message()).empty());
    EXPECT_FALSE(signer.RsaReleaseKey());

    ASSERT_TRUE(signer.RsaImportPrivateKey(FromHex(kPrivateBlobHex), RsaSigner::kImportBlob));
    EXPECT_EQ(signer.RsaSignSha256({}).size(), 256u) << "empty data is signed too";
    EXPECT_TRUE(signer.RsaReleaseKey());
    EXPECT_FALSE(signer.HasKey());
    EXPECT_TRUE(signer.RsaSignSha256(Message()).empty());
    EXPECT_FALSE(signer.RsaReleaseKey());
}

TEST(RsaSigner, RefusedImportsKeepTheKeyHeld)
{
    RsaSigner signer;
    ASSERT_TRUE(signer.RsaImportPrivateKey(FromHex(kPrivateBlobHex), RsaSigner::kImportBlob));
    struct Case {
        const char* name;
        Bytes data;
        int form;
    };
    Bytes cut = FromHex(kPrivateBlobHex);
    cut.resize(600);
    const Case cases[] = {
        {"unknown form", FromHex(kPrivateBlobHex), 2},
        {"negative form", FromHex(kPrivateBlobHex), -1},
        {"public blob", FromHex(kPublicBlobHex), RsaSigner::kImportBlob},
        {"cut blob", cut, RsaSigner::kImportBlob},
        {"empty blob", {}, RsaSigner::kImportBlob},
        {"public key text", ToBytes(kSpkiPublicPem), RsaSigner::kImportBase64},
        {"not base64", ToBytes("not a key"), RsaSigner::kImportBase64},
    };
    for (const Case& c : cases) EXPECT_FALSE(signer.RsaImportPrivateKey(c.data, c.form)) << c.name;
    EXPECT_EQ(signer.RsaSignSha256(Message()), FromHex(kSignatureHex));
}

TEST(RsaSigner, ImportReplacesTheKeyHeld)
{
    ASSERT_TRUE(GeneratedPair().Valid());
    RsaSigner signer;
    ASSERT_TRUE(signer.RsaImportPrivateKey(FromHex(kPrivateBlobHex), RsaSigner::kImportBlob));
    const Bytes generatedBlob = RsaSigner::RsaExportKey(GeneratedPair(), RsaSigner::kPrivateBlob);
    ASSERT_TRUE(signer.RsaImportPrivateKey(generatedBlob, RsaSigner::kImportBlob));
    const Bytes signature = signer.RsaSignSha256(Message());
    EXPECT_EQ(signature.size(), 128u);
    EXPECT_TRUE(Verifies(RsaSigner::RsaExportKey(GeneratedPair(), RsaSigner::kPublicBlob), Message(), signature));
    EXPECT_FALSE(Verifies(FromHex(kPublicBlobHex), Message(), signature));
}

TEST(RsaSigner, ReplacedKeysAreReleased)
{
    RsaSigner signer;
    const Bytes blob = FromHex(kPrivateBlobHex);
    ASSERT_TRUE(signer.RsaImportPrivateKey(blob, RsaSigner::kImportBlob));
    const SIZE_T before = testsupport::PrivateBytes();
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(signer.RsaImportPrivateKey(blob, RsaSigner::kImportBlob));
    EXPECT_LT(testsupport::PrivateBytes(), before + 512 * 1024);
}

TEST(RsaSigner, KeysStayOutOfTheUsersKeyStore)
{
    const Bytes before = StoredExchangeKey();
    {
        RsaSigner signer;
        ASSERT_TRUE(signer.RsaImportPrivateKey(FromHex(kPrivateBlobHex), RsaSigner::kImportBlob));
        ASSERT_TRUE(GeneratedPair().Valid());
        EXPECT_EQ(StoredExchangeKey(), before);
    }
    const Bytes after = StoredExchangeKey();
    EXPECT_EQ(after, before);
    EXPECT_NE(after, FromHex(kPublicBlobHex));
    EXPECT_NE(after, RsaSigner::RsaExportKey(GeneratedPair(), RsaSigner::kPublicBlob));
}

TEST(RsaSigner, GeneratedKeysExportInEveryForm)
{
    const RsaKeyPair& pair = GeneratedPair();
    ASSERT_TRUE(pair.Valid());
    const Bytes publicBlob = RsaSigner::RsaExportKey(pair, RsaSigner::kPublicBlob);
    const Bytes privateBlob = RsaSigner::RsaExportKey(pair, RsaSigner::kPrivateBlob);
    RsaKeyParts publicKey, privateKey;
    ASSERT_TRUE(ks::RsaParsePublicBlob(publicBlob, publicKey));
    ASSERT_TRUE(ks::RsaParsePrivateBlob(privateBlob, privateKey));
    EXPECT_EQ(publicBlob.size(), 20u + 128u);
    EXPECT_EQ(privateBlob.size(), 20u + 9u * 64u);
    EXPECT_EQ(publicKey.n, privateKey.n);
    EXPECT_EQ(publicKey.e, 65537u);

    const std::string pkcs1Public = ks::RsaPublicBlobToText(publicBlob, true);
    const std::string spkiPublic = ks::RsaPublicBlobToText(publicBlob, false);
    const std::string pkcs8Private = ks::RsaPrivateBlobToText(privateBlob, true);
    const std::string pkcs1Private = ks::RsaPrivateBlobToText(privateBlob, false);
    EXPECT_EQ(RsaSigner::RsaExportKey(pair, RsaSigner::kPublicText, true), ToBytes(pkcs1Public));
    EXPECT_EQ(RsaSigner::RsaExportKey(pair, RsaSigner::kPublicText), ToBytes(spkiPublic));
    EXPECT_EQ(RsaSigner::RsaExportKey(pair, RsaSigner::kPrivateText, true), ToBytes(pkcs8Private));
    EXPECT_EQ(RsaSigner::RsaExportKey(pair, RsaSigner::kPrivateText, false), ToBytes(pkcs1Private));
    EXPECT_EQ(pkcs1Public.rfind("-----BEGIN RSA PUBLIC KEY-----\n", 0), 0u);
    EXPECT_EQ(spkiPublic.rfind("-----BEGIN PUBLIC KEY-----\n", 0), 0u);
    EXPECT_EQ(pkcs8Private.rfind("-----BEGIN PRIVATE KEY-----\n", 0), 0u);
    EXPECT_EQ(pkcs1Private.rfind("-----BEGIN RSA PRIVATE KEY-----\n", 0), 0u);

    // The texts read back to the exported blobs.
    EXPECT_EQ(ks::RsaPublicTextToBlob(pkcs1Public), publicBlob);
    EXPECT_EQ(ks::RsaPublicTextToBlob(spkiPublic), publicBlob);
    EXPECT_EQ(ks::RsaPrivateTextToBlob(pkcs8Private), privateBlob);
    EXPECT_EQ(ks::RsaPrivateTextToBlob(pkcs1Private), privateBlob);

    for (int form : {-1, 4}) EXPECT_TRUE(RsaSigner::RsaExportKey(pair, form).empty()) << form;
    for (int form = 0; form < 4; ++form) EXPECT_TRUE(RsaSigner::RsaExportKey(RsaKeyPair(), form).empty()) << form;
}

TEST(RsaSigner, ExportedKeysImportAndSign)
{
    const RsaKeyPair& pair = GeneratedPair();
    ASSERT_TRUE(pair.Valid());
    const Bytes publicBlob = RsaSigner::RsaExportKey(pair, RsaSigner::kPublicBlob);
    for (bool pkcs8 : {false, true}) {
        const std::string body = PemBody(ks::RsaPrivateBlobToText(RsaSigner::RsaExportKey(pair, RsaSigner::kPrivateBlob), pkcs8));
        RsaSigner signer;
        ASSERT_TRUE(signer.RsaImportPrivateKey(ToBytes(body), RsaSigner::kImportBase64)) << pkcs8;
        const Bytes signature = signer.RsaSignSha256(Message());
        EXPECT_TRUE(Verifies(publicBlob, Message(), signature)) << pkcs8;
        EXPECT_EQ(RsaSigner::RsaExportKey(signer.KeyPair(), RsaSigner::kPrivateBlob),
                  RsaSigner::RsaExportKey(pair, RsaSigner::kPrivateBlob));
    }
}

TEST(RsaSigner, KeyInformationByNumber)
{
    RsaSigner signer;
    ASSERT_TRUE(signer.RsaImportPrivateKey(FromHex(kPrivateBlobHex), RsaSigner::kImportBlob));
    RsaKeyParts key;
    ASSERT_TRUE(ks::RsaParsePrivateBlob(FromHex(kPrivateBlobHex), key));
    const Bytes expected[] = {key.n, {0x01, 0x00, 0x01, 0x00}, key.d, key.p, key.q, key.dP, key.dQ, key.qInv};
    for (int number = 1; number <= 8; ++number)
        EXPECT_EQ(RsaSigner::RsaKeyInfo(signer.KeyPair(), number), expected[number - 1]) << number;
    EXPECT_EQ(RsaSigner::RsaKeyInfo(signer.KeyPair(), 3).size(), 256u) << "full field, leading zero kept";
    for (int number : {0, 9, -1}) EXPECT_TRUE(RsaSigner::RsaKeyInfo(signer.KeyPair(), number).empty()) << number;
    EXPECT_TRUE(RsaSigner::RsaKeyInfo(RsaKeyPair(), 1).empty());

    // A key without a private part answers the modulus and the exponent only.
    const Bytes publicBlob = FromHex(kPublicBlobHex);
    const HCRYPTPROV provider = RsaKeyPair::AcquireProvider();
    HCRYPTKEY publicKey = 0;
    ASSERT_TRUE(CryptImportKey(provider, publicBlob.data(), static_cast<DWORD>(publicBlob.size()), 0, 0, &publicKey));
    const RsaKeyPair publicPair(provider, publicKey);
    EXPECT_EQ(RsaSigner::RsaKeyInfo(publicPair, 1), key.n);
    EXPECT_EQ(RsaSigner::RsaKeyInfo(publicPair, 2), Bytes({0x01, 0x00, 0x01, 0x00}));
    for (int number = 3; number <= 8; ++number) EXPECT_TRUE(RsaSigner::RsaKeyInfo(publicPair, number).empty()) << number;
}

TEST(RsaSigner, KeyPairsOwnTheirHandles)
{
    RsaKeyPair pair = RsaSigner::RsaGenerateKeyPair(512);
    ASSERT_TRUE(pair.Valid());
    const HCRYPTKEY key = pair.Key();
    RsaKeyPair moved(std::move(pair));
    EXPECT_FALSE(pair.Valid());
    EXPECT_EQ(pair.Key(), 0u);
    EXPECT_EQ(moved.Key(), key);
    EXPECT_FALSE(pair.Release());
    pair = std::move(moved);
    EXPECT_EQ(pair.Key(), key);
    EXPECT_TRUE(pair.Release());
    EXPECT_FALSE(pair.Valid());
    EXPECT_FALSE(pair.Release());

    EXPECT_FALSE(RsaSigner::RsaGenerateKeyPair(0).Valid());
    EXPECT_FALSE(RsaSigner::RsaGenerateKeyPair(100000).Valid());
}
