/*
 * Moves bytes between C++ byte sets and one-dimensional VT_UI1 safe arrays held in VARIANTs,
 * copying the bytes in each direction.
 */
#include "util/com/VariantBytes.h"

#include <oleauto.h>

#include <cstring>

namespace ks {

Variant VariantFromBytes(std::span<const std::uint8_t> bytes)
{
    Variant result;
    // A zero count gives an empty array; the copy below is then skipped, as there is no data to
    // lock.
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
    if (!array) return result;
    void* data = nullptr;
    if (!bytes.empty() && SUCCEEDED(SafeArrayAccessData(array, &data))) {
        std::memcpy(data, bytes.data(), bytes.size());
        SafeArrayUnaccessData(array);
    }
    V_VT(&result.Get()) = VT_ARRAY | VT_UI1;
    V_ARRAY(&result.Get()) = array;
    return result;
}

std::vector<std::uint8_t> BytesFromVariant(const VARIANT& value)
{
    SAFEARRAY* array = nullptr;
    if (V_VT(&value) == (VT_ARRAY | VT_UI1)) array = V_ARRAY(&value);
    else if (V_VT(&value) == (VT_ARRAY | VT_UI1 | VT_BYREF) && V_ARRAYREF(&value)) array = *V_ARRAYREF(&value);
    if (!array || SafeArrayGetDim(array) != 1) return {};
    // If the bound queries fail, upper stays below lower and the result is empty; bounds 1 to 4,
    // for example, give 4 bytes.
    LONG lower = 0, upper = -1;
    SafeArrayGetLBound(array, 1, &lower);
    SafeArrayGetUBound(array, 1, &upper);
    if (upper < lower) return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(upper - lower + 1));
    void* data = nullptr;
    if (FAILED(SafeArrayAccessData(array, &data))) return {};
    std::memcpy(bytes.data(), data, bytes.size());
    SafeArrayUnaccessData(array);
    return bytes;
}

} // namespace ks
