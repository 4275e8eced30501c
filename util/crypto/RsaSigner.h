// RSA keys and SHA-256 signatures through CryptoAPI. The signer holds the private key imported
// last; generated key pairs belong to their caller. Every key lives in its provider's memory (no
// key container), so the user's key store is neither read nor written, not even while a key is
// held.
#pragma once
#include "util/crypto/RsaKeyBlob.h"
#include "util/crypto/RsaKeyPair.h"

#include <cstddef>
#include <string>

namespace ks {

class RsaSigner {
public:
    // What RsaExportKey gives.
    enum ExportForm : int {
        kPublicBlob = 0,  // PUBLICKEYBLOB
        kPrivateBlob = 1, // PRIVATEKEYBLOB
        kPublicText = 2,  // public key text (PKCS#1 with the flag, else SubjectPublicKeyInfo)
        kPrivateText = 3, // private key text (PKCS#8 with the flag, else PKCS#1)
    };
    // What RsaImportPrivateKey takes.
    enum ImportForm : int {
        kImportBlob = 0,   // a PRIVATEKEYBLOB
        kImportBase64 = 1, // a private key's base64 body (PKCS#1 or PKCS#8), or its whole PEM text
    };

    // The smallest modulus, in bytes, that holds a SHA-256 PKCS#1 v1.5 signature: the 51-byte
    // digest record and 11 bytes of padding.
    static constexpr std::ptrdiff_t kMinimumModulusBytes = 62;

    RsaSigner() = default;
    RsaSigner(RsaSigner&&) = default;
    RsaSigner& operator=(RsaSigner&&) = default;
    RsaSigner(const RsaSigner&) = delete;
    RsaSigner& operator=(const RsaSigner&) = delete;

    // A new exportable key pair of the given size; an invalid pair when it cannot be made.
    static RsaKeyPair RsaGenerateKeyPair(int bits);
    // The key pair's blob or text in the given form; empty for an invalid pair, an unknown form or
    // a failed export. The flag chooses PKCS#1 for public texts and PKCS#8 for private texts.
    static Bytes RsaExportKey(const RsaKeyPair& keyPair, int form, bool flag = false);
    // One component, by number: 1 n, 2 e (four bytes, little-endian), 3 d, 4 p, 5 q, 6 dP, 7 dQ,
    // 8 qInv (big-endian, full field size). A key whose private part cannot be exported answers
    // 1 and 2 only. Empty otherwise.
    static Bytes RsaKeyInfo(const RsaKeyPair& keyPair, int number);

    // Imports a private key (form: ImportForm), which replaces and releases the key held before.
    // False, with the key held before kept, when the data cannot be read or imported, or when the
    // key cannot sign: a modulus under kMinimumModulusBytes (leading zero bytes not counted), or a
    // prime that is zero.
    bool RsaImportPrivateKey(const Bytes& data, int form);
    // Releases the key held; true when there was one and it was released.
    bool RsaReleaseKey();
    bool HasKey() const { return keyPair_.Valid(); }
    const RsaKeyPair& KeyPair() const { return keyPair_; }

    // The RSASSA-PKCS1-v1_5 SHA-256 signature of the data with the key held, big-endian (as long
    // as the modulus); empty without a key, with a modulus under kMinimumModulusBytes or when
    // signing fails.
    Bytes RsaSignSha256(const Bytes& data) const;

private:
    RsaKeyPair keyPair_;
};

} // namespace ks
