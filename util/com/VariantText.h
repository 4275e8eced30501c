// VARIANT values read as texts and truth values.
#pragma once
#include <windows.h>
#include <oleauto.h>
#include <cstdint>
#include <string>

namespace ks {

// A VARIANT as text: BSTR unchanged, others changed to BSTR (numbers in decimal, a Boolean as
// -1 or 0), then to the ANSI code page. Null, empty, arrays and refused changes give "".
std::string VariantToText(const VARIANT& v);

// A VARIANT as a Boolean: 1 when it changes to a non-zero VARIANT_BOOL; 0 for null, arrays
// and refused changes.
std::int32_t VariantToBool(const VARIANT& v);

} // namespace ks
