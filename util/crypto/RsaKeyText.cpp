/*
 * Converts RSA key texts to RsaKeyParts and back. Reading decodes PEM armour or bare base64 into
 * DER, then tells PKCS#8 from PKCS#1 private keys, or SubjectPublicKeyInfo from RSAPublicKey, by
 * the tag at a fixed offset. It unwraps the outer layers with ElementReader and DerReadElement and
 * keeps the numbers without their DER sign byte. Building nests IntegerElement and Constructed
 * results into the same structures and armours the DER as 64-character base64 lines. A failure at
 * any level leaves an empty result, which the enclosing levels pass on.
 */
#include "util/crypto/RsaKeyText.h"

#include "util/text/Base64.h"

namespace ks {

namespace {

constexpr char kDashes[] = "-----";
constexpr std::uint8_t kTagInteger = 0x02;
constexpr std::uint8_t kTagBitString = 0x03;
constexpr std::uint8_t kTagOctetString = 0x04;
constexpr std::uint8_t kTagSequence = 0x30;

// AlgorithmIdentifier content: rsaEncryption (1.2.840.113549.1.1.1) and NULL.
const Bytes kRsaAlgorithm = {0x06, 0x09, 0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01, 0x01, 0x05, 0x00};

// An INTEGER of an unsigned big-endian number in its shortest form (zero is one zero byte).
Bytes IntegerElement(const Bytes& number)
{
    // The skip stops one short of the end, so {0, 0} becomes {0}. A remaining first byte with its
    // high bit set gets its zero back from DerBuildElement, so {0x00, 0x80} gives 02 02 00 80.
    std::size_t skip = 0;
    while (skip + 1 < number.size() && number[skip] == 0) ++skip;
    return DerBuildElement(kTagInteger, Bytes(number.begin() + static_cast<std::ptrdiff_t>(skip), number.end()));
}

Bytes ExponentBytes(std::uint32_t e)
{
    // Always four bytes: 65537 gives 00 01 00 01, which IntegerElement trims to 01 00 01.
    return Bytes{static_cast<std::uint8_t>(e >> 24), static_cast<std::uint8_t>(e >> 16),
                 static_cast<std::uint8_t>(e >> 8), static_cast<std::uint8_t>(e)};
}

// The exponent of an INTEGER's content; false when it is zero or does not fit 32 bits.
bool ReadExponent(const Bytes& content, std::uint32_t& e)
{
    // Any number of leading zeros is skipped: 00 01 00 01 gives 65537, while five significant
    // bytes fail.
    std::size_t skip = 0;
    while (skip < content.size() && content[skip] == 0) ++skip;
    if (content.size() - skip > 4) return false;
    e = 0;
    for (std::size_t i = skip; i < content.size(); ++i) e = (e << 8) | content[i];
    return e != 0;
}

// An element whose content is the given elements one after the other; empty when one of them is
// empty (too long to be built) or the whole is too long.
Bytes Constructed(std::uint8_t tag, std::initializer_list<Bytes> parts)
{
    Bytes content;
    for (const Bytes& part : parts) {
        // An empty part means its own build failed, since a built element always holds at least a
        // tag and a length.
        if (part.empty()) return Bytes();
        content.insert(content.end(), part.begin(), part.end());
    }
    return DerBuildElement(tag, content);
}

std::string Armoured(const Bytes& der, const char* label)
{
    if (der.empty()) return std::string();
    // A 130-character body, for example, becomes lines of 64, 64 and 2 characters.
    const std::string body = WrapTextLines(RsaBase64Encode(der), 64, "\n");
    return std::string(kDashes) + "BEGIN " + label + kDashes + "\n" + body + "\n" + kDashes + "END " + label +
           kDashes + "\n";
}

// Reads elements one after the other from a byte set.
class ElementReader {
public:
    explicit ElementReader(Bytes bytes) : bytes_(std::move(bytes)) {}
    bool AtEnd() const { return bytes_.empty(); }
    // The content of the next element; false when no bytes remain.
    bool Next(Bytes& content)
    {
        // Next reports true whenever bytes remained, even when the element could not be read. The
        // content is then empty and no bytes remain, so callers catch the failure through their
        // emptiness checks.
        if (bytes_.empty()) return false;
        Bytes rest;
        content = DerReadElement(bytes_, rest);
        bytes_.swap(rest);
        return true;
    }

private:
    Bytes bytes_;
};

} // namespace

std::string RsaBase64Encode(const Bytes& bytes)
{
    return Base64Encode(bytes);
}

Bytes RsaBase64Decode(const std::string& text)
{
    // A text that is not base64 gives no bytes rather than an error.
    return Base64Decode(text).value_or(Bytes());
}

std::string RsaTextBetween(const std::string& text, const std::string& left, const std::string& right)
{
    const std::size_t start = text.find(left);
    if (start == std::string::npos) return std::string();
    const std::size_t from = start + left.size();
    const std::size_t end = text.find(right, from);
    if (end == std::string::npos) return std::string();
    return text.substr(from, end - from);
}

std::string WrapTextLines(const std::string& text, int width, const std::string& separator)
{
    if (width <= 0) return std::string();
    const std::size_t step = static_cast<std::size_t>(width);
    std::string out;
    // Reserves room for the text plus one separator per part.
    out.reserve(text.size() + (text.size() / step + 1) * separator.size());
    for (std::size_t i = 0; i < text.size(); i += step) {
        if (i) out += separator;
        out.append(text, i, step);
    }
    return out;
}

Bytes RsaDecodeKeyText(const std::string& keyText)
{
    // Without dashes the whole text is taken as base64, and its first byte must be the SEQUENCE
    // tag.
    if (keyText.find(kDashes) == std::string::npos) {
        Bytes der = RsaBase64Decode(keyText);
        if (der.empty() || der[0] != kTagSequence) return Bytes();
        return der;
    }
    // The label is the text between the first two dash runs, such as BEGIN RSA PRIVATE KEY. The
    // closing marker is the opening one with each BEGIN turned into END, and the search resumes
    // after each replacement.
    const std::string label = RsaTextBetween(keyText, kDashes, kDashes);
    const std::string opening = kDashes + label + kDashes;
    std::string closing = opening;
    for (std::size_t at = closing.find("BEGIN"); at != std::string::npos; at = closing.find("BEGIN", at + 3))
        closing.replace(at, 5, "END");
    return RsaBase64Decode(RsaTextBetween(keyText, opening, closing));
}

bool RsaParsePrivateKeyText(const std::string& keyText, RsaKeyParts& key)
{
    key = RsaKeyParts();
    Bytes rest;
    Bytes body = DerReadElement(RsaDecodeKeyText(keyText), rest);
    if (body.size() <= 4) return false;

    // Index 3 follows the three-byte version INTEGER (02 01 00). A SEQUENCE there is PKCS#8's
    // AlgorithmIdentifier; an INTEGER there is PKCS#1's modulus.
    if (body[3] == kTagSequence) {
        // PrivateKeyInfo: version, AlgorithmIdentifier (not examined), OCTET STRING holding the
        // RSAPrivateKey.
        ElementReader info(std::move(body));
        Bytes version, algorithm, octets;
        if (!info.Next(version) || !info.Next(algorithm) || !info.Next(octets)) return false;
        body = DerReadElement(octets, rest);
    } else if (body[3] != kTagInteger) {
        return false;
    }

    ElementReader reader(std::move(body));
    Bytes version, exponent;
    RsaKeyParts parts;
    // After version, n and e, the numbers follow the RSAPrivateKey order: d, p, q, dP, dQ, qInv.
    Bytes* const numbers[] = {&parts.d, &parts.p, &parts.q, &parts.dP, &parts.dQ, &parts.qInv};
    if (!reader.Next(version) || !reader.Next(parts.n) || !reader.Next(exponent)) return false;
    for (Bytes* number : numbers)
        if (!reader.Next(*number)) return false;
    // Drops the zero byte that DER adds before a number whose high bit is set.
    parts.n = StripLeadingZero(parts.n);
    for (Bytes* number : numbers) *number = StripLeadingZero(*number);
    if (!ReadExponent(exponent, parts.e) || !parts.HasPrivate()) return false;
    key = std::move(parts);
    return true;
}

bool RsaParsePublicKeyText(const std::string& keyText, RsaKeyParts& key)
{
    key = RsaKeyParts();
    Bytes rest;
    Bytes body = DerReadElement(RsaDecodeKeyText(keyText), rest);
    if (body.size() <= 4) return false;

    // A SEQUENCE first is SubjectPublicKeyInfo's AlgorithmIdentifier; an INTEGER first is PKCS#1's
    // modulus.
    if (body[0] == kTagSequence) {
        // SubjectPublicKeyInfo: AlgorithmIdentifier (not examined), BIT STRING (a zero count of
        // spare bits, then the RSAPublicKey).
        ElementReader info(std::move(body));
        Bytes algorithm, bits;
        if (!info.Next(algorithm) || !info.Next(bits)) return false;
        // Removes the BIT STRING's zero count of spare bits, leaving the DER of the RSAPublicKey.
        bits = StripLeadingZero(bits);
        if (bits.empty()) return false;
        body = StripLeadingZero(DerReadElement(bits, rest));
        if (body.empty()) return false;
    } else if (body[0] != kTagInteger) {
        return false;
    }

    ElementReader reader(std::move(body));
    RsaKeyParts parts;
    Bytes exponent;
    if (!reader.Next(parts.n) || !reader.Next(exponent)) return false;
    parts.n = StripLeadingZero(parts.n);
    if (!ReadExponent(exponent, parts.e) || !parts.HasPublic()) return false;
    key = std::move(parts);
    return true;
}

std::string RsaBuildPrivateKeyText(const RsaKeyParts& key, bool pkcs8)
{
    if (!key.HasPrivate()) return std::string();
    const Bytes rsaKey = Constructed(
        kTagSequence, {IntegerElement({0}), IntegerElement(key.n), IntegerElement(ExponentBytes(key.e)),
                       IntegerElement(key.d), IntegerElement(key.p), IntegerElement(key.q), IntegerElement(key.dP),
                       IntegerElement(key.dQ), IntegerElement(key.qInv)});
    if (!pkcs8) return Armoured(rsaKey, "RSA PRIVATE KEY");
    // An empty inner key, left by a component too long to build, stops here, since an OCTET STRING
    // around no bytes would still build.
    if (rsaKey.empty()) return std::string();
    return Armoured(Constructed(kTagSequence, {IntegerElement({0}), DerBuildElement(kTagSequence, kRsaAlgorithm),
                                               DerBuildElement(kTagOctetString, rsaKey)}),
                    "PRIVATE KEY");
}

std::string RsaBuildPublicKeyText(const RsaKeyParts& key, bool pkcs1)
{
    if (!key.HasPublic()) return std::string();
    const Bytes rsaKey = Constructed(kTagSequence, {IntegerElement(key.n), IntegerElement(ExponentBytes(key.e))});
    if (pkcs1) return Armoured(rsaKey, "RSA PUBLIC KEY");
    if (rsaKey.empty()) return std::string();
    Bytes bits;
    bits.reserve(rsaKey.size() + 1);
    bits.push_back(0); // no spare bits
    bits.insert(bits.end(), rsaKey.begin(), rsaKey.end());
    return Armoured(Constructed(kTagSequence,
                                {DerBuildElement(kTagSequence, kRsaAlgorithm), DerBuildElement(kTagBitString, bits)}),
                    "PUBLIC KEY");
}

} // namespace ks
