// Byte sets in VARIANTs: the one-dimensional byte arrays (VT_ARRAY | VT_UI1) of automation.
#pragma once
#include "util/com/ComObject.h"

#include <cstdint>
#include <span>
#include <vector>

namespace ks {

// A VARIANT holding a copy of the bytes as a byte array (an empty array for no bytes).
Variant VariantFromBytes(std::span<const std::uint8_t> bytes);

// The bytes of a byte array held by the VARIANT (by value or by reference); none for any other value.
std::vector<std::uint8_t> BytesFromVariant(const VARIANT& value);

} // namespace ks
