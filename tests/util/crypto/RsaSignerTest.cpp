#include "util/crypto/RsaSigner.h"

#include "tests/common/TestSupport.h"
#include "tests/util/crypto/RsaFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

// Wine keeps the user's key containers as registry keys under this one, and the default
// container's keys as its values.
constexpr char kWineKeyStore[] = "Software\\Wine\\Crypto\\RSA";

std::string Hex(const BYTE* data, DWORD size)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (DWORD i = 0; i < size; ++i) out += {digits[data[i] >> 4], digits[data[i] & 15]};
    return out;
}

// Every value (with its data) and every key under path, one line each, depth first.
void ListRegistry(const std::string& path, std::vector<std::string>& out, bool subkeys)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    for (DWORD i = 0;; ++i) {
        char name[256];
        DWORD nameSize = sizeof name, type = 0, dataSize = 0;
        if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, nullptr, &dataSize) != ERROR_SUCCESS) break;
        std::vector<BYTE> data(dataSize + 1);
        nameSize = sizeof name;
        RegEnumValueA(key, i, name, &nameSize, nullptr, &type, data.data(), &dataSize);
        out.push_back("value " + path + "\\" + name + " = " + Hex(data.data(), dataSize));
    }
    for (DWORD i = 0; subkeys; ++i) {
        char name[256];
        DWORD nameSize = sizeof name;
        if (RegEnumKeyExA(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        out.push_back("key " + path + "\\" + name);
        ListRegistry(path + "\\" + name, out, true);
    }
    RegCloseKey(key);
}

// What the user's key store holds: the provider's list of key containers and, under Wine, every
// key and value it keeps them in. Empty lists where a store is empty.
std::vector<std::string> UsersKeyStore()
{
    std::vector<std::string> out;
    const HCRYPTPROV provider = RsaKeyPair::AcquireProvider();
    if (provider) {
        char name[1024];
        for (DWORD flags = CRYPT_FIRST;; flags = 0) {
            DWORD size = sizeof name;
            if (!CryptGetProvParam(provider, PP_ENUMCONTAINERS, reinterpret_cast<BYTE*>(name), &size, flags)) break;
            out.push_back(std::string("container ") + name);
        }
        CryptReleaseContext(provider, 0);
    }
    ListRegistry(kWineKeyStore, out, true);
    return out;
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

TEST(RsaSigner, TheUsersKeyStoreIsUntouchedWhileKeysAreHeld)
{
    ASSERT_TRUE(GeneratedPair().Valid());
    // A key made in this run: no earlier run can have left it in the store.
    const Bytes generatedBlob = RsaSigner::RsaExportKey(GeneratedPair(), RsaSigner::kPrivateBlob);
    const Bytes generatedPublic = RsaSigner::RsaExportKey(GeneratedPair(), RsaSigner::kPublicBlob);
    const std::vector<std::string> before = UsersKeyStore();
    {
        // A key held is in memory only: a process that ends now leaves nothing behind.
        RsaSigner signer;
        ASSERT_TRUE(signer.RsaImportPrivateKey(FromHex(kPrivateBlobHex), RsaSigner::kImportBlob));
        EXPECT_EQ(signer.RsaSignSha256(Message()), FromHex(kSignatureHex));
        EXPECT_EQ(UsersKeyStore(), before) << "a held key was written to the store";
        ASSERT_TRUE(signer.RsaImportPrivateKey(generatedBlob, RsaSigner::kImportBlob));
        EXPECT_TRUE(Verifies(generatedPublic, Message(), signer.RsaSignSha256(Message())));
        // Two signers at once, each with its own key; the first is moved, key and all.
        RsaSigner other;
        ASSERT_TRUE(other.RsaImportPrivateKey(ToBytes(kPkcs8PrivatePem), RsaSigner::kImportBase64));
        RsaSigner moved(std::move(signer));
        EXPECT_TRUE(Verifies(generatedPublic, Message(), moved.RsaSignSha256(Message())));
        EXPECT_EQ(other.RsaSignSha256(Message()), FromHex(kSignatureHex));
        // The held keys still export whole.
        EXPECT_EQ(RsaSigner::RsaExportKey(moved.KeyPair(), RsaSigner::kPrivateBlob), generatedBlob);
        EXPECT_EQ(UsersKeyStore(), before) << "a held key was written to the store";
        EXPECT_TRUE(other.RsaReleaseKey());
    }
    EXPECT_EQ(UsersKeyStore(), before);
}

TEST(RsaSigner, OddSizedKeysKeepTheProvidersLayout)
{
    // A modulus of an odd number of bytes: the halves (primes, CRT values) are rounded up.
    for (int bits : {456, 488, 504, 520}) {
        const RsaKeyPair pair = RsaSigner::RsaGenerateKeyPair(bits);
        ASSERT_TRUE(pair.Valid()) << bits;
        const Bytes blob = RsaSigner::RsaExportKey(pair, RsaSigner::kPrivateBlob);
        const std::size_t h = static_cast<std::size_t>(bits) / 8, k = (h + 1) / 2;
        EXPECT_EQ(blob.size(), 20 + 2 * h + 5 * k) << bits;
        RsaKeyParts key;
        ASSERT_TRUE(ks::RsaParsePrivateBlob(blob, key)) << bits;
        EXPECT_EQ(key.n.size(), h);
        EXPECT_EQ(key.p.size(), k);
        EXPECT_EQ(RsaSigner::RsaKeyInfo(pair, 4), key.p) << bits;
        for (bool pkcs8 : {false, true})
            EXPECT_EQ(ks::RsaPrivateTextToBlob(ks::RsaPrivateBlobToText(blob, pkcs8)), blob) << bits << " " << pkcs8;

        RsaSigner signer;
        const bool signable = static_cast<std::ptrdiff_t>(h) >= RsaSigner::kMinimumModulusBytes;
        EXPECT_EQ(signer.RsaImportPrivateKey(blob, RsaSigner::kImportBlob), signable) << bits;
        if (!signable) continue;
        const Bytes signature = signer.RsaSignSha256(Message());
        EXPECT_EQ(signature.size(), h);
        EXPECT_TRUE(Verifies(RsaSigner::RsaExportKey(pair, RsaSigner::kPublicBlob), Message(), signature)) << bits;
    }
}

TEST(RsaSigner, KeysThatCannotSignSafelyAreRefused)
{
    const RsaKeyPair tiny = RsaSigner::RsaGenerateKeyPair(384);
    const RsaKeyPair smallest = RsaSigner::RsaGenerateKeyPair(496);
    ASSERT_TRUE(tiny.Valid() && smallest.Valid());
    const Bytes tinyBlob = RsaSigner::RsaExportKey(tiny, RsaSigner::kPrivateBlob);
    RsaKeyParts tinyKey, fixture;
    ASSERT_TRUE(ks::RsaParsePrivateBlob(tinyBlob, tinyKey));
    ASSERT_TRUE(ks::RsaParsePrivateBlob(FromHex(kPrivateBlobHex), fixture));

    struct Case {
        const char* name;
        Bytes data;
        int form;
    };
    std::vector<Case> cases = {
        {"384-bit blob", tinyBlob, RsaSigner::kImportBlob},
        {"384-bit text", ToBytes(ks::RsaPrivateBlobToText(tinyBlob, true)), RsaSigner::kImportBase64},
    };
    // The 384-bit key in the fields of a 2048-bit one: the modulus has 208 leading zero bytes.
    RsaKeyParts widened = tinyKey;
    widened.n.insert(widened.n.begin(), 256 - widened.n.size(), 0);
    widened.d.insert(widened.d.begin(), 256 - widened.d.size(), 0);
    cases.push_back({"384-bit key in 2048-bit fields", ks::RsaBuildPrivateBlob(widened), RsaSigner::kImportBlob});
    for (Bytes RsaKeyParts::*part : {&RsaKeyParts::n, &RsaKeyParts::p, &RsaKeyParts::q}) {
        RsaKeyParts zeroed = fixture;
        std::fill((zeroed.*part).begin(), (zeroed.*part).end(), 0);
        cases.push_back({part == &RsaKeyParts::n ? "zero modulus" : "zero prime", ks::RsaBuildPrivateBlob(zeroed),
                         RsaSigner::kImportBlob});
    }

    RsaSigner signer;
    ASSERT_TRUE(signer.RsaImportPrivateKey(FromHex(kPrivateBlobHex), RsaSigner::kImportBlob));
    for (const Case& c : cases) {
        ASSERT_FALSE(c.data.empty()) << c.name;
        EXPECT_FALSE(signer.RsaImportPrivateKey(c.data, c.form)) << c.name;
    }
    EXPECT_EQ(signer.RsaSignSha256(Message()), FromHex(kSignatureHex)) << "the key held before is kept";

    // 62 bytes is enough.
    ASSERT_TRUE(signer.RsaImportPrivateKey(RsaSigner::RsaExportKey(smallest, RsaSigner::kPrivateBlob),
                                           RsaSigner::kImportBlob));
    const Bytes signature = signer.RsaSignSha256(Message());
    EXPECT_EQ(signature.size(), 62u);
    EXPECT_TRUE(Verifies(RsaSigner::RsaExportKey(smallest, RsaSigner::kPublicBlob), Message(), signature));
    EXPECT_TRUE(HeapValidate(GetProcessHeap(), 0, nullptr));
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
