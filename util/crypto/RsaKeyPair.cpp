#include "util/crypto/RsaKeyPair.h"

#include <utility>

namespace ks {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// A key container name that no other pair, process or user uses: a fixed prefix and 128 random bits.
std::string UniqueContainerName()
{
    const HCRYPTPROV random = RsaKeyPair::AcquireProvider();
    if (!random) return std::string();
    BYTE bytes[16] = {};
    const bool ok = CryptGenRandom(random, sizeof bytes, bytes) != FALSE;
    CryptReleaseContext(random, 0);
    if (!ok) return std::string();
    std::string name = "ks-signing-key-";
    for (BYTE b : bytes) {
        name += kHexDigits[b >> 4];
        name += kHexDigits[b & 0x0F];
    }
    return name;
}

void DeleteContainer(const std::string& container)
{
    HCRYPTPROV ignored = 0;
    CryptAcquireContextA(&ignored, container.c_str(), nullptr, PROV_RSA_AES, CRYPT_DELETEKEYSET | CRYPT_SILENT);
}

} // namespace

RsaKeyPair::RsaKeyPair(RsaKeyPair&& other) noexcept
    : provider_(std::exchange(other.provider_, 0)), key_(std::exchange(other.key_, 0)),
      container_(std::exchange(other.container_, std::string()))
{
}

RsaKeyPair& RsaKeyPair::operator=(RsaKeyPair&& other) noexcept
{
    if (this != &other) {
        Release();
        provider_ = std::exchange(other.provider_, 0);
        key_ = std::exchange(other.key_, 0);
        container_ = std::exchange(other.container_, std::string());
    }
    return *this;
}

bool RsaKeyPair::Release()
{
    bool released = false;
    if (key_) released = CryptDestroyKey(std::exchange(key_, 0)) != FALSE;
    if (provider_) released = (CryptReleaseContext(std::exchange(provider_, 0), 0) != FALSE) || released;
    if (!container_.empty()) DeleteContainer(std::exchange(container_, std::string()));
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
    // A name taken meanwhile by someone else is refused by CRYPT_NEWKEYSET; another is tried.
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::string container = UniqueContainerName();
        if (container.empty()) return RsaKeyPair();
        HCRYPTPROV provider = 0;
        if (!CryptAcquireContextA(&provider, container.c_str(), nullptr, PROV_RSA_AES, CRYPT_NEWKEYSET | CRYPT_SILENT)) {
            if (GetLastError() == static_cast<DWORD>(NTE_EXISTS)) continue;
            return RsaKeyPair();
        }
        RsaKeyPair pair(provider, 0, std::move(container));
        HCRYPTKEY key = 0;
        if (!CryptImportKey(provider, blob, static_cast<DWORD>(size), 0, CRYPT_EXPORTABLE, &key)) return RsaKeyPair();
        pair.key_ = key;
        return pair;
    }
    return RsaKeyPair();
}

} // namespace ks
