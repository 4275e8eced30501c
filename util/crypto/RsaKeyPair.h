// A CryptoAPI RSA key and the provider it lives in, owned together: the key is destroyed and the
// provider released when the pair is released or destroyed, and a key container made for the pair
// alone is deleted then too. Movable, not copyable.
#pragma once
#include <windows.h>
#include <wincrypt.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace ks {

class RsaKeyPair {
public:
    RsaKeyPair() = default;
    // Takes ownership of both handles (either may be 0). A non-empty container names a key
    // container that belongs to this pair alone: it is deleted when the pair is released.
    RsaKeyPair(HCRYPTPROV provider, HCRYPTKEY key, std::string container = std::string())
        : provider_(provider), key_(key), container_(std::move(container))
    {
    }
    ~RsaKeyPair() { Release(); }
    RsaKeyPair(RsaKeyPair&& other) noexcept;
    RsaKeyPair& operator=(RsaKeyPair&& other) noexcept;
    RsaKeyPair(const RsaKeyPair&) = delete;
    RsaKeyPair& operator=(const RsaKeyPair&) = delete;

    // Both a provider and a key are held.
    bool Valid() const { return provider_ != 0 && key_ != 0; }
    HCRYPTPROV Provider() const { return provider_; }
    HCRYPTKEY Key() const { return key_; }
    // The name of the pair's own key container; empty when the pair has none.
    const std::string& Container() const { return container_; }

    // Destroys the key, releases the provider and deletes the pair's own container; true when a
    // key or a provider was held and released.
    bool Release();

    // A provider of the RSA/AES type without a key container (CRYPT_VERIFYCONTEXT), for keys that
    // are generated or public keys that are imported: the provider keeps them in memory. 0 on failure.
    static HCRYPTPROV AcquireProvider();

    // Imports a PRIVATEKEYBLOB (exportable) into a new key container with a unique name of its own,
    // which the returned pair deletes when it is released. Some providers (Wine's among them) store
    // an imported private key in the container it is imported into even without a container, that
    // is in the user's default one; a container made for the key and deleted with it leaves the
    // user's key store as it was. A process that ends without releasing the pair leaves the
    // container behind. An invalid pair, with nothing left behind, when the import fails.
    static RsaKeyPair ImportPrivateBlob(const std::uint8_t* blob, std::size_t size);

private:
    HCRYPTPROV provider_ = 0;
    HCRYPTKEY key_ = 0;
    std::string container_;
};

} // namespace ks
