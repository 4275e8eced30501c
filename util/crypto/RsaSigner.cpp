/*
 * Implements the RSA signer on CryptoAPI. Keys are generated, or imported from PRIVATEKEYBLOBs,
 * and are exported as blobs or as text through the RsaKeyBlob converters. Components are read by
 * parsing an exported blob. A key is checked with Signable before it is imported and again before
 * each signature, so the provider never signs with a modulus too small for the padded digest or
 * with a zero prime. Signing hashes the data with a scoped hash object on the key's own provider.
 */
#include "util/crypto/RsaSigner.h"

#include <algorithm>

namespace ks {

namespace {

// A hash object destroyed with its scope.
class HashHandle {
public:
    HashHandle(HCRYPTPROV provider, ALG_ID algorithm)
    {
        // On failure hash_ goes back to 0, which Get reports and the destructor skips.
        if (!CryptCreateHash(provider, algorithm, 0, 0, &hash_)) hash_ = 0;
    }
    ~HashHandle()
    {
        if (hash_) CryptDestroyHash(hash_);
    }
    HashHandle(const HashHandle&) = delete;
    HashHandle& operator=(const HashHandle&) = delete;
    HCRYPTHASH Get() const { return hash_; }

private:
    HCRYPTHASH hash_ = 0;
};

Bytes ExportBlob(const RsaKeyPair& keyPair, DWORD blobType)
{
    DWORD size = 0;
    // The first call asks only for the size. The second fills a buffer of that size, which is then
    // shrunk to the length actually written.
    if (!CryptExportKey(keyPair.Key(), 0, blobType, 0, nullptr, &size) || size == 0) return Bytes();
    Bytes blob(size);
    if (!CryptExportKey(keyPair.Key(), 0, blobType, 0, blob.data(), &size)) return Bytes();
    blob.resize(size);
    return blob;
}

Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

Bytes ExponentLittleEndian(std::uint32_t e)
{
    // Lowest byte first: e = 65537 (0x00010001) gives 01 00 01 00.
    return Bytes{static_cast<std::uint8_t>(e), static_cast<std::uint8_t>(e >> 8), static_cast<std::uint8_t>(e >> 16),
                 static_cast<std::uint8_t>(e >> 24)};
}

bool IsZero(const Bytes& number)
{
    return std::all_of(number.begin(), number.end(), [](std::uint8_t b) { return b == 0; });
}

// A key that can make a SHA-256 signature without harm: the modulus, counted without leading zero
// bytes, holds the padded digest, and (for a private key) neither prime is zero. Providers write
// past their buffers when asked to sign with a smaller modulus, and divide by a zero prime.
bool Signable(const RsaKeyParts& key)
{
    // Leading zero bytes are not counted, so a 64-byte n whose first three bytes are zero counts
    // 61 bytes and fails. A public key has empty p and q, so only its modulus is checked.
    const auto significant = std::find_if(key.n.begin(), key.n.end(), [](std::uint8_t b) { return b != 0; });
    if (key.n.end() - significant < RsaSigner::kMinimumModulusBytes) return false;
    if (!key.p.empty() && IsZero(key.p)) return false;
    if (!key.q.empty() && IsZero(key.q)) return false;
    return true;
}

} // namespace

RsaKeyPair RsaSigner::RsaGenerateKeyPair(int bits)
{
    if (bits <= 0 || bits > 0xFFFF) return RsaKeyPair();
    const HCRYPTPROV provider = RsaKeyPair::AcquireProvider();
    if (!provider) return RsaKeyPair();
    HCRYPTKEY key = 0;
    // The key size goes into the upper 16 bits of the flags, hence the 0xFFFF limit.
    // CRYPT_EXPORTABLE lets the private blob be read later. On failure the provider is released
    // here; on success it goes to the returned pair.
    if (!CryptGenKey(provider, AT_KEYEXCHANGE, (static_cast<DWORD>(bits) << 16) | CRYPT_EXPORTABLE, &key)) {
        CryptReleaseContext(provider, 0);
        return RsaKeyPair();
    }
    return RsaKeyPair(provider, key);
}

Bytes RsaSigner::RsaExportKey(const RsaKeyPair& keyPair, int form, bool flag)
{
    if (!keyPair.Valid()) return Bytes();
    switch (form) {
    case kPublicBlob:
        return ExportBlob(keyPair, PUBLICKEYBLOB);
    case kPrivateBlob:
        return ExportBlob(keyPair, PRIVATEKEYBLOB);
    case kPublicText:
        return Text(RsaPublicBlobToText(ExportBlob(keyPair, PUBLICKEYBLOB), flag));
    case kPrivateText:
        return Text(RsaPrivateBlobToText(ExportBlob(keyPair, PRIVATEKEYBLOB), flag));
    default:
        return Bytes();
    }
}

Bytes RsaSigner::RsaKeyInfo(const RsaKeyPair& keyPair, int number)
{
    if (number < 1 || number > 8) return Bytes();
    RsaKeyParts key;
    // The private blob comes first because it holds every component. When it cannot be exported,
    // only n and e can be answered, from the public blob.
    const Bytes privateBlob = RsaExportKey(keyPair, kPrivateBlob);
    if (privateBlob.empty()) {
        if (number > 2 || !RsaParsePublicBlob(RsaExportKey(keyPair, kPublicBlob), key)) return Bytes();
    } else if (!RsaParsePrivateBlob(privateBlob, key)) {
        return Bytes();
    }
    switch (number) {
    case 1: return key.n;
    case 2: return ExponentLittleEndian(key.e);
    case 3: return key.d;
    case 4: return key.p;
    case 5: return key.q;
    case 6: return key.dP;
    case 7: return key.dQ;
    default: return key.qInv;
    }
}

bool RsaSigner::RsaImportPrivateKey(const Bytes& data, int form)
{
    Bytes blob;
    if (form == kImportBlob)
        blob = data;
    else if (form == kImportBase64)
        blob = RsaPrivateTextToBlob(std::string(data.begin(), data.end()));
    else
        return false;
    RsaKeyParts parts;
    // The key is checked before any import, and keyPair_ is replaced only after the provider
    // accepts it, so every failure keeps the key held before.
    if (!RsaParsePrivateBlob(blob, parts) || !Signable(parts)) return false;

    RsaKeyPair pair = RsaKeyPair::ImportPrivateBlob(blob.data(), blob.size());
    if (!pair.Valid()) return false;
    keyPair_ = std::move(pair);
    return true;
}

bool RsaSigner::RsaReleaseKey()
{
    return keyPair_.Release();
}

Bytes RsaSigner::RsaSignSha256(const Bytes& data) const
{
    if (!keyPair_.Valid()) return Bytes();
    RsaKeyParts publicKey;
    // Checked on every call, with the modulus read back from the held key's public blob.
    if (!RsaParsePublicBlob(ExportBlob(keyPair_, PUBLICKEYBLOB), publicKey) || !Signable(publicKey)) return Bytes();
    const HashHandle hash(keyPair_.Provider(), CALG_SHA_256);
    if (!hash.Get()) return Bytes();
    if (!CryptHashData(hash.Get(), data.data(), static_cast<DWORD>(data.size()), 0)) return Bytes();
    DWORD size = 0;
    if (!CryptSignHashA(hash.Get(), AT_KEYEXCHANGE, nullptr, 0, nullptr, &size) || size == 0) return Bytes();
    Bytes signature(size);
    if (!CryptSignHashA(hash.Get(), AT_KEYEXCHANGE, nullptr, 0, signature.data(), &size)) return Bytes();
    signature.resize(size);
    // CryptoAPI writes the signature little-endian; reversing it gives the big-endian order of
    // RSASSA-PKCS1-v1_5.
    std::reverse(signature.begin(), signature.end());
    return signature;
}

} // namespace ks
