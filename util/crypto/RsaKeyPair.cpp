#include "util/crypto/RsaKeyPair.h"

#include <utility>

namespace ks {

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

} // namespace ks
