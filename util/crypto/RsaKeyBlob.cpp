/*
 * Converts RSA keys between CryptoAPI PUBLICKEYBLOB and PRIVATEKEYBLOB bytes and RsaKeyParts,
 * whose numbers are big-endian, and chains those conversions with the key-text parsers and
 * builders. A blob is a 20-byte header (type, version, key algorithm, magic, bit length, public
 * exponent) followed by little-endian numbers. Parsing checks the type and magic, derives the
 * field sizes from the bit length and demands an exact total length before any number is read.
 * Building writes the header from n's byte count, then writes each number reversed, padding the
 * private fields to their fixed sizes.
 */
#include "util/crypto/RsaKeyBlob.h"

#include <windows.h>
#include <wincrypt.h>

#include <algorithm>
#include <iterator>

namespace ks {

namespace {

constexpr std::size_t kHeaderSize = 20;
constexpr std::uint8_t kPublicKeyBlob = 6;
constexpr std::uint8_t kPrivateKeyBlob = 7;

void PutLittle32(Bytes& blob, std::size_t offset, std::uint32_t value)
{
    // Little-endian: the lowest byte goes first, so 0x0000A400 is written 00 A4 00 00.
    for (int i = 0; i < 4; ++i) blob[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Blob type, version 2, reserved, CALG_RSA_KEYX (0x0000A400), magic, bit length, e.
Bytes Header(std::uint8_t type, const char* magic, std::size_t modulusBytes, std::uint32_t e)
{
    // Bytes 2 and 3 (reserved) stay zero.
    Bytes out(kHeaderSize, 0);
    out[0] = type;
    out[1] = 2;
    PutLittle32(out, 4, CALG_RSA_KEYX);
    std::copy(magic, magic + 4, out.begin() + 8);
    // The bit length comes from n's byte count, so n must have no leading zero byte: 256 bytes
    // give 2048, while 257 would give 2056.
    PutLittle32(out, 12, static_cast<std::uint32_t>(modulusBytes * 8));
    PutLittle32(out, 16, e);
    return out;
}

// The field size of the primes, CRT exponents and coefficient: half the modulus size, rounded up
// (a modulus of an odd number of bytes has one prime of more than half its bits).
std::size_t HalfField(std::size_t modulusBytes)
{
    // A 256-byte modulus gives 128; a 129-byte one gives 65.
    return (modulusBytes + 1) / 2;
}

std::uint32_t ReadLittle32(const Bytes& blob, std::size_t offset)
{
    return static_cast<std::uint32_t>(blob[offset]) | static_cast<std::uint32_t>(blob[offset + 1]) << 8 |
           static_cast<std::uint32_t>(blob[offset + 2]) << 16 | static_cast<std::uint32_t>(blob[offset + 3]) << 24;
}

// The header has the blob type and the magic; the modulus size (bit length / 8) and e are read.
bool ReadHeader(const Bytes& blob, std::uint8_t type, const char* magic, std::size_t& modulusBytes, std::uint32_t& e)
{
    if (blob.size() <= kHeaderSize || blob[0] != type) return false;
    if (!std::equal(magic, magic + 4, blob.begin() + 8)) return false;
    // A bit length of 1024 gives 128 bytes.
    modulusBytes = ReadLittle32(blob, 12) / 8;
    e = ReadLittle32(blob, 16);
    return true;
}

// size bytes from offset, reversed into big-endian order; offset moves past them.
Bytes TakeReversed(const Bytes& blob, std::size_t& offset, std::size_t size)
{
    // The callers check the total blob length before reading, so every range taken lies within the
    // blob.
    const auto begin = blob.begin() + static_cast<std::ptrdiff_t>(offset);
    offset += size;
    return Bytes(std::make_reverse_iterator(begin + static_cast<std::ptrdiff_t>(size)),
                 std::make_reverse_iterator(begin));
}

// Appends the number little-endian in a field of size bytes; false when it does not fit (leading
// zero bytes beyond the field are dropped).
bool PutReversed(Bytes& out, const Bytes& number, std::size_t size)
{
    std::size_t skip = 0;
    while (number.size() - skip > size && number[skip] == 0) ++skip;
    if (number.size() - skip > size) return false;
    out.insert(out.end(), number.rbegin(), number.rend() - static_cast<std::ptrdiff_t>(skip));
    out.insert(out.end(), size - (number.size() - skip), 0);
    return true;
}

} // namespace

bool RsaParsePublicBlob(const Bytes& blob, RsaKeyParts& key)
{
    key = RsaKeyParts();
    std::size_t h = 0;
    std::uint32_t e = 0;
    // The public blob is exactly the header plus h bytes of modulus; anything shorter or longer is
    // refused.
    if (!ReadHeader(blob, kPublicKeyBlob, "RSA1", h, e) || blob.size() != kHeaderSize + h) return false;
    std::size_t offset = kHeaderSize;
    key.e = e;
    key.n = TakeReversed(blob, offset, h);
    return true;
}

bool RsaParsePrivateBlob(const Bytes& blob, RsaKeyParts& key)
{
    key = RsaKeyParts();
    std::size_t h = 0;
    std::uint32_t e = 0;
    if (!ReadHeader(blob, kPrivateKeyBlob, "RSA2", h, e)) return false;
    const std::size_t k = HalfField(h);
    // After the header come n (h bytes), then p, q, dP, dQ and qInv (k bytes each), then d (h
    // bytes); a 2048-bit key gives 20 + 512 + 640 = 1172 bytes.
    if (blob.size() != kHeaderSize + 2 * h + 5 * k) return false;
    std::size_t offset = kHeaderSize;
    key.e = e;
    key.n = TakeReversed(blob, offset, h);
    key.p = TakeReversed(blob, offset, k);
    key.q = TakeReversed(blob, offset, k);
    key.dP = TakeReversed(blob, offset, k);
    key.dQ = TakeReversed(blob, offset, k);
    key.qInv = TakeReversed(blob, offset, k);
    key.d = TakeReversed(blob, offset, h);
    return true;
}

Bytes RsaBuildPublicBlob(const RsaKeyParts& key)
{
    if (!key.HasPublic()) return Bytes();
    Bytes blob = Header(kPublicKeyBlob, "RSA1", key.n.size(), key.e);
    blob.insert(blob.end(), key.n.rbegin(), key.n.rend());
    return blob;
}

Bytes RsaBuildPrivateBlob(const RsaKeyParts& key)
{
    if (!key.HasPrivate()) return Bytes();
    const std::size_t h = key.n.size();
    const std::size_t k = HalfField(h);
    Bytes blob = Header(kPrivateKeyBlob, "RSA2", h, key.e);
    blob.reserve(kHeaderSize + 2 * h + 5 * k);
    blob.insert(blob.end(), key.n.rbegin(), key.n.rend());
    // Every component goes through PutReversed, so leading zeros beyond its field are dropped, and
    // a number too large for its field fails the whole build.
    for (const Bytes* part : {&key.p, &key.q, &key.dP, &key.dQ, &key.qInv})
        if (!PutReversed(blob, *part, k)) return Bytes();
    if (!PutReversed(blob, key.d, h)) return Bytes();
    return blob;
}

Bytes RsaPublicTextToBlob(const std::string& keyText)
{
    RsaKeyParts key;
    return RsaParsePublicKeyText(keyText, key) ? RsaBuildPublicBlob(key) : Bytes();
}

std::string RsaPublicBlobToText(const Bytes& blob, bool pkcs1)
{
    RsaKeyParts key;
    return RsaParsePublicBlob(blob, key) ? RsaBuildPublicKeyText(key, pkcs1) : std::string();
}

Bytes RsaPrivateTextToBlob(const std::string& keyText)
{
    RsaKeyParts key;
    return RsaParsePrivateKeyText(keyText, key) ? RsaBuildPrivateBlob(key) : Bytes();
}

Bytes RsaPrivateTextToPublicBlob(const std::string& keyText)
{
    RsaKeyParts key;
    // Only e and n of the parsed private key are used.
    return RsaParsePrivateKeyText(keyText, key) ? RsaBuildPublicBlob(key) : Bytes();
}

std::string RsaPrivateBlobToText(const Bytes& blob, bool pkcs8)
{
    RsaKeyParts key;
    return RsaParsePrivateBlob(blob, key) ? RsaBuildPrivateKeyText(key, pkcs8) : std::string();
}

std::string RsaPrivateBlobToPublicText(const Bytes& blob, bool pkcs1)
{
    RsaKeyParts key;
    return RsaParsePrivateBlob(blob, key) ? RsaBuildPublicKeyText(key, pkcs1) : std::string();
}

} // namespace ks
