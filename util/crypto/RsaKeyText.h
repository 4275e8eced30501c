// RSA keys as texts: PEM (armour lines around a base64 body cut into lines of 64) or a bare base64
// body, holding the DER of a PKCS#1 RSAPrivateKey, a PKCS#8 PrivateKeyInfo, a PKCS#1 RSAPublicKey
// or an X.509 SubjectPublicKeyInfo. Keys travel as their separate components (RsaKeyParts).
#pragma once
#include "util/crypto/Der.h"

#include <cstdint>
#include <string>

namespace ks {

// The components of an RSA key. Every byte set is an unsigned big-endian number; a public key
// has e and n only.
struct RsaKeyParts {
    std::uint32_t e = 0; // public exponent
    Bytes n;             // modulus
    Bytes d;             // private exponent
    Bytes p, q;          // primes
    Bytes dP, dQ;        // CRT exponents
    Bytes qInv;          // CRT coefficient

    bool HasPublic() const { return e != 0 && !n.empty(); }
    bool HasPrivate() const
    {
        return HasPublic() && !d.empty() && !p.empty() && !q.empty() && !dP.empty() && !dQ.empty() &&
               !qInv.empty();
    }
};

// Base64 of RFC 4648 without line breaks ("" for no bytes).
std::string RsaBase64Encode(const Bytes& bytes);
// The bytes of a base64 text; spaces and line breaks anywhere are skipped. Empty when the text is
// not base64.
Bytes RsaBase64Decode(const std::string& text);

// The text between the first left marker and the first right marker after it; "" when either
// is missing.
std::string RsaTextBetween(const std::string& text, const std::string& left, const std::string& right);

// The text cut into parts of width bytes joined by the separator (none after the last part);
// "" for width 0 or less.
std::string WrapTextLines(const std::string& text, int width = 75, const std::string& separator = "\n");

// The DER bytes of a key text. A PEM text is read between its own opening line (whatever the
// label) and the matching END line; a text without armour is taken as a bare base64 body and must
// decode to a SEQUENCE. Empty when nothing can be decoded.
Bytes RsaDecodeKeyText(const std::string& keyText);

// Reads a PKCS#1 or PKCS#8 private key text. Each component loses one leading zero byte. False,
// with key emptied, when the text holds no complete private key or an exponent above 32 bits.
bool RsaParsePrivateKeyText(const std::string& keyText, RsaKeyParts& key);
// Reads a PKCS#1 RSAPublicKey or SubjectPublicKeyInfo text into e and n (the other components are
// emptied). False, with key emptied, when it holds no public key.
bool RsaParsePublicKeyText(const std::string& keyText, RsaKeyParts& key);

// The PEM text of a private key, PKCS#8 ("PRIVATE KEY") or PKCS#1 ("RSA PRIVATE KEY"); "" when a
// component is missing. Numbers are written in their shortest form, so components given with
// leading zero bytes (as blobs hold them) give the same text.
std::string RsaBuildPrivateKeyText(const RsaKeyParts& key, bool pkcs8);
// The PEM text of a public key, PKCS#1 ("RSA PUBLIC KEY") or SubjectPublicKeyInfo ("PUBLIC KEY");
// "" when e or n is missing.
std::string RsaBuildPublicKeyText(const RsaKeyParts& key, bool pkcs1);

} // namespace ks
