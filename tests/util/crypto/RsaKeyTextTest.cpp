#include "util/crypto/RsaKeyBlob.h"
#include "util/crypto/RsaKeyText.h"

#include "tests/util/crypto/RsaFixtures.h"

#include <gtest/gtest.h>

#include <string>

using ks::Bytes;
using ks::RsaKeyParts;
using namespace rsafixtures;

namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The components as openssl wrote them into the private blob (full field sizes).
RsaKeyParts BlobParts()
{
    RsaKeyParts key;
    EXPECT_TRUE(ks::RsaParsePrivateBlob(FromHex(kPrivateBlobHex), key));
    return key;
}

Bytes WithoutLeadingZeros(Bytes bytes)
{
    while (!bytes.empty() && bytes[0] == 0) bytes.erase(bytes.begin());
    return bytes;
}

void ExpectSameKey(const RsaKeyParts& key, const RsaKeyParts& expected, bool withPrivate, const std::string& name)
{
    EXPECT_EQ(key.e, expected.e) << name;
    EXPECT_EQ(key.n, WithoutLeadingZeros(expected.n)) << name;
    if (!withPrivate) {
        EXPECT_TRUE(key.d.empty() && key.p.empty() && key.qInv.empty()) << name;
        return;
    }
    EXPECT_EQ(key.d, WithoutLeadingZeros(expected.d)) << name;
    EXPECT_EQ(key.p, WithoutLeadingZeros(expected.p)) << name;
    EXPECT_EQ(key.q, WithoutLeadingZeros(expected.q)) << name;
    EXPECT_EQ(key.dP, WithoutLeadingZeros(expected.dP)) << name;
    EXPECT_EQ(key.dQ, WithoutLeadingZeros(expected.dQ)) << name;
    EXPECT_EQ(key.qInv, WithoutLeadingZeros(expected.qInv)) << name;
}

// A SEQUENCE of the given elements.
Bytes Sequence(std::initializer_list<Bytes> elements)
{
    Bytes content;
    for (const Bytes& e : elements) content.insert(content.end(), e.begin(), e.end());
    return ks::DerBuildElement(0x30, content);
}

} // namespace

TEST(RsaKeyText, Base64BothWays)
{
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {{"abc", "YWJj"}, {"ab", "YWI="}, {"a", "YQ=="}, {"", ""}, {std::string("\xFF\x00\x10", 3), "/wAQ"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ks::RsaBase64Encode(ToBytes(c.bytes)), c.text) << c.text;
        EXPECT_EQ(ks::RsaBase64Decode(c.text), ToBytes(c.bytes)) << c.text;
    }
}

TEST(RsaKeyText, Base64DecoderSkipsSpacesAndEveryLineBreak)
{
    const Bytes expected = ToBytes("abcdef");
    for (const char* text : {"YWJj ZGVm", "YWJj\r\nZGVm", "YWJj\nZGVm", "YWJj\rZGVm", "Y W\nJ j\r\nZ\xA1\xA1GVm\n",
                             "YWJj\xA1\xA1ZGVm"})
        EXPECT_EQ(ks::RsaBase64Decode(text), expected) << text;
    EXPECT_TRUE(ks::RsaBase64Decode("YW!j").empty());
    EXPECT_TRUE(ks::RsaBase64Decode("YQ==YWJj").empty());
}

TEST(RsaKeyText, TextBetweenMarkers)
{
    struct Case {
        const char* text;
        const char* left;
        const char* right;
        const char* result;
    };
    const Case cases[] = {
        {"a[b]c", "[", "]", "b"},
        {"--x--y--", "--", "--", "x"},
        {"[]", "[", "]", ""},
        {"a]b[c", "[", "]", ""},
        {"no markers", "[", "]", ""},
        {"[open", "[", "]", ""},
        {"AbcaBC", "a", "B", ""},
        {"xAyAz", "A", "A", "y"},
    };
    for (const Case& c : cases) EXPECT_EQ(ks::RsaTextBetween(c.text, c.left, c.right), c.result) << c.text;
}

TEST(RsaKeyText, WrapsTextIntoLines)
{
    const std::string text(130, 'x');
    EXPECT_EQ(ks::WrapTextLines(text, 64), std::string(64, 'x') + "\n" + std::string(64, 'x') + "\nxx");
    EXPECT_EQ(ks::WrapTextLines(std::string(128, 'y'), 64, "\r\n"),
              std::string(64, 'y') + "\r\n" + std::string(64, 'y'));
    EXPECT_EQ(ks::WrapTextLines(std::string(80, 'z')), std::string(75, 'z') + "\n" + std::string(5, 'z'));
    EXPECT_EQ(ks::WrapTextLines("abc", 0), "");
    EXPECT_EQ(ks::WrapTextLines("abc", -1), "");
    EXPECT_EQ(ks::WrapTextLines("", 64), "");
    EXPECT_EQ(ks::WrapTextLines("abc", 5), "abc");
}

TEST(RsaKeyText, DecodesPemAndBareBase64)
{
    const Bytes der = ks::RsaDecodeKeyText(kSpkiPublicPem);
    ASSERT_GT(der.size(), 290u);
    EXPECT_EQ(der[0], 0x30);

    const std::string body = PemBody(kSpkiPublicPem);
    EXPECT_EQ(ks::RsaDecodeKeyText(body), der) << "bare body";
    EXPECT_EQ(ks::RsaDecodeKeyText(ReplaceAll(kSpkiPublicPem, "\n", "\r\n")), der) << "CR LF lines";
    EXPECT_EQ(ks::RsaDecodeKeyText("-----BEGIN SOMETHING ELSE-----\n" + body + "\n-----END SOMETHING ELSE-----\n"),
              der)
        << "any label";
    EXPECT_EQ(ks::RsaDecodeKeyText("comment line\n" + std::string(kSpkiPublicPem) + "trailing"), der);

    EXPECT_TRUE(ks::RsaDecodeKeyText("YWJj").empty()) << "bare base64 that is no SEQUENCE";
    EXPECT_TRUE(ks::RsaDecodeKeyText("-----BEGIN PUBLIC KEY-----\n" + body).empty()) << "no END line";
    EXPECT_TRUE(ks::RsaDecodeKeyText("").empty());
}

TEST(RsaKeyText, ParsesEveryPrivateFormToTheSameComponents)
{
    const RsaKeyParts expected = BlobParts();
    ASSERT_EQ(expected.e, 65537u);
    const std::string texts[] = {kPkcs1PrivatePem, kPkcs8PrivatePem, PemBody(kPkcs1PrivatePem),
                                 PemBody(kPkcs8PrivatePem), ReplaceAll(kPkcs8PrivatePem, "\n", "\r\n")};
    for (const std::string& text : texts) {
        RsaKeyParts key;
        ASSERT_TRUE(ks::RsaParsePrivateKeyText(text, key)) << text.substr(0, 40);
        ExpectSameKey(key, expected, true, text.substr(0, 40));
        EXPECT_EQ(key.n.size(), 256u);
        EXPECT_EQ(key.d.size(), 255u) << "the fixture's private exponent is one byte short";
    }
}

TEST(RsaKeyText, ParsesEveryPublicForm)
{
    const RsaKeyParts expected = BlobParts();
    const std::string texts[] = {kSpkiPublicPem, kPkcs1PublicPem, PemBody(kSpkiPublicPem), PemBody(kPkcs1PublicPem)};
    for (const std::string& text : texts) {
        RsaKeyParts key;
        ASSERT_TRUE(ks::RsaParsePublicKeyText(text, key)) << text.substr(0, 40);
        ExpectSameKey(key, expected, false, text.substr(0, 40));
    }
}

TEST(RsaKeyText, RefusesTextsThatHoldNoKeyOfTheKind)
{
    std::string cut = kPkcs1PrivatePem;
    cut.erase(cut.size() / 2, 200);
    // An RSAPublicKey whose exponent does not fit 32 bits.
    const Bytes bigExponent = ks::DerBuildElement(2, {0x01, 0x00, 0x00, 0x00, 0x01});
    const std::string wideExponent = ks::RsaBase64Encode(Sequence({ks::DerBuildElement(2, Bytes(64, 0x55)), bigExponent}));
    const std::string zeroExponent =
        ks::RsaBase64Encode(Sequence({ks::DerBuildElement(2, Bytes(64, 0x55)), ks::DerBuildElement(2, {0x00})}));

    const std::string privateFailures[] = {"", "garbage", cut, kSpkiPublicPem, kPkcs1PublicPem,
                                           "-----BEGIN RSA PRIVATE KEY-----\nMAA=\n-----END RSA PRIVATE KEY-----\n"};
    for (const std::string& text : privateFailures) {
        RsaKeyParts key = BlobParts();
        EXPECT_FALSE(ks::RsaParsePrivateKeyText(text, key)) << text.substr(0, 40);
        EXPECT_EQ(key.e, 0u);
        EXPECT_TRUE(key.n.empty() && key.d.empty() && key.p.empty() && key.qInv.empty());
    }
    const std::string publicFailures[] = {"", "garbage", kPkcs1PrivatePem, kPkcs8PrivatePem, wideExponent,
                                          zeroExponent};
    for (const std::string& text : publicFailures) {
        RsaKeyParts key = BlobParts();
        EXPECT_FALSE(ks::RsaParsePublicKeyText(text, key)) << text.substr(0, 40);
        EXPECT_EQ(key.e, 0u);
        EXPECT_TRUE(key.n.empty() && key.d.empty());
    }
}

TEST(RsaKeyText, BuildsTheSameTextsAsOpenssl)
{
    RsaKeyParts key;
    ASSERT_TRUE(ks::RsaParsePrivateKeyText(kPkcs1PrivatePem, key));
    EXPECT_EQ(ks::RsaBuildPrivateKeyText(key, false), kPkcs1PrivatePem);
    EXPECT_EQ(ks::RsaBuildPrivateKeyText(key, true), kPkcs8PrivatePem);
    EXPECT_EQ(ks::RsaBuildPublicKeyText(key, true), kPkcs1PublicPem);
    EXPECT_EQ(ks::RsaBuildPublicKeyText(key, false), kSpkiPublicPem);

    // Components with leading zero bytes (as blobs give them) are written in their shortest form.
    const RsaKeyParts padded = BlobParts();
    ASSERT_EQ(padded.d.size(), 256u);
    ASSERT_EQ(padded.d[0], 0);
    EXPECT_EQ(ks::RsaBuildPrivateKeyText(padded, false), kPkcs1PrivatePem);
    EXPECT_EQ(ks::RsaBuildPublicKeyText(padded, false), kSpkiPublicPem);

    // The texts' lines: armour, 64-character lines, LF after every line.
    const std::string text = ks::RsaBuildPublicKeyText(key, false);
    EXPECT_EQ(text.rfind("-----BEGIN PUBLIC KEY-----\n", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 25), "-----END PUBLIC KEY-----\n");
    EXPECT_EQ(text.find('\n', 27), 27u + 64u);
}

TEST(RsaKeyText, BuildersRefuseIncompleteKeys)
{
    RsaKeyParts key;
    ASSERT_TRUE(ks::RsaParsePrivateKeyText(kPkcs8PrivatePem, key));
    Bytes RsaKeyParts::*const members[] = {&RsaKeyParts::n, &RsaKeyParts::d, &RsaKeyParts::p, &RsaKeyParts::q,
                                           &RsaKeyParts::dP, &RsaKeyParts::dQ, &RsaKeyParts::qInv};
    for (auto member : members) {
        RsaKeyParts incomplete = key;
        (incomplete.*member).clear();
        EXPECT_EQ(ks::RsaBuildPrivateKeyText(incomplete, true), "");
        EXPECT_EQ(ks::RsaBuildPrivateKeyText(incomplete, false), "");
    }
    RsaKeyParts noExponent = key;
    noExponent.e = 0;
    EXPECT_EQ(ks::RsaBuildPrivateKeyText(noExponent, false), "");
    EXPECT_EQ(ks::RsaBuildPublicKeyText(noExponent, false), "");
    RsaKeyParts noModulus = key;
    noModulus.n.clear();
    EXPECT_EQ(ks::RsaBuildPublicKeyText(noModulus, true), "");
    RsaKeyParts huge = key;
    huge.n.assign(70000, 0x11);
    EXPECT_EQ(ks::RsaBuildPublicKeyText(huge, true), "") << "a modulus too long for the DER lengths";

    // A public key alone builds public texts only.
    RsaKeyParts publicOnly;
    publicOnly.e = key.e;
    publicOnly.n = key.n;
    EXPECT_EQ(ks::RsaBuildPrivateKeyText(publicOnly, true), "");
    EXPECT_EQ(ks::RsaBuildPublicKeyText(publicOnly, true), kPkcs1PublicPem);
}

TEST(RsaKeyText, SmallKeysRoundTrip)
{
    // Small numbers exercise the short length forms and the exponent's shortest bytes.
    RsaKeyParts key;
    key.e = 3;
    key.n = {0xC5, 0x01};
    key.d = {0x83};
    key.p = {0x0D};
    key.q = {0x0F};
    key.dP = {0x09};
    key.dQ = {0x00, 0x0A};
    key.qInv = {0x01};
    for (bool pkcs8 : {false, true}) {
        RsaKeyParts back;
        ASSERT_TRUE(ks::RsaParsePrivateKeyText(ks::RsaBuildPrivateKeyText(key, pkcs8), back));
        EXPECT_EQ(back.e, 3u);
        EXPECT_EQ(back.n, key.n);
        EXPECT_EQ(back.d, key.d);
        EXPECT_EQ(back.dQ, Bytes({0x0A}));
    }
    for (bool pkcs1 : {false, true}) {
        RsaKeyParts back;
        ASSERT_TRUE(ks::RsaParsePublicKeyText(ks::RsaBuildPublicKeyText(key, pkcs1), back));
        EXPECT_EQ(back.e, 3u);
        EXPECT_EQ(back.n, key.n);
    }
}
