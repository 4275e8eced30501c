// RSA keys as CryptoAPI key blobs (PUBLICKEYBLOB, PRIVATEKEYBLOB of CALG_RSA_KEYX, little-endian
// numbers), and conversions between blobs and key texts.
#pragma once
#include "util/crypto/RsaKeyText.h"

#include <string>

namespace ks {

// Reads a PUBLICKEYBLOB ("RSA1") into e and n. False, with key emptied, when the blob is not one
// or its length does not match its bit length.
bool RsaParsePublicBlob(const Bytes& blob, RsaKeyParts& key);
// Reads a PRIVATEKEYBLOB ("RSA2"). Components come big-endian with their full field size (leading
// zeros kept). False, with key emptied, when the blob is not one or its length does not match.
bool RsaParsePrivateBlob(const Bytes& blob, RsaKeyParts& key);

// The PUBLICKEYBLOB of e and n; empty when either is missing.
Bytes RsaBuildPublicBlob(const RsaKeyParts& key);
// The PRIVATEKEYBLOB of the key; the field sizes follow the modulus (h bytes for n and d, h / 2
// rounded up for the others), shorter components filled with leading zeros. Empty when a component is
// missing or does not fit its field.
Bytes RsaBuildPrivateBlob(const RsaKeyParts& key);

// Conversions; each gives an empty result when its input cannot be read.
Bytes RsaPublicTextToBlob(const std::string& keyText);
std::string RsaPublicBlobToText(const Bytes& blob, bool pkcs1);
Bytes RsaPrivateTextToBlob(const std::string& keyText);
Bytes RsaPrivateTextToPublicBlob(const std::string& keyText);
std::string RsaPrivateBlobToText(const Bytes& blob, bool pkcs8);
std::string RsaPrivateBlobToPublicText(const Bytes& blob, bool pkcs1);

} // namespace ks
