// A CryptoAPI RSA key and the provider it lives in, owned together: the key is destroyed and the
// provider released when the pair is released or destroyed. Movable, not copyable.
#pragma once
#include <windows.h>
#include <wincrypt.h>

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

    // Destroys the key and releases the provider; true when either was held and released.
    bool Release();

    // A provider of the RSA/AES type with a temporary key container (CRYPT_VERIFYCONTEXT): keys
    // made or imported in it are never written to or read from the user's key store. 0 on failure.
    static HCRYPTPROV AcquireProvider();

private:
    HCRYPTPROV provider_ = 0;
    HCRYPTKEY key_ = 0;
};

} // namespace ks
