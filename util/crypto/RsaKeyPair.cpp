#include "util/crypto/RsaKeyPair.h"

#include <utility>

namespace ks {

namespace {

// Import flags that keep an imported private key out of every persistent store. A provider acquired
// with CRYPT_VERIFYCONTEXT has no key container on Windows, and the key stays in memory with any
// flags; Wine's provider, though, writes an imported key pair into the registry entry of the
// provider's container (for a container-less provider the key store's own key) unless the import's
// flags carry the CRYPT_VERIFYCONTEXT bits too. Windows's providers may refuse those bits as
// unknown flags (NTE_BAD_FLAGS); the import is then made without them.
constexpr DWORD kInMemoryImport = CRYPT_EXPORTABLE | CRYPT_VERIFYCONTEXT;
constexpr DWORD kPlainImport = CRYPT_EXPORTABLE;

} // namespace

RsaKeyPair::RsaKeyPair(RsaKeyPair&& other) noexcept
    : provider_(std::exchange(other.provider_, 0)), key_(std::exchange(other.key_, 0))
{
}

RsaKeyPair& RsaKeyPair::operator=(RsaKeyPair&& other) noexcept
{
    if (this != &other) {
        Release();
        provider_ = std::exchange(other.provider_, 0);
        key_ = std::exchange(other.key_, 0);
    }
    return *this;
}

bool RsaKeyPair::Release()
{
    bool released = false;
    if (key_) released = CryptDestroyKey(std::exchange(key_, 0)) != FALSE;
    if (provider_) released = (CryptReleaseContext(std::exchange(provider_, 0), 0) != FALSE) || released;
    return released;
}

HCRYPTPROV RsaKeyPair::AcquireProvider()
{
    HCRYPTPROV provider = 0;
    if (!CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT)) return 0;
    return provider;
}

RsaKeyPair RsaKeyPair::ImportPrivateBlob(const std::uint8_t* blob, std::size_t size)
{
    if (!blob || size == 0 || size > 0xFFFFFFFFu) return RsaKeyPair();
    RsaKeyPair pair(AcquireProvider(), 0);
    if (!pair.provider_) return RsaKeyPair();
    HCRYPTKEY key = 0;
    if (!CryptImportKey(pair.provider_, blob, static_cast<DWORD>(size), 0, kInMemoryImport, &key)) {
        if (GetLastError() != static_cast<DWORD>(NTE_BAD_FLAGS)) return RsaKeyPair();
        if (!CryptImportKey(pair.provider_, blob, static_cast<DWORD>(size), 0, kPlainImport, &key)) return RsaKeyPair();
    }
    pair.key_ = key;
    return pair;
}

} // namespace ks
