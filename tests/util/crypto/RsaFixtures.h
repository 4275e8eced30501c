// A 2048-bit RSA key (e = 65537) made once with openssl, kept in each of its forms.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace rsafixtures {

extern const char kPkcs1PrivatePem[]; // "RSA PRIVATE KEY"
extern const char kPkcs8PrivatePem[]; // "PRIVATE KEY"
extern const char kPkcs1PublicPem[];  // "RSA PUBLIC KEY"
extern const char kSpkiPublicPem[];   // "PUBLIC KEY"
extern const char kPrivateBlobHex[];  // PRIVATEKEYBLOB (openssl -outform MSBLOB)
extern const char kPublicBlobHex[];   // PUBLICKEYBLOB
extern const char kMessage[];         // a short text
extern const char kSignatureHex[];    // openssl dgst -sha256 -sign of kMessage

std::vector<std::uint8_t> FromHex(const char* hex);
std::vector<std::uint8_t> ToBytes(const std::string& text);

// The base64 body of a PEM text (the lines between the armour, joined).
std::string PemBody(const std::string& pem);

} // namespace rsafixtures
