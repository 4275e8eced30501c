/*
 * Turns VARIANTs into ANSI text or a 1/0 truth value, using the Automation type changes for
 * anything that is not already a BSTR or a VT_BOOL.
 */
#include "util/com/VariantText.h"

#include "util/WideText.h"

namespace ks {

std::string VariantToText(const VARIANT& v)
{
    // The length is passed, so a BSTR's embedded null characters are kept.
    if (V_VT(&v) == VT_BSTR) return WideToAnsi(V_BSTR(&v), static_cast<int>(SysStringLen(V_BSTR(&v))));
    if (V_VT(&v) & VT_ARRAY) return std::string();
    VARIANT copy, text;
    VariantInit(&copy);
    VariantInit(&text);
    std::string out;
    // VariantCopyInd follows a by-reference value first, so an array held by reference is refused
    // here as well.
    if (SUCCEEDED(VariantCopyInd(&copy, const_cast<VARIANT*>(&v))) && !(V_VT(&copy) & VT_ARRAY) &&
        SUCCEEDED(VariantChangeType(&text, &copy, 0, VT_BSTR)) && V_VT(&text) == VT_BSTR)
        out = WideToAnsi(V_BSTR(&text), static_cast<int>(SysStringLen(V_BSTR(&text))));
    VariantClear(&text);
    VariantClear(&copy);
    return out;
}

std::int32_t VariantToBool(const VARIANT& v)
{
    if (V_VT(&v) == VT_BOOL) return V_BOOL(&v) != VARIANT_FALSE ? 1 : 0;
    if (V_VT(&v) & VT_ARRAY) return 0;
    VARIANT b;
    VariantInit(&b);
    std::int32_t out = 0;
    if (SUCCEEDED(VariantChangeType(&b, const_cast<VARIANT*>(&v), 0, VT_BOOL)) && V_VT(&b) == VT_BOOL)
        out = V_BOOL(&b) != VARIANT_FALSE ? 1 : 0;
    VariantClear(&b);
    return out;
}

} // namespace ks
