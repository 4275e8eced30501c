// A CryptoAPI RSA key and the provider it lives in, owned together: the key is destroyed and the
// provider released when the pair is released or destroyed. Movable, not copyable.
#pragma once
#include <windows.h>
#include <wincrypt.h>

#include <cstddef>
#include <cstdint>

namespace ks {

class RsaKeyPair {
public:
    RsaKeyPair() = default;
    // Takes ownership of both handles (either may be 0).
    RsaKeyPair(HCRYPTPROV provider, HCRYPTKEY key) : provider_(provider), key_(key) {}
    ~RsaKeyPair() { Release(); }
    RsaKeyPair(RsaKeyPair&& other) noexcept;
    RsaKeyPair& operator=(RsaKeyPair&& other) noexcept;
    RsaKeyPair(const RsaKeyPair&) = delete;
    RsaKeyPair& operator=(const RsaKeyPair&) = delete;

    // Both a provider and a key are held.
    bool Valid() const { return provider_ != 0 && key_ != 0; }
    HCRYPTPROV Provider() const { return provider_; }
    HCRYPTKEY Key() const { return key_; }
    // Destroys the key and releases the provider; true when a key or a provider was held and
    // released.
    bool Release();

    // A provider of the RSA/AES type without a key container (CRYPT_VERIFYCONTEXT): the keys it
    // generates or imports live in the process's memory only. 0 on failure.
    static HCRYPTPROV AcquireProvider();

    // Imports a PRIVATEKEYBLOB (exportable) into a provider of its own without a key container, so
    // that the private key is never written to the user's key store, not even while it is held or
    // when the process ends holding it. An invalid pair when the import fails.
    static RsaKeyPair ImportPrivateBlob(const std::uint8_t* blob, std::size_t size);

private:
    HCRYPTPROV provider_ = 0;
    HCRYPTKEY key_ = 0;
};

} // namespace ks
